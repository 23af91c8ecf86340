#include "quillsmithery/model/sprite_binary.h"
#include "quillsmithery/model/sprite_loader_listing.h"

#include <array>
#include <cctype>
#include <gtest/gtest.h>
#include <sstream>

namespace quill {
namespace {

// Splits at CR LF, checking that no line holds a lone CR or LF and that the text ends with one.
std::vector<std::string> listingLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "unterminated last line";
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        EXPECT_EQ(lines.back().find_first_of("\r\n"), std::string::npos);
        start = end + 2;
    }
    return lines;
}

std::string dataLine(int number, const std::string& bytes) {
    return std::to_string(number) + " DATA " + bytes;
}

const std::string Zero_Data = "00,00,00,00,00,00,00,00";

TEST(SpriteLoaderListing, EmptyBankWritesTheLoaderAndOneEmptySprite) {
    const auto lines = listingLines(spriteLoaderListing({}));
    ASSERT_EQ(lines.size(), 17u + 8u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(lines[i].size(), 38u) << lines[i];
    EXPECT_EQ(lines[0], "10 REM *******************************");
    EXPECT_EQ(lines[1], "20 REM **                           **");
    EXPECT_EQ(lines[2], "30 REM **     Quillsmithery v1.0    **");
    EXPECT_EQ(lines[9],
              "100 CLS:LOCATE 1,1:PRINT \"Compilation en cours... Patientez.\":MEMORY &5FFF");
    EXPECT_EQ(lines[10], "110 FOR r=&6000 to &5FFF+( 1*&40):READ a$:POKE r,VAL(\"&h\"+a$):next");
    EXPECT_EQ(lines[11], "120 REM");
    EXPECT_EQ(lines[12], "130 REM Sauvegarde du fichier binaire");
    EXPECT_EQ(lines[13], "140 REM     SPRITE.BIN par defaut");
    EXPECT_EQ(lines[14], "150 REM   Changez le nom si besoin");
    EXPECT_EQ(lines[15], "160 REM");
    EXPECT_EQ(lines[16], "170 SAVE \"SPRITE.BIN\",B,&6000, 1*&40");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(lines[17 + i], dataLine(180 + 10 * i, Zero_Data));
}

TEST(SpriteLoaderListing, PensPairsBecomeTwoDigitHexBytes) {
    SpriteBank bank{};
    // Top row of sprite 1: (15,15) (0,15) (15,0) (8,0).
    const int pens[] = {15, 15, 0, 15, 15, 0, 8, 0};
    for (int p = 0; p < 8; ++p)
        bank[1][p] = Pen(pens[p]);
    const auto lines = listingLines(spriteLoaderListing(bank));
    EXPECT_EQ(lines[17], dataLine(180, "FF,55,AA,02,00,00,00,00"));
}

TEST(SpriteLoaderListing, UsedSpritesArePackedInSlotOrder) {
    SpriteBank bank{};
    bank[5][0] = Pen(1);   // 80 in the first byte
    bank[2][127] = Pen(1); // only the last pixel: 40 in the last byte
    bank[0][1] = Pen(1);   // slot 0 is exported too: 40 in the first byte
    const auto lines = listingLines(spriteLoaderListing(bank));
    ASSERT_EQ(lines.size(), 17u + 4u * 8u);
    EXPECT_EQ(lines[10], "110 FOR r=&6000 to &5FFF+( 4*&40):READ a$:POKE r,VAL(\"&h\"+a$):next");
    EXPECT_EQ(lines[16], "170 SAVE \"SPRITE.BIN\",B,&6000, 4*&40");
    EXPECT_EQ(lines[17], dataLine(180, "40,00,00,00,00,00,00,00"));
    EXPECT_EQ(lines[17 + 15], dataLine(330, "00,00,00,00,00,00,00,40"));
    EXPECT_EQ(lines[17 + 16], dataLine(340, "80,00,00,00,00,00,00,00"));
    EXPECT_EQ(lines.back(), dataLine(490, Zero_Data));
}

// The numbers of lines 110 and 170 as BASIC reads them: decimals, &hex, + - * and brackets.
class BasicNumber {
public:
    explicit BasicNumber(std::string_view text) : text_(text) {}
    int value() {
        const int result = sum();
        EXPECT_EQ(at_, text_.size()) << "unread: " << text_.substr(at_);
        return result;
    }

private:
    int sum() {
        int result = product();
        while (peek() == '+' || peek() == '-')
            result = text_[at_++] == '+' ? result + product() : result - product();
        return result;
    }
    int product() {
        int result = term();
        while (peek() == '*') {
            ++at_;
            result *= term();
        }
        return result;
    }
    int term() {
        if (peek() == '(') {
            ++at_;
            const int inside = sum();
            EXPECT_EQ(peek(), ')');
            ++at_;
            return inside;
        }
        const bool hex = peek() == '&';
        if (hex) ++at_;
        std::size_t end = at_;
        while (end < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[end])))
            ++end;
        const int result =
            std::stoi(std::string(text_.substr(at_, end - at_)), nullptr, hex ? 16 : 10);
        at_ = end;
        return result;
    }
    char peek() {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
        return at_ < text_.size() ? text_[at_] : '\0';
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// Runs the listing's loop and SAVE over a memory that an earlier program left full of &E5:
// what SAVE writes must be the bank's bytes whatever memory held.
std::vector<std::uint8_t> savedByTheListing(const std::string& listing) {
    const auto lines = listingLines(listing);
    std::vector<std::string> data;
    for (std::size_t i = 17; i < lines.size(); ++i) {
        std::stringstream bytes(lines[i].substr(lines[i].find("DATA ") + 5));
        for (std::string byte; std::getline(bytes, byte, ',');)
            data.push_back(byte);
    }
    const std::string& loop = lines[10];
    const std::size_t from = loop.find("r=") + 2, to = loop.find(" to "), end = loop.find(':');
    const int first = BasicNumber(loop.substr(from, to - from)).value();
    const int last = BasicNumber(loop.substr(to + 4, end - to - 4)).value();

    std::array<std::uint8_t, 0x10000> memory;
    memory.fill(0xE5);
    std::size_t read = 0;
    for (int r = first; r <= last; ++r) {
        if (read == data.size()) {
            ADD_FAILURE() << "DATA exhausted at &" << std::hex << r;
            break;
        }
        memory[r] = static_cast<std::uint8_t>(std::stoi(data[read++], nullptr, 16));
    }
    const std::string& save = lines[16];
    const std::size_t start = save.find(",B,") + 3, length = save.find(',', start);
    const int address = BasicNumber(save.substr(start, length - start)).value();
    const int size = BasicNumber(save.substr(length + 1)).value();
    return {memory.begin() + address, memory.begin() + address + size};
}

TEST(SpriteLoaderListing, SavesOnlyWhatItPoked) {
    SpriteBank oneUsed{};
    oneUsed[7][0] = Pen(3);
    SpriteBank limit{};
    for (int s = 0; s < Cpc6128_Loader_Limit; ++s)
        limit[s][s] = Pen(1 + s % 15);
    for (const SpriteBank& bank : {SpriteBank{}, oneUsed, limit})
        EXPECT_EQ(savedByTheListing(spriteLoaderListing(bank)), spriteBinary(bank));
}

TEST(SpriteLoaderListing, CountsUsedSprites) {
    SpriteBank bank{};
    for (int s = 10; s < 91; ++s)
        bank[s][s % 128] = Pen(2);
    EXPECT_EQ(usedSpriteCount(bank), 81);
}

} // namespace
} // namespace quill
