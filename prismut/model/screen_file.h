#pragma once

#include "prismut/model/conversion_names.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace prism {

inline constexpr std::size_t Header_Size = 128;
inline constexpr std::size_t Screen_Memory_Size = 16384;

// The picture in the CPC's screen memory layout (&C000 to &FFFF, default screen): line y lies in
// block y mod 8 of 2,048 bytes, at row y div 8 of 80 bytes; each block ends in 48 unused zeros.
// The bytes of a line hold its pixels in the mode's encoding.
std::vector<std::uint8_t> screenMemory(const PenPicture& picture, ScreenMode mode = {});

// The picture that screen memory shows in `mode`: the inverse of screenMemory.
PenPicture pictureOfScreenMemory(std::span<const std::uint8_t, Screen_Memory_Size> memory,
                                 ScreenMode mode = {});

// A screen file: the 128-byte disc header, then the screen memory.
std::vector<std::uint8_t> screenFile(std::span<const std::uint8_t, Header_Size> header,
                                     const PenPicture& picture, ScreenMode mode = {});

} // namespace prism
