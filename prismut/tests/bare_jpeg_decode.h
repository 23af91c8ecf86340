#pragma once

// The least any converter of a JPEG must do: the file read whole and decoded by libjpeg at 1/8,
// each line into the same buffer. The command-line benchmark runs it in its own process and as a
// small program of its own, beside "prismut convert".
#include <cstdio> // jpeglib.h uses FILE and size_t without including their headers
#include <jpeglib.h>
#include <vector>

namespace prism::testing {

// False when the file cannot be read.
inline bool decodeBareAtOneEighth(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    std::fseek(file, 0, SEEK_END);
    std::vector<unsigned char> bytes(std::size_t(std::ftell(file)));
    std::rewind(file);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);

    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), bytes.size());
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    std::vector<JSAMPLE> line(std::size_t(info.output_width) * info.output_components);
    JSAMPROW row = line.data();
    while (info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, &row, 1);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace prism::testing
