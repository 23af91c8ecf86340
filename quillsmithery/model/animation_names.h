#pragma once

#include "animation.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

// The name offered for a new animation: the first of anim1, anim2, ... that no animation has
// yet, in any case.
std::string nextAnimationName(const std::vector<Animation>& animations);

// Why a name typed for an animation is refused: not one the .anim file reads, or the name of
// another animation (in any case, as the labels made from it are lower case).
struct AnimationNameFault {
    enum class Kind { NotIdentifier, Taken };
    Kind kind;
    int holder = -1; // the animation that has the name already

    friend bool operator==(const AnimationNameFault&, const AnimationNameFault&) = default;
};

// Nothing when animation `renamed` (-1 for one being added) may take `name`.
std::optional<AnimationNameFault> animationNameFault(const std::vector<Animation>& animations,
                                                     std::string_view name, int renamed);

} // namespace quill
