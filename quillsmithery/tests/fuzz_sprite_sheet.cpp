// Any bytes as a sprite sheet, at 1:1 and at double width, with the editor's inks or the
// sheet's: refused with a reason or cut into sprites that fit up to sprite 127; and a sheet
// that cuts, written back as the editor exports it, cuts into the same sprites.
#include "quillsmithery/ui/sprite_sheet_png.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quill;
    const std::span<const std::uint8_t> bytes(data, size);
    for (const bool wide : {false, true})
        for (const bool takePalette : {false, true}) {
            const auto cut = ui::readSheetPng(bytes, {wide, takePalette, 1}, cpc::Default_Inks);
            const auto* sheet = std::get_if<CutSheet>(&cut);
            if (!sheet) {
                if (std::get<QString>(cut).isEmpty()) std::abort();
                continue;
            }
            if (sheet->sprites.size() > static_cast<std::size_t>(Last_Editable_Sprite))
                std::abort();
            SpriteBank bank{};
            std::copy(sheet->sprites.begin(), sheet->sprites.end(), bank.begin() + 1);
            const auto png = ui::sheetPng(bank, sheet->palette, {Default_Sheet_Columns, wide});
            if (png.empty() != sheet->sprites.empty()) std::abort();
            if (png.empty()) continue;
            const auto again = ui::readSheetPng(png, {wide, false, 1}, sheet->palette);
            const auto* back = std::get_if<CutSheet>(&again);
            if (!back || back->sprites != sheet->sprites) std::abort();
        }
    return 0;
}
