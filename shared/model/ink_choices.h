#pragma once

#include "shared/model/hardware_colors.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cpc {

// The 16 inks of a palette file (16 colour bytes and CR LF, 18 bytes) or of a sprite bank;
// nothing for any other file. `bytes` is the file's start, one byte longer than a bank when
// the file is longer.
std::optional<Palette> inksOfFile(std::span<const std::uint8_t> bytes);

// The pens a list such as "0-3,7" names: pens and ranges of pens, 0..15, separated by commas;
// nothing for any other text.
std::optional<std::array<bool, Pen::Count>> pensNamed(std::string_view list);

// The list that names those pens, as pensNamed reads it: "0-3,7"; empty for no pen.
std::string pensList(const std::array<bool, Pen::Count>& pens);

} // namespace cpc
