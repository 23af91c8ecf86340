#include "picture_conversion.h"

#include "color_space.h"
#include "dithering.h"
#include "palette_choice.h"

#include <algorithm>
#include <array>

namespace cpc {

namespace {

// What a pen of a result is given: a hardware colour, or on the Plus a colour of its own with
// the hardware colour that looks nearest to it for what reads penInks only.
void givePen(ConversionResult& result, int pen, FirmwareColor color) {
    result.penInks[pen] = color;
}

void givePen(ConversionResult& result, int pen, PlusColor color) {
    if (!result.plusInks) result.plusInks.emplace();
    (*result.plusInks)[pen] = color;
    result.penInks[pen] = nearestFirmwareColor(color);
}

// Each component cut at two thresholds, or on the Plus to the nearest of its 16 levels; each
// colour's index among its kind's.
struct FirmwareReduction {
    static constexpr int Count = FirmwareColor::Count;
    static FirmwareColor of(DisplayColor color) { return reducedColor(color); }
    static int index(FirmwareColor color) { return color.number(); }
};

struct PlusReduction {
    static constexpr int Count = PlusColor::Count;
    static PlusColor of(DisplayColor color) { return nearestPlusColor(color); }
    static int index(PlusColor color) { return color.word(); }
};

template <typename Reduction>
ConversionResult convertByThresholds(std::span<const DisplayColor> source, ScreenMode mode,
                                     ScreenLayout layout, int colours,
                                     const std::function<void(int rowsDone)>& rowDone) {
    ConversionResult result;
    result.mode = mode;
    result.layout = layout;
    const int width = screenWidth(mode, layout);
    PenPicture pens(screenPixels(mode, layout));
    // Pen of each colour, -1 before it has one.
    std::vector<int> penOfColor(Reduction::Count, -1);

    for (int y = 0; y < screenHeight(layout); ++y) {
        for (int x = 0; x < width; ++x) {
            const int index = y * width + x;
            const auto color = Reduction::of(source[index]);
            int& pen = penOfColor[Reduction::index(color)];
            if (pen < 0) {
                if (result.penCount == colours) return result;
                pen = result.penCount++;
                givePen(result, pen, color);
            }
            pens[index] = Pen(pen);
        }
        if (rowDone) rowDone(y + 1);
    }
    result.picture = std::move(pens);
    return result;
}

// The palette choices for each kind of colour, and a file's ink as that kind.
FirmwareColor inkOfFile(FirmwareColor ink, FirmwareColor) {
    return ink;
}

PlusColor inkOfFile(FirmwareColor ink, PlusColor) {
    return plusColorOf(ink);
}

std::vector<FirmwareColor> paletteFor(std::span<const DisplayColor> source, int colours,
                                      std::span<const FirmwareColor> fixed) {
    return choosePalette(source, colours, fixed);
}

std::vector<PlusColor> paletteFor(std::span<const DisplayColor> source, int colours,
                                  std::span<const PlusColor> fixed) {
    return choosePlusPalette(source, colours, fixed);
}

std::vector<FirmwareColor> ditheringPaletteFor(FirmwareColor, std::span<const DisplayColor> source,
                                               int width, Dithering dithering, int colours,
                                               std::optional<TrialDither>* chosenTrial) {
    return choosePaletteForDithering(source, width, dithering, colours, chosenTrial);
}

std::vector<PlusColor> ditheringPaletteFor(PlusColor, std::span<const DisplayColor> source,
                                           int width, Dithering dithering, int colours,
                                           std::optional<TrialDither>* chosenTrial) {
    // Its choice hands no trial dither on.
    *chosenTrial = std::nullopt;
    return choosePlusPaletteForDithering(source, width, dithering, colours);
}

// The palette chosen among the hardware colours (Color = FirmwareColor) or the Plus's (PlusColor).
template <typename Color>
ConversionResult convertToPalette(std::span<const DisplayColor> source, ConversionMethod method,
                                  const ConversionChoices& choices, int colours,
                                  const std::function<void(int rowsDone)>& rowDone) {
    const Dithering dithering = ditheringOf(method);
    const ScreenMode mode = choices.mode;
    const int width = screenWidth(mode, choices.layout);
    const int pens = mode.pens();
    std::vector<Color> palette;
    // With a file's inks, the pen of each palette colour; without, the pens are given out in
    // order of first appearance.
    std::vector<int> penOfColor;
    std::array<Color, Pen::Count> inks{};
    // The chosen palette's trial dither, where its choice made one that the final dither can
    // take up.
    std::optional<TrialDither> chosenTrial;
    if (choices.inks) {
        for (int pen = 0; pen < Pen::Count; ++pen)
            inks[pen] = inkOfFile((*choices.inks)[pen], Color{});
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
        const std::vector<Color> chosen = paletteFor(source, colours, palette);
        int pen = 0;
        for (std::size_t k = palette.size(); k < chosen.size(); ++k, ++pen) {
            while (locked(pen))
                ++pen;
            inks[pen] = chosen[k];
            palette.push_back(chosen[k]);
            penOfColor.push_back(pen);
        }
    } else {
        palette =
            dithering == Dithering::None
                ? paletteFor(source, colours, std::span<const Color>{})
                : ditheringPaletteFor(Color{}, source, width, dithering, colours, &chosenTrial);
    }
    const std::vector<DisplayColor> shown = displayColorsOf(std::span<const Color>(palette));
    const std::vector<std::uint8_t> indices =
        mapToPalette(source, width, shown, dithering, choices.strength / 100.0f, rowDone,
                     chosenTrial ? &*chosenTrial : nullptr);
    ConversionResult result;
    result.mode = mode;
    result.layout = choices.layout;
    const int pixels = screenPixels(mode, choices.layout);
    PenPicture picture(pixels);
    if (choices.inks) {
        for (int pen = 0; pen < Pen::Count; ++pen)
            givePen(result, pen, inks[pen]);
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
            givePen(result, pen, palette[indices[i]]);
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
        return choices.plus ? convertByThresholds<PlusReduction>(source, choices.mode,
                                                                 choices.layout, colours, rowDone)
                            : convertByThresholds<FirmwareReduction>(
                                  source, choices.mode, choices.layout, colours, rowDone);
    return choices.plus
               ? convertToPalette<PlusColor>(source, method, choices, colours, rowDone)
               : convertToPalette<FirmwareColor>(source, method, choices, colours, rowDone);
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

FirmwareColor nearestFirmwareColor(PlusColor color) {
    for (int k = 0; k < FirmwareColor::Count; ++k)
        if (plusColorOf(FirmwareColor(k)) == color) return FirmwareColor(k);
    const Lab lab = labOf(displayColorOf(color));
    int best = 0;
    for (int k = 1; k < FirmwareColor::Count; ++k)
        if (squaredDistance(lab, Hardware_Lab[k]) < squaredDistance(lab, Hardware_Lab[best]))
            best = k;
    return FirmwareColor(best);
}

DisplayColor penColor(const ConversionResult& result, Pen pen) {
    return result.plusInks ? displayColorOf((*result.plusInks)[pen.number()])
                           : displayColorOf(result.penInks[pen.number()]);
}

} // namespace cpc
