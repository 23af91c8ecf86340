// Any bytes as a picture file: its header read as before decoding, a whole picture staying
// whole with bytes after it; then through the decoders to the 160 x 200 colours and the
// conversion: a picture is read at 160 x 200 or not at all, stretched or kept in proportion;
// converting it never fails but by the thresholds' refusal, and a dither always gives a picture;
// a JPEG, through libjpeg's scaled decoding, is never decoded smaller than a screen needs.
#include "prismut/model/conversion_names.h"
#include "prismut/ui/picture_input.h"
#include "shared/model/picture_header.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv); // the image format plugins need one
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

namespace {

void checkHeader(std::span<const std::uint8_t> file) {
    using cpc::PictureFormat;
    const cpc::PictureHeader header = cpc::readPictureHeader(file);
    if (header.format == PictureFormat::Other && (header.readable || header.cutShort)) std::abort();
    if (header.readable && (header.width == 0 || header.height == 0 || header.width > 0x7FFFFFFF ||
                            header.height > 0x7FFFFFFF))
        std::abort();
    for (int eighths = 1; eighths <= 8; ++eighths)
        if (header.readable && cpc::decodingMemory(header, eighths) == 0) std::abort();
    if (!header.readable || header.cutShort) return;
    std::vector<std::uint8_t> longer(file.begin(), file.end());
    longer.insert(longer.end(), 64, 0xFF);
    const cpc::PictureHeader after = cpc::readPictureHeader(longer);
    if (!after.readable || after.cutShort || after.width != header.width ||
        after.height != header.height)
        std::abort();
}

// libjpeg's scaled decoding never makes a JPEG larger than stored, nor smaller than the largest
// screen (Mode 2's 640 x 200, upright) where the stored picture is larger.
void checkJpegScale(const cpc::PictureHeader& header, const QImage& decoded) {
    if (header.format != cpc::PictureFormat::Jpeg) return;
    const bool turned = header.orientation >= 5;
    const QSize stored = turned ? decoded.size().transposed() : decoded.size();
    const QSize screen = turned ? QSize(200, 640) : QSize(640, 200);
    if (std::uint32_t(stored.width()) > header.width ||
        std::uint32_t(stored.height()) > header.height ||
        std::uint32_t(stored.width()) < std::min<std::uint32_t>(header.width, screen.width()) ||
        std::uint32_t(stored.height()) < std::min<std::uint32_t>(header.height, screen.height()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkHeader({data, size});
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Bits of the first byte pick the fitting, the mode and the method, so that the corpus
    // serves all.
    const int bits = size > 0 ? data[0] : 0;
    const bool kept = bits & 1;
    const prism::ScreenMode mode((bits >> 2) % prism::ScreenMode::Count);
    const QImage decoded = prism::ui::readPicture(bytes).picture;
    if (decoded.isNull()) return 0;
    checkJpegScale(cpc::readPictureHeader({data, size}), decoded);
    const QImage picture = prism::ui::fitPicture(decoded, {kept, kept, mode});
    if (picture.size() != QSize(mode.width(), prism::Screen_Height)) std::abort();
    const auto pixels = prism::ui::picturePixels(picture, Qt::gray, mode);
    prism::ConversionChoices choices;
    choices.mode = mode;
    const auto result = prism::convertPicture(pixels, prism::ConversionMethod::Thresholds, choices);
    if (result.penCount < 1 || result.penCount > mode.pens()) std::abort();
    // The next bit picks a method that chooses its palette: the dither costs ten times more.
    const auto method =
        bits & 2 ? prism::ConversionMethod::FloydSteinberg : prism::ConversionMethod::Nearest;
    const auto chosen = prism::convertPicture(pixels, method, choices);
    if (!chosen.picture || chosen.penCount < 1 || chosen.penCount > mode.pens()) std::abort();
    return 0;
}
