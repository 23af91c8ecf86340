#pragma once

#include "amsdos_disc.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace cpc::disc {

// Why a disc image could not be read or written.
enum class ImageFault {
    NotAnImage,    // not a .dsk or extended .dsk file
    NotDataFormat, // a disc, but not 40 tracks of sectors &C1 to &C9
    Unreadable,    // the file cannot be opened or read
    Unwritable,    // the new image could not be written whole
    ReadFail,      // a DATA sector the CPC cannot read: AMSDOS stops there with "read fail"
};

struct ImageError {
    ImageFault fault;
    std::string reason; // the system's words, AMSDOS's, or what is wrong with the image
    // Where a ReadFail lies: the track and the R of the sector's ID.
    int track = 0;
    int sectorId = 0;
};

// The largest image read: the 204 track sizes an extended Disk-Info holds, each at most 255 x 256
// bytes. A standard image that needs more is no disc a drive could have written.
inline constexpr std::size_t Max_Image_Bytes = 256 + 204 * 255 * 256;

// The refusal of bytes that are no image this program reads.
ImageError notAnImage();

// One sector as its Track-Info lists it: its ID (C H R N), the FDC's status bytes ST1 and ST2
// when it was read, and where its stored data lies in the image's bytes.
struct SectorPlace {
    std::uint8_t cylinder;
    std::uint8_t head;
    std::uint8_t id;
    std::uint8_t sizeCode;
    std::uint8_t st1;
    std::uint8_t st2;
    std::size_t offset;
    std::size_t length;   // 128 << N of the track in a standard image, its own in an extended one
    std::size_t statusAt; // where ST1, then ST2, lie in the image's bytes
};

// The container of an image whose every Track-Info and sector lies inside its bytes.
struct ImageLayout {
    bool extended;
    int tracks;
    int sides;
    // Track 0 side 0, track 0 side 1, track 1 side 0...; no sectors on an unformatted track.
    std::vector<std::vector<SectorPlace>> trackSectors;
};

// The layout of a standard or extended .dsk, or NotAnImage when anything of the container is
// missing, out of range or outside the bytes. Nothing else is read; nothing is decompressed.
std::variant<ImageLayout, ImageError> checkedImage(std::span<const std::uint8_t> bytes);

// Where a DATA sector's 512 bytes lie: `copies` of them one after the other from `offset`. An
// extended image keeps several copies of a weak sector, which reads differently each time.
struct DataSectorPlace {
    std::size_t offset;
    std::size_t copies;
    // Where an extended image keeps the status the FDC gave when the sector was read (ST1, ST2).
    std::optional<std::size_t> statusAt;
};

// The 360 sectors of the DATA disc in the order DataDisc holds them: sector &C1 to &C9 of
// tracks 0 to 39 on side 0, found as the FDC finds them, by their whole ID (C = the track, H = 0,
// N = 2) wherever they lie on the track. NotDataFormat when one is missing, has another size code
// or holds fewer than 512 bytes; ReadFail when its ID holds another C or H, or when an extended
// image says that the FDC found no sound data in a sector of the directory.
std::variant<std::vector<DataSectorPlace>, ImageError> dataSectors(const ImageLayout& layout);

// The DATA disc of a checked image (the first copy of a weak sector).
std::variant<DataDisc, ImageError> dataDiscOf(std::span<const std::uint8_t> bytes,
                                              const ImageLayout& layout);

// The image with the sectors of `disc` in place of its DATA sectors that hold other bytes (in every
// copy of a weak one, and without the data error an extended image may record for it, since a
// drive writes a sound data field); every other byte as it was, so a weak sector the disc does not
// change keeps its copies and its status. The faults of dataSectors.
std::variant<std::vector<std::uint8_t>, ImageError>
patchedImage(std::span<const std::uint8_t> bytes, const ImageLayout& layout, const DataDisc& disc);

// A new standard .dsk of 40 tracks on one side holding `disc`, sectors &C1 to &C9 in order.
std::vector<std::uint8_t> newImageBytes(const DataDisc& disc);

} // namespace cpc::disc
