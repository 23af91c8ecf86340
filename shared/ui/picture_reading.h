#pragma once

#include "shared/model/picture_conversion.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cpc::ui {

// How a picture is fitted into the pixels of a screen: 160 x 200 in Mode 0, 320 x 200 in Mode 1,
// 640 x 200 in Mode 2; full screen 192, 384 or 768 x 272. A picture of exactly the screen's size
// is taken as it is, whatever the fitting.
struct Fitting {
    // As it will look on a CPC monitor, whose Mode 0 pixels are twice as wide as high, Mode 1
    // pixels square and Mode 2 pixels half as wide as high: centred, the rest black. Otherwise
    // stretched to the whole screen.
    bool keepAspect = false;
    // Nearest neighbour, so that pixel art, logos and icons keep their colours; otherwise smooth.
    bool sharp = false;
    ScreenMode mode;
    ScreenLayout layout = ScreenLayout::Standard;
};

// A picture file read for conversion, or why it was refused.
struct PictureRead {
    // Upright, as decoded, to be fitted to a screen; null when refused.
    QImage picture;
    // Why a picture was refused, in words that follow "Impossible de lire cette image : " (cut
    // short, or too large to decode); empty when the file is no picture that can be read.
    QString refusal;
};

// Why a picture file was not read, after its name: the reader's refusal, or that it is none.
QString unreadPictureText(const QString& refusal);

// The most memory a picture may take to decode; a bigger one is refused before decoding.
inline constexpr int Decoding_Budget_Megabytes = 512;
inline constexpr std::uint64_t Decoding_Budget = std::uint64_t(Decoding_Budget_Megabytes) << 20;

// A picture file, turned upright as its EXIF orientation says, decoded once so that it can be
// fitted to any screen and scaling: a JPEG by libjpeg itself, a large one at reduced size
// instead of whole, still larger than Mode 2's screen; the other formats by Qt's readers. Its
// header is read first, so that a file cut short, or a picture over the decoding budget, is refused
// before a decoder sees it. A file longer than the budget is not held in memory: its start says
// what it is.
PictureRead readPicture(const QString& path);
PictureRead readPicture(const QByteArray& file);
// The refusal of a file longer than the decoding budget, from its start: none when its start is
// no picture's header.
PictureRead refuseLongPicture(const QByteArray& start);

// A file opened for conversion, read once for every reader that asks what it is (a snapshot, a
// full screen, a loose CPC screen, a picture): the whole of it within the decoding budget, else
// only its start, enough for any of their headers. (A disc image's files are read by the disc
// layer.)
struct OpenedFile {
    QString path;
    // Nothing when it could not be read, and the system's reason.
    std::optional<QByteArray> bytes;
    QString unreadable;
    // All of it, within the budget.
    bool whole = false;

    // Its first `count` bytes at most, as a reader of so much would read them.
    std::span<const std::uint8_t> start(std::size_t count) const;
};

OpenedFile readOpenedFile(const QString& path);

// A file opened for conversion read as a picture, as cpc::ui::readPicture reads a file.
PictureRead readPicture(const OpenedFile& file);

// Any picture fitted into the screen of the fitting's mode.
QImage fitPicture(const QImage& picture, Fitting fitting = {});
// The same into any area of `screen` pixels, `squareWidth` of the monitor's square pixels
// across (a Mode 0 sprite's 8 pixels: 16), the rest `rest`; the fitting's mode and layout unused.
QImage fitPictureInto(const QImage& picture, QSize screen, int squareWidth, Fitting fitting,
                      QColor rest);

// The colours the conversion reads from a picture fitted to the screen of `mode` and `layout`:
// the picture's, or the background where there is none.
std::vector<DisplayColor> picturePixels(const QImage& picture, QColor background,
                                        ScreenMode mode = {},
                                        ScreenLayout layout = ScreenLayout::Standard);

} // namespace cpc::ui
