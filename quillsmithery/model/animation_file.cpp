#include "animation_file.h"

#include "sprite_editor.h"

#include <algorithm>
#include <optional>
#include <string_view>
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
    // The line's length bounds the frames to some 500, so the last sprite cannot overflow.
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

AnimationFile readAnimationFile(std::span<const std::uint8_t> bytes) {
    const bool cut = bytes.size() > Animation_File_Limit;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()),
                          std::min(bytes.size(), Animation_File_Limit));
    if (text.starts_with(Utf8_Mark)) text.remove_prefix(Utf8_Mark.size());
    AnimationFile file;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos && cut) { // the last line read is not whole
            file.skipped.push_back({number, AnimationFault::FileTooLong});
            return file;
        }
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.size() > Animation_Line_Limit) {
            file.skipped.push_back({number, AnimationFault::LineTooLong});
            continue;
        }
        line = line.substr(0, line.find('#'));
        const auto fields = fieldsOf(line);
        if (fields.empty()) continue;
        auto read = animationOf(fields);
        if (const auto* fault = std::get_if<AnimationFault>(&read)) {
            file.skipped.push_back({number, *fault});
            continue;
        }
        Animation& animation = std::get<Animation>(read);
        if (std::any_of(file.animations.begin(), file.animations.end(), [&](const Animation& a) {
                return sameAnimationName(a.name, animation.name);
            })) {
            file.skipped.push_back({number, AnimationFault::DuplicateName});
            continue;
        }
        file.animations.push_back(std::move(animation));
    }
    if (cut) file.skipped.push_back({number + 1, AnimationFault::FileTooLong});
    return file;
}

std::string writeAnimationFile(std::span<const Animation> animations) {
    std::string text;
    for (const Animation& animation : animations) {
        text +=
            animation.name + ' ' + std::to_string(animation.first) + ' ' +
            std::to_string(animation.shape.across) + 'x' + std::to_string(animation.shape.down) +
            ' ' +
            std::string(animation.playback == Playback::Loop ? Loop_Word : Back_And_Forth_Word) +
            ' ';
        for (std::size_t i = 0; i < animation.durations.size(); ++i)
            text += (i > 0 ? "," : "") + std::to_string(animation.durations[i]);
        text += '\n';
    }
    return text;
}

} // namespace quill
