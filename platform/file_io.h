#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

using Bytes = std::vector<std::uint8_t>;

// The first `limit` bytes of a file (all of it when shorter), or nothing when it cannot be read.
// A reader that wants an exact size asks for one byte more, so that a longer file shows.
std::optional<Bytes> readFileStart(const QString& path, std::size_t limit);

// Writes a whole file or nothing: the bytes go to a temporary file in the same folder, which
// then replaces the target, so a failed save leaves the previous file as it was.
bool writeFileWhole(const QString& path, std::span<const std::uint8_t> bytes);
bool writeFileWhole(const QString& path, std::string_view text);

} // namespace platform
