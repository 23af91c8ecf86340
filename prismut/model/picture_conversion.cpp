#include "picture_conversion.h"

#include "dithering.h"
#include "palette_choice.h"

#include <array>

namespace prism {

namespace {

ConversionResult convertByThresholds(std::span<const DisplayColor> source,
                                     const std::function<void(int rowsDone)>& rowDone) {
    ConversionResult result;
    PenPicture pens(Screen_Pixels);
    // Pen of each hardware colour, -1 before it has one.
    std::array<int, HardwareColor::Count> penOfColor;
    penOfColor.fill(-1);

    for (int y = 0; y < Screen_Height; ++y) {
        for (int x = 0; x < Screen_Width; ++x) {
            const int index = y * Screen_Width + x;
            const HardwareColor color = reducedColor(source[index]);
            int& pen = penOfColor[color.number()];
            if (pen < 0) {
                if (result.penCount == Pen::Count) return result;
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

ConversionResult convertToChosenPalette(std::span<const DisplayColor> source,
                                        ConversionMethod method,
                                        const std::function<void(int rowsDone)>& rowDone) {
    const Dithering dithering = ditheringOf(method);
    const std::vector<HardwareColor> palette =
        dithering == Dithering::None ? choosePalette(source)
                                     : choosePaletteForDithering(source, Screen_Width, dithering);
    const std::vector<std::uint8_t> indices =
        mapToPalette(source, Screen_Width, palette, dithering, rowDone);
    ConversionResult result;
    PenPicture pens(Screen_Pixels);
    std::array<int, Pen::Count> penOfIndex;
    penOfIndex.fill(-1);
    for (int i = 0; i < Screen_Pixels; ++i) {
        int& pen = penOfIndex[indices[i]];
        if (pen < 0) {
            pen = result.penCount++;
            result.penInks[pen] = palette[indices[i]];
        }
        pens[i] = Pen(pen);
    }
    result.picture = std::move(pens);
    return result;
}

} // namespace

ConversionResult convertPicture(std::span<const DisplayColor> source, ConversionMethod method,
                                const std::function<void(int rowsDone)>& rowDone) {
    if (method == ConversionMethod::Thresholds) return convertByThresholds(source, rowDone);
    return convertToChosenPalette(source, method, rowDone);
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

std::string progressText(int rowsDone) {
    return "Conversion  " + std::to_string(rowsDone / 2) + "%";
}

} // namespace prism
