// What the command line's speed is measured against: QImageReader alone in a minimal program.
//   jpeg_reader make PHOTO.jpg   writes a photo-like 2560 x 1600 JPEG
//   jpeg_reader open PHOTO.jpg   opens it at reduced size, as the converter does
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <cmath>
#include <cstring>

int main(int argc, char* argv[]) {
    if (argc != 3) return 2;
    QCoreApplication app(argc, argv);
    if (std::strcmp(argv[1], "make") == 0) {
        QImage image(2560, 1600, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const double u = x / 2560.0, v = y / 1600.0;
                line[x] = qRgb(int(127 + 120 * std::sin(6 * u + 2 * v)),
                               int(127 + 120 * std::cos(5 * v - u + 3 * std::sin(40 * u))),
                               int(127 + 120 * std::sin(3 * (u + v))));
            }
        }
        return image.save(argv[2], "JPEG", 90) ? 0 : 1;
    }
    QImageReader reader(argv[2]);
    reader.setScaledSize(QSize(160, 200));
    return reader.read().isNull() ? 1 : 0;
}
