#include "picture_input.h"

#include <QFile>
#include <QImageReader>

namespace prism::ui {

namespace {

const QSize Screen_Size(Screen_Width, Screen_Height);

} // namespace

QImage readPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return readPicture(file);
}

QImage readPicture(QIODevice& device) {
    QImageReader reader(&device);
    reader.setScaledSize(Screen_Size);
    const QImage picture = reader.read();
    return picture.isNull() ? QImage() : fitPicture(picture);
}

QImage fitPicture(const QImage& picture) {
    // A reader that cannot decode at reduced size leaves it to this scaling.
    const QImage scaled =
        picture.size() == Screen_Size
            ? picture
            : picture.scaled(Screen_Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return scaled.convertToFormat(QImage::Format_ARGB32);
}

std::vector<DisplayColor> picturePixels(const QImage& picture, QColor background) {
    // Transparent parts (an icon's, say) show the background, as on screen.
    const auto over = [](int value, int under, int alpha) {
        return static_cast<std::uint8_t>((value * alpha + under * (255 - alpha) + 127) / 255);
    };
    std::vector<DisplayColor> pixels(Screen_Pixels);
    for (int y = 0; y < Screen_Height; ++y) {
        const auto* line =
            picture.isNull() ? nullptr : reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < Screen_Width; ++x) {
            const QRgb rgb = line ? line[x] : qRgba(0, 0, 0, 0);
            const int alpha = qAlpha(rgb);
            pixels[y * Screen_Width + x] = {over(qRed(rgb), background.red(), alpha),
                                            over(qGreen(rgb), background.green(), alpha),
                                            over(qBlue(rgb), background.blue(), alpha)};
        }
    }
    return pixels;
}

} // namespace prism::ui
