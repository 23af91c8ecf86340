#pragma once

#include "quillsmithery/model/sprite_sheet.h"

#include <QString>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace quill::ui {

// The longest sheet file read: far more than any PNG of 128 cells needs, its chunks included.
inline constexpr std::size_t Sheet_File_Limit = 4u << 20;

inline constexpr char Empty_Sheet_Text[] = "La banque n'a aucun sprite à mettre en planche.";

// The bank's sheet as an indexed PNG: one colour table entry per pen, its ink's display colour.
// Empty when no sprite is used.
std::vector<std::uint8_t> sheetPng(const SpriteBank& bank, const Palette& palette,
                                   SheetLayout layout);

// A PNG file's pixels, its header checked by our own reader before Qt decodes it: a file that is
// no whole PNG, or bigger than 128 cells at double width, is refused with its reason.
std::variant<SheetPixels, QString> decodeSheetPng(std::span<const std::uint8_t> file);

// A sheet file's bytes cut into sprites, or the reason why not, in the editor's words.
std::variant<CutSheet, QString> readSheetPng(std::span<const std::uint8_t> file,
                                             SheetReading reading, const Palette& palette);

} // namespace quill::ui
