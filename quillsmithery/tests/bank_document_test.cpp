#include "quillsmithery/model/bank_document.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

Sprite filled(int pen) {
    Sprite sprite;
    sprite.fill(Pen(pen));
    return sprite;
}

TEST(BankChange, PutsBackAndForthOnlyWhatTheStepChanged) {
    BankDocument document;
    document.sprites[3] = filled(2);
    const std::vector<Animation> walk{{"walk", 1, {}, Playback::Loop, {10}}};
    Palette inks = document.palette;
    inks[1] = FirmwareColor(6);

    const BankChange sprites = bankChange(document, {{3, filled(2), filled(7)}});
    const BankChange all = bankChange(document, {{4, {}, filled(1)}}, walk, inks);
    EXPECT_EQ(all.before.animations, std::vector<Animation>{});
    EXPECT_EQ(all.before.palette, cpc::Default_Inks);

    document.apply(all.after);
    document.apply(sprites.after);
    EXPECT_EQ(document.sprites[3], filled(7));
    EXPECT_EQ(document.sprites[4], filled(1));
    EXPECT_EQ(document.animations, walk);
    EXPECT_EQ(document.palette, inks);

    // A step over sprites alone leaves the animations and inks as a later step made them.
    document.apply(sprites.before);
    EXPECT_EQ(document.sprites[3], filled(2));
    EXPECT_EQ(document.animations, walk);
    EXPECT_EQ(document.palette, inks);
    document.apply(all.before);
    EXPECT_EQ(document.sprites[4], Sprite{});
    EXPECT_TRUE(document.animations.empty());
    EXPECT_EQ(document.palette, cpc::Default_Inks);
}

TEST(BankChange, IsNoStepWhenNothingChanges) {
    const BankDocument document;
    const BankChange same = bankChange(document, {}, document.animations, document.palette);
    EXPECT_EQ(same.before, same.after);
    EXPECT_NE(bankChange(document, {{1, {}, filled(1)}}).before,
              bankChange(document, {{1, {}, filled(1)}}).after);
}

} // namespace
} // namespace quill
