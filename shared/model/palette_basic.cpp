#include "palette_basic.h"

#include "screen_mode.h"

#include <algorithm>
#include <map>
#include <vector>

namespace cpc {

std::string paletteBasicListing(const Palette& palette) {
    std::string line = "10 MODE 0";
    for (int pen = 0; pen < Pen::Count; ++pen)
        line += ":ink " + std::to_string(pen) + "," + std::to_string(palette[pen].number());
    return line + "\r\n";
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Past every line number (1..65535) and every argument INK and MODE take: numbers stop growing
// there, so no listing overflows one.
constexpr long Too_Large = 65536;

// A cursor over a statement's text. Blanks between tokens are passed over, as BASIC does.
class Tokens {
public:
    explicit Tokens(std::string_view text) : text_(text) {}

    // The keyword or name at the cursor, in upper case and with its type mark ($, % or !): so
    // "INKY" and "INK$" are names, not INK. Empty when none starts here.
    std::string word() {
        skipBlanks();
        std::string word;
        if (!isLetter(next())) return word;
        while (isLetter(next()) || isDigit(next()) || next() == '.')
            word += upper(text_[at_++]);
        if (next() == '$' || next() == '%' || next() == '!') word += text_[at_++];
        return word;
    }

    // A whole number as written: 12, &1F or &H1F in hexadecimal, &X101 in binary.
    std::optional<long> number() {
        int base = 10;
        if (take('&')) base = takeLetter('X') ? 2 : 16;
        if (base == 16) takeLetter('H');
        if (digit(base) < 0) return std::nullopt;
        long value = 0;
        for (; digit(base) >= 0; ++at_)
            value = std::min(value * base + digit(base), Too_Large);
        return value;
    }

    // Whether `c` is next; it is taken if so.
    bool take(char c) {
        skipBlanks();
        if (next() != c) return false;
        ++at_;
        return true;
    }

    bool atEnd() {
        skipBlanks();
        return at_ >= text_.size();
    }

    std::string_view rest() const { return text_.substr(at_); }

private:
    char next() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    void skipBlanks() {
        while (next() == ' ')
            ++at_;
    }
    bool takeLetter(char letter) {
        if (upper(next()) != letter) return false;
        ++at_;
        return true;
    }
    // The value of the next character as a digit in `base`; -1 when it is none.
    int digit(int base) const {
        const char c = next();
        const int value = isDigit(c) ? c - '0' : isLetter(c) ? upper(c) - 'A' + 10 : base;
        return value < base ? value : -1;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// A listing's program lines as the CPC keeps them when it loads the text: by line number, a
// later line replacing an earlier one of its number, a number alone deleting its line. Text
// that starts with no line number is no program line. Each is the text after its number.
std::map<long, std::string_view> programLines(std::string_view text) {
    std::map<long, std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string_view::npos || !isDigit(line[first])) continue;
        Tokens tokens(line.substr(first));
        const long number = *tokens.number();
        if (number < 1 || number >= Too_Large) continue;
        if (tokens.atEnd())
            lines.erase(number);
        else
            lines[number] = tokens.rest();
    }
    return lines;
}

// The statements a listing runs whatever its variables hold, in the order it runs them. A REM
// or ' ends a line; so does an IF, since what follows THEN or ELSE may not run.
std::vector<std::string_view> unconditionalStatements(std::string_view text) {
    std::vector<std::string_view> statements;
    for (const auto& [number, line] : programLines(text))
        for (std::size_t start = 0; start < line.size();) {
            const std::string first = Tokens(line.substr(start)).word();
            if (first == "REM" || first == "IF" || first == "ELSE") break;
            std::size_t end = start;
            bool quoted = false;
            for (; end < line.size(); ++end)
                if (line[end] == '"')
                    quoted = !quoted;
                else if (!quoted && (line[end] == ':' || line[end] == '\''))
                    break;
            statements.push_back(line.substr(start, end - start));
            start = end < line.size() && line[end] == ':' ? end + 1 : line.size();
        }
    return statements;
}

} // namespace

std::optional<int> modeOfListing(std::string_view text) {
    for (std::string_view statement : unconditionalStatements(text)) {
        Tokens tokens(statement);
        if (tokens.word() != "MODE") continue;
        const auto mode = tokens.number();
        if (!mode || !tokens.atEnd() || !ScreenMode::isValid(int(*mode))) return std::nullopt;
        return int(*mode);
    }
    return std::nullopt;
}

std::optional<Palette> inksOfListing(std::string_view text, const Palette& start) {
    Palette palette = start;
    bool found = false;
    for (std::string_view statement : unconditionalStatements(text)) {
        Tokens tokens(statement);
        if (tokens.word() != "INK") continue;
        const auto pen = tokens.number();
        if (!pen || !tokens.take(',')) continue;
        const auto color = tokens.number();
        // A second colour makes the pen flash: the first is taken.
        if (!color || (tokens.take(',') && !tokens.number()) || !tokens.atEnd()) continue;
        if (Pen::isValid(int(*pen)) && FirmwareColor::isValid(int(*color))) {
            palette[int(*pen)] = FirmwareColor(int(*color));
            found = true;
        }
    }
    if (!found) return std::nullopt;
    return palette;
}

} // namespace cpc
