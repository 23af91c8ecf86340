// Any bytes as the animations beside a bank, read, changed as the animation window changes them
// (a duration, a name, one removed, one added) and saved: unchanged, the file is written back
// byte for byte; changed, every line the reader did not take is still there, in order, the
// animations read back are the ones saved, and what was saved saves again the same.
#include "quillsmithery/model/animation_file.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quill::Animation;
using quill::AnimationFile;

AnimationFile read(std::string_view text) {
    return quill::readAnimationFile(
        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void require(bool holds) {
    if (!holds) std::abort();
}

// Names no line of `text` holds in any case, each once, so that no line passed over (a
// duplicate) takes one from its animation once the file is read again.
class FreshNames {
public:
    explicit FreshNames(std::string_view text) : lower_(text) {
        std::transform(lower_.begin(), lower_.end(), lower_.begin(), [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        });
    }
    std::string operator()() {
        for (;; ++next_)
            if (std::string name = "zq" + std::to_string(next_);
                lower_.find(name) == std::string::npos) {
                ++next_;
                return name;
            }
    }

private:
    std::string lower_;
    std::size_t next_ = 0;
};

// Changes that keep each animation valid, chosen from the bytes themselves.
std::vector<Animation> edited(std::vector<Animation> animations, std::string_view text) {
    unsigned seed = 0;
    for (const char c : text)
        seed = seed * 31 + static_cast<unsigned char>(c);
    FreshNames fresh(text);
    std::vector<Animation> kept;
    for (std::size_t k = 0; k < animations.size(); ++k) {
        Animation animation = std::move(animations[k]);
        switch ((seed >> (k % 16 * 2)) % 5) {
        case 0:
            break;
        case 1:
            animation.durations.front() = animation.durations.front() % 255 + 1;
            break;
        case 2:
            animation.name = fresh();
            break;
        case 3:
            animation.durations.pop_back(); // one frame fewer, or removed with its last
            if (animation.durations.empty()) continue;
            break;
        case 4:
            animation.playback = animation.playback == quill::Playback::Loop
                                     ? quill::Playback::BackAndForth
                                     : quill::Playback::Loop;
            break;
        }
        kept.push_back(std::move(animation));
    }
    if (seed & 1) kept.push_back({fresh(), 1, {1, 1}, quill::Playback::Loop, {1}});
    return kept;
}

// The lines of a text, their '\n' left out (one may be given to a last line that had none).
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        lines.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

// Whether `part` is `whole` with some of its elements left out, in order, as `same` compares
// them.
template <typename T, typename Same>
bool isInOrder(const std::vector<T>& part, const std::vector<T>& whole, Same same) {
    auto at = whole.begin();
    for (const T& element : part) {
        at = std::find_if(at, whole.end(), [&](const T& other) { return same(element, other); });
        if (at == whole.end()) return false;
        ++at;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const AnimationFile file = read(text);
    if (file.tooLong) return 0;
    require(quill::writeAnimationFile(file.animations, file.text) == text);

    const std::vector<Animation> animations = edited(file.animations, text);
    const std::string written = quill::writeAnimationFile(animations, file.text);
    const AnimationFile again = read(written);
    if (again.tooLong) return 0; // grown past the limit by the changes
    require(quill::writeAnimationFile(again.animations, again.text) == written);
    // A duplicate passed over may come to be read once the line before it is removed.
    require(isInOrder(animations, again.animations, std::equal_to<Animation>()));

    std::vector<std::string_view> notTaken;
    for (const auto& piece : file.text.pieces)
        if (!piece.animation)
            for (const std::string_view line : linesOf(piece.text))
                notTaken.push_back(line);
    // The file's last line, when it had no end, may get one: a CR LF's CR goes on that line.
    std::string_view last;
    if (!file.text.pieces.empty() && !text.ends_with('\n')) last = file.text.pieces.back().text;
    const auto same = [&](std::string_view kept, std::string_view line) {
        const bool endless =
            !last.empty() && kept.data() + kept.size() == last.data() + last.size();
        return line == kept || (endless && line.size() == kept.size() + 1 &&
                                line.starts_with(kept) && line.ends_with('\r'));
    };
    std::string_view body = written;
    if (file.text.utf8Mark) body.remove_prefix(3); // the byte order mark, put back first
    require(isInOrder(notTaken, linesOf(body), same));
    return 0;
}
