// Any text as a palette listing: the pens its INKs set are set whatever the others held, what it
// sets reads back from the listing written for it, case does not matter, an INK after SPEED is
// none; its first MODE names a mode of the CPC's or none. Then files of the input beside a
// picture: the listing found beside it is one of them that sets inks, and nothing changes.
#include "fuzz_folder.h"
#include "shared/model/palette_basic.h"
#include "shared/ui/listing_beside.h"

#include <algorithm>

namespace {

using cpc::FirmwareColor;
using cpc::Palette;
using cpc::Pen;

Palette rotated(int by) {
    Palette inks;
    for (int pen = 0; pen < Pen::Count; ++pen)
        inks[pen] = FirmwareColor((pen + by) % FirmwareColor::Count);
    return inks;
}

std::string lowered(std::string text, bool upper) {
    for (char& c : text)
        if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') c = upper ? c & ~0x20 : c | 0x20;
    return text;
}

// The text with the INK of every SPEED INK (a firmware speed, not a colour) spelt otherwise.
std::string withoutSpeedInk(std::string text) {
    const std::string folded = lowered(text, false);
    for (std::size_t at = folded.find("speed"); at != std::string::npos;
         at = folded.find("speed", at + 1)) {
        std::size_t next = at + 5;
        while (next < folded.size() && folded[next] == ' ')
            ++next;
        if (folded.compare(next, 3, "ink") == 0) text.replace(next, 3, "xxx");
    }
    return text;
}

void checkText(const std::string& text) {
    const Palette first = rotated(0), second = rotated(1);
    const auto one = cpc::inksOfListing(text, first);
    const auto two = cpc::inksOfListing(text, second);
    if (one.has_value() != two.has_value()) std::abort();
    if (one) {
        for (int pen = 0; pen < Pen::Count; ++pen)
            if ((*one)[pen] != (*two)[pen] &&
                ((*one)[pen] != first[pen] || (*two)[pen] != second[pen]))
                std::abort();
        const std::string written = cpc::paletteBasicListing(*one);
        if (cpc::inksOfListing(written, second) != one || cpc::modeOfListing(written) != 0)
            std::abort();
    }
    const auto mode = cpc::modeOfListing(text);
    if (mode && (*mode < 0 || *mode > 2)) std::abort();
    for (const bool upper : {false, true}) {
        const std::string other = lowered(text, upper);
        if (cpc::inksOfListing(other, first) != one || cpc::modeOfListing(other) != mode)
            std::abort();
    }
    if (cpc::inksOfListing(withoutSpeedInk(text), first) != one) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    checkText(input.ConsumeRandomLengthString(size));

    static const fuzzing::FuzzFolder folder;
    folder.clear();
    const QStringList others{"SCRPAL.BAS", "LOADER.BAS", "PALETTE.BAS"};
    folder.fill(input, others + QStringList{"PICTURE.bas", "PICTURE.scr", "PICTURE.BAS.bas"}, 6,
                4096);
    const auto before = folder.contents();
    const QString picture = folder.path(input.ConsumeBool() ? "PICTURE.scr" : "PICTURE.BAS");
    const auto listing = cpc::ui::paletteListingBeside(picture, others);
    if (folder.contents() != before) std::abort();
    if (!listing) return 0;
    if (!cpc::inksOfListing(*listing, cpc::Default_Inks)) std::abort();
    if (std::none_of(before.begin(), before.end(), [&](const auto& entry) {
            QFile file(folder.path(entry.first)); // through a link
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.read(1 << 16) : "";
            return cpc::disc::asciiText({reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                         std::size_t(bytes.size())}) == *listing;
        }))
        std::abort();
    if (cpc::ui::inksOfListingBeside(picture, others, rotated(2)) !=
        cpc::inksOfListing(*listing, rotated(2)))
        std::abort();
    return 0;
}
