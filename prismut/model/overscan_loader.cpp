#include "overscan_loader.h"

#include "converter_palette_listing.h"
#include "overscan_screen.h"
#include "screen_loader.h"

namespace prism {

namespace {

// The firmware's entries the routine calls.
constexpr int Cas_In_Open = 0xBC77;
constexpr int Cas_In_Direct = 0xBC83;
constexpr int Cas_In_Close = 0xBC7A;
constexpr int Km_Wait_Key = 0xBB18;
constexpr int Open_Buffer = 0x9000;

// Where the routine's parts lie: its code, then the loop that writes a table of CRTC settings
// (register, value) pairs, the full screen's table and the firmware's, then the file's name.
constexpr int Restart = Overscan_Routine_Address + 0x28;
constexpr int Write_Crtc = Overscan_Routine_Address + 0x29;
constexpr int Next_Setting = Write_Crtc + 2;
constexpr int Full_Screen_Table = Overscan_Routine_Address + 0x3B;
constexpr int Standard_Table = Full_Screen_Table + 2 * int(Overscan_Crtc.size());
constexpr int Picture_Name = Standard_Table + 2 * int(Overscan_Crtc.size());

} // namespace

std::vector<std::uint8_t> overscanRoutine(const std::string& pictureName) {
    std::vector<std::uint8_t> code;
    const auto op = [&](std::initializer_list<std::uint8_t> bytes) {
        code.insert(code.end(), bytes);
    };
    const auto withWord = [&](std::uint8_t opcode, int word) {
        op({opcode, std::uint8_t(word & 0xFF), std::uint8_t(word >> 8)});
    };
    // A relative jump's offset from the byte after it to `target`.
    const auto jumpTo = [&](int target) {
        return std::uint8_t(target - (Overscan_Routine_Address + int(code.size()) + 1));
    };
    withWord(0x21, Picture_Name);                 // ld hl,name
    op({0x06, std::uint8_t(pictureName.size())}); // ld b,length
    withWord(0x11, Open_Buffer);                  // ld de,buffer
    withWord(0xCD, Cas_In_Open);                  // call CAS IN OPEN
    op({0xD0});                                   // ret nc
    withWord(0x21, Overscan_Start);               // ld hl,&0040
    withWord(0xCD, Cas_In_Direct);                // call CAS IN DIRECT
    op({0xF5});                                   // push af
    withWord(0xCD, Cas_In_Close);                 // call CAS IN CLOSE
    op({0xF1});                                   // pop af
    op({0x30});                                   // jr nc,restart: a read failed half-way
    op({jumpTo(Restart)});
    withWord(0x21, Full_Screen_Table);              // ld hl,full screen
    withWord(0xCD, Write_Crtc);                     // call write
    withWord(0xCD, Km_Wait_Key);                    // call KM WAIT KEY
    withWord(0x21, Standard_Table);                 // ld hl,standard
    withWord(0xCD, Write_Crtc);                     // call write
    op({0xC7});                                     // restart: rst 0
    op({0x16, std::uint8_t(Overscan_Crtc.size())}); // write: ld d,count
    op({0x06, 0xBC});                               // next: ld b,&BC (register select)
    op({0x4E, 0xED, 0x49, 0x23});                   // ld c,(hl): out (c),c: inc hl
    op({0x06, 0xBD});                               // ld b,&BD (register data)
    op({0x4E, 0xED, 0x49, 0x23});                   // ld c,(hl): out (c),c: inc hl
    op({0x15, 0x20});                               // dec d: jr nz,next
    op({jumpTo(Next_Setting)});
    op({0xC9}); // ret
    for (const CrtcSetting& setting : Overscan_Crtc)
        code.insert(code.end(), {setting.reg, setting.overscan});
    for (const CrtcSetting& setting : Overscan_Crtc)
        code.insert(code.end(), {setting.reg, setting.standard});
    code.insert(code.end(), pictureName.begin(), pictureName.end());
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
