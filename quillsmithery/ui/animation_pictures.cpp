#include "animation_pictures.h"

#include "quillsmithery/model/sprite_source.h"
#include "sprite_sheet_png.h"

#include <gif_lib.h>

namespace quill::ui {

namespace {

// The CPC shows a Mode 0 pixel twice as wide as high.
constexpr int Pixel_Aspect = 2;

// The pens of frame `index`, scaled, into `picture` from column `left`.
void drawScaled(const PenFrames& frames, std::size_t index, int zoom, PenPicture& picture,
                int left) {
    const std::vector<Pen>& pens = frames.frames[index];
    const int across = Pixel_Aspect * zoom;
    for (int y = 0; y < frames.height * zoom; ++y)
        for (int x = 0; x < frames.width * across; ++x)
            picture.pens[static_cast<std::size_t>(y) * picture.width + left + x] =
                static_cast<std::uint8_t>(
                    pens[static_cast<std::size_t>(y / zoom) * frames.width + x / across].number());
}

int gifAppend(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

// The application extension that makes viewers play the frames again and again (count 0).
bool putLoopForEver(GifFileType* gif) {
    static const GifByteType application[] = "NETSCAPE2.0";
    static const GifByteType forEver[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, application) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof forEver, forEver) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool putFrame(GifFileType* gif, const PenPicture& picture, int delay) {
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, delay, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) !=
            GIF_OK ||
        EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) != GIF_OK)
        return false;
    std::vector<GifPixelType> line(static_cast<std::size_t>(picture.width));
    for (int y = 0; y < picture.height; ++y) {
        const auto start = picture.pens.begin() + static_cast<std::ptrdiff_t>(y) * picture.width;
        std::copy(start, start + picture.width, line.begin());
        if (EGifPutLine(gif, line.data(), picture.width) != GIF_OK) return false;
    }
    return true;
}

PenPicture blankPicture(const PenFrames& frames, int zoom, int count) {
    PenPicture picture{frames.width * Pixel_Aspect * zoom * count, frames.height * zoom, {}};
    picture.pens.resize(static_cast<std::size_t>(picture.width) * picture.height);
    return picture;
}

} // namespace

PenFrames penFrames(const SpriteBank& bank, const Animation& animation,
                    std::span<const int> order) {
    PenFrames frames{
        animation.shape.across * Sprite_Columns, animation.shape.down * Sprite_Rows, {}, {}};
    for (const int frame : order) {
        frames.frames.push_back(framePens(bank, animation, frame));
        frames.delays.push_back(animation.durations[frame] * 100 / Frames_Per_Second);
    }
    return frames;
}

std::vector<std::uint8_t> animatedGif(const PenFrames& frames, const Palette& palette, int zoom) {
    std::vector<std::uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, gifAppend, &error);
    if (!gif) return {};
    GifColorType colors[Pen::Count];
    for (int pen = 0; pen < Pen::Count; ++pen) {
        const auto color = cpc::displayColorOf(palette[pen]);
        colors[pen] = {color.red, color.green, color.blue};
    }
    ColorMapObject* map = GifMakeMapObject(Pen::Count, colors);
    PenPicture picture = blankPicture(frames, zoom, 1);
    EGifSetGifVersion(gif, true); // the delays and the loop are GIF89a's extensions
    bool written = map &&
                   EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, map) == GIF_OK &&
                   putLoopForEver(gif);
    for (std::size_t index = 0; written && index < frames.frames.size(); ++index) {
        drawScaled(frames, index, zoom, picture, 0);
        written = putFrame(gif, picture, frames.delays[index]);
    }
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) != GIF_OK || !written) return {};
    return bytes;
}

std::vector<std::uint8_t> frameStripPng(const PenFrames& frames, const Palette& palette, int zoom) {
    PenPicture strip = blankPicture(frames, zoom, static_cast<int>(frames.frames.size()));
    const int width = frames.width * Pixel_Aspect * zoom;
    for (std::size_t index = 0; index < frames.frames.size(); ++index)
        drawScaled(frames, index, zoom, strip, static_cast<int>(index) * width);
    return indexedPng(strip, palette);
}

} // namespace quill::ui
