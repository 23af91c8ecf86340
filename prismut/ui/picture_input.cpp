#include "picture_input.h"

namespace prism::ui {

QImage convertedPicture(const ConversionResult& result) {
    const int width = screenWidth(result.mode, result.layout);
    QImage image(width, screenHeight(result.layout), QImage::Format_RGB32);
    for (int i = 0; i < screenPixels(result.mode, result.layout); ++i) {
        const DisplayColor c = cpc::penColor(result, (*result.picture)[i]);
        image.setPixel(i % width, i / width, qRgb(c.red, c.green, c.blue));
    }
    return image;
}

} // namespace prism::ui
