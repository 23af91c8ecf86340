#include "quillsmithery/model/edit_target.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

using Kind = EditTarget::Kind;

// Sprites 1 and 2 are the one frame of a 2 x 1 animation; sprite 1's top-left pixel is pen 3.
SpriteEditor walkEditor() {
    SpriteEditor editor;
    editor.setAnimations({{"walk", 1, {2, 1}, Playback::Loop, {Default_Frame_Duration}}});
    Sprite marked{};
    marked[0] = Pen(3);
    editor.setSprite(1, marked);
    return editor;
}

struct Session {
    int current = 1;
    bool wholeFigure = false;
    std::vector<int> chosen;
    std::optional<CellRect> selection;
};

SpriteEditor editorIn(const Session& session) {
    SpriteEditor editor = walkEditor();
    editor.selectSprite(session.current);
    editor.setWholeFigure(session.wholeFigure);
    editor.setChosenSprites(session.chosen);
    editor.setSelection(session.selection);
    return editor;
}

TEST(EditTarget, TheSelectionElseTheSpritesChosenElseTheFrameElseTheSprite) {
    const CellRect cells{0, 0, 4, 2};
    const struct {
        const char* name;
        Session session;
        Kind kind;
        std::vector<int> sprites;
        Kind withoutSelection; // what Effacer acts on
    } cases[] = {
        {"sprite", {5, false, {}, {}}, Kind::Sprite, {5}, Kind::Sprite},
        {"frame of an animation", {2, true, {}, {}}, Kind::Figure, {1, 2}, Kind::Figure},
        {"whole figure, in no animation", {5, true, {}, {}}, Kind::Sprite, {5}, Kind::Sprite},
        {"sprites chosen over the frame",
         {1, true, {1, 3, 4}, {}},
         Kind::ChosenSprites,
         {1, 3, 4},
         Kind::ChosenSprites},
        {"selection over the sprites chosen",
         {1, true, {1, 3}, cells},
         Kind::Selection,
         {1, 2},
         Kind::ChosenSprites},
        {"selection in a sprite", {1, false, {}, cells}, Kind::Selection, {1}, Kind::Sprite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SpriteEditor editor = editorIn(c.session);
        const EditTarget target = editTarget(editor);
        EXPECT_EQ(target.kind, c.kind);
        EXPECT_EQ(target.sprites, c.sprites);
        EXPECT_EQ(target.figure, editor.currentFigure());
        EXPECT_EQ(target.selection, c.session.selection);
        const EditTarget cleared = spriteTarget(editor);
        EXPECT_EQ(cleared.kind, c.withoutSelection);
        EXPECT_FALSE(cleared.selection);
    }
}

// Where sprite 1's top-left pen 3 goes when the target is mirrored left to right.
TEST(EditTarget, AFlipMirrorsTheSelectionEachSpriteChosenOrTheFrameAsOne) {
    const struct {
        const char* name;
        Session session;
        BankPixel to;
    } cases[] = {
        {"sprite", {1, false, {}, {}}, {1, 7}},
        {"frame", {1, true, {}, {}}, {2, 7}},
        {"sprites chosen, each on its own", {1, true, {1, 2}, {}}, {1, 7}},
        {"selection", {1, true, {}, CellRect{0, 0, 4, 1}}, {1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SpriteEditor editor = editorIn(c.session);
        SpriteEditor flipped = editor;
        flipped.setSprites(flipTarget(editor.spriteBank(), editTarget(editor), Flip::Columns),
                           ChangeSide::After);
        EXPECT_EQ(flipped.sprite(c.to.slot)[c.to.pixel], Pen(3));
        EXPECT_EQ(flipped.sprite(1)[0], Pen(0));
    }
}

// Clearing and shifting stay inside the selection, and leave sprites not chosen as they are.
TEST(EditTarget, ClearsAndShiftsOnlyWhatTheTargetHolds) {
    // Sprites 1 to 3 all pen 5 but sprite 1's first pixel, pen 3; the frame of sprites 1 and 2.
    SpriteEditor editor = editorIn({1, true, {}, {}});
    Sprite full;
    full.fill(Pen(5));
    for (int slot : {2, 3})
        editor.setSprite(slot, full);
    full[0] = Pen(3);
    editor.setSprite(1, full);
    const auto pensAfter = [&](const SpriteChanges& changes) {
        SpriteEditor edited = editor;
        edited.setSprites(changes, ChangeSide::After);
        return std::vector{edited.sprite(1)[0], edited.sprite(1)[1], edited.sprite(1)[2],
                           edited.sprite(2)[0], edited.sprite(3)[0]};
    };

    editor.setSelection(CellRect{0, 0, 2, 1});
    EXPECT_EQ(pensAfter(clearTarget(editor.spriteBank(), editTarget(editor))),
              (std::vector{Pen(0), Pen(0), Pen(5), Pen(5), Pen(5)}));
    EXPECT_EQ(pensAfter(shiftTarget(editor.spriteBank(), editTarget(editor), Shift::Right)),
              (std::vector{Pen(5), Pen(3), Pen(5), Pen(5), Pen(5)}));

    editor.setSelection(std::nullopt);
    editor.setChosenSprites({1, 3});
    EXPECT_EQ(pensAfter(clearTarget(editor.spriteBank(), editTarget(editor))),
              (std::vector{Pen(0), Pen(0), Pen(0), Pen(5), Pen(0)}));
}

} // namespace
} // namespace quill
