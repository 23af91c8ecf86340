#include "literal_conversion.h"

#include "shared/model/mode0_codec.h"

namespace prism::literal {

namespace {

int reduce(int component) {
    if (component <= 80) return 0;
    if (component <= 160) return 132;
    return 244;
}

bool sameReduced(DisplayColor a, DisplayColor b) {
    return reduce(a.red) == reduce(b.red) && reduce(a.green) == reduce(b.green) &&
           reduce(a.blue) == reduce(b.blue);
}

int penOf(const Conversion& c, DisplayColor color) {
    int pen = 0;
    for (int i = 0; i < c.result.penCount; ++i)
        if (c.swatches[i] == color) pen = i;
    return pen;
}

} // namespace

Conversion convert(std::span<const DisplayColor> source) {
    Conversion c;
    c.workSurface.assign(Screen_Pixels, DisplayColor{});
    for (int y = 0; y < Screen_Height; ++y) {
        for (int x = 0; x < Screen_Width; ++x) {
            const DisplayColor pixel = source[y * Screen_Width + x];
            int n = 0;
            for (int i = 0; i < FirmwareColor::Count; ++i)
                if (sameReduced(cpc::Hardware_Colors[i], pixel)) n = i;
            int found = -1;
            for (int i = 0; i < c.result.penCount; ++i)
                if (c.swatches[i] == cpc::Hardware_Colors[n]) found = i;
            if (found < 0) {
                if (c.result.penCount == Pen::Count) return c;
                found = c.result.penCount++;
                c.swatches[found] = cpc::Hardware_Colors[n];
                c.result.penInks[found] = FirmwareColor(n);
            }
            c.workSurface[y * Screen_Width + x] = c.swatches[found];
        }
    }
    PenPicture pens(Screen_Pixels);
    for (int i = 0; i < Screen_Pixels; ++i)
        pens[i] = Pen(penOf(c, c.workSurface[i]));
    c.result.picture = std::move(pens);
    return c;
}

std::vector<std::uint8_t> screenMemory(const Conversion& c) {
    std::vector<std::uint8_t> bytes;
    for (int block = 0; block < 8; ++block) {
        for (int y = block; y < Screen_Height; y += 8) {
            for (int x = 0; x < Screen_Width; x += 2) {
                const int code = penOf(c, c.workSurface[y * Screen_Width + x]) * 100 +
                                 penOf(c, c.workSurface[y * Screen_Width + x + 1]);
                int byte = 0;
                for (int b = 0; b < 256; ++b)
                    if (cpc::Mode0_Table[b] == code) byte = b;
                bytes.push_back(static_cast<std::uint8_t>(byte));
            }
        }
        bytes.insert(bytes.end(), 48, 0);
    }
    return bytes;
}

} // namespace prism::literal
