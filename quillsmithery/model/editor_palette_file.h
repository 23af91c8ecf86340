#pragma once

#include "shared/model/hardware_colors.h"

#include <cstdint>
#include <optional>
#include <span>

namespace quill {

// The editor takes a palette file only whole: exactly 18 bytes, the first 16 all colours.
std::optional<cpc::Palette> loadEditorPaletteFile(std::span<const std::uint8_t> bytes);

} // namespace quill
