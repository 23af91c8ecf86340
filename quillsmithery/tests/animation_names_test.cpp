#include "quillsmithery/model/animation_names.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

std::vector<Animation> named(std::initializer_list<const char*> names) {
    std::vector<Animation> animations;
    for (const char* name : names)
        animations.push_back({name, 1, {}, Playback::Loop, {Default_Frame_Duration}});
    return animations;
}

TEST(AnimationNames, OffersTheFirstAnimNNoAnimationHas) {
    const struct {
        std::vector<Animation> animations;
        const char* offered;
    } cases[] = {
        {{}, "anim1"},
        {named({"walk"}), "anim1"},
        {named({"anim1", "anim2"}), "anim3"},
        {named({"anim2"}), "anim1"},
        {named({"ANIM1", "Anim2"}), "anim3"}, // the labels are lower case
        {named({"anim1", "anim3"}), "anim2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextAnimationName(c.animations), c.offered);
}

TEST(AnimationNames, RefusesANameThatIsNoIdentifierOrAnotherAnimationsName) {
    using Kind = AnimationNameFault::Kind;
    const std::vector<Animation> animations = named({"walk", "jump"});
    const struct {
        const char* name;
        int renamed;
        std::optional<AnimationNameFault> fault;
    } cases[] = {
        {"run", -1, std::nullopt},
        {"run_2", 0, std::nullopt},
        {"2walk", -1, AnimationNameFault{Kind::NotIdentifier}},
        {"walk-left", -1, AnimationNameFault{Kind::NotIdentifier}},
        {"", -1, AnimationNameFault{Kind::NotIdentifier}},
        {"marché", -1, AnimationNameFault{Kind::NotIdentifier}},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", -1, AnimationNameFault{Kind::NotIdentifier}},
        {"WALK", -1, AnimationNameFault{Kind::Taken, 0}},
        {"Jump", 0, AnimationNameFault{Kind::Taken, 1}},
        // An animation renamed may keep its own name, in another case too.
        {"Walk", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(animationNameFault(animations, c.name, c.renamed), c.fault);
    }
}

} // namespace
} // namespace quill
