#include "sprite_loader_listing.h"

#include "sprite_binary.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace quill {

namespace {

constexpr const char* Line_End = "\r\n";

// Banner line 4: 27 characters between the two "**".
constexpr std::string_view Contact_Text = " Sprites Mode 0 en 8 x 16  ";
static_assert(Contact_Text.size() == 27);

// A number as BASIC's STR$ writes it: a blank where the sign of a positive number goes.
std::string signedText(int value) {
    return (value >= 0 ? " " : "") + std::to_string(value);
}

} // namespace

int usedSpriteCount(const SpriteBank& bank) {
    return static_cast<int>(std::count_if(bank.begin(), bank.end(), isUsed));
}

std::string spriteLoaderListing(const SpriteBank& bank, const std::string& binaryName) {
    // The listing always ends with one empty sprite's worth of DATA.
    const std::vector<std::uint8_t> bytes = spriteBinary(bank);
    const int used = static_cast<int>(bytes.size()) / Sprite_Bytes - 1;

    std::string text;
    const auto line = [&text](std::string_view content) {
        text += content;
        text += Line_End;
    };
    line("10 REM *******************************");
    const std::string blankBanner = "**" + std::string(27, ' ') + "**";
    line("20 REM " + blankBanner);
    line("30 REM **     Quillsmithery v1.0    **");
    line(std::string("40 REM **") + std::string(Contact_Text) + "**");
    line("50 REM ** Executez ce code avec RUN **");
    line("60 REM ** pour compiler vos sprites **");
    line("70 REM **  vers un fichier binaire. **");
    line("80 REM " + blankBanner);
    line("90 REM *******************************");
    line("100 CLS:LOCATE 1,1:PRINT \"Compilation en cours... Patientez.\":MEMORY &5FFF");
    // The loop pokes every byte that SAVE writes, the closing empty sprite's too, so nothing
    // left in memory by an earlier program ends up in SPRITE.BIN.
    const std::string saved = signedText(used + 1) + "*&40";
    line("110 FOR r=&6000 to &5FFF+(" + saved + "):READ a$:POKE r,VAL(\"&h\"+a$):next");
    line("120 REM");
    line("130 REM Sauvegarde du fichier binaire");
    line("140 REM     SPRITE.BIN par defaut");
    line("150 REM   Changez le nom si besoin");
    line("160 REM");
    line("170 SAVE \"" + binaryName + "\",B,&6000," + saved);

    // Eight bytes to a DATA line: two sprite rows, four bytes to a row.
    int lineNumber = 180;
    for (std::size_t first = 0; first < bytes.size(); first += 8) {
        std::string data = std::to_string(lineNumber) + " DATA ";
        for (std::size_t b = first; b < first + 8; ++b) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", bytes[b]);
            if (b != first) data += ',';
            data += hex;
        }
        line(data);
        lineNumber += 10;
    }
    return text;
}

} // namespace quill
