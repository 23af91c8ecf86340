// Any bytes as a picture file, through the decoders to the 160 x 200 colours and the
// conversion: a picture is read at 160 x 200 or not at all, and converting it never fails
// but by refusal.
#include "prismut/model/picture_conversion.h"
#include "prismut/ui/picture_input.h"

#include <QBuffer>
#include <QCoreApplication>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv); // the image format plugins need one
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QImage picture = prism::ui::readPicture(buffer);
    if (picture.isNull()) return 0;
    if (picture.size() != QSize(prism::Screen_Width, prism::Screen_Height)) std::abort();
    const auto result = prism::convertPicture(prism::ui::picturePixels(picture, Qt::gray));
    if (result.penCount < 1 || result.penCount > 16) std::abort();
    return 0;
}
