#include "editor_palette_file.h"

#include "shared/model/palette_file.h"

namespace quill {

std::optional<cpc::Palette> loadEditorPaletteFile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != cpc::Palette_File_Size) return std::nullopt;
    return cpc::paletteFromBytes(bytes.first(cpc::Pen::Count));
}

} // namespace quill
