// Any bytes as the player's background, alone and with themselves as the listing beside them:
// what is taken is the 16 KB after a valid header or the whole headerless file, and a listing
// that names another mode refuses it.
#include "quillsmithery/model/player.h"
#include "shared/model/palette_basic.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto listing : {std::optional<std::string_view>(), std::optional(text)}) {
        const auto read = quill::playerBackground(file, listing);
        if (const auto* screen = std::get_if<quill::PlayerScreen>(&read)) {
            if (!std::equal(screen->begin(), screen->end(), file.end() - screen->size()) &&
                !std::equal(screen->begin(), screen->end(), file.begin() + 128))
                std::abort();
            const auto mode = listing ? cpc::modeOfListing(*listing) : std::nullopt;
            if (mode && *mode != 0) std::abort();
        }
    }
    quill::pensOfOtherInks(cpc::Default_Inks, text);
    return 0;
}
