#include "picture_header.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace cpc {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Sizes past this are refused by every decoder we hand pictures to (Qt keeps sides in an int).
constexpr std::uint64_t Largest_Side = std::numeric_limits<std::int32_t>::max();

// Reads of the file that stay inside it: a read past the end gives 0, and `has` tells first.
struct Cursor {
    Bytes file;
    bool has(std::uint64_t at, std::uint64_t count) const {
        return at <= file.size() && count <= file.size() - at;
    }
    std::uint32_t u8(std::uint64_t at) const { return has(at, 1) ? file[at] : 0; }
    std::uint32_t le16(std::uint64_t at) const { return u8(at) | u8(at + 1) << 8; }
    std::uint32_t le32(std::uint64_t at) const { return le16(at) | le16(at + 2) << 16; }
    std::uint32_t be16(std::uint64_t at) const { return u8(at) << 8 | u8(at + 1); }
    std::uint32_t be32(std::uint64_t at) const { return be16(at) << 16 | be16(at + 2); }
    bool startsWith(std::uint64_t at, std::string_view text) const {
        return has(at, text.size()) && std::memcmp(file.data() + at, text.data(), text.size()) == 0;
    }
};

std::uint64_t times(std::uint64_t a, std::uint64_t b) {
    constexpr auto most = std::numeric_limits<std::uint64_t>::max();
    return a != 0 && b > most / a ? most : a * b;
}

std::uint64_t plus(std::uint64_t a, std::uint64_t b) {
    return b > std::numeric_limits<std::uint64_t>::max() - a
               ? std::numeric_limits<std::uint64_t>::max()
               : a + b;
}

bool setSize(PictureHeader& header, std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0 || width > Largest_Side || height > Largest_Side) return false;
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(height);
    return true;
}

std::uint64_t rowBytes(std::uint64_t width, std::uint64_t bitsPerPixel) {
    return (times(width, bitsPerPixel) + 31) / 32 * 4;
}

// How a walk through a file ended: at the end of the picture, at the end of the file before
// that (a JPEG's in the coded data of its last scan, its EOI missing at least), or at a value no
// decoder takes.
enum class Ending { Whole, CutShort, InLastScan, Bad };

Ending wholeIf(bool whole) {
    return whole ? Ending::Whole : Ending::CutShort;
}

// The format Qt's PNG reader decodes into, from IHDR's depth and colour type and whether a
// tRNS chunk gives transparency.
DecodedPixels pngPixels(int depth, std::uint32_t colourType, bool transparency) {
    const bool grey = colourType == 0;
    if ((grey || colourType == 3) && depth == 1) return DecodedPixels::Mono;
    if (colourType == 3 || (grey && depth <= 8)) return DecodedPixels::Indexed;
    const bool alpha = transparency || colourType == 4 || colourType == 6;
    if (depth == 16)
        return alpha ? DecodedPixels::Rgba64 : grey ? DecodedPixels::Grey16 : DecodedPixels::Rgb64;
    return alpha ? DecodedPixels::Argb : DecodedPixels::Rgb;
}

// Walks the chunks up to IEND; the size, depth and colour type from IHDR.
Ending readPng(const Cursor& in, PictureHeader& header) {
    header.format = PictureFormat::Png;
    if (!in.has(0, 29)) return Ending::CutShort;
    const int depth = int(in.u8(24));
    if (in.be32(8) != 13 || !in.startsWith(12, "IHDR") ||
        !setSize(header, in.be32(16), in.be32(20)) || depth == 0 || (depth & (depth - 1)) != 0 ||
        depth > 16)
        return Ending::Bad;
    header.readable = true;
    bool transparency = false;
    for (std::uint64_t at = 8; in.has(at, 8);) {
        const std::uint64_t length = in.be32(at);
        if (length > Largest_Side) return Ending::Bad;
        if (!in.has(at, 12 + length)) return Ending::CutShort;
        transparency |= in.startsWith(at + 4, "tRNS");
        header.pixels = pngPixels(depth, in.u8(25), transparency);
        if (in.startsWith(at + 4, "IEND")) return Ending::Whole;
        at += 12 + length;
    }
    return Ending::CutShort;
}

// Run-length pixel data of 8 or 4 bits: it ends at its end-of-picture code, or once every row
// is given.
bool runLengthComplete(const Cursor& in, std::uint64_t at, std::uint32_t rows, bool fourBits) {
    for (std::uint64_t row = 0; row < rows;) {
        if (!in.has(at, 2)) return false;
        const std::uint32_t count = in.u8(at), code = in.u8(at + 1);
        at += 2;
        if (count != 0) continue; // a run of one index
        if (code == 0) {
            ++row;
        } else if (code == 1) {
            return true;
        } else if (code == 2) {
            if (!in.has(at, 2)) return false;
            row += in.u8(at + 1);
            at += 2;
        } else {
            const std::uint32_t bytes = fourBits ? (code + 1) / 2 : code;
            at += bytes + (bytes & 1); // literal indices, padded to 16 bits
        }
    }
    return true;
}

// As Qt's BMP reader takes them: the Windows headers of 40 bytes and more, and the OS/2 one of
// 12, with its pixel data at its offset, or straight after its colour table when the offset
// points before that.
Ending readBmp(const Cursor& in, PictureHeader& header) {
    header.format = PictureFormat::Bmp;
    const std::uint32_t infoSize = in.le32(14);
    const bool os2 = infoSize == 12;
    if (!in.has(0, 18)) return Ending::CutShort;
    if (!os2 && infoSize < 40) return Ending::Bad;
    if (!in.has(14, os2 ? 12 : 40)) return Ending::CutShort;
    const auto width = static_cast<std::int32_t>(os2 ? in.le16(18) : in.le32(18));
    const auto height = static_cast<std::int32_t>(os2 ? in.le16(20) : in.le32(22));
    const std::uint32_t planes = in.le16(os2 ? 22 : 26), bits = in.le16(os2 ? 24 : 28);
    const std::uint32_t compression = os2 ? 0 : in.le32(30);
    const std::uint32_t coloursUsed = os2 ? 0 : in.le32(46);
    const bool knownPacking = (compression == 0 && (bits == 1 || bits == 4 || bits == 8 ||
                                                    bits == 16 || bits == 24 || bits == 32)) ||
                              (compression == 1 && bits == 8) || (compression == 2 && bits == 4) ||
                              (compression == 3 && (bits == 16 || bits == 32));
    const std::uint64_t colours = bits <= 8 ? (coloursUsed ? coloursUsed : 1u << bits) : 0;
    const bool runLength = compression == 1 || compression == 2;
    if (width <= 0 || height == 0 || height == std::numeric_limits<std::int32_t>::min() ||
        planes != 1 || !knownPacking || colours > 256 || (height < 0 && runLength))
        return Ending::Bad;
    setSize(header, std::uint64_t(width),
            std::uint64_t(height < 0 ? -std::int64_t(height) : height));
    header.readable = true;
    // Qt takes transparency from the masks of the longer headers.
    header.pixels = bits == 1                      ? DecodedPixels::Mono
                    : bits <= 8                    ? DecodedPixels::Indexed
                    : bits != 24 && infoSize >= 56 ? DecodedPixels::Argb
                                                   : DecodedPixels::Rgb;
    const std::uint64_t masks = infoSize == 40 && compression == 3 ? 12 : 0;
    const std::uint64_t tableEnd = 14 + std::uint64_t(infoSize) + masks + colours * (os2 ? 3 : 4);
    const std::uint64_t pixels = std::max<std::uint64_t>(in.le32(10), tableEnd);
    if (runLength) return wholeIf(runLengthComplete(in, pixels, header.height, compression == 2));
    return wholeIf(in.has(pixels, times(rowBytes(header.width, bits), header.height)));
}

// The first image of an icon, which is the one decoded: a PNG, or a DIB of twice the height
// (the colours, then the transparency mask), its size from the directory unless 0 there.
Ending readIco(const Cursor& in, PictureHeader& header) {
    header.format = PictureFormat::Ico;
    if (!in.has(6, 16)) return Ending::CutShort;
    if (in.le16(4) == 0) return Ending::Bad;
    const std::uint64_t offset = in.le32(18), length = in.le32(14);
    if (!in.has(offset, 8)) return Ending::CutShort;
    if (in.startsWith(offset, "\x89PNG\r\n\x1a\n")) {
        const std::uint64_t available = in.has(offset, length) ? length : in.file.size() - offset;
        const Ending ending = readPng(Cursor{in.file.subspan(offset, available)}, header);
        header.format = PictureFormat::Ico;
        return ending;
    }
    const Cursor dib{in.file.subspan(offset)};
    if (!dib.has(0, 40)) return Ending::CutShort;
    const std::uint32_t bits = dib.le16(14) ? dib.le16(14) : in.le16(12);
    const std::uint64_t colours =
        bits <= 8 && bits != 0 ? (dib.le32(32) ? dib.le32(32) : 1u << bits) : 0;
    const std::int64_t width = in.u8(6) ? in.u8(6) : static_cast<std::int32_t>(dib.le32(4));
    const std::int64_t height = in.u8(7) ? in.u8(7) : static_cast<std::int32_t>(dib.le32(8)) / 2;
    if ((bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) || colours > 256 ||
        width <= 0 || height <= 0 || !setSize(header, width, height))
        return Ending::Bad;
    header.readable = true;
    header.pixels = DecodedPixels::Argb;
    header.decoderCopy = true;
    const std::uint64_t image = times(rowBytes(header.width, bits), header.height);
    const std::uint64_t mask = times(rowBytes(header.width, 1), header.height);
    return wholeIf(dib.has(0, plus(plus(40 + colours * 4, image), mask)));
}

// Sub-blocks of a GIF, each its length then its bytes, up to an empty one; the position after
// it, or nothing when the file ends first.
std::optional<std::uint64_t> afterSubBlocks(const Cursor& in, std::uint64_t at) {
    while (in.has(at, 1)) {
        const std::uint32_t length = in.u8(at);
        at += 1 + length;
        if (length == 0) return at;
    }
    return std::nullopt;
}

// Every block up to the trailer. The canvas is the logical screen, unless it is ten times the
// first image and over 2,000 pixels: then decoders take the first image's extent, as Qt does.
// The graphic control before the first image says whether Qt decodes with alpha, and whether it
// keeps a copy of the canvas to restore after the image.
Ending readGif(const Cursor& in, PictureHeader& header) {
    header.format = PictureFormat::Gif;
    if (!in.has(0, 13)) return Ending::CutShort;
    if (!(in.startsWith(0, "GIF87a") || in.startsWith(0, "GIF89a"))) return Ending::Bad;
    const auto tableBytes = [&](std::uint64_t flags) {
        return flags & 0x80 ? 3u * (2u << (flags & 7)) : 0u;
    };
    std::uint64_t at = 13 + tableBytes(in.u8(10));
    while (in.has(at, 1)) {
        const std::uint32_t introducer = in.u8(at++);
        std::optional<std::uint64_t> next;
        if (introducer == 0x21) {
            if (!header.readable && in.u8(at) == 0xF9 && in.u8(at + 1) >= 4) {
                const std::uint32_t flags = in.u8(at + 2);
                header.pixels = flags & 1 ? DecodedPixels::Argb : DecodedPixels::Rgb;
                header.decoderCopy = (flags >> 2 & 7) == 3;
            }
            next = in.has(at, 1) ? afterSubBlocks(in, at + 1) : std::nullopt;
        } else if (introducer == 0x2C) {
            if (!in.has(at, 9)) return Ending::CutShort;
            if (!header.readable) {
                const std::uint64_t left = in.le16(at), top = in.le16(at + 2);
                const std::uint64_t width = in.le16(at + 4), height = in.le16(at + 6);
                const auto side = [](std::uint64_t screen, std::uint64_t start,
                                     std::uint64_t length) {
                    return screen == 0 || screen / 10 > std::max<std::uint64_t>(length, 200)
                               ? start + length
                               : screen;
                };
                if (!setSize(header, side(in.le16(6), left, width), side(in.le16(8), top, height)))
                    return Ending::Bad;
                header.readable = true;
            }
            const std::uint64_t data = at + 9 + tableBytes(in.u8(at + 8));
            next = in.has(data, 1) ? afterSubBlocks(in, data + 1) : std::nullopt;
        } else {
            // The trailer, or a byte that is no block, where decoders stop with what they have.
            return header.readable ? Ending::Whole : Ending::Bad;
        }
        if (!next) return Ending::CutShort;
        at = *next;
    }
    return Ending::CutShort;
}

bool isFrameMarker(std::uint32_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The frame header (SOF) whose length field is at `segment`: the size, whether libjpeg can
// decode it (8-bit samples, sequential or progressive, 1, 3 or 4 components) and the
// components' sampling.
Ending readJpegFrame(const Cursor& in, std::uint64_t segment, std::uint32_t marker,
                     PictureHeader& header) {
    const std::uint64_t at = segment + 2;
    const std::uint32_t count = in.u8(at + 5);
    if (!in.has(at, 6) || !in.has(at, 6 + 3 * count)) return Ending::CutShort;
    const bool decodable =
        marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA;
    if (!decodable || in.u8(at) != 8 || (count != 1 && count != 3 && count != 4) ||
        in.be16(segment) < 8 + 3 * count || !setSize(header, in.be16(at + 3), in.be16(at + 1)))
        return Ending::Bad;
    header.progressive = marker == 0xC2 || marker == 0xCA;
    header.pixels = count == 1 ? DecodedPixels::Indexed : DecodedPixels::Rgb; // grey: 8 bits
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t factors = in.u8(at + 7 + 3 * i);
        const JpegSampling sampling{int(factors >> 4), int(factors & 15)};
        if (sampling.horizontal < 1 || sampling.horizontal > 4 || sampling.vertical < 1 ||
            sampling.vertical > 4)
            return Ending::Bad;
        header.components.push_back(sampling);
    }
    header.readable = true;
    return Ending::Whole;
}

// 8 x 8 blocks of every component, each at its sampling; rounded up as libjpeg's coefficient
// buffers are, to whole blocks of the component's sampling.
std::uint64_t jpegBlocks(const PictureHeader& header, bool roundedToSampling) {
    int mostAcross = 1, mostDown = 1;
    for (const JpegSampling& s : header.components) {
        mostAcross = std::max(mostAcross, s.horizontal);
        mostDown = std::max(mostDown, s.vertical);
    }
    const auto blocks = [&](std::uint64_t length, int factor, int most) {
        const std::uint64_t count = (length * factor + 8 * most - 1) / (8 * most);
        return roundedToSampling ? (count + factor - 1) / factor * factor : count;
    };
    std::uint64_t total = 0;
    for (const JpegSampling& s : header.components)
        total += blocks(header.width, s.horizontal, mostAcross) *
                 blocks(header.height, s.vertical, mostDown);
    return total;
}

// Each scan goes over the whole picture: beyond this, a file of a few kilobytes would keep a
// decoder busy for minutes. Encoders write at most a few dozen.
constexpr int Most_Jpeg_Scans = 100;

// The orientation (tag 0x0112, one SHORT) in the first IFD of an APP1 segment's EXIF data, in
// the segment's TIFF byte order; 1 when it gives none of EXIF's eight.
int exifOrientation(Bytes segment) {
    const Cursor in{segment};
    if (!in.startsWith(0, std::string_view("Exif\0\0", 6))) return 1;
    const bool little = in.startsWith(6, "II");
    if (!little && !in.startsWith(6, "MM")) return 1;
    const auto u16 = [&](std::uint64_t at) { return little ? in.le16(6 + at) : in.be16(6 + at); };
    const auto u32 = [&](std::uint64_t at) { return little ? in.le32(6 + at) : in.be32(6 + at); };
    const std::uint64_t directory = u32(4);
    const std::uint32_t entries = u16(directory);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::uint64_t entry = directory + 2 + 12 * std::uint64_t(i);
        if (!in.has(6 + entry, 12)) break;
        if (u16(entry) != 0x0112) continue;
        const std::uint32_t value = u16(entry + 8);
        return u16(entry + 2) == 3 && u32(entry + 4) == 1 && value >= 1 && value <= 8 ? int(value)
                                                                                      : 1;
    }
    return 1;
}

// The coefficients a scan brings at full precision, added to `received` (a bit per coefficient,
// by the frame's components, named by `ids`): true once every component has all 64. A sequential
// scan brings all of its components'; a progressive one its band, at full precision when its Al
// is 0.
bool completesPicture(const Cursor& in, std::uint64_t segment, const PictureHeader& header,
                      const std::array<std::uint32_t, 4>& ids,
                      std::array<std::uint64_t, 4>& received) {
    const std::uint32_t count = in.u8(segment + 2);
    const std::uint64_t band = segment + 3 + 2 * std::uint64_t(count);
    const std::uint32_t first = in.u8(band), last = in.u8(band + 1), low = in.u8(band + 2) & 15;
    constexpr std::uint64_t All = ~std::uint64_t(0);
    std::uint64_t brought = All;
    if (header.progressive)
        brought =
            low == 0 && first <= last && last < 64 ? (All >> (63 - last)) & (All << first) : 0;
    for (std::uint32_t j = 0; j < count; ++j)
        for (std::size_t i = 0; i < header.components.size(); ++i)
            if (ids[i] == in.u8(segment + 3 + 2 * std::uint64_t(j))) received[i] |= brought;
    return std::all_of(received.begin(),
                       received.begin() + std::ptrdiff_t(header.components.size()),
                       [&](std::uint64_t coefficients) { return coefficients == All; });
}

// Marker by marker, each scan's entropy-coded bytes skipped up to the next marker, until EOI.
// A sequential Huffman scan takes at least 2 bits a block (a DC code and an end of block), so
// fewer bytes than that mean a scan cut short, whatever follows it.
Ending readJpeg(const Cursor& in, PictureHeader& header) {
    header.format = PictureFormat::Jpeg;
    bool huffman = false, huffmanSequential = false;
    std::array<std::uint32_t, 4> ids{};
    std::array<std::uint64_t, 4> received{};
    bool complete = false; // the scans so far hold the whole picture
    int scans = 0;
    bool app1Read = false;
    std::uint64_t entropyBytes = 0;
    std::uint64_t at = 2;
    const auto size = in.file.size();
    while (true) {
        while (at < size && in.file[at] != 0xFF)
            ++at; // stray bytes, which libjpeg skips too
        while (at < size && in.file[at] == 0xFF)
            ++at;
        if (at >= size) return Ending::CutShort;
        const std::uint32_t marker = in.file[at++];
        if (marker == 0xD9) {
            if (scans == 0 || scans > Most_Jpeg_Scans) return Ending::Bad;
            return wholeIf(!huffmanSequential || entropyBytes * 4 >= jpegBlocks(header, false));
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
        if (!in.has(at, 2)) return Ending::CutShort;
        const std::uint64_t length = in.be16(at);
        if (isFrameMarker(marker)) {
            if (header.readable) return Ending::Bad; // a second frame
            if (const Ending frame = readJpegFrame(in, at, marker, header); frame != Ending::Whole)
                return frame;
            huffman = marker <= 0xC2;
            huffmanSequential = marker == 0xC0 || marker == 0xC1;
            for (std::size_t i = 0; i < header.components.size(); ++i)
                ids[i] = in.u8(at + 8 + 3 * i);
        }
        if (length < 2) return Ending::Bad;
        if (!in.has(at, length)) return Ending::CutShort;
        // As Qt's reader does: the first APP1 segment, EXIF data or not.
        if (marker == 0xE1 && !app1Read) {
            header.orientation = exifOrientation(in.file.subspan(at + 2, length - 2));
            app1Read = true;
        }
        if (marker == 0xDA) {
            if (!header.readable) return Ending::Bad; // a scan before the frame
            if (scans++ == 0) header.interleaved = in.u8(at + 2) == header.components.size();
            complete = completesPicture(in, at, header, ids, received);
            at += length;
            // Entropy-coded data: an 0xFF in it is followed by 0 (a stuffed byte) or a restart.
            while (true) {
                const auto* found = static_cast<const std::uint8_t*>(
                    std::memchr(in.file.data() + at, 0xFF, size - at));
                if (!found)
                    return huffman && complete && scans <= Most_Jpeg_Scans ? Ending::InLastScan
                                                                           : Ending::CutShort;
                const std::uint64_t mark = found - in.file.data();
                entropyBytes += mark - at;
                if (mark + 1 >= size) return Ending::CutShort;
                const std::uint32_t next = in.file[mark + 1];
                if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7)) {
                    at = mark;
                    break;
                }
                entropyBytes += 2;
                at = mark + 2;
            }
            continue;
        }
        at += length;
    }
}

// Netpbm numbers: decimal, apart by white space and # comments to the end of the line.
struct NetpbmTokens {
    const Cursor& in;
    std::uint64_t at;
    bool isSpace(std::uint32_t c) const { return c == ' ' || (c >= '\t' && c <= '\r'); }
    void skipSpace() {
        while (in.has(at, 1)) {
            if (in.u8(at) == '#') {
                while (in.has(at, 1) && in.u8(at) != '\n' && in.u8(at) != '\r')
                    ++at;
            } else if (isSpace(in.u8(at))) {
                ++at;
            } else {
                return;
            }
        }
    }
    // The next number, when there is one below 2^31.
    std::optional<std::uint64_t> number() {
        skipSpace();
        std::uint64_t value = 0;
        const std::uint64_t start = at;
        while (in.has(at, 1) && in.u8(at) >= '0' && in.u8(at) <= '9') {
            value = value * 10 + (in.u8(at++) - '0');
            if (value > Largest_Side) return std::nullopt;
        }
        return at > start ? std::optional(value) : std::nullopt;
    }
};

// P1 to P6: bitmaps, grey maps and colour maps, in text (1 to 3) or in bytes (4 to 6).
Ending readNetpbm(const Cursor& in, PictureHeader& header) {
    header.format = PictureFormat::Netpbm;
    const int kind = int(in.u8(1)) - '0';
    const bool bitmap = kind == 1 || kind == 4;
    NetpbmTokens tokens{in, 2};
    const auto width = tokens.number(), height = tokens.number();
    const auto largest = bitmap ? std::optional<std::uint64_t>(1) : tokens.number();
    if (!in.has(tokens.at, 1)) return Ending::CutShort;
    if (!width || !height || !largest || *largest == 0 || *largest > 0xFFFF ||
        !setSize(header, *width, *height) || !tokens.isSpace(in.u8(tokens.at)))
        return Ending::Bad;
    header.readable = true;
    const bool deep = *largest > 0xFF;
    header.pixels = bitmap          ? DecodedPixels::Mono
                    : kind % 3 == 0 ? (deep ? DecodedPixels::Rgb64 : DecodedPixels::Rgb)
                    : deep          ? DecodedPixels::Grey16
                                    : DecodedPixels::Indexed;
    const std::uint64_t samples = times(times(*width, *height), kind % 3 == 0 ? 3 : 1);
    if (kind >= 4) {
        const std::uint64_t bytes =
            kind == 4 ? times((*width + 7) / 8, *height) : times(samples, *largest > 0xFF ? 2 : 1);
        return wholeIf(in.has(tokens.at + 1, bytes));
    }
    std::uint64_t given = 0;
    while (given < samples && tokens.number())
        ++given;
    return wholeIf(given == samples);
}

} // namespace

PictureHeader readPictureHeader(std::span<const std::uint8_t> file) {
    const Cursor in{file};
    PictureHeader header;
    Ending ending = Ending::Bad;
    if (in.startsWith(0, "\x89PNG\r\n\x1a\n"))
        ending = readPng(in, header);
    else if (in.startsWith(0, "\xFF\xD8"))
        ending = readJpeg(in, header);
    else if (in.startsWith(0, "GIF8"))
        ending = readGif(in, header);
    else if (in.startsWith(0, "BM"))
        ending = readBmp(in, header);
    else if (in.has(0, 4) && in.le16(0) == 0 && (in.le16(2) == 1 || in.le16(2) == 2))
        ending = readIco(in, header);
    else if (in.u8(0) == 'P' && in.u8(1) >= '1' && in.u8(1) <= '6')
        ending = readNetpbm(in, header);
    header.cutShort = ending == Ending::CutShort || ending == Ending::InLastScan;
    header.endsInLastScan = ending == Ending::InLastScan;
    if (ending == Ending::Bad) header.readable = false;
    return header;
}

std::uint32_t jpegScaledLength(std::uint32_t length, int eighths) {
    return static_cast<std::uint32_t>((std::uint64_t(length) * eighths + 7) / 8);
}

namespace {

// Bits a pixel costs from its decoding to its fitting: as decoded, and for a format that Qt's
// smooth scaling does not take, its copy of the shared picture and that copy converted (to 32
// bits, or to 64 for 16-bit samples; a picture with alpha is made premultiplied in place).
std::uint64_t fittingBits(DecodedPixels pixels) {
    switch (pixels) {
    case DecodedPixels::Mono:
        return 1 + 1 + 32;
    case DecodedPixels::Indexed:
        return 8 + 8 + 32;
    case DecodedPixels::Grey16:
        return 16 + 16 + 64;
    case DecodedPixels::Rgb:
        return 32;
    case DecodedPixels::Argb:
        return 32 + 32;
    case DecodedPixels::Rgb64:
        return 64;
    case DecodedPixels::Rgba64:
        return 64 + 64;
    }
    return 128;
}

} // namespace

std::uint64_t decodingMemory(const PictureHeader& header, int eighths) {
    const bool jpeg = header.format == PictureFormat::Jpeg;
    const std::uint64_t area = jpeg ? std::uint64_t(jpegScaledLength(header.width, eighths)) *
                                          jpegScaledLength(header.height, eighths)
                                    : std::uint64_t(header.width) * header.height;
    const std::uint64_t bits = fittingBits(header.pixels) + (header.decoderCopy ? 32 : 0);
    const std::uint64_t pixels = plus(times(area, bits), 7) / 8;
    const bool allCoefficients = jpeg && (header.progressive || !header.interleaved);
    return plus(pixels, allCoefficients ? jpegBlocks(header, true) * 64 * 2 : 0);
}

} // namespace cpc
