#include "palette_basic.h"

namespace cpc {

std::string paletteBasicListing(const Palette& palette) {
    std::string line = "10 MODE 0";
    for (int pen = 0; pen < Pen::Count; ++pen)
        line += ":ink " + std::to_string(pen) + "," + std::to_string(palette[pen].number());
    return line + "\r\n";
}

namespace {

// A number at `at`, after blanks; -1 when there is none.
int numberAt(std::string_view text, std::size_t& at) {
    while (at < text.size() && text[at] == ' ')
        ++at;
    int value = -1;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && value < 1000)
        value = (value < 0 ? 0 : value * 10) + (text[at++] - '0');
    return value;
}

// Whether `word` starts at `at`, whatever its case (`word` in lower case).
bool wordAt(std::string_view text, std::size_t at, std::string_view word) {
    if (at + word.size() > text.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((text[at + i] | 0x20) != word[i]) return false;
    return true;
}

} // namespace

std::optional<int> modeOfListing(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!wordAt(text, at, "mode")) continue;
        std::size_t next = at + 4;
        const int mode = numberAt(text, next);
        if (mode < 0 || mode > 2) return std::nullopt;
        return mode;
    }
    return std::nullopt;
}

std::optional<Palette> inksOfListing(std::string_view text, const Palette& start) {
    Palette palette = start;
    bool found = false;
    for (std::size_t at = 0; at + 3 <= text.size(); ++at) {
        if (!wordAt(text, at, "ink")) continue;
        std::size_t next = at + 3;
        const int pen = numberAt(text, next);
        while (next < text.size() && text[next] == ' ')
            ++next;
        if (next >= text.size() || text[next] != ',') continue;
        ++next;
        const int color = numberAt(text, next);
        if (Pen::isValid(pen) && HardwareColor::isValid(color)) {
            palette[pen] = HardwareColor(color);
            found = true;
        }
    }
    if (!found) return std::nullopt;
    return palette;
}

} // namespace cpc
