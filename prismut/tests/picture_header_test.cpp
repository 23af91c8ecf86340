#include "prismut/ui/picture_input.h"
#include "shared/model/picture_header.h"
#include "test_picture_files.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace prism {

using cpc::decodingMemory;
using cpc::JpegSampling;
using cpc::PictureFormat;
using cpc::PictureHeader;
using cpc::readPictureHeader;
namespace {

using testing::Bytes;
using testing::gradient;
using testing::written;

Bytes cut(const Bytes& file, std::size_t size) {
    return {file.begin(), file.begin() + std::ptrdiff_t(size)};
}

Bytes withTrailingBytes(Bytes file) {
    file.insert(file.end(), {0x00, 0x0D, 0x0A, 0x1A, 0xFF, 0xFF, 0x00});
    return file;
}

ui::PictureRead readBytes(const Bytes& file) {
    return ui::readPicture(
        QByteArray(reinterpret_cast<const char*>(file.data()), qsizetype(file.size())));
}

// An icon whose one image is a PNG, as icons of 256 pixels are stored. Its directory: an icon of
// one image, of 256 x 256 (0 there), 1 plane, 32 bits, the PNG's length, at 22.
Bytes iconOfPng(const Bytes& png) {
    Bytes icon = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 22, 0, 0, 0};
    for (int i = 0; i < 3; ++i)
        icon[14 + i] = std::uint8_t(png.size() >> 8 * i);
    icon.resize(22 + png.size());
    std::copy(png.begin(), png.end(), icon.begin() + 22);
    return icon;
}

struct Sample {
    const char* name;
    Bytes file;
    PictureFormat format;
    std::uint32_t width, height;
};

std::vector<Sample> samples() {
    QImage deep = gradient(40, 30).convertToFormat(QImage::Format_RGBA64);
    return {
        {"baseline JPEG", written(gradient(40, 30), "JPEG"), PictureFormat::Jpeg, 40, 30},
        {"progressive JPEG", written(gradient(40, 30), "JPEG", true), PictureFormat::Jpeg, 40, 30},
        {"grey JPEG", written(gradient(17, 9).convertToFormat(QImage::Format_Grayscale8), "JPEG"),
         PictureFormat::Jpeg, 17, 9},
        {"PNG", written(gradient(40, 30), "PNG"), PictureFormat::Png, 40, 30},
        {"16-bit PNG", written(deep, "PNG"), PictureFormat::Png, 40, 30},
        {"BMP", written(gradient(33, 7), "BMP"), PictureFormat::Bmp, 33, 7},
        {"run-length BMP", testing::Run_Length_Bmp, PictureFormat::Bmp, 4, 2},
        {"GIF", testing::Two_By_Two_Gif, PictureFormat::Gif, 2, 2},
        {"icon", written(gradient(32, 16), "ICO"), PictureFormat::Ico, 32, 16},
        {"icon of a PNG", iconOfPng(written(gradient(300, 256), "PNG")), PictureFormat::Ico, 300,
         256},
        {"PPM", written(gradient(5, 3), "PPM"), PictureFormat::Netpbm, 5, 3},
        {"PBM", written(gradient(21, 9).convertToFormat(QImage::Format_Mono), "PBM"),
         PictureFormat::Netpbm, 21, 9},
        {"text PGM",
         {'P', '2', ' ',  '2', ' ', '2', ' ',  '9', '\n', '1',
          ' ', '2', '\n', '#', ' ', '3', '\n', '3', ' ',  '7'},
         PictureFormat::Netpbm,
         2,
         2},
    };
}

// Each format whole, then cut short two ways (at three quarters, and by its last byte, which
// takes a JPEG's EOI, a PNG's IEND, a GIF's trailer or a BMP's last pixel), then with bytes
// after its end.
TEST(PictureHeader, WholePicturesAndPicturesCutShort) {
    for (const Sample& sample : samples()) {
        SCOPED_TRACE(sample.name);
        const PictureHeader whole = readPictureHeader(sample.file);
        EXPECT_EQ(whole.format, sample.format);
        EXPECT_TRUE(whole.readable);
        EXPECT_FALSE(whole.cutShort);
        EXPECT_EQ(whole.width, sample.width);
        EXPECT_EQ(whole.height, sample.height);
        EXPECT_FALSE(readBytes(sample.file).picture.isNull());

        for (const std::size_t size : {sample.file.size() * 3 / 4, sample.file.size() - 1}) {
            SCOPED_TRACE(size);
            const PictureHeader cutShort = readPictureHeader(cut(sample.file, size));
            EXPECT_EQ(cutShort.format, sample.format);
            EXPECT_TRUE(cutShort.cutShort);
            const ui::PictureRead read = readBytes(cut(sample.file, size));
            EXPECT_TRUE(read.picture.isNull());
            EXPECT_TRUE(read.refusal.startsWith("image incomplète")) << read.refusal.toStdString();
        }
        EXPECT_FALSE(readPictureHeader(withTrailingBytes(sample.file)).cutShort);
    }
}

// A JPEG whose file ends where its EOI would start is decoded as libjpeg decodes it, the picture
// whole; cut anywhere earlier from its first scan on (in a scan's data, between scans, in a later
// scan's header), it is refused as cut short, baseline or progressive.
TEST(PictureHeader, JpegLackingOnlyItsEoiIsTakenButOneCutInItsScansIsNot) {
    for (const bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        const Bytes file = written(gradient(40, 30), "JPEG", progressive);
        ASSERT_EQ(Bytes(file.end() - 2, file.end()), (Bytes{0xFF, 0xD9}));
        const QImage whole = readBytes(file).picture;
        ASSERT_FALSE(whole.isNull());

        const Bytes noEoi = cut(file, file.size() - 2);
        EXPECT_TRUE(readPictureHeader(noEoi).cutShort);
        const ui::PictureRead taken = readBytes(noEoi);
        EXPECT_EQ(taken.picture, whole) << taken.refusal.toStdString();

        const Bytes scan{0xFF, 0xDA};
        const auto firstScan = std::search(file.begin(), file.end(), scan.begin(), scan.end());
        ASSERT_NE(firstScan, file.end());
        for (auto size = std::size_t(firstScan - file.begin()); size < file.size() - 2; ++size) {
            const ui::PictureRead read = readBytes(cut(file, size));
            EXPECT_TRUE(read.picture.isNull()) << size;
            EXPECT_TRUE(read.refusal.startsWith("image incomplète")) << size;
        }
    }
}

TEST(PictureHeader, OtherBytesAreNoPictureOfOurs) {
    Bytes noSizeBmp(54, 0);
    noSizeBmp[0] = 'B';
    noSizeBmp[1] = 'M';
    noSizeBmp[14] = 40;
    const std::string xpm = "/* XPM */\nstatic const char *p[] = {\"1 1 1 1\", \"a c #FF0000\", "
                            "\"a\"};\n";
    const struct {
        const char* name;
        Bytes file;
        PictureFormat format;
    } cases[] = {
        {"nothing", {}, PictureFormat::Other},
        {"XPM", Bytes(xpm.begin(), xpm.end()), PictureFormat::Other},
        {"JPEG signature alone", {0xFF, 0xD8, 0xFF, 0xD9}, PictureFormat::Jpeg},
        {"BMP of no size", noSizeBmp, PictureFormat::Bmp},
        {"PNG of no size",
         {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
          'R',  0,   0,   0,   0,    0,    0,    0,    1, 8, 2, 0,  0,   0},
         PictureFormat::Png},
        {"GIF without a picture",
         {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B},
         PictureFormat::Gif},
        {"12-bit JPEG",
         {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 12, 0, 1, 0, 1, 1, 1, 0x11, 0},
         PictureFormat::Jpeg},
        {"P7", {'P', '7', '\n', '1', ' ', '1', '\n'}, PictureFormat::Other},
    };
    for (const auto& c : cases) {
        const PictureHeader header = readPictureHeader(c.file);
        EXPECT_EQ(header.format, c.format) << c.name;
        EXPECT_FALSE(header.readable) << c.name;
        EXPECT_FALSE(header.cutShort) << c.name;
    }
}

// A file over the decoding budget is refused from its first bytes, here of a sparse file.
TEST(PictureHeader, FileOverTheBudgetIsRefusedFromItsStart) {
    QTemporaryDir folder;
    QFile file(folder.filePath("huge.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const Bytes png = written(gradient(40, 30), "PNG");
    file.write(reinterpret_cast<const char*>(png.data()), qint64(png.size()));
    ASSERT_TRUE(file.resize((qint64(ui::Decoding_Budget_Megabytes) << 20) + 1));
    file.close();
    const ui::PictureRead read = ui::readPicture(file.fileName());
    EXPECT_TRUE(read.picture.isNull());
    EXPECT_EQ(read.refusal, "fichier trop gros, plus de 512 Mo pour une image de 40 x 30 pixels");
}

// Qt writes colour JPEGs with the chroma halved both ways: a luma component of 2 x 2 blocks
// for each block of the other two.
TEST(PictureHeader, JpegCoefficientsCountOnlyWhenLibjpegKeepsThemAll) {
    const Bytes baseline = testing::withJpegSize(written(gradient(64, 48), "JPEG"), 8000, 6000);
    const Bytes progressive =
        testing::withJpegSize(written(gradient(64, 48), "JPEG", true), 8000, 6000);
    const PictureHeader sequential = readPictureHeader(baseline);
    const PictureHeader stepwise = readPictureHeader(progressive);
    EXPECT_FALSE(sequential.progressive);
    EXPECT_TRUE(stepwise.progressive);
    const std::vector<JpegSampling> halved = {{2, 2}, {1, 1}, {1, 1}};
    EXPECT_EQ(stepwise.components, halved);

    // 1000 x 750 luma blocks and 500 x 375 of each chroma, 128 bytes each.
    const std::uint64_t coefficients = (1000 * 750 + 2 * 500 * 375) * 128;
    EXPECT_EQ(decodingMemory(stepwise), 8000u * 6000 * 4 + coefficients);
    EXPECT_EQ(decodingMemory(stepwise, 1), 1000u * 750 * 4 + coefficients);
    EXPECT_EQ(decodingMemory(sequential, 1), 1000u * 750 * 4);
    EXPECT_EQ(decodingMemory(sequential, 3), 3000u * 2250 * 4);

    // The progressive scans say nothing of their length; the baseline one is 2 bits a block at
    // the least, far more than a picture of 64 x 48 holds.
    EXPECT_FALSE(stepwise.cutShort);
    EXPECT_TRUE(sequential.readable);
    EXPECT_TRUE(sequential.cutShort);
}

// What a picture costs as Qt decodes it and fits it smoothly: a colour table or grey (1 byte),
// copied then converted to 32 bits; 16-bit samples at 8 bytes a pixel, with alpha converted to
// premultiplied as a copy; a GIF to restore and an icon's colours held twice.
TEST(PictureHeader, CostCountsTheDecodedFormatAndItsConversions) {
    using testing::PngShape;
    Bytes restoredGif = testing::Two_By_Two_Gif;
    const Bytes control = {0x21, 0xF9, 4, 3 << 2 | 1, 0, 0, 0, 0}; // restore, transparent 0
    restoredGif.insert(restoredGif.begin() + 19, control.begin(), control.end());
    const struct {
        const char* name;
        Bytes file;
        std::uint64_t bitsPerPixel;
    } cases[] = {
        {"RGB PNG", testing::handDrawnPng({40, 30, 8, 2}, 0), 32},
        {"RGBA PNG", testing::handDrawnPng({40, 30, 8, 6}, 0), 64},
        {"RGB PNG with tRNS", testing::handDrawnPng({40, 30, 8, 2, false, true}, 0), 64},
        {"16-bit RGB PNG", testing::handDrawnPng({40, 30, 16, 2, true}, 0), 64},
        {"16-bit RGBA PNG", testing::handDrawnPng({40, 30, 16, 6, true}, 0), 128},
        {"16-bit grey PNG", testing::handDrawnPng({40, 30, 16, 0}, 0), 96},
        {"palette PNG", testing::handDrawnPng({40, 30, 8, 3}, 0), 48},
        {"grey PNG", testing::handDrawnPng({40, 30, 8, 0}, 0), 48},
        {"1-bit PNG", testing::handDrawnPng({40, 30, 1, 0}, 0), 34},
        {"grey JPEG", written(gradient(40, 30).convertToFormat(QImage::Format_Grayscale8), "JPEG"),
         48},
        {"8-bit BMP", written(gradient(40, 30).convertToFormat(QImage::Format_Indexed8), "BMP"),
         48},
        {"GIF", testing::Two_By_Two_Gif, 32},
        {"GIF to restore", restoredGif, 96},
        {"icon", written(gradient(40, 30), "ICO"), 96},
    };
    for (const auto& c : cases) {
        const PictureHeader header = readPictureHeader(c.file);
        ASSERT_TRUE(header.readable) << c.name;
        EXPECT_EQ(decodingMemory(header),
                  (std::uint64_t(header.width) * header.height * c.bitsPerPixel + 7) / 8)
            << c.name;
    }
}

// Pictures around the budget, their image data cut to its first byte: one over it is refused
// before decoding, one under it goes to the decoder, which finds its data short.
TEST(PictureHeader, PicturesOverTheBudgetAsDecodedAreRefusedBeforeDecoding) {
    const struct {
        const char* name;
        testing::PngShape shape;
        bool tooLarge;
    } cases[] = {
        {"16-bit RGBA, interlaced", {8000, 8000, 16, 6, true}, true},
        {"16-bit RGBA, interlaced, smaller", {5600, 5600, 16, 6, true}, false},
        {"16-bit RGB, interlaced", {8000, 8000, 16, 2, true}, false},
        {"16-bit RGB, wider", {8100, 8000, 16, 2}, true},
        {"RGBA", {8000, 8000, 8, 6}, false},
        {"RGBA, larger", {8200, 8200, 8, 6}, true},
        {"RGB", {11000, 11000, 8, 2, true}, false},
        {"RGB, larger", {11500, 11500, 8, 2}, true},
        {"palette", {9000, 9000, 8, 3}, false},
        {"palette, larger", {9300, 9300, 8, 3, true}, true},
        {"16-bit grey", {6500, 6500, 16, 0}, false},
        {"16-bit grey, larger", {6600, 6600, 16, 0}, true},
    };
    for (const auto& c : cases) {
        const ui::PictureRead read = readBytes(testing::handDrawnPng(c.shape, 1));
        EXPECT_TRUE(read.picture.isNull()) << c.name;
        EXPECT_EQ(read.refusal.startsWith("image trop grande"), c.tooLarge)
            << c.name << ": " << read.refusal.toStdString();
        EXPECT_EQ(read.refusal.startsWith("image incomplète"), !c.tooLarge)
            << c.name << ": " << read.refusal.toStdString();
    }
    // Whole, the small ones decode, interlaced or not.
    for (const testing::PngShape shape :
         {testing::PngShape{33, 17, 16, 6, true}, testing::PngShape{33, 17, 8, 3, true},
          testing::PngShape{33, 17, 1, 0}}) {
        const ui::PictureRead read =
            readBytes(testing::handDrawnPng(shape, testing::pngImageBytes(shape)));
        EXPECT_EQ(read.picture.size(), QSize(33, 17)) << read.refusal.toStdString();
    }
}

// The decoders' canvas: the logical screen, unless it is past ten times the first image and
// 2,000 pixels.
TEST(PictureHeader, GifCanvasIsTheScreenUnlessItIsNotBelievable) {
    const struct {
        std::uint16_t screenWidth, screenHeight;
        std::uint32_t width, height;
    } cases[] = {{2, 2, 2, 2}, {300, 2000, 300, 2000}, {65535, 2100, 2, 2}, {0, 0, 2, 2}};
    for (const auto& c : cases) {
        Bytes gif = testing::Two_By_Two_Gif;
        gif[6] = std::uint8_t(c.screenWidth);
        gif[7] = std::uint8_t(c.screenWidth >> 8);
        gif[8] = std::uint8_t(c.screenHeight);
        gif[9] = std::uint8_t(c.screenHeight >> 8);
        const PictureHeader header = readPictureHeader(gif);
        EXPECT_EQ(header.width, c.width) << c.screenWidth;
        EXPECT_EQ(header.height, c.height) << c.screenHeight;
    }
}

} // namespace
} // namespace prism
