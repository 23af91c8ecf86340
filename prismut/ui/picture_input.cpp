#include "picture_input.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace prism::ui {

namespace {

const QSize Screen_Size(Screen_Width, Screen_Height);

// The part of the screen a picture of that size takes: all of it when stretched; kept in
// proportion, the largest area that fits 320 x 200 square pixels, halved in width.
QSize fittedSize(QSize size, Fitting fitting) {
    if (!fitting.keepAspect || size.isEmpty() || size == Screen_Size) return Screen_Size;
    const double scale =
        std::min(2.0 * Screen_Width / size.width(), double(Screen_Height) / size.height());
    return {std::clamp(int(std::lround(size.width() * scale / 2)), 1, Screen_Width),
            std::clamp(int(std::lround(size.height() * scale)), 1, Screen_Height)};
}

// A picture of its fitted size on the screen: centred, the rest black.
QImage onScreen(const QImage& picture) {
    if (picture.size() == Screen_Size) return picture.convertToFormat(QImage::Format_ARGB32);
    QImage screen(Screen_Size, QImage::Format_ARGB32);
    screen.fill(Qt::black);
    QPainter painter(&screen);
    // Copied as it is, so that transparent parts still show the background of the source box.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage((Screen_Width - picture.width()) / 2, (Screen_Height - picture.height()) / 2,
                      picture);
    painter.end();
    return screen;
}

} // namespace

QImage readPicture(const QString& path, Fitting fitting) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return readPicture(file, fitting);
}

QImage readPicture(QIODevice& device, Fitting fitting) {
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    // The stored size, before the orientation turns the picture upright.
    const QSize stored = reader.size();
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize upright = turned ? stored.transposed() : stored;
    const QSize area = fittedSize(upright, fitting);
    if (!fitting.sharp && stored.isValid() && upright != Screen_Size)
        reader.setScaledSize(turned ? area.transposed() : area);
    const QImage picture = reader.read();
    if (picture.isNull()) return {};
    // A reader that cannot decode at reduced size leaves the scaling to fitPicture.
    return picture.size() == area ? onScreen(picture) : fitPicture(picture, fitting);
}

QImage fitPicture(const QImage& picture, Fitting fitting) {
    if (picture.size() == Screen_Size) return onScreen(picture);
    return onScreen(
        picture.scaled(fittedSize(picture.size(), fitting), Qt::IgnoreAspectRatio,
                       fitting.sharp ? Qt::FastTransformation : Qt::SmoothTransformation));
}

QImage convertedPicture(const ConversionResult& result) {
    QImage image(Screen_Width, Screen_Height, QImage::Format_RGB32);
    for (int i = 0; i < Screen_Pixels; ++i) {
        const DisplayColor c = cpc::displayColorOf(result.penInks[(*result.picture)[i].number()]);
        image.setPixel(i % Screen_Width, i / Screen_Width, qRgb(c.red, c.green, c.blue));
    }
    return image;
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
