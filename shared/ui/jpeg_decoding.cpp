#include "jpeg_decoding.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h uses FILE and size_t without including their headers
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>
#include <limits>
#include <vector>

namespace cpc::ui {

namespace {

// libjpeg's state and what it writes into, outside the function that may be jumped back to, so
// that a longjmp skips no destructor and leaves nothing indeterminate.
struct Decoding {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf failed{};
    std::vector<JSAMPLE> cmykLine;
    DecodedJpeg decoded;
};

// libjpeg's fatal errors come back here instead of ending the program; its warnings (data
// after the end, a bogus progression) are not said, the picture decoded as well as it can be,
// but a scan's data that stop before its last block (the file cut inside it) are noted.
[[noreturn]] void jumpBack(j_common_ptr info) {
    std::longjmp(static_cast<Decoding*>(info->client_data)->failed, 1);
}
void noteWarning(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_HIT_MARKER)
        static_cast<Decoding*>(info->client_data)->decoded.ranOut = true;
}

// Adobe's CMYK, stored inverted as Photoshop writes it: the colour is each ink times black.
void cmykToRgb(const JSAMPLE* cmyk, QRgb* line, int width) {
    for (int x = 0; x < width; ++x, cmyk += 4) {
        const int k = cmyk[3];
        line[x] = qRgb(k * cmyk[0] / 255, k * cmyk[1] / 255, k * cmyk[2] / 255);
    }
}

bool decodeInto(Decoding& d, std::span<const std::uint8_t> file, int eighths,
                std::uint64_t memoryLimit) {
    if (setjmp(d.failed)) return false;
    jpeg_create_decompress(&d.info);
    d.info.mem->max_memory_to_use =
        long(std::min<std::uint64_t>(memoryLimit, std::numeric_limits<long>::max()));
    jpeg_mem_src(&d.info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&d.info, TRUE);
    d.info.scale_num = static_cast<unsigned>(eighths);
    d.info.scale_denom = 8;
    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    // Grey and colour alike straight into the picture's lines, in QImage's 32-bit order.
    d.info.out_color_space = cmyk                              ? JCS_CMYK
                             : Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX
                                                               : JCS_EXT_XRGB;
    jpeg_start_decompress(&d.info);
    const int width = int(d.info.output_width), height = int(d.info.output_height);
    d.decoded.picture = QImage(width, height, QImage::Format_RGB32);
    if (d.decoded.picture.isNull()) return false;
    if (cmyk) d.cmykLine.resize(std::size_t(width) * 4);
    while (int(d.info.output_scanline) < height) {
        auto* line =
            reinterpret_cast<QRgb*>(d.decoded.picture.scanLine(int(d.info.output_scanline)));
        JSAMPROW row = cmyk ? d.cmykLine.data() : reinterpret_cast<JSAMPROW>(line);
        if (jpeg_read_scanlines(&d.info, &row, 1) != 1) return false;
        if (cmyk) cmykToRgb(d.cmykLine.data(), line, width);
    }
    return true;
}

} // namespace

DecodedJpeg decodeJpeg(std::span<const std::uint8_t> file, int eighths, std::uint64_t memoryLimit) {
    Decoding d;
    d.info.err = jpeg_std_error(&d.errors);
    d.errors.error_exit = jumpBack;
    d.errors.emit_message = noteWarning;
    d.info.client_data = &d;
    const bool decoded = decodeInto(d, file, eighths, memoryLimit);
    jpeg_destroy_decompress(&d.info);
    return decoded ? std::move(d.decoded) : DecodedJpeg();
}

} // namespace cpc::ui
