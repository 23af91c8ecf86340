#pragma once

#include "quillsmithery/model/sprite_sheet.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include <variant>
#include <vector>

namespace quill::ui {

// The most a sheet's pixels take in a PNG: 16-bit samples of red, green, blue and alpha, a
// filter byte for each pixel at most (interlaced rows of one pixel), stored uncompressed, and
// 1/8 more for a compressor worse than storing, with the zlib and chunk framing.
inline constexpr std::size_t Sheet_Pixel_Data = Max_Sheet_Pixels * (8 + 1) * 9 / 8 + 4096;

// The longest sheet file read: its pixels at most and 1 MB of other chunks (a colour profile,
// text, a palette), far more than an editor writes beside 128 cells. A sheet file is read up to
// one byte more, so that a longer one shows.
inline constexpr std::size_t Longest_Sheet_File = Sheet_Pixel_Data + (1u << 20);

// A sheet's refusal in the editor's words.
QString sheetRefusalText(const SheetRefusal& refusal);

inline constexpr char Empty_Sheet_Text[] = "La banque n'a aucun sprite à mettre en planche.";

// Pens as an indexed picture: one colour table entry per pen, its ink's display colour.
QImage indexedImage(const PenPicture& pens, const Palette& palette);
// The same as an indexed PNG file.
std::vector<std::uint8_t> indexedPng(const PenPicture& pens, const Palette& palette);

// The bank's sheet as an indexed PNG: one colour table entry per pen, its ink's display colour.
// Empty when no sprite is used.
std::vector<std::uint8_t> sheetPng(const SpriteBank& bank, const Palette& palette,
                                   SheetLayout layout);

// A PNG file's pixels, its header checked by our own reader before Qt decodes it: a file that is
// no whole PNG, bigger than 128 cells at double width, or longer than Longest_Sheet_File, is
// refused with its reason.
std::variant<SheetPixels, QString> decodeSheetPng(std::span<const std::uint8_t> file);

// A decoded picture's pixels: an indexed one's indices and colour table, or any other's colours.
SheetPixels sheetPixels(QImage image);

// A sheet file's bytes cut into sprites, or the reason why not, in the editor's words. When a
// sheet read 1:1 looks wide (looksWide), `readWide` says whether to read it with wide pixels.
std::variant<CutSheet, QString> readSheetPng(std::span<const std::uint8_t> file,
                                             SheetReading reading, const Palette& palette,
                                             const std::function<bool()>& readWide = {});

} // namespace quill::ui
