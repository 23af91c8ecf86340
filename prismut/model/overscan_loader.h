#pragma once

#include "shared/disc/amsdos_disc.h"
#include "shared/model/hardware_colors.h"
#include "shared/model/screen_mode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace prism {

// Where the routine that shows a full-screen picture loads and is called: above the picture,
// below HIMEM.
inline constexpr int Overscan_Routine_Address = 0x8000;

// The routine that shows the full-screen picture of the file `pictureName`, assembled for
// &8000. BASIC cannot load the picture (it would land on the program itself), so the routine
// reads it with the firmware: CAS IN OPEN (a 2 KB buffer at &9000), CAS IN DIRECT to &0040, CAS IN
// CLOSE; then it sets the six CRTC registers of the full screen, waits for a key (KM WAIT KEY),
// sets the firmware's values back and restarts the CPC (RST 0), since the BASIC program is gone.
// A file that cannot be opened returns to BASIC, which is still there, after AMSDOS's message.
std::vector<std::uint8_t> overscanRoutine(const std::string& pictureName);

// The loader listing of a full-screen picture: the mode, the border in pen 0's colour and the
// pens' inks, HIMEM lowered under the routine, the routine loaded under `routineName` and called.
// Lines end in CR LF.
std::string overscanLoaderListing(const cpc::Palette& penInks, const std::string& routineName,
                                  cpc::ScreenMode mode);

// What a disc of a full-screen picture holds: the picture as SCREEN.BIN, the loader LOADER.BAS,
// the palette listing SCRPAL.BAS and the routine OVERSCAN.BIN; or the names given, the picture's
// header naming it, the routine loading it under its own and the loader loading the routine.
inline const cpc::disc::ExportNames Overscan_Disc_Names{"SCREEN.BIN", "LOADER.BAS", "SCRPAL.BAS",
                                                        "OVERSCAN.BIN"};
std::vector<cpc::disc::FileForDisc>
overscanDiscFiles(const std::vector<cpc::Pen>& picture, const cpc::Palette& penInks,
                  cpc::ScreenMode mode, const cpc::disc::ExportNames& names = Overscan_Disc_Names);

} // namespace prism
