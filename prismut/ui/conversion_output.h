#pragma once

#include "prismut/model/conversion_names.h"
#include "shared/disc/amsdos_disc.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// What the window and the command line say and write of a conversion alike.
namespace prism::ui {

// The items of the Conversion menu, in order, with the mnemonic each text marks with "&".
struct MethodItem {
    const char* name;
    const char* text;
    ConversionMethod method;
};
extern const std::array<MethodItem, 5> Method_Items;

// The items of the Mode menu, Mode 0 to 2, which the question of a screen's mode offers too.
struct ModeItem {
    const char* name;
    const char* text;
};
extern const std::array<ModeItem, ScreenMode::Count> Mode_Items;

// Why a picture of more than 16 colours is refused under "Seuils", and the menu items that
// convert it: one line, for the window's message and the command line's.
QString tooManyColoursText();

// Why a CPC Plus picture has no BASIC palette listing (the firmware replaces the ASIC's palette
// with its inks within 10 frames), and what gives it its colours instead.
QString plusPaletteListingRefusal();

// The names a disc of a conversion to `layout` takes unless others are given: the standard
// screen's, the full screen's, or either for the CPC Plus, whose discs have no palette listing.
const cpc::disc::ExportNames& discNamesFor(ScreenLayout layout, bool plus);

// The files of that disc under `names`; `screenFile` (the standard screen with its header) is
// not read for a full screen, whose header is made with its name.
std::vector<cpc::disc::FileForDisc> discFilesFor(const ConversionResult& result,
                                                 const std::vector<std::uint8_t>& screenFile,
                                                 const cpc::disc::ExportNames& names);

// The converted picture as PNG at the monitor's proportions, as small as whole pixels allow: a
// Mode 0 or Mode 1 screen at 320 x 200 (each Mode 0 pixel two wide), a Mode 2 screen at
// 640 x 400 (each pixel two high); full screen at 384 x 272, or 768 x 544 in Mode 2. The window's
// "Enregistrer l'aperçu en PNG…" and the command line's --preview.
std::vector<std::uint8_t> previewPng(const ConversionResult& result);

} // namespace prism::ui
