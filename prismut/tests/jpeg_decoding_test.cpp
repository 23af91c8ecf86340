// JPEGs through libjpeg's own scaled decoding: held to what Qt's reader shows of the same file
// (orientation, grey, Adobe's CMYK), at the smallest scale that still covers every screen, and
// hostile files refused in our own walk of the header or when libjpeg gives up.
#include "prismut/ui/picture_input.h"
#include "shared/model/picture_header.h"
#include "test_picture_files.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>

namespace prism {
namespace {

using testing::Bytes;
using testing::written;

QByteArray asBytes(const Bytes& file) {
    return QByteArray(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
}

QImage readByQt(const Bytes& file) {
    QBuffer device;
    device.setData(asBytes(file));
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "jpeg");
    reader.setAutoTransform(true);
    return reader.read();
}

// Four quadrants as stored: red | green over blue | white, 64 x 32.
QImage quadrants() {
    QImage picture(64, 32, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 32, 16, Qt::red);
    painter.fillRect(32, 0, 32, 16, Qt::green);
    painter.fillRect(0, 16, 32, 16, Qt::blue);
    painter.fillRect(32, 16, 32, 16, Qt::white);
    return picture;
}

// The segment inserted first after SOI.
Bytes withSegment(Bytes jpeg, std::uint8_t marker, const Bytes& payload) {
    Bytes segment{0xFF, marker, std::uint8_t((payload.size() + 2) >> 8),
                  std::uint8_t(payload.size() + 2)};
    segment.insert(segment.end(), payload.begin(), payload.end());
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

// EXIF data of one IFD entry, the orientation, in either byte order.
Bytes exifOrientation(int orientation, bool bigEndian) {
    Bytes tiff = bigEndian ? Bytes{'M',  'M',  0, 42, 0, 0, 0, 8, 0, 1,
                                   0x01, 0x12, 0, 3,  0, 0, 0, 1, 0, std::uint8_t(orientation),
                                   0,    0}
                           : Bytes{'I',
                                   'I',
                                   42,
                                   0,
                                   8,
                                   0,
                                   0,
                                   0,
                                   1,
                                   0,
                                   0x12,
                                   0x01,
                                   3,
                                   0,
                                   1,
                                   0,
                                   0,
                                   0,
                                   std::uint8_t(orientation),
                                   0,
                                   0,
                                   0};
    tiff.insert(tiff.end(), {0, 0, 0, 0}); // no next IFD
    Bytes exif{'E', 'x', 'i', 'f', 0, 0};
    exif.insert(exif.end(), tiff.begin(), tiff.end());
    return exif;
}

// Each quadrant's centre in both pictures, within what JPEG's loss allows.
void expectSamePicture(const QImage& ours, const QImage& qts, const std::string& what) {
    ASSERT_FALSE(ours.isNull()) << what;
    ASSERT_EQ(ours.size(), qts.size()) << what;
    for (const QPoint at : {QPoint(1, 1), QPoint(3, 1), QPoint(1, 3), QPoint(3, 3)}) {
        const QPoint p(at.x() * ours.width() / 4, at.y() * ours.height() / 4);
        const QColor a = ours.pixelColor(p), b = qts.pixelColor(p);
        EXPECT_LE(std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                      std::abs(a.blue() - b.blue()),
                  6)
            << what << " at " << p.x() << ", " << p.y();
    }
}

TEST(JpegDecoding, TurnedUprightAsQtsReaderTurnsIt) {
    const Bytes stored = written(quadrants(), "JPEG");
    for (int orientation = 1; orientation <= 8; ++orientation)
        for (const bool bigEndian : {false, true}) {
            const Bytes file = withSegment(stored, 0xE1, exifOrientation(orientation, bigEndian));
            EXPECT_EQ(cpc::readPictureHeader(file).orientation, orientation);
            expectSamePicture(ui::readPicture(asBytes(file)).picture, readByQt(file),
                              "orientation " + std::to_string(orientation) +
                                  (bigEndian ? " MM" : " II"));
        }
    // Only the first APP1 counts, and only EXIF's eight values.
    const Bytes xmpFirst =
        withSegment(withSegment(stored, 0xE1, exifOrientation(6, false)), 0xE1,
                    {'h', 't', 't', 'p', ':', '/', '/', 'n', 's', '.', 'a', 'd', 'o', 'b', 'e'});
    EXPECT_EQ(cpc::readPictureHeader(xmpFirst).orientation, 1);
    EXPECT_EQ(
        cpc::readPictureHeader(withSegment(stored, 0xE1, exifOrientation(9, false))).orientation,
        1);
}

TEST(JpegDecoding, GreyAsQtsReaderShowsIt) {
    const Bytes grey = written(quadrants().convertToFormat(QImage::Format_Grayscale8), "JPEG");
    expectSamePicture(ui::readPicture(asBytes(grey)).picture, readByQt(grey), "grey");
}

// Adobe's inverted CMYK, as Photoshop writes it (Qt writes no CMYK JPEG): its quadrants in CMYK.
TEST(JpegDecoding, AdobeCmykAsQtsReaderShowsIt) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* output = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &output, &size);
    info.image_width = 64;
    info.image_height = 32;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    const QImage picture = quadrants();
    std::vector<JSAMPLE> line(64 * 4);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Stored inverted: 255 is no ink; the RGB comes back as each times black.
            line[x * 4 + 0] = JSAMPLE(c.red());
            line[x * 4 + 1] = JSAMPLE(c.green());
            line[x * 4 + 2] = JSAMPLE(c.blue());
            line[x * 4 + 3] = 255;
        }
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    const Bytes cmyk(output, output + size);
    jpeg_destroy_compress(&info);
    std::free(output);

    const QImage ours = ui::readPicture(asBytes(cmyk)).picture;
    expectSamePicture(ours, readByQt(cmyk), "CMYK");
    EXPECT_GT(ours.pixelColor(16, 8).red(), 200);
    EXPECT_LT(ours.pixelColor(16, 8).green(), 60);
}

// The smallest of libjpeg's eighths whose picture still covers Mode 2's 640 x 200, each side
// rounded up; turned pictures are measured upright.
TEST(JpegDecoding, DecodedAtTheSmallestEighthThatCoversEveryScreen) {
    const struct {
        int width, height, orientation;
        QSize decoded;
    } cases[] = {
        {5120, 1600, 1, {640, 200}},  // 1/8 exactly
        {5121, 1601, 1, {641, 201}},  // 1/8, rounded up
        {1000, 600, 1, {750, 450}},   // 6/8: 5/8 would be 625 wide
        {600, 300, 1, {600, 300}},    // smaller than the screen: whole
        {1600, 1000, 6, {750, 1200}}, // turned: 640 high upright at 6/8
    };
    for (const auto& c : cases) {
        Bytes file = written(testing::gradient(c.width, c.height), "JPEG");
        if (c.orientation != 1)
            file = withSegment(file, 0xE1, exifOrientation(c.orientation, false));
        EXPECT_EQ(ui::readPicture(asBytes(file)).picture.size(), c.decoded)
            << c.width << " x " << c.height;
    }
}

// Each scan goes over the whole picture: a few kilobytes of repeated scans would keep libjpeg
// busy for minutes on a large frame. Over 100 scans, the file is no picture we read.
TEST(JpegDecoding, FilesOfManyScansAreRefusedBeforeDecoding) {
    const Bytes progressive = written(testing::gradient(64, 48), "JPEG", true);
    // The first scan (the DC coefficients), from its SOS to the next marker.
    std::size_t start = 2;
    while (!(progressive[start] == 0xFF && progressive[start + 1] == 0xDA))
        ++start;
    std::size_t end = start + 2;
    while (!(progressive[end] == 0xFF && progressive[end + 1] != 0x00 &&
             (progressive[end + 1] < 0xD0 || progressive[end + 1] > 0xD7)))
        ++end;
    const auto withScans = [&](int extra) {
        Bytes file(progressive.begin(), progressive.begin() + std::ptrdiff_t(end));
        for (int i = 0; i < extra; ++i)
            file.insert(file.end(), progressive.begin() + std::ptrdiff_t(start),
                        progressive.begin() + std::ptrdiff_t(end));
        file.insert(file.end(), progressive.begin() + std::ptrdiff_t(end), progressive.end());
        return file;
    };
    const int scans = [&] {
        int count = 0;
        for (std::size_t at = 0; at + 1 < progressive.size(); ++at)
            count += progressive[at] == 0xFF && progressive[at + 1] == 0xDA;
        return count;
    }();
    EXPECT_TRUE(cpc::readPictureHeader(withScans(100 - scans)).readable);
    EXPECT_FALSE(ui::readPicture(asBytes(withScans(100 - scans))).picture.isNull());
    const Bytes many = withScans(101 - scans);
    EXPECT_FALSE(cpc::readPictureHeader(many).readable);
    const ui::PictureRead read = ui::readPicture(asBytes(many));
    EXPECT_TRUE(read.picture.isNull());
    EXPECT_TRUE(read.refusal.isEmpty());
}

// Headers our walk takes, that libjpeg then refuses: its error comes back as a refusal, and the
// program goes on.
TEST(JpegDecoding, LibjpegsErrorsAreRefusals) {
    Bytes badTable = written(testing::gradient(40, 30), "JPEG");
    for (std::size_t at = 2; at + 21 < badTable.size(); ++at)
        if (badTable[at] == 0xFF && badTable[at + 1] == 0xC4) {
            std::fill_n(badTable.begin() + std::ptrdiff_t(at + 5), 16, 0xFF); // 4080 codes
            break;
        }
    ASSERT_TRUE(cpc::readPictureHeader(badTable).readable);
    const ui::PictureRead read = ui::readPicture(asBytes(badTable));
    EXPECT_TRUE(read.picture.isNull());
    EXPECT_TRUE(read.refusal.isEmpty());
}

} // namespace
} // namespace prism
