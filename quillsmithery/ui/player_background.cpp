#include "player_background.h"

#include "platform/file_io.h"
#include "player_texts.h"
#include "shared/model/amsdos_header.h"
#include "shared/ui/listing_beside.h"

namespace quill::ui {

ReadBackground readPlayerBackground(const QString& path, const Palette& bank) {
    ReadBackground read;
    const auto bytes = platform::readFileStart(
        path, cpc::Amsdos_Header_Size + Player_Screen_Size + 1, &read.refusal);
    if (!bytes) return read;
    const auto listing = cpc::ui::paletteListingBeside(path, Screen_Listings);
    const auto screen = playerBackground(*bytes, listing ? std::optional<std::string_view>(*listing)
                                                         : std::nullopt);
    if (const auto* fault = std::get_if<BackgroundFault>(&screen)) {
        read.refusal = backgroundFaultText(*fault);
        return read;
    }
    read.screen = std::get<PlayerScreen>(screen);
    if (listing) read.otherInks = pensOfOtherInks(bank, *listing);
    return read;
}

} // namespace quill::ui
