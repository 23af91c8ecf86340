#include "animation_names.h"

#include "animation_file.h"

#include <algorithm>

namespace quill {

std::string nextAnimationName(const std::vector<Animation>& animations) {
    for (int n = 1;; ++n) {
        std::string name = "anim" + std::to_string(n);
        if (std::none_of(animations.begin(), animations.end(),
                         [&](const Animation& a) { return sameAnimationName(a.name, name); }))
            return name;
    }
}

std::optional<AnimationNameFault> animationNameFault(const std::vector<Animation>& animations,
                                                     std::string_view name, int renamed) {
    if (!isAnimationName(name)) return AnimationNameFault{AnimationNameFault::Kind::NotIdentifier};
    for (std::size_t k = 0; k < animations.size(); ++k)
        if (static_cast<int>(k) != renamed && sameAnimationName(animations[k].name, name))
            return AnimationNameFault{AnimationNameFault::Kind::Taken, static_cast<int>(k)};
    return std::nullopt;
}

} // namespace quill
