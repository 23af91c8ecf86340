#include "picture_import.h"

#include "animation_file.h"
#include "figure.h"
#include "shared/model/dithering.h"
#include "shared/model/palette_choice.h"

#include <algorithm>
#include <charconv>

namespace quill {

namespace {

using cpc::ConversionMethod;
using cpc::DisplayColor;
using cpc::Dithering;

// Frames of `length` from `offset`, `spacing` apart, that fit in `extent`.
int framesAlong(int extent, int offset, int length, int spacing) {
    if (length <= 0 || offset < 0 || spacing < 0 || offset + length > extent) return 0;
    return (extent - offset - length) / (length + spacing) + 1;
}

// A frame's pixels as colours to convert, and which of them are pen 0.
struct FrameColours {
    std::vector<DisplayColor> colors;
    std::vector<bool> transparent;
};

FrameColours frameColours(const SheetPixels& frame, const PictureColours& colours) {
    FrameColours out;
    out.colors.reserve(frame.pixels.size());
    out.transparent.reserve(frame.pixels.size());
    for (const std::uint32_t argb : frame.pixels) {
        const std::uint32_t alpha = argb >> 24;
        const std::uint32_t rgb = argb & 0xFFFFFF;
        const bool clear = (colours.alphaTransparent && !isOpaquePixel(argb)) ||
                           (colours.transparentColor && rgb == *colours.transparentColor);
        // Without transparency, what is not opaque shows over black.
        const std::uint32_t shown = colours.alphaTransparent ? 0xFF : alpha;
        DisplayColor color{std::uint8_t(((rgb >> 16) & 0xFF) * shown / 0xFF),
                           std::uint8_t(((rgb >> 8) & 0xFF) * shown / 0xFF),
                           std::uint8_t((rgb & 0xFF) * shown / 0xFF)};
        // A colour drawn in either of the CPC's conventions is that hardware colour exactly;
        // the thresholds make every colour one.
        const std::uint32_t drawn =
            (std::uint32_t(color.red) << 16) | (std::uint32_t(color.green) << 8) | color.blue;
        if (const auto cpc = cpcColorOf(drawn))
            color = cpc::displayColorOf(*cpc);
        else if (colours.method == ConversionMethod::Thresholds)
            color = cpc::displayColorOf(cpc::reducedColor(color));
        out.colors.push_back(color);
        out.transparent.push_back(clear);
    }
    return out;
}

} // namespace

GridCut cutGrid(int width, int height, const PictureGrid& grid) {
    GridCut cut;
    cut.first = {grid.offsetX, grid.offsetY,
                 grid.frameWidth > 0 ? grid.frameWidth : width - grid.offsetX,
                 grid.frameHeight > 0 ? grid.frameHeight : height - grid.offsetY};
    cut.columns = framesAlong(width, grid.offsetX, cut.first.width, grid.spacingX);
    cut.rows = framesAlong(height, grid.offsetY, cut.first.height, grid.spacingY);
    if (cut.columns == 0 || cut.rows == 0) cut.columns = cut.rows = 0;
    cut.stepX = cut.first.width + grid.spacingX;
    cut.stepY = cut.first.height + grid.spacingY;
    return cut;
}

BlockShape smallestFigure(int modeWidth, int height, PixelReading reading) {
    BlockShape shape{(modeWidth + Sprite_Columns - 1) / Sprite_Columns,
                     (height + Sprite_Rows - 1) / Sprite_Rows};
    if (reading == PixelReading::Fitted) {
        shape.across = std::min(shape.across, BlockShape::Max_Side);
        shape.down = std::min(shape.down, BlockShape::Max_Side);
    }
    return shape;
}

SheetPixels framePixels(const SheetPixels& picture, const PictureRect& frame,
                        PixelReading reading) {
    const int step = reading == PixelReading::Wide ? 2 : 1;
    SheetPixels pixels{reading == PixelReading::Wide ? modeWidth(frame.width, reading)
                                                     : frame.width,
                       frame.height,
                       false,
                       {},
                       {}};
    pixels.pixels.reserve(static_cast<std::size_t>(pixels.width) * pixels.height);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            pixels.pixels.push_back(
                picture.pixels[static_cast<std::size_t>(frame.y + y) * picture.width + frame.x +
                               x * step]);
    return pixels;
}

std::optional<PictureRefusal> placementRefusal(long long frames, BlockShape figure, int first) {
    using Kind = PictureRefusal::Kind;
    if (frames <= 0) return PictureRefusal{.kind = Kind::NoFrame};
    if (figure.across < 1 || figure.down < 1 || figure.across > BlockShape::Max_Side ||
        figure.down > BlockShape::Max_Side)
        return PictureRefusal{
            .kind = Kind::FigureTooLarge, .across = figure.across, .down = figure.down};
    const long long sprites = frames * figure.sprites();
    if (first + sprites - 1 > Last_Editable_Sprite)
        return PictureRefusal{.kind = Kind::TooManySprites,
                              .across = figure.across,
                              .down = figure.down,
                              .count = sprites,
                              .first = first};
    return std::nullopt;
}

PictureImport importFrames(std::span<const SheetPixels> frames, BlockShape figure, int first,
                           const Palette& inks, const PictureColours& colours) {
    std::vector<FrameColours> read;
    read.reserve(frames.size());
    for (const SheetPixels& frame : frames)
        read.push_back(frameColours(frame, colours));

    PictureImport imported{figure, first, {}, inks};
    // The colours the pixels are put into; colour k is pen k.
    std::vector<FirmwareColor> palette(inks.begin(), inks.end());
    if (colours.chooseInks) {
        // Pen 0 stays the transparent pen, with its ink; pens 1 to 15 are chosen beside it.
        std::vector<DisplayColor> shown;
        for (const FrameColours& frame : read)
            for (std::size_t p = 0; p < frame.colors.size(); ++p)
                if (!frame.transparent[p]) shown.push_back(frame.colors[p]);
        const FirmwareColor kept[] = {inks[0]};
        palette = shown.empty() ? std::vector<FirmwareColor>(std::begin(kept), std::end(kept))
                                : cpc::choosePalette(shown, Pen::Count, kept);
        for (std::size_t pen = 1; pen < palette.size(); ++pen)
            imported.palette[static_cast<int>(pen)] = palette[pen];
    }

    const Figure place(0, figure);
    imported.sprites.assign(frames.size() * figure.sprites(), Sprite{});
    const Dithering dithering = cpc::ditheringOf(colours.method);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        FrameColours& frame = read[k];
        // Pen 0's own colour under what becomes pen 0, so that a dither spreads nothing from it.
        for (std::size_t p = 0; p < frame.colors.size(); ++p)
            if (frame.transparent[p]) frame.colors[p] = cpc::displayColorOf(palette[0]);
        const int width = frames[k].width;
        const auto indices = frame.colors.empty()
                                 ? std::vector<std::uint8_t>()
                                 : cpc::mapToPalette(frame.colors, width, palette, dithering);
        const int across = std::min(width, place.width());
        const int down = std::min(frames[k].height, place.height());
        for (int y = 0; y < down; ++y)
            for (int x = 0; x < across; ++x) {
                const std::size_t p = static_cast<std::size_t>(y) * width + x;
                const BankPixel at = place.place(y * place.width() + x);
                imported.sprites[k * figure.sprites() + at.slot][at.pixel] =
                    Pen(frame.transparent[p] ? 0 : indices[p]);
            }
    }
    return imported;
}

std::optional<std::vector<int>> frameDurations(std::string_view list, int frames) {
    std::vector<int> durations;
    while (true) {
        const std::size_t comma = std::min(list.find(','), list.size());
        const std::string_view field = list.substr(0, comma);
        int duration = 0;
        const auto [end, error] =
            std::from_chars(field.data(), field.data() + field.size(), duration);
        if (field.empty() || error != std::errc() || end != field.data() + field.size() ||
            duration < 1 || duration > Longest_Frame_Duration)
            return std::nullopt;
        durations.push_back(duration);
        if (comma == list.size()) break;
        list.remove_prefix(comma + 1);
    }
    if (durations.size() == 1)
        return std::vector<int>(static_cast<std::size_t>(frames), durations[0]);
    if (static_cast<int>(durations.size()) != frames) return std::nullopt;
    return durations;
}

} // namespace quill
