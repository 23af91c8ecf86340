#include "sprite_sheet.h"

#include <algorithm>
#include <array>

namespace quill {

namespace {

constexpr std::uint32_t alphaOf(std::uint32_t argb) {
    return argb >> 24;
}

constexpr std::uint32_t Opaque = 0xFF;

// One component's CPC level, or -1 for a value no convention uses.
int levelOf(std::uint32_t component) {
    switch (component) {
    case 0x00:
        return 0;
    case 0x80:
    case cpc::Display_Levels[1]:
        return 1;
    case 0xFF:
    case cpc::Display_Levels[2]:
        return 2;
    default:
        return -1;
    }
}

// Cell-ordered pixels: the sheet's pixels taken cell by cell, each cell's 128 pixels from its
// top row, so that "the first cell where a colour appears" is the first one met.
// A picture that is no whole number of cells (the clipboard's) has its last column and row of
// cells cut short.
struct CellPixel {
    int cell;
    int pixel;
    std::uint32_t value;
    std::size_t at; // in the sheet's pixels
};

template <typename Visit> void forEachCellPixel(const SheetPixels& sheet, bool wide, Visit visit) {
    const int step = wide ? 2 : 1;
    const int columns = (sheet.width + sheetCellWidth(wide) - 1) / sheetCellWidth(wide);
    const int cells = columns * ((sheet.height + Sprite_Rows - 1) / Sprite_Rows);
    for (int cell = 0; cell < cells; ++cell)
        for (int pixel = 0; pixel < Sprite_Pixels; ++pixel) {
            const int x = (cell % columns) * sheetCellWidth(wide) + pixel % Sprite_Columns * step;
            const int y = (cell / columns) * Sprite_Rows + pixel / Sprite_Columns;
            if (x >= sheet.width || y >= sheet.height) continue;
            const std::size_t at = static_cast<std::size_t>(y) * sheet.width + x;
            if (!visit(CellPixel{cell, pixel, sheet.pixels[at], at},
                       wide ? sheet.pixels[at + 1] : sheet.pixels[at]))
                return;
        }
}

// A transparent pixel's colour components say nothing.
std::uint32_t comparable(const SheetPixels& sheet, std::uint32_t value) {
    return !sheet.indexed && alphaOf(value) == 0 ? 0 : value;
}

// The pens of a sheet's pixels, noting what refuses the sheet: an index past 15, the colours
// lacking (each once, with the first cell it is in), more colours than pens.
class PenMatcher {
public:
    PenMatcher(const SheetPixels& sheet, SheetReading reading, const Palette& palette)
        : sheet_(sheet), reading_(reading), palette_(palette) {
        // The sheet's own inks start after pen 0 when its transparent pixels take pen 0.
        if (reading.takePalette && !sheet.indexed)
            nextPen_ = std::any_of(sheet.pixels.begin(), sheet.pixels.end(),
                                   [](std::uint32_t argb) { return alphaOf(argb) == 0; })
                           ? 1
                           : 0;
    }

    // Nothing for an index past 15, which ends the cutting.
    std::optional<Pen> penOf(const CellPixel& at) {
        if (sheet_.indexed) return indexedPen(at);
        if (alphaOf(at.value) == 0) return Pen(0);
        const auto color = alphaOf(at.value) == Opaque ? cpcColorOf(at.value) : std::nullopt;
        if (!color) return lacking(at);
        if (reading_.takePalette) return sheetPen(*color);
        for (int pen = 0; pen < Pen::Count; ++pen)
            if (palette_[pen] == *color) return Pen(pen);
        return lacking(at);
    }

    std::optional<SheetRefusal> refusal() const {
        if (tooLarge_) return tooLarge_;
        if (!colors_.empty())
            return SheetRefusal{.kind = reading_.takePalette ? SheetRefusal::Kind::NotCpcColors
                                                             : SheetRefusal::Kind::MissingColors,
                                .colors = colors_,
                                .cells = cells_};
        const int colors = nextPen_ + static_cast<int>(sheetColors_.size());
        if (colors > Pen::Count)
            return SheetRefusal{.kind = SheetRefusal::Kind::TooManyColors, .count = colors};
        return std::nullopt;
    }

    // The inks the sheet asks for over the palette it came with.
    Palette inks() const {
        if (!reading_.takePalette) return palette_;
        Palette inks = palette_;
        if (sheet_.indexed) {
            for (int pen = 0; pen < Pen::Count; ++pen)
                if (const auto color = usedPens_[pen] ? tableColor(pen) : std::nullopt)
                    inks[pen] = *color;
        } else {
            for (std::size_t k = 0; k < sheetColors_.size(); ++k)
                inks[nextPen_ + k] = sheetColors_[k];
        }
        return inks;
    }

private:
    std::optional<Pen> indexedPen(const CellPixel& at) {
        const std::uint32_t index = at.value;
        if (index >= static_cast<std::uint32_t>(Pen::Count)) {
            tooLarge_ = SheetRefusal{.kind = SheetRefusal::Kind::IndexTooLarge,
                                     .count = static_cast<int>(index),
                                     .cell = at.cell + 1};
            return std::nullopt;
        }
        // An index's colour counts only for the sheet's own inks, and only when it is seen.
        if (reading_.takePalette && !usedPens_[index] && index < sheet_.colorTable.size()) {
            const std::uint32_t argb = sheet_.colorTable[index];
            if (alphaOf(argb) != 0 && !tableColor(index)) note(argb, at.cell);
        }
        usedPens_[index] = true;
        return Pen(static_cast<int>(index));
    }

    // The CPC colour of a table entry; none for an entry the table lacks or leaves transparent,
    // whose pen keeps its ink, nor for a colour not the CPC's (refused).
    std::optional<FirmwareColor> tableColor(std::uint32_t index) const {
        if (index >= sheet_.colorTable.size()) return std::nullopt;
        const std::uint32_t argb = sheet_.colorTable[index];
        return alphaOf(argb) == Opaque ? cpcColorOf(argb) : std::nullopt;
    }

    std::optional<Pen> sheetPen(FirmwareColor color) {
        auto found = std::find(sheetColors_.begin(), sheetColors_.end(), color);
        if (found == sheetColors_.end()) found = sheetColors_.insert(found, color);
        // Past pen 15 the pixel waits for the refusal, which counts every colour.
        const int pen = nextPen_ + static_cast<int>(found - sheetColors_.begin());
        return Pen(pen < Pen::Count ? pen : 0);
    }

    std::optional<Pen> lacking(const CellPixel& at) {
        note(at.value, at.cell);
        return Pen(0);
    }

    void note(std::uint32_t argb, int cell) {
        const std::uint32_t color = alphaOf(argb) == Opaque ? argb & 0xFFFFFF : argb;
        if (std::find(colors_.begin(), colors_.end(), color) != colors_.end()) return;
        colors_.push_back(color);
        cells_.push_back(cell + 1);
    }

    const SheetPixels& sheet_;
    SheetReading reading_;
    Palette palette_;
    std::optional<SheetRefusal> tooLarge_;
    std::vector<std::uint32_t> colors_;
    std::vector<int> cells_;
    std::array<bool, Pen::Count> usedPens_{};
    // The sheet's colours in the order they first appear, pen after pen.
    std::vector<FirmwareColor> sheetColors_;
    int nextPen_ = 0;
};

} // namespace

std::vector<Sprite> sheetSprites(const SpriteBank& bank) {
    int last = Bank_Slots - 1;
    while (last >= 1 && !isUsed(bank[last]))
        --last;
    return {bank.begin() + 1, bank.begin() + std::max(last, 0) + 1};
}

PenPicture sheetPicture(const std::vector<Sprite>& sprites, SheetLayout layout) {
    const int count = static_cast<int>(sprites.size());
    const int columns = std::clamp(layout.columns, 1, std::max(count, 1));
    const int rows = (count + columns - 1) / columns;
    const int step = layout.wide ? 2 : 1;
    PenPicture picture{columns * sheetCellWidth(layout.wide), rows * Sprite_Rows, {}};
    picture.pens.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
    for (int k = 0; k < count; ++k)
        for (int pixel = 0; pixel < Sprite_Pixels; ++pixel) {
            const int x =
                (k % columns) * sheetCellWidth(layout.wide) + pixel % Sprite_Columns * step;
            const int y = (k / columns) * Sprite_Rows + pixel / Sprite_Columns;
            for (int half = 0; half < step; ++half)
                picture.pens[static_cast<std::size_t>(y) * picture.width + x + half] =
                    static_cast<std::uint8_t>(sprites[k][pixel].number());
        }
    return picture;
}

std::variant<CutSheet, SheetRefusal> cutSheet(const SheetPixels& sheet, SheetReading reading,
                                              const Palette& palette) {
    const int cellWidth = sheetCellWidth(reading.wide);
    if (sheet.width <= 0 || sheet.height <= 0 || sheet.width % cellWidth != 0 ||
        sheet.height % Sprite_Rows != 0 ||
        sheet.pixels.size() != static_cast<std::size_t>(sheet.width) * sheet.height)
        return SheetRefusal{.kind = SheetRefusal::Kind::NotWholeCells,
                            .width = sheet.width,
                            .height = sheet.height};
    if (reading.wide) {
        std::optional<SheetRefusal> unequal;
        forEachCellPixel(sheet, true, [&](const CellPixel& at, std::uint32_t right) {
            if (comparable(sheet, at.value) == comparable(sheet, right)) return true;
            unequal = SheetRefusal{.kind = SheetRefusal::Kind::UnequalPairs, .cell = at.cell + 1};
            return false;
        });
        if (unequal) return *unequal;
    }

    PenMatcher matcher(sheet, reading, palette);
    std::vector<Sprite> sprites;
    forEachCellPixel(sheet, reading.wide, [&](const CellPixel& at, std::uint32_t) {
        const auto pen = matcher.penOf(at);
        if (!pen) return false;
        if (at.cell >= static_cast<int>(sprites.size())) sprites.emplace_back();
        sprites[at.cell][at.pixel] = *pen;
        return true;
    });
    if (const auto refusal = matcher.refusal()) return *refusal;

    while (!sprites.empty() && !isUsed(sprites.back()))
        sprites.pop_back();
    const int count = static_cast<int>(sprites.size());
    if (reading.firstSprite + count - 1 > Last_Editable_Sprite)
        return SheetRefusal{.kind = SheetRefusal::Kind::TooManySprites,
                            .count = count,
                            .firstSprite = reading.firstSprite};
    return CutSheet{std::move(sprites), matcher.inks()};
}

std::variant<BlockPicture, SheetRefusal> picturePens(const SheetPixels& picture,
                                                     const Palette& palette) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
        return SheetRefusal{.kind = SheetRefusal::Kind::NotWholeCells,
                            .width = picture.width,
                            .height = picture.height};
    PenMatcher matcher(picture, {}, palette);
    BlockPicture pens{picture.width, picture.height,
                      std::vector<std::optional<Pen>>(picture.pixels.size(), Pen(0))};
    forEachCellPixel(picture, false, [&](const CellPixel& at, std::uint32_t) {
        const auto pen = matcher.penOf(at);
        if (pen) pens.pens[at.at] = *pen;
        return pen.has_value();
    });
    if (const auto refusal = matcher.refusal()) return *refusal;
    return pens;
}

std::optional<FirmwareColor> cpcColorOf(std::uint32_t rgb) {
    const int red = levelOf((rgb >> 16) & 0xFF);
    const int green = levelOf((rgb >> 8) & 0xFF);
    const int blue = levelOf(rgb & 0xFF);
    if (red < 0 || green < 0 || blue < 0) return std::nullopt;
    return FirmwareColor(9 * green + 3 * red + blue);
}

bool looksWide(const SheetPixels& sheet) {
    if (sheet.width == 0 || sheet.width % sheetCellWidth(true) != 0) return false;
    for (std::size_t p = 0; p + 1 < sheet.pixels.size(); p += 2)
        if (sheet.pixels[p] != sheet.pixels[p + 1]) return false;
    return true;
}

} // namespace quill
