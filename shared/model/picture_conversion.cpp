#include "picture_conversion.h"

#include "dithering.h"
#include "palette_choice.h"

#include <algorithm>
#include <array>

namespace cpc {

namespace {

ConversionResult convertByThresholds(std::span<const DisplayColor> source, ScreenMode mode,
                                     ScreenLayout layout, int colours,
                                     const std::function<void(int rowsDone)>& rowDone) {
    ConversionResult result;
    result.mode = mode;
    result.layout = layout;
    const int width = screenWidth(mode, layout);
    PenPicture pens(screenPixels(mode, layout));
    // Pen of each hardware colour, -1 before it has one.
    std::array<int, FirmwareColor::Count> penOfColor;
    penOfColor.fill(-1);

    for (int y = 0; y < screenHeight(layout); ++y) {
        for (int x = 0; x < width; ++x) {
            const int index = y * width + x;
            const FirmwareColor color = reducedColor(source[index]);
            int& pen = penOfColor[color.number()];
            if (pen < 0) {
                if (result.penCount == colours) return result;
                pen = result.penCount++;
                result.penInks[pen] = color;
            }
            pens[index] = Pen(pen);
        }
        if (rowDone) rowDone(y + 1);
    }
    result.picture = std::move(pens);
    return result;
}

ConversionResult convertToPalette(std::span<const DisplayColor> source, ConversionMethod method,
                                  const ConversionChoices& choices, int colours,
                                  const std::function<void(int rowsDone)>& rowDone) {
    const Dithering dithering = ditheringOf(method);
    const ScreenMode mode = choices.mode;
    const int width = screenWidth(mode, choices.layout);
    const int pens = mode.pens();
    std::vector<FirmwareColor> palette;
    // With a file's inks, the pen of each palette colour; without, the pens are given out in
    // order of first appearance.
    std::vector<int> penOfColor;
    Palette inks{};
    // The chosen palette's trial dither, where its choice made one that the final dither can
    // take up.
    std::optional<TrialDither> chosenTrial;
    if (choices.inks) {
        inks = *choices.inks;
        const auto locked = [&](int pen) { return pen < pens && choices.locked[pen]; };
        bool anyLocked = false;
        for (int pen = 0; pen < pens; ++pen)
            anyLocked |= locked(pen);
        for (int pen = 0; pen < pens; ++pen) {
            if (anyLocked && !locked(pen)) continue;
            palette.push_back(inks[pen]);
            penOfColor.push_back(pen);
        }
        // The free pens take, in order, the colours chosen beside the locked ones.
        const std::vector<FirmwareColor> chosen = choosePalette(source, colours, palette);
        int pen = 0;
        for (std::size_t k = palette.size(); k < chosen.size(); ++k, ++pen) {
            while (locked(pen))
                ++pen;
            inks[pen] = chosen[k];
            palette.push_back(chosen[k]);
            penOfColor.push_back(pen);
        }
    } else {
        palette = dithering == Dithering::None
                      ? choosePalette(source, colours)
                      : choosePaletteForDithering(source, width, dithering, colours, &chosenTrial);
    }
    const std::vector<std::uint8_t> indices =
        mapToPalette(source, width, palette, dithering, choices.strength / 100.0f, rowDone,
                     chosenTrial ? &*chosenTrial : nullptr);
    ConversionResult result;
    result.mode = mode;
    result.layout = choices.layout;
    const int pixels = screenPixels(mode, choices.layout);
    PenPicture picture(pixels);
    if (choices.inks) {
        result.penInks = inks;
        result.penCount = pens;
        for (int i = 0; i < pixels; ++i)
            picture[i] = Pen(penOfColor[indices[i]]);
        result.picture = std::move(picture);
        return result;
    }
    std::array<int, Pen::Count> penOfIndex;
    penOfIndex.fill(-1);
    for (int i = 0; i < pixels; ++i) {
        int& pen = penOfIndex[indices[i]];
        if (pen < 0) {
            pen = result.penCount++;
            result.penInks[pen] = palette[indices[i]];
        }
        picture[i] = Pen(pen);
    }
    result.picture = std::move(picture);
    return result;
}

} // namespace

Dithering ditheringOf(ConversionMethod method) {
    switch (method) {
    case ConversionMethod::FloydSteinberg:
        return Dithering::FloydSteinberg;
    case ConversionMethod::Atkinson:
        return Dithering::Atkinson;
    case ConversionMethod::Bayer:
        return Dithering::Bayer4;
    case ConversionMethod::Thresholds:
    case ConversionMethod::Nearest:
        break;
    }
    return Dithering::None;
}

ConversionResult convertPicture(std::span<const DisplayColor> source, ConversionMethod method,
                                const std::function<void(int rowsDone)>& rowDone) {
    return convertPicture(source, method, ConversionChoices{}, rowDone);
}

ConversionResult convertPicture(std::span<const DisplayColor> source, ConversionMethod method,
                                const ConversionChoices& choices,
                                const std::function<void(int rowsDone)>& rowDone) {
    const int colours = std::min(choices.colours, choices.mode.pens());
    // A file's inks are never refused: each pixel takes the nearest.
    if (method == ConversionMethod::Thresholds && !choices.inks)
        return convertByThresholds(source, choices.mode, choices.layout, colours, rowDone);
    return convertToPalette(source, method, choices, colours, rowDone);
}

namespace {

constexpr std::pair<ConversionMethod, std::string_view> Method_Names[] = {
    {ConversionMethod::Thresholds, "seuils"},    {ConversionMethod::Nearest, "proches"},
    {ConversionMethod::FloydSteinberg, "floyd"}, {ConversionMethod::Atkinson, "atkinson"},
    {ConversionMethod::Bayer, "bayer"},
};

} // namespace

std::string_view methodName(ConversionMethod method) {
    for (const auto& [m, name] : Method_Names)
        if (m == method) return name;
    return {};
}

std::optional<ConversionMethod> methodNamed(std::string_view name) {
    for (const auto& [m, n] : Method_Names)
        if (n == name) return m;
    return std::nullopt;
}

std::string progressText(int rowsDone, int rows) {
    return "Conversion  " + std::to_string(rowsDone * 100 / rows) + "%";
}

DisplayColor penColor(const ConversionResult& result, Pen pen) {
    return result.plusInks ? displayColorOf((*result.plusInks)[pen.number()])
                           : displayColorOf(result.penInks[pen.number()]);
}

} // namespace cpc
