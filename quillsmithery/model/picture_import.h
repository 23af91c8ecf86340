#pragma once

#include "animation.h"
#include "shared/model/picture_conversion.h"
#include "sprite_sheet.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

// Any picture made sprites: cut into frames by a grid, each frame a figure of W x H sprites in
// the bank's inks or in inks chosen for it, placed one after the other.
namespace quill {

// Where the frames lie in a picture, in its own pixels: frames of frameWidth x frameHeight (as
// far as the picture goes when 0), the first at the offset, `spacing` pixels between two.
struct PictureGrid {
    int frameWidth = 0;
    int frameHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    int spacingX = 0;
    int spacingY = 0;
};

struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The frames that fit in a picture, row after row, left to right in each.
struct GridCut {
    PictureRect first;
    int columns = 0;
    int rows = 0;
    int stepX = 0;
    int stepY = 0;

    long long frames() const { return static_cast<long long>(columns) * rows; }
    PictureRect frame(int k) const {
        return {first.x + k % columns * stepX, first.y + k / columns * stepY, first.width,
                first.height};
    }
};
GridCut cutGrid(int width, int height, const PictureGrid& grid);

// How a picture's pixels become Mode 0's, which the CPC shows twice as wide as high.
enum class PixelReading {
    OneToOne, // one pixel each: a picture drawn at Mode 0's aspect already
    Wide,     // two across to one, the left of them: a picture drawn with square pixels
    Fitted,   // the frame scaled to the figure, in proportion as the CPC shows it
};

// The width in Mode 0 pixels of `width` picture pixels read so (Fitted as Wide: the frame at the
// size the CPC shows it).
constexpr int modeWidth(int width, PixelReading reading) {
    return reading == PixelReading::OneToOne ? width : (width + 1) / 2;
}

// The smallest figure that holds a frame of that many Mode 0 pixels; Fitted frames, scaled to
// their figure, take at most the largest figure.
BlockShape smallestFigure(int modeWidth, int height, PixelReading reading);

// A frame's pixels as Mode 0 pixels: the picture's, or every other one across.
SheetPixels framePixels(const SheetPixels& picture, const PictureRect& frame, PixelReading reading);

// A pixel of alpha half or more: one drawn, where the others are clear.
constexpr bool isOpaquePixel(std::uint32_t argb) {
    return argb >> 24 >= 0x80;
}

// How the frames' colours become pens.
struct PictureColours {
    cpc::ConversionMethod method = cpc::ConversionMethod::Nearest;
    // Pens 1 to 15 take inks chosen for the frames (pen 0 keeps its ink); otherwise the inks
    // given, all 16 of them.
    bool chooseInks = false;
    // Pixels that become pen 0: alpha under half, and the colour 0xRRGGBB where one is given.
    // Without either, a pixel that is not opaque shows over black.
    bool alphaTransparent = true;
    std::optional<std::uint32_t> transparentColor;
};

// The frames as sprites: frame k in sprites first + k x figure.sprites() on, row by row.
struct PictureImport {
    BlockShape figure;
    int first = 1;
    std::vector<Sprite> sprites;
    Palette palette;
};

struct PictureRefusal {
    enum class Kind {
        NoFrame,        // the grid cuts no frame from the picture
        FigureTooLarge, // across x down over 4 x 4
        TooManySprites, // count sprites from first run past sprite 127
    };
    Kind kind;
    int across = 0;
    int down = 0;
    long long count = 0;
    int first = 0;
    friend bool operator==(const PictureRefusal&, const PictureRefusal&) = default;
};

// Why `frames` frames of `figure` from sprite `first` cannot go into a bank; nothing when they can.
std::optional<PictureRefusal> placementRefusal(long long frames, BlockShape figure, int first);

// The frames (each at most the figure's size, from its top-left corner; the rest pen 0) in
// `inks` or in inks chosen for them, by the method's nearest colours or dithering. They must
// fit: placementRefusal() said nothing of them.
PictureImport importFrames(std::span<const SheetPixels> frames, BlockShape figure, int first,
                           const Palette& inks, const PictureColours& colours);

// The animation of the frames: one duration for all, or one for each frame ("8" or "8,4,8"),
// each 1..Longest_Frame_Duration; nothing for any other list.
std::optional<std::vector<int>> frameDurations(std::string_view list, int frames);

} // namespace quill
