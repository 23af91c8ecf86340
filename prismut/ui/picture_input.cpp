#include "picture_input.h"

#include "prismut/model/picture_header.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace prism::ui {

namespace {

const QSize Screen_Size(Screen_Width, Screen_Height);

constexpr std::uint64_t Decoding_Budget = std::uint64_t(Decoding_Budget_Megabytes) << 20;
// A sharp fit takes its pixels from the whole picture while that decodes in the 128 MB Qt
// allows by default; a bigger JPEG is decoded at 1/2, 1/4 or 1/8 of its size first.
constexpr std::uint64_t Whole_Sharp_Decoding = std::uint64_t(128) << 20;

// Qt's names of the readers of the formats whose headers we read.
QByteArray readerFormat(PictureFormat format) {
    switch (format) {
    case PictureFormat::Bmp:
        return "bmp";
    case PictureFormat::Ico:
        return "ico";
    case PictureFormat::Gif:
        return "gif";
    case PictureFormat::Jpeg:
        return "jpeg";
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Netpbm:
        return "ppm"; // Qt's one reader of P1 to P6
    case PictureFormat::Other:
        break;
    }
    return {};
}

bool isReadByUs(const QByteArray& readerName) {
    static const QList<QByteArray> ours{"bmp", "cur", "ico", "gif", "jpeg",
                                        "jpg", "png", "pbm", "pgm", "ppm"};
    return ours.contains(readerName);
}

QString tooLarge(std::uint32_t width, std::uint32_t height) {
    return QString("image trop grande, ses %1 x %2 pixels demanderaient plus de %3 Mo de mémoire")
        .arg(width)
        .arg(height)
        .arg(Decoding_Budget_Megabytes);
}

PictureHeader headerOf(const QByteArray& file) {
    return readPictureHeader(
        {reinterpret_cast<const std::uint8_t*>(file.constData()), std::size_t(file.size())});
}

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

QImage onScreen(const QImage& picture, QSize area, Fitting fitting) {
    if (picture.size() == area) return onScreen(picture);
    return onScreen(
        picture.scaled(area, Qt::IgnoreAspectRatio,
                       fitting.sharp ? Qt::FastTransformation : Qt::SmoothTransformation));
}

// The eighths of its size Qt's JPEG reader has libjpeg decode a picture at, for a requested size.
int eighthsForScaledSize(QSize stored, QSize requested) {
    const double factor = std::min(double(stored.width()) / requested.width(),
                                   double(stored.height()) / requested.height());
    return std::clamp(int(std::ceil(8 / factor)), 1, 8);
}

// The largest of libjpeg's reductions (8, 4, 2) that leaves the picture at least as large as
// the area it is fitted into; 1 when none does.
int sharpReduction(QSize stored, QSize area) {
    for (int reduction : {8, 4, 2})
        if (stored.width() / reduction >= area.width() &&
            stored.height() / reduction >= area.height())
            return reduction;
    return 1;
}

} // namespace

PictureRead readPicture(const QString& path, Fitting fitting) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // A file over the budget is not held in memory: its start says what it is. A pipe or a
    // device tells no size, and is read in pieces up to the budget.
    const bool overBudget = std::uint64_t(file.size()) > Decoding_Budget;
    const qint64 limit = overBudget ? 1 << 16 : qint64(Decoding_Budget) + 1;
    QByteArray bytes;
    while (bytes.size() < limit) {
        const QByteArray piece = file.read(std::min<qint64>(1 << 20, limit - bytes.size()));
        if (piece.isEmpty()) break;
        bytes += piece;
    }
    if (!overBudget && std::uint64_t(bytes.size()) <= Decoding_Budget)
        return readPicture(bytes, fitting);
    const PictureHeader header = headerOf(bytes);
    if (!header.readable) return {};
    return {{},
            QString("fichier trop gros, plus de %1 Mo pour une image de %2 x %3 pixels")
                .arg(Decoding_Budget_Megabytes)
                .arg(header.width)
                .arg(header.height)};
}

PictureRead readPicture(const QByteArray& file, Fitting fitting) {
    const PictureHeader header = headerOf(file);
    QBuffer device;
    device.setData(file);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, readerFormat(header.format));
    if (header.format == PictureFormat::Other) {
        // A format we do not read ourselves (XPM, XBM) is bounded by the size Qt reads in its
        // header; a file that only Qt takes for one of ours is refused.
        if (!reader.canRead() || isReadByUs(reader.format())) return {};
    } else {
        // The reader of the header we checked, whatever the file's name.
        reader.setAutoDetectImageFormat(false);
        if (header.cutShort)
            return {{}, "image incomplète, le fichier s'arrête avant la fin de l'image"};
        if (!header.readable) return {};
    }
    reader.setAutoTransform(true);
    // The stored size, before the orientation turns the picture upright.
    const QSize stored = reader.size();
    if (header.format == PictureFormat::Other && !stored.isValid()) return {};
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize upright = turned ? stored.transposed() : stored;
    const QSize area = fittedSize(upright, fitting);
    const QSize storedArea = turned ? area.transposed() : area;
    const bool resampled = stored.isValid() && upright != Screen_Size;
    int eighths = 8;
    if (resampled && !fitting.sharp) {
        reader.setScaledSize(storedArea);
        eighths = eighthsForScaledSize(stored, storedArea);
    } else if (resampled && header.format == PictureFormat::Jpeg &&
               std::uint64_t(stored.width()) * stored.height() * 4 > Whole_Sharp_Decoding) {
        // Cut to whole blocks of the reduction, so that Qt asks libjpeg for exactly that size
        // and does not resample smoothly; at most 7 pixels go at the right and the bottom.
        if (const int reduction = sharpReduction(stored, storedArea); reduction > 1) {
            const QRect whole(0, 0, stored.width() / reduction * reduction,
                              stored.height() / reduction * reduction);
            reader.setClipRect(whole);
            reader.setScaledSize(whole.size() / reduction);
            eighths = 8 / reduction;
        }
    }
    const std::uint64_t memory = header.format == PictureFormat::Other
                                     ? std::uint64_t(stored.width()) * stored.height() * 4
                                     : decodingMemory(header, eighths);
    if (memory > Decoding_Budget)
        return {{},
                header.format == PictureFormat::Other ? tooLarge(stored.width(), stored.height())
                                                      : tooLarge(header.width, header.height)};
    // Qt's own ceiling on a decoded picture, raised to the budget the picture was held to.
    QImageReader::setAllocationLimit(Decoding_Budget_Megabytes);
    const QImage picture = reader.read();
    if (picture.isNull()) return {};
    return {
        onScreen(picture, stored.isValid() ? area : fittedSize(picture.size(), fitting), fitting),
        {}};
}

QImage fitPicture(const QImage& picture, Fitting fitting) {
    return onScreen(picture, fittedSize(picture.size(), fitting), fitting);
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
