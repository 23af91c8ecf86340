#include "overscan_loader.h"

#include "converter_palette_listing.h"
#include "overscan_screen.h"
#include "prismut/model/overscan_routine.h"
#include "screen_loader.h"

#include <algorithm>

namespace prism {

namespace routine = generated::overscan_routine;

// The routine's two tables of (register, value) pairs are the full screen's settings, the ones the
// snapshot and the tests take from Overscan_Crtc.
constexpr bool routineSetsTheCrtcAsTheScreenDoes() {
    for (std::size_t k = 0; k < Overscan_Crtc.size(); ++k) {
        const std::size_t full = routine::Full_Screen - routine::Start + 2 * k;
        const std::size_t standard = routine::Standard - routine::Start + 2 * k;
        const CrtcSetting& s = Overscan_Crtc[k];
        if (routine::Code[full] != s.reg || routine::Code[full + 1] != s.overscan ||
            routine::Code[standard] != s.reg || routine::Code[standard + 1] != s.standard)
            return false;
    }
    return routine::Standard - routine::Full_Screen == 2 * Overscan_Crtc.size();
}
static_assert(routineSetsTheCrtcAsTheScreenDoes());

std::vector<std::uint8_t> overscanRoutine(const std::string& pictureName) {
    static_assert(routine::Start == Overscan_Routine_Address);
    // The assembled routine ends with its placeholder name: the file's own takes its place.
    constexpr std::size_t Name_At = routine::Name - routine::Start;
    std::vector<std::uint8_t> code(Name_At + pictureName.size());
    std::copy_n(routine::Code.begin(), Name_At, code.begin());
    std::copy(pictureName.begin(), pictureName.end(), code.begin() + Name_At);
    code[routine::Name_Length - routine::Start] = std::uint8_t(pictureName.size());
    return code;
}

std::string overscanLoaderListing(const cpc::Palette& penInks, const std::string& routineName,
                                  cpc::ScreenMode mode) {
    return loaderModeAndInks(penInks, mode) + "30 MEMORY &7FFF\r\n40 LOAD\"" + routineName +
           "\",&8000\r\n50 CALL &8000\r\n";
}

std::vector<cpc::disc::FileForDisc> overscanDiscFiles(const std::vector<cpc::Pen>& picture,
                                                      const cpc::Palette& penInks,
                                                      cpc::ScreenMode mode,
                                                      const cpc::disc::ExportNames& names) {
    using cpc::disc::amsdosName;
    const std::vector<std::uint8_t> routine = overscanRoutine(names.binary);
    return {
        {names.binary, overscanFile(picture, mode, *amsdosName(names.binary))},
        {names.palette, cpc::disc::asciiFile(converterPaletteListing(penInks, mode))},
        {names.listing, cpc::disc::asciiFile(overscanLoaderListing(penInks, names.routine, mode))},
        {names.routine, cpc::disc::binaryFile(*amsdosName(names.routine), Overscan_Routine_Address,
                                              Overscan_Routine_Address, routine)},
    };
}

} // namespace prism
