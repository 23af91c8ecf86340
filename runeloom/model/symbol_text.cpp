#include "symbol_text.h"

#include <charconv>
#include <vector>

namespace rune {

namespace {

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool isRemark(std::string_view line) {
    return line.empty() || line.front() == ';';
}

} // namespace

std::variant<SymbolSet, std::string> parseSymbolText(std::string_view text) {
    const auto lines = splitLines(text);
    const auto fault = [](std::size_t index, const std::string& what) {
        return "line " + std::to_string(index + 1) + ": " + what;
    };

    SymbolSet symbols;
    std::vector<bool> seen(Last_Code + 1, false);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isRemark(lines[i])) continue;
        const std::string_view header = lines[i];
        if (!header.starts_with("code ")) return fault(i, "expected \"code N\"");
        int code = 0;
        const char* first = header.data() + 5;
        const auto [end, error] = std::from_chars(first, header.data() + header.size(), code);
        if (error != std::errc{} || end == first || !isSymbolCode(code))
            return fault(i, "the code must be a number from 33 to 255");
        if (seen[code]) return fault(i, "code " + std::to_string(code) + " is drawn twice");
        seen[code] = true;

        Glyph& glyph = symbols.glyph(code);
        for (int row = 0; row < Glyph_Side; ++row) {
            const std::size_t at = i + 1 + row;
            if (at >= lines.size() || lines[at].size() != Glyph_Side)
                return fault(at, "expected a row of eight pixels");
            for (int c = 0; c < Glyph_Side; ++c) {
                const char pixel = lines[at][c];
                if (pixel != '#' && pixel != '.') return fault(at, "a pixel is '#' or '.'");
                glyph[Glyph_Side * row + c] = pixel == '#' ? 1 : 0;
            }
        }
        i += Glyph_Side;
    }
    return symbols;
}

} // namespace rune
