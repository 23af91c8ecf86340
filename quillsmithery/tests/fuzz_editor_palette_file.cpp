// Any bytes as a palette file for the editor's "Charger": whole files only, colours only.
#include "quillsmithery/model/editor_palette_file.h"
#include "shared/model/palette_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto palette = quill::loadEditorPaletteFile({data, size});
    if (palette) {
        if (size != cpc::Palette_File_Size) std::abort();
        const auto saved = cpc::savePaletteFile(*palette);
        if (!std::equal(saved.begin(), saved.begin() + 16, data)) std::abort();
    }
    return 0;
}
