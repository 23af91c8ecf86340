#pragma once

#include "shared/disc/amsdos_disc.h"
#include "shared/model/plus_colors.h"
#include "shared/model/screen_mode.h"
#include "shared/model/source_text.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace prism {

// Where the routine that shows a screen in the CPC Plus's colours loads and is called: above the
// full screen's routine, which calls it.
inline constexpr int Plus_Routine_Address = 0x8100;
// Its length, the palette included.
inline constexpr std::size_t Plus_Routine_Size = 199;

// The ASIC's 34 palette bytes: pens 0 to 15, then the border in pen 0's colour.
std::vector<std::uint8_t> plusPaletteBytes(const cpc::PlusPalette& inks);

// The routine (plus_loader_routine.asm, assembled for &8100) that gives the screen already at
// &C000 the pens' 12-bit colours: interrupts off from start to end, the ASIC unlocked, its
// palette and the registers another program may have left set, the ASIC locked, then a key
// waited for with the keyboard read directly, and back to its caller. Its last 34 bytes are the
// palette.
std::vector<std::uint8_t> plusRoutine(const cpc::PlusPalette& inks);

// The same start, parked on a JR $ where the loader would wait for a key: the snapshot's.
std::vector<std::uint8_t> plusParkedRoutine(const cpc::PlusPalette& inks);

// The pens' colours of a routine of ours (either form), byte for byte; nothing for other bytes.
std::optional<cpc::PlusPalette> plusPaletteOfRoutine(std::span<const std::uint8_t> code);

// LOADER.BAS of a Plus screen: the mode, every ink black while the screen loads (the firmware
// would show it in its own colours first), the screen loaded at &C000 and the routine at &8100
// under HIMEM, the routine called; then Mode 1 and the firmware's inks, which on the Plus replace
// the ASIC's palette. Lines end in CR LF.
std::string plusLoaderListing(cpc::ScreenMode mode, const std::string& screenName,
                              const std::string& routineName);

// What a disc of a Plus screen holds: the screen file as SCREEN.BIN, LOADER.BAS and the routine
// PLUS.BIN; no palette listing, since BASIC cannot keep the Plus's palette set.
inline const cpc::disc::ExportNames Plus_Disc_Names{"SCREEN.BIN", "LOADER.BAS", "", "PLUS.BIN"};
std::vector<cpc::disc::FileForDisc>
plusDiscFiles(const std::vector<std::uint8_t>& screenFile, const cpc::PlusPalette& inks,
              cpc::ScreenMode mode, const cpc::disc::ExportNames& names = Plus_Disc_Names);

// A full screen's routine for the Plus, in one file loaded at &8000: the full screen's routine
// loading `pictureName`, its key wait a call of the Plus routine, which follows at &8100; it
// restarts the CPC after the key, as for the standard CPC.
std::vector<std::uint8_t> plusOverscanRoutine(const std::string& pictureName,
                                              const cpc::PlusPalette& inks);

// LOADER.BAS of a Plus full screen: the mode, every ink black, HIMEM lowered, the routine loaded
// under `routineName` and called. Lines end in CR LF.
std::string plusOverscanLoaderListing(cpc::ScreenMode mode, const std::string& routineName);

// What a disc of a Plus full screen holds: the picture as SCREEN.BIN, LOADER.BAS and the routine
// OVERSCAN.BIN; or the names given, as for the standard CPC's full screen.
inline const cpc::disc::ExportNames Plus_Overscan_Disc_Names{"SCREEN.BIN", "LOADER.BAS", "",
                                                             "OVERSCAN.BIN"};
std::vector<cpc::disc::FileForDisc>
plusOverscanDiscFiles(const std::vector<cpc::Pen>& picture, const cpc::PlusPalette& inks,
                      cpc::ScreenMode mode,
                      const cpc::disc::ExportNames& names = Plus_Overscan_Disc_Names);

// The palette for a game's source: "plus_palette", the 17 words &0GRB of pens 0 to 15 then the
// border, in the ASIC's order (34 bytes for &6400 once the ASIC's registers are paged in).
cpc::ByteBlock plusPaletteBlock(const cpc::PlusPalette& inks);

} // namespace prism
