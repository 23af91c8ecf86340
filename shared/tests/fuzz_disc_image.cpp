// Any bytes as a .dsk file, along the whole path a program takes: the container check, the DATA
// disc, its files, a new one written, and the image patched. A disc the CPC could not read is
// refused for writing with the same fault. The patched image checks and reads again, holds the
// disc in every copy of the sectors it changed (their data errors cleared), keeps the copies of
// those it did not (weak sectors included), and differs from the old one nowhere else. A new image
// of the disc reads back the same.
#include "fuzz_amsdos_promises.h"
#include "shared/disc/dsk_container.h"

using namespace cpc::disc;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The disc in bytes that must be a readable DATA image.
DataDisc discIn(std::span<const std::uint8_t> bytes) {
    const auto layout = checkedImage(bytes);
    if (!std::holds_alternative<ImageLayout>(layout)) std::abort();
    auto disc = dataDiscOf(bytes, std::get<ImageLayout>(layout));
    if (!std::holds_alternative<DataDisc>(disc)) std::abort();
    return std::get<DataDisc>(std::move(disc));
}

// Every copy of each DATA sector that the disc changes holds the disc's sector in `patched`, its
// status has no data error, and every other byte is the one of `old`.
bool patchedAsPromised(std::span<const std::uint8_t> old, Bytes patched, const ImageLayout& layout,
                       const DataDisc& disc) {
    if (patched.size() != old.size()) return false;
    const auto places = dataSectors(layout);
    const auto& list = std::get<std::vector<DataSectorPlace>>(places);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto sector = disc.sector(static_cast<int>(i / Sectors_Per_Track),
                                        static_cast<int>(i % Sectors_Per_Track));
        const auto first = old.begin() + static_cast<std::ptrdiff_t>(list[i].offset);
        if (std::equal(sector.begin(), sector.end(), first)) continue;
        for (std::size_t copy = 0; copy < list[i].copies; ++copy) {
            const auto at =
                patched.begin() + static_cast<std::ptrdiff_t>(list[i].offset + copy * Sector_Size);
            if (!std::equal(sector.begin(), sector.end(), at)) return false;
            std::copy_n(old.begin() + (at - patched.begin()), Sector_Size, at);
        }
        // A sector written anew loses the data error its status may record, nothing else.
        if (const auto status = list[i].statusAt) {
            if (patched[*status] != (old[*status] & ~0x20) ||
                patched[*status + 1] != (old[*status + 1] & ~0x21))
                return false;
            patched[*status] = old[*status];
            patched[*status + 1] = old[*status + 1];
        }
    }
    return std::equal(old.begin(), old.end(), patched.begin());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto checked = checkedImage(bytes);
    if (const auto* error = std::get_if<ImageError>(&checked)) {
        if (error->fault != ImageFault::NotAnImage) std::abort();
        return 0;
    }
    const ImageLayout& layout = std::get<ImageLayout>(checked);
    const auto read = dataDiscOf(bytes, layout);
    if (const auto* error = std::get_if<ImageError>(&read)) {
        if (error->fault != ImageFault::NotDataFormat && error->fault != ImageFault::ReadFail)
            std::abort();
        const auto refused = patchedImage(bytes, layout, DataDisc::blank());
        const auto* again = std::get_if<ImageError>(&refused);
        if (!again || again->fault != error->fault || again->track != error->track ||
            again->sectorId != error->sectorId)
            std::abort();
        return 0;
    }
    DataDisc disc = std::get<DataDisc>(read);
    const bool written = fuzzing::fuzzFileWritten(disc);

    const auto patched = patchedImage(bytes, layout, disc);
    const auto* patchedBytes = std::get_if<Bytes>(&patched);
    if (!patchedBytes || !patchedAsPromised(bytes, *patchedBytes, layout, disc)) std::abort();
    const DataDisc again = discIn(*patchedBytes);
    if (again.bytes() != disc.bytes()) std::abort();
    if (written && !fuzzing::holdsFuzzFile(again)) std::abort();

    if (discIn(newImageBytes(disc)).bytes() != disc.bytes()) std::abort();
    return 0;
}
