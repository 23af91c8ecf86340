// Any bytes as a sprite sheet, at 1:1 and at double width, with the editor's inks or the
// sheet's: refused with a reason or cut into sprites that fit up to sprite 127; and a sheet
// that cuts, written back as the editor exports it, cuts into the same sprites. The same bytes
// also go straight to the cutting as a small grid of pixels, since few mutated PNG files get past
// their checksums to the decoder.
#include "quillsmithery/ui/sprite_sheet_png.h"

#include <array>
#include <cstdlib>

namespace {

using namespace quill;

// Colours a grid picks from: the CPC's at both conventions' levels, others, and transparency.
constexpr std::array<std::uint32_t, 12> Grid_Colors{0x00000000, 0xFF000000, 0xFF000080, 0xFF0000FF,
                                                    0xFF848484, 0xFFF4F4F4, 0xFFFF8000, 0xFF80FF00,
                                                    0xFF00F484, 0xFF123456, 0x80FF0000, 0x00FFFFFF};

// A sheet that cuts fits up to sprite 127 with inks of the CPC; written back as the editor
// writes it and cut again, it gives the same sprites.
template <typename CutAgain> void checkCut(const CutSheet& sheet, CutAgain cutAgain) {
    if (sheet.sprites.size() > static_cast<std::size_t>(Last_Editable_Sprite)) std::abort();
    for (const FirmwareColor ink : sheet.palette)
        if (!FirmwareColor::isValid(ink.number())) std::abort();
    if (sheet.sprites.empty()) return;
    const std::optional<CutSheet> back = cutAgain(sheet);
    if (!back || back->sprites != sheet.sprites) std::abort();
}

void cutGrid(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4) return;
    const bool indexed = bytes[0] & 1;
    const SheetReading reading{(bytes[0] & 2) != 0, (bytes[0] & 4) != 0, 1 + bytes[3] % 127};
    SheetPixels grid{1 + bytes[1] % 48, 1 + bytes[2] % 48, indexed, {}, {}};
    const auto rest = bytes.subspan(4);
    for (int k = 0; k < grid.width * grid.height; ++k) {
        const std::uint8_t b = rest.empty() ? 0 : rest[k % rest.size()];
        grid.pixels.push_back(indexed ? b % 20 : Grid_Colors[b % Grid_Colors.size()]);
    }
    for (std::size_t k = 0; indexed && k < std::min<std::size_t>(rest.size(), 18); ++k)
        grid.colorTable.push_back(Grid_Colors[rest[k] % Grid_Colors.size()]);
    const auto cut = cutSheet(grid, reading, cpc::Default_Inks);
    if (const auto* refusal = std::get_if<SheetRefusal>(&cut)) {
        if (ui::sheetRefusalText(*refusal).isEmpty()) std::abort();
        return;
    }
    checkCut(std::get<CutSheet>(cut), [&](const CutSheet& sheet) -> std::optional<CutSheet> {
        const PenPicture pens = sheetPicture(sheet.sprites, {Default_Sheet_Columns, reading.wide});
        const SheetPixels again{
            pens.width, pens.height, true, {pens.pens.begin(), pens.pens.end()}, {}};
        auto back = cutSheet(again, {reading.wide, false, 1}, sheet.palette);
        if (auto* cutBack = std::get_if<CutSheet>(&back)) return std::move(*cutBack);
        return std::nullopt;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    for (const bool wide : {false, true})
        for (const bool takePalette : {false, true}) {
            const auto cut = ui::readSheetPng(bytes, {wide, takePalette, 1}, cpc::Default_Inks);
            if (const auto* reason = std::get_if<QString>(&cut)) {
                if (reason->isEmpty()) std::abort();
                continue;
            }
            checkCut(std::get<CutSheet>(cut),
                     [&](const CutSheet& sheet) -> std::optional<CutSheet> {
                         SpriteBank bank{};
                         std::copy(sheet.sprites.begin(), sheet.sprites.end(), bank.begin() + 1);
                         const auto png =
                             ui::sheetPng(bank, sheet.palette, {Default_Sheet_Columns, wide});
                         auto back = ui::readSheetPng(png, {wide, false, 1}, sheet.palette);
                         if (auto* cutBack = std::get_if<CutSheet>(&back))
                             return std::move(*cutBack);
                         return std::nullopt;
                     });
        }
    cutGrid(bytes);
    return 0;
}
