#include "animation_file.h"

#include "sprite_editor.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <variant>

namespace quill {

namespace {

constexpr std::string_view Loop_Word = "loop";
constexpr std::string_view Back_And_Forth_Word = "pingpong";
constexpr std::string_view Utf8_Mark = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && !isBlank(line[at]))
            ++at;
        if (at > start) fields.push_back(line.substr(start, at - start));
    }
    return fields;
}

// A decimal number of least..most, digits only (no sign, no blank).
std::optional<int> numberOf(std::string_view text, int least, int most) {
    if (text.empty() || text.size() > 3) return std::nullopt;
    int number = 0;
    for (const char c : text) {
        if (!isDigit(c)) return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < least || number > most) return std::nullopt;
    return number;
}

std::optional<BlockShape> shapeOf(std::string_view text) {
    const std::size_t by = text.find_first_of("xX");
    if (by == std::string_view::npos) return std::nullopt;
    const auto across = numberOf(text.substr(0, by), 1, BlockShape::Max_Side);
    const auto down = numberOf(text.substr(by + 1), 1, BlockShape::Max_Side);
    if (!across || !down) return std::nullopt;
    return BlockShape{*across, *down};
}

std::optional<std::vector<int>> durationsOf(std::string_view text) {
    std::vector<int> durations;
    std::size_t at = 0;
    while (true) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const auto duration = numberOf(text.substr(at, comma - at), 1, Longest_Frame_Duration);
        if (!duration) return std::nullopt;
        durations.push_back(*duration);
        if (comma == text.size()) return durations;
        at = comma + 1;
    }
}

// The animation of one line's fields (at least one), or why there is none.
std::variant<Animation, AnimationFault> animationOf(const std::vector<std::string_view>& fields) {
    if (!isAnimationName(fields[0])) return AnimationFault::BadName;
    if (fields.size() > 5) return AnimationFault::TooManyFields;
    Animation animation;
    animation.name = fields[0];
    const auto first =
        fields.size() > 1 ? numberOf(fields[1], 1, Last_Editable_Sprite) : std::nullopt;
    if (!first)
        return fields.size() > 1 ? AnimationFault::BadFirstSprite : AnimationFault::NoDurations;
    animation.first = *first;
    if (fields.size() < 5) return AnimationFault::NoDurations;
    const auto shape = shapeOf(fields[2]);
    if (!shape) return AnimationFault::BadShape;
    animation.shape = *shape;
    if (fields[3] == Loop_Word)
        animation.playback = Playback::Loop;
    else if (fields[3] == Back_And_Forth_Word)
        animation.playback = Playback::BackAndForth;
    else
        return AnimationFault::UnknownPlayback;
    auto durations = durationsOf(fields[4]);
    if (!durations) return AnimationFault::BadDurations;
    // The line's length bounds the frames to some 8,000, so the last sprite cannot overflow.
    animation.durations = std::move(*durations);
    if (animation.lastSprite() > Last_Editable_Sprite) return AnimationFault::PastLastSprite;
    return animation;
}

} // namespace

bool isAnimationName(std::string_view text) {
    return !text.empty() && text.size() <= Longest_Animation_Name && isLetter(text.front()) &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return isLetter(c) || isDigit(c) || c == '_'; });
}

bool sameAnimationName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowered(x) == lowered(y); });
}

namespace {

std::string lowerName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), lowered);
    return lower;
}

// A line not taken joins the run of them before it.
void keep(AnimationFileText& text, std::string_view line) {
    if (text.pieces.empty() || text.pieces.back().animation) text.pieces.emplace_back();
    text.pieces.back().text += line;
}

std::string lineOf(const Animation& animation) {
    std::string line =
        animation.name + ' ' + std::to_string(animation.first) + ' ' +
        std::to_string(animation.shape.across) + 'x' + std::to_string(animation.shape.down) + ' ' +
        std::string(animation.playback == Playback::Loop ? Loop_Word : Back_And_Forth_Word) + ' ';
    for (std::size_t i = 0; i < animation.durations.size(); ++i)
        line += (i > 0 ? "," : "") + std::to_string(animation.durations[i]);
    return line;
}

// Lines written after a last line that had no end give that one an end first; after a CR, the
// LF that makes it a CR LF.
void append(std::string& text, std::string_view lines, std::string_view lineEnd) {
    if (!text.empty() && !text.ends_with('\n')) text += text.ends_with('\r') ? "\n" : lineEnd;
    text += lines;
}

// For each piece of `text` an animation was read from, the animation that keeps its place: the
// one of `animations` read from that line, unless it comes out of the file's order (which would
// need the file's lines moved), or nothing when it was removed.
std::vector<std::optional<std::size_t>> keepersOf(std::span<const Animation> animations,
                                                  const AnimationFileText& text) {
    std::vector<std::pair<int, std::size_t>> lines; // an animation piece's line, and the piece
    for (std::size_t at = 0; at < text.pieces.size(); ++at)
        if (const auto& read = text.pieces[at].animation) lines.emplace_back(read->fileLine, at);
    std::vector<std::optional<std::size_t>> keepers(text.pieces.size());
    int last = 0;
    for (std::size_t k = 0; k < animations.size(); ++k) {
        const int line = animations[k].fileLine;
        if (line <= last) continue; // made in the program, or out of order
        const auto found =
            std::lower_bound(lines.begin(), lines.end(), std::pair(line, std::size_t{0}));
        if (found == lines.end() || found->first != line) continue;
        keepers[found->second] = k;
        last = line;
    }
    return keepers;
}

} // namespace

AnimationFile readAnimationFile(std::span<const std::uint8_t> bytes) {
    AnimationFile file;
    if (bytes.size() > Animation_File_Limit) {
        file.tooLong = true;
        return file;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with(Utf8_Mark)) {
        text.remove_prefix(Utf8_Mark.size());
        file.text.utf8Mark = true;
    }
    const std::size_t firstEnd = text.find('\n');
    file.text.crLf =
        firstEnd != std::string_view::npos && firstEnd > 0 && text[firstEnd - 1] == '\r';
    std::unordered_set<std::string> names; // lower case
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view whole =
            text.substr(0, end == std::string_view::npos ? end : end + 1);
        text.remove_prefix(whole.size());
        std::string_view line = whole.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.size() > Animation_Line_Limit) {
            file.skipped.push_back({number, AnimationFault::LineTooLong});
            keep(file.text, whole);
            continue;
        }
        const auto fields = fieldsOf(line.substr(0, line.find('#')));
        if (fields.empty()) {
            keep(file.text, whole);
            continue;
        }
        auto read = animationOf(fields);
        if (const auto* fault = std::get_if<AnimationFault>(&read)) {
            file.skipped.push_back({number, *fault});
            keep(file.text, whole);
            continue;
        }
        Animation& animation = std::get<Animation>(read);
        if (!names.insert(lowerName(animation.name)).second) {
            file.skipped.push_back({number, AnimationFault::DuplicateName});
            keep(file.text, whole);
            continue;
        }
        animation.fileLine = number;
        const std::size_t tail =
            static_cast<std::size_t>(fields.back().data() + fields.back().size() - whole.data());
        file.text.pieces.push_back({std::string(whole), animation, tail});
        file.animations.push_back(std::move(animation));
    }
    return file;
}

std::string writeAnimationFile(std::span<const Animation> animations,
                               const AnimationFileText& text) {
    const std::string_view lineEnd = text.crLf ? "\r\n" : "\n";
    const auto keepers = keepersOf(animations, text);
    std::string written;
    std::size_t next = 0; // the first animation not written yet
    // The animations before `end` that keep no line, each on a new one.
    const auto writeNew = [&](std::size_t end) {
        for (; next < end; ++next) {
            std::string line = lineOf(animations[next]);
            line += lineEnd;
            append(written, line, lineEnd);
        }
    };
    for (std::size_t at = 0; at < text.pieces.size(); ++at) {
        const AnimationFileText::Piece& piece = text.pieces[at];
        if (!piece.animation) {
            append(written, piece.text, lineEnd);
            continue;
        }
        if (!keepers[at]) continue; // removed
        const std::size_t k = *keepers[at];
        writeNew(k);
        if (animations[k] == *piece.animation) {
            append(written, piece.text, lineEnd);
        } else {
            append(written, lineOf(animations[k]) + piece.text.substr(piece.tail), lineEnd);
        }
        next = k + 1;
    }
    writeNew(animations.size());
    return text.utf8Mark ? std::string(Utf8_Mark) + written : written;
}

bool isBlankAnimationText(std::string_view text) {
    const AnimationFile read =
        readAnimationFile({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    return !read.tooLong && read.animations.empty() && read.skipped.empty() &&
           text.find('#') == std::string_view::npos;
}

} // namespace quill
