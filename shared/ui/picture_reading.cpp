#include "picture_reading.h"

#include "jpeg_decoding.h"
#include "platform/file_io.h"
#include "shared/model/picture_header.h"
#include "shared/model/snapshot.h"
#include "shared/ui/quiet_decoding.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace cpc::ui {

namespace {

QSize screenSize(ScreenMode mode, ScreenLayout layout = ScreenLayout::Standard) {
    return {screenWidth(mode, layout), screenHeight(layout)};
}

// The largest area any fitting asks of a picture: Mode 2's whole screen.
const QSize Largest_Screen = screenSize(ScreenMode(2));

// What the command line holds before it reads a picture (Qt, its plugins, the program), as its
// resident set measures it: counted in the budget, so that the whole run stays within it.
constexpr std::uint64_t Program_Memory = 20 << 20;

constexpr char Cut_Short_Text[] = "image incomplète, le fichier s'arrête avant la fin de l'image";

// Qt's names of the readers of the formats whose headers we read.
QByteArray readerFormat(PictureFormat format) {
    switch (format) {
    case PictureFormat::Bmp:
        return "bmp";
    case PictureFormat::Ico:
        return "ico";
    case PictureFormat::Gif:
        return "gif";
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Netpbm:
        return "ppm"; // Qt's one reader of P1 to P6
    // JPEG is read by libjpeg itself.
    case PictureFormat::Jpeg:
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
// proportion, the largest area that fits the monitor's square pixels (Mode 1's: 320 x 200, full
// screen 384 x 272: `square` across), in the mode's pixels (Mode 0's twice as wide, Mode 2's
// half as wide).
QSize fittedSize(QSize size, QSize screen, double square, bool keepAspect) {
    if (!keepAspect || size.isEmpty() || size == screen) return screen;
    const double scale = std::min(square / size.width(), double(screen.height()) / size.height());
    const double across = screen.width() / square;
    return {std::clamp(int(std::lround(size.width() * scale * across)), 1, screen.width()),
            std::clamp(int(std::lround(size.height() * scale)), 1, screen.height())};
}

// A picture of its fitted size on the screen: centred, the rest `rest`.
QImage onScreen(const QImage& picture, QSize screenArea, QColor rest) {
    if (picture.size() == screenArea) return picture.convertToFormat(QImage::Format_ARGB32);
    QImage screen(screenArea, QImage::Format_ARGB32);
    screen.fill(rest);
    QPainter painter(&screen);
    // Copied as it is, so that transparent parts still show the background of the source box.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage((screenArea.width() - picture.width()) / 2,
                      (screenArea.height() - picture.height()) / 2, picture);
    painter.end();
    return screen;
}

// The smallest of libjpeg's scales, eighths / 8 of the stored size (1 to 8), that leaves the
// picture at least as large as the area it is fitted into.
int decoderEighths(const PictureHeader& header, QSize area) {
    int eighths = 1;
    while (eighths < 8 &&
           (cpc::jpegScaledLength(header.width, eighths) < std::uint32_t(area.width()) ||
            cpc::jpegScaledLength(header.height, eighths) < std::uint32_t(area.height())))
        ++eighths;
    return eighths;
}

// EXIF's orientations as Qt's reader takes them: mirrored left to right or upside down first,
// then turned a quarter clockwise.
QImageIOHandler::Transformations exifTransformation(int orientation) {
    using T = QImageIOHandler::Transformation;
    static constexpr T byOrientation[] = {
        T::TransformationNone,     T::TransformationNone,
        T::TransformationMirror,   T::TransformationRotate180,
        T::TransformationFlip,     T::TransformationFlipAndRotate90,
        T::TransformationRotate90, T::TransformationMirrorAndRotate90,
        T::TransformationRotate270};
    return byOrientation[orientation >= 1 && orientation <= 8 ? orientation : 1];
}

QImage transformed(const QImage& picture, QImageIOHandler::Transformations how) {
    using T = QImageIOHandler::Transformation;
    const QImage mirrored =
        how & (T::TransformationMirror | T::TransformationFlip)
            ? picture.mirrored(how & T::TransformationMirror, how & T::TransformationFlip)
            : picture;
    return how & T::TransformationRotate90 ? mirrored.transformed(QTransform().rotate(90))
                                           : mirrored;
}

// A JPEG through libjpeg's own scaled decoding, at the smallest scale still larger than any
// screen (every fit, smooth or sharp, is made from it), then turned upright.
PictureRead readJpeg(const QByteArray& file, const PictureHeader& header) {
    const auto how = exifTransformation(header.orientation);
    const bool turned = how & QImageIOHandler::TransformationRotate90;
    const int eighths =
        decoderEighths(header, turned ? Largest_Screen.transposed() : Largest_Screen);
    // The file's bytes stay in memory while they are decoded.
    const std::uint64_t memory =
        Program_Memory + std::uint64_t(file.size()) + decodingMemory(header, eighths);
    if (memory > Decoding_Budget) return {{}, tooLarge(header.width, header.height)};
    const DecodedJpeg decoded = decodeJpeg(
        {reinterpret_cast<const std::uint8_t*>(file.constData()), std::size_t(file.size())},
        eighths, Decoding_Budget);
    if (decoded.picture.isNull()) return {};
    // Its EOI may be all that is missing, as libjpeg takes it; cut earlier in the scan, it is not
    // the picture.
    if (header.endsInLastScan && decoded.ranOut) return {{}, Cut_Short_Text};
    return {transformed(decoded.picture, how), {}};
}

} // namespace

std::span<const std::uint8_t> OpenedFile::start(std::size_t count) const {
    return {reinterpret_cast<const std::uint8_t*>(bytes->constData()),
            std::min(count, std::size_t(bytes->size()))};
}

OpenedFile readOpenedFile(const QString& path) {
    // A file over the budget is not held in memory: its start says what it is. The most any
    // reader of a start asks for is a snapshot's.
    const bool overBudget = std::uint64_t(QFileInfo(path).size()) > Decoding_Budget;
    OpenedFile file{path, {}, {}, false};
    file.bytes = platform::readFileStart<QByteArray>(
        path, overBudget ? Snapshot_Size : std::size_t(Decoding_Budget) + 1, &file.unreadable);
    file.whole = file.bytes && !overBudget && std::uint64_t(file.bytes->size()) <= Decoding_Budget;
    return file;
}

PictureRead readPicture(const OpenedFile& file) {
    if (!file.bytes) return {};
    const QByteArray& bytes = *file.bytes;
    return file.whole ? readPicture(bytes) : refuseLongPicture(bytes);
}

PictureRead readPicture(const QString& path) {
    return readPicture(readOpenedFile(path));
}

PictureRead readPicture(const QByteArray& file) {
    const PictureHeader header = headerOf(file);
    if (header.format != PictureFormat::Other) {
        if (header.cutShort && !header.endsInLastScan) return {{}, Cut_Short_Text};
        if (!header.readable) return {};
        if (header.format == PictureFormat::Jpeg) return readJpeg(file, header);
    }
    cpc::ui::QuietDecoding quiet;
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
    }
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (header.format == PictureFormat::Other && !stored.isValid()) return {};
    // A format we do not read may come with alpha, which the smooth scaling converts as a copy.
    const std::uint64_t memory =
        Program_Memory + std::uint64_t(file.size()) +
        (header.format == PictureFormat::Other ? std::uint64_t(stored.width()) * stored.height() * 8
                                               : decodingMemory(header));
    if (memory > Decoding_Budget)
        return {{},
                header.format == PictureFormat::Other ? tooLarge(stored.width(), stored.height())
                                                      : tooLarge(header.width, header.height)};
    // Qt's own ceiling on a decoded picture, raised to the budget the picture was held to.
    QImageReader::setAllocationLimit(Decoding_Budget_Megabytes);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        // libpng's words for image data that stops before the last row, its chunks all there.
        if (quiet.said().contains("Not enough image data")) return {{}, Cut_Short_Text};
        return {};
    }
    return {picture, {}};
}

PictureRead refuseLongPicture(const QByteArray& start) {
    const PictureHeader header = headerOf(start.first(std::min<qsizetype>(start.size(), 1 << 16)));
    if (!header.readable) return {};
    return {{},
            QString("fichier trop gros, plus de %1 Mo pour une image de %2 x %3 pixels")
                .arg(Decoding_Budget_Megabytes)
                .arg(header.width)
                .arg(header.height)};
}

QImage fitPicture(const QImage& picture, Fitting fitting) {
    return fitPictureInto(picture, screenSize(fitting.mode, fitting.layout),
                          screenWidth(ScreenMode(1), fitting.layout), fitting, Qt::black);
}

QImage fitPictureInto(const QImage& picture, QSize screen, int squareWidth, Fitting fitting,
                      QColor rest) {
    const QSize area = fittedSize(picture.size(), screen, squareWidth, fitting.keepAspect);
    if (picture.size() == area) return onScreen(picture, screen, rest);
    return onScreen(
        picture.scaled(area, Qt::IgnoreAspectRatio,
                       fitting.sharp ? Qt::FastTransformation : Qt::SmoothTransformation),
        screen, rest);
}

std::vector<DisplayColor> picturePixels(const QImage& picture, QColor background, ScreenMode mode,
                                        ScreenLayout layout) {
    // Transparent parts (an icon's, say) show the background, as on screen.
    const auto over = [](int value, int under, int alpha) {
        return static_cast<std::uint8_t>((value * alpha + under * (255 - alpha) + 127) / 255);
    };
    const int width = screenWidth(mode, layout);
    std::vector<DisplayColor> pixels(screenPixels(mode, layout));
    // Only a picture fitted to this screen, in the 32-bit format fitting gives, is read.
    const bool fitted = picture.size() == screenSize(mode, layout) && picture.depth() == 32;
    for (int y = 0; y < screenHeight(layout); ++y) {
        const auto* line =
            fitted ? reinterpret_cast<const QRgb*>(picture.constScanLine(y)) : nullptr;
        for (int x = 0; x < width; ++x) {
            const QRgb rgb = line ? line[x] : qRgba(0, 0, 0, 0);
            const int alpha = qAlpha(rgb);
            pixels[y * width + x] = {over(qRed(rgb), background.red(), alpha),
                                     over(qGreen(rgb), background.green(), alpha),
                                     over(qBlue(rgb), background.blue(), alpha)};
        }
    }
    return pixels;
}

QString unreadPictureText(const QString& refusal) {
    return refusal.isEmpty() ? "le fichier n'est pas une image BMP, ICO, GIF, JPEG ou PNG lisible"
                             : refusal;
}

} // namespace cpc::ui
