#include "plus_loader.h"

#include "overscan_loader.h"
#include "overscan_screen.h"
#include "prismut/model/overscan_routine.h"
#include "prismut/model/plus_loader_routine.h"
#include "screen_loader.h"

#include <algorithm>

namespace prism {

namespace routine = generated::plus_loader_routine;

namespace {

constexpr std::size_t Palette_At = routine::Palette - routine::Start;
constexpr std::size_t Park_At = routine::Key_Down - routine::Start;
static_assert(routine::Start == Plus_Routine_Address);
static_assert(routine::Palette_End - routine::Palette == 2 * (cpc::Pen::Count + 1));
static_assert(routine::Palette_End - routine::Start == routine::Code.size());
static_assert(routine::Code.size() == Plus_Routine_Size);

// The full screen's routine, its name at most 12 characters, ends below the Plus routine.
static_assert(generated::overscan_routine::Name + 12 <= Plus_Routine_Address);
static_assert(generated::overscan_routine::Start == Overscan_Routine_Address);

// Line 10 of either loader: the screen's mode, every ink and the border black while it loads.
std::string blackScreenLine(cpc::ScreenMode mode) {
    return "10 MODE " + std::to_string(mode.number()) + ":BORDER 0:FOR I=0 TO 15:INK I,0:NEXT\r\n";
}

} // namespace

std::vector<std::uint8_t> plusPaletteBytes(const cpc::PlusPalette& inks) {
    std::vector<std::uint8_t> bytes;
    for (int pen = 0; pen <= cpc::Pen::Count; ++pen) {
        const auto pair = inks[std::size_t(pen % cpc::Pen::Count)].bytes();
        bytes.insert(bytes.end(), pair.begin(), pair.end());
    }
    return bytes;
}

std::vector<std::uint8_t> plusRoutine(const cpc::PlusPalette& inks) {
    std::vector<std::uint8_t> code(routine::Code.begin(), routine::Code.end());
    const auto palette = plusPaletteBytes(inks);
    std::copy(palette.begin(), palette.end(), code.begin() + Palette_At);
    return code;
}

std::vector<std::uint8_t> plusParkedRoutine(const cpc::PlusPalette& inks) {
    std::vector<std::uint8_t> code = plusRoutine(inks);
    code[Park_At] = 0x18; // jr $
    code[Park_At + 1] = 0xFE;
    return code;
}

std::optional<cpc::PlusPalette> plusPaletteOfRoutine(std::span<const std::uint8_t> code) {
    if (code.size() != Plus_Routine_Size) return std::nullopt;
    const bool parked = code[Park_At] == 0x18 && code[Park_At + 1] == 0xFE;
    for (std::size_t at = 0; at < Palette_At; ++at)
        if (code[at] != routine::Code[at] && !(parked && (at == Park_At || at == Park_At + 1)))
            return std::nullopt;
    cpc::PlusPalette inks{};
    // The ASIC's words are little-endian: red and blue first, then green.
    for (std::size_t pen = 0; pen < inks.size(); ++pen) {
        const std::size_t at = Palette_At + 2 * pen;
        inks[pen] = cpc::PlusColor::ofWord(std::uint16_t(code[at] | code[at + 1] << 8));
    }
    return inks;
}

std::string plusLoaderListing(cpc::ScreenMode mode, const std::string& screenName,
                              const std::string& routineName) {
    static_assert(Plus_Routine_Address == 0x8100);
    return blackScreenLine(mode) + "20 MEMORY &7FFF:LOAD\"" + screenName + "\",&C000:LOAD\"" +
           routineName +
           "\",&8100\r\n"
           "30 CALL &8100\r\n"
           "40 MODE 1:BORDER 1:INK 0,1:INK 1,24:INK 2,20:INK 3,6:INK 14,1,24:INK 15,16,11\r\n"
           "50 FOR I=4 TO 13:READ C:INK I,C:NEXT\r\n"
           "60 DATA 26,0,2,8,10,12,14,16,18,22\r\n";
}

std::vector<cpc::disc::FileForDisc> plusDiscFiles(const std::vector<std::uint8_t>& screenFile,
                                                  const cpc::PlusPalette& inks,
                                                  cpc::ScreenMode mode,
                                                  const cpc::disc::ExportNames& names) {
    return {
        {names.binary, screenFileOnDisc(screenFile, names.binary)},
        {names.listing, cpc::disc::asciiFile(plusLoaderListing(mode, names.binary, names.routine))},
        {names.routine,
         cpc::disc::binaryFile(*cpc::disc::amsdosName(names.routine), Plus_Routine_Address,
                               Plus_Routine_Address, plusRoutine(inks))},
    };
}

std::vector<std::uint8_t> plusOverscanRoutine(const std::string& pictureName,
                                              const cpc::PlusPalette& inks) {
    namespace full = generated::overscan_routine;
    std::vector<std::uint8_t> code = overscanRoutine(pictureName);
    code[full::Wait_For_Key - full::Start] = Plus_Routine_Address & 0xFF;
    code[full::Wait_For_Key - full::Start + 1] = Plus_Routine_Address >> 8;
    code.resize(Plus_Routine_Address - Overscan_Routine_Address, 0);
    const auto plus = plusRoutine(inks);
    code.insert(code.end(), plus.begin(), plus.end());
    return code;
}

std::string plusOverscanLoaderListing(cpc::ScreenMode mode, const std::string& routineName) {
    return blackScreenLine(mode) + "20 MEMORY &7FFF:LOAD\"" + routineName +
           "\",&8000\r\n30 CALL &8000\r\n";
}

std::vector<cpc::disc::FileForDisc> plusOverscanDiscFiles(const std::vector<cpc::Pen>& picture,
                                                          const cpc::PlusPalette& inks,
                                                          cpc::ScreenMode mode,
                                                          const cpc::disc::ExportNames& names) {
    using cpc::disc::amsdosName;
    return {
        {names.binary, overscanFile(picture, mode, *amsdosName(names.binary))},
        {names.listing, cpc::disc::asciiFile(plusOverscanLoaderListing(mode, names.routine))},
        {names.routine,
         cpc::disc::binaryFile(*amsdosName(names.routine), Overscan_Routine_Address,
                               Overscan_Routine_Address, plusOverscanRoutine(names.binary, inks))},
    };
}

cpc::ByteBlock plusPaletteBlock(const cpc::PlusPalette& inks) {
    cpc::ByteBlock block{"plus_palette", {}};
    for (int pen = 0; pen <= cpc::Pen::Count; ++pen)
        block.words.push_back(inks[std::size_t(pen % cpc::Pen::Count)].word());
    block.comment = {"Les couleurs CPC Plus (&0GRB) des stylos 0 à 15 puis de la bordure : les 34",
                     "octets de la palette de l'ASIC à &6400 (ses registres visibles)."};
    return block;
}

} // namespace prism
