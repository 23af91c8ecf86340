#include "picture_conversion.h"

#include <array>

namespace prism {

ConversionResult convertPicture(std::span<const DisplayColor> source,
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

std::string progressText(int rowsDone) {
    return "Conversion  " + std::to_string(rowsDone / 2) + "%";
}

} // namespace prism
