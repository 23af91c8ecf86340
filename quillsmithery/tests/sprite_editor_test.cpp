#include "quillsmithery/model/edit_target.h"
#include "quillsmithery/model/sprite_editor.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

TEST(EditorCaption, NamesTheSpriteAndItsBytes) {
    const struct {
        int sprite;
        const char* caption;
    } cases[] = {
        {1, "Quillsmithery v1.1 par Tolvane - Sprite N° 1 (0-3F)"},
        {2, "Quillsmithery v1.1 par Tolvane - Sprite N° 2 (40-7F)"},
        {127, "Quillsmithery v1.1 par Tolvane - Sprite N° 127 (1F80-1FBF)"},
        {128, "Quillsmithery v1.1 par Tolvane - Sprite N° 128 (1FC0-1FFF)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editorCaption(c.sprite), c.caption);
}

TEST(SpriteEditor, StartsWithAnEmptyBankDefaultPensAndSpriteOne) {
    const SpriteEditor editor;
    EXPECT_EQ(editor.currentSprite(), 1);
    EXPECT_EQ(editor.penOf(MouseButton::Left), Pen(1));
    EXPECT_EQ(editor.penOf(MouseButton::Right), Pen(0));
    EXPECT_EQ(editor.palette(), cpc::Default_Inks);
    for (const Sprite& sprite : editor.spriteBank())
        EXPECT_FALSE(isUsed(sprite));
}

TEST(SpriteEditor, OnlySpritesOneTo127CanBeSelected) {
    SpriteEditor editor;
    EXPECT_TRUE(editor.selectSprite(127));
    for (int unavailable : {0, 128, 129}) {
        EXPECT_FALSE(editor.selectSprite(unavailable));
        EXPECT_EQ(editor.currentSprite(), 127);
    }
}

TEST(SpriteEditor, EachButtonPaintsWithItsOwnPen) {
    SpriteEditor editor;
    editor.pickPen(MouseButton::Right, Pen(5));
    editor.paintCells({3}, MouseButton::Right);
    editor.paintCells({4}, MouseButton::Left);
    EXPECT_EQ(editor.sprite(1)[3], Pen(5));
    EXPECT_EQ(editor.sprite(1)[4], Pen(1));
}

// A sprite with pen 3 in pixel 0 and seeded pens elsewhere.
SpriteEditor editorWithPattern() {
    SpriteEditor editor;
    for (int p = 0; p < Sprite_Pixels; ++p) {
        editor.pickPen(MouseButton::Left, Pen((p * 7 + 3) % 16));
        editor.paintCells({p}, MouseButton::Left);
    }
    return editor;
}

TEST(EditOperations, FlipsMoveTopLeftAndUndoThemselves) {
    const struct {
        const char* name;
        Flip flip;
        int topLeftGoesTo;
    } flips[] = {{"rows", Flip::Rows, 120}, {"columns", Flip::Columns, 7}};
    for (const auto& f : flips) {
        SpriteEditor editor = editorWithPattern();
        const auto flipTheSprite = [&] {
            editor.setSprites(flipTarget(editor.spriteBank(), editTarget(editor), f.flip),
                              ChangeSide::After);
        };
        const Sprite before = editor.sprite(1);
        flipTheSprite();
        EXPECT_EQ(editor.sprite(1)[f.topLeftGoesTo], Pen(3)) << f.name;
        EXPECT_NE(editor.sprite(1), before) << f.name;
        flipTheSprite();
        EXPECT_EQ(editor.sprite(1), before) << f.name;
    }
}

// The Edition menu's steps as the window takes them.
void clearSprite(SpriteEditor& editor) {
    editor.setSprites(clearTarget(editor.spriteBank(), spriteTarget(editor)), ChangeSide::After);
}
void cutSprite(SpriteEditor& editor) {
    editor.copyFigure(editor.currentFigure());
    clearSprite(editor);
}
void pasteSprite(SpriteEditor& editor) {
    editor.setSprites(pasteFigure(editor.spriteBank(), editor.currentFigure(), editor.clipboard()),
                      ChangeSide::After);
}

TEST(EditOperations, CutThenPasteRestoresAndPasteCopiesToOtherSprites) {
    SpriteEditor editor = editorWithPattern();
    const Sprite pattern = editor.sprite(1);
    EXPECT_FALSE(editor.pasteEnabled());
    cutSprite(editor);
    EXPECT_FALSE(isUsed(editor.sprite(1)));
    EXPECT_TRUE(editor.pasteEnabled());
    pasteSprite(editor);
    EXPECT_EQ(editor.sprite(1), pattern);

    editor.resetBank(); // the clipboard outlives a new bank
    editor.selectSprite(40);
    pasteSprite(editor);
    EXPECT_EQ(editor.sprite(40), pattern);
    EXPECT_FALSE(isUsed(editor.sprite(1)));
}

TEST(EditOperations, ClearEmptiesOnlyTheCurrentSprite) {
    SpriteEditor editor = editorWithPattern();
    editor.copyFigure(editor.currentFigure());
    editor.selectSprite(2);
    pasteSprite(editor);
    clearSprite(editor);
    EXPECT_FALSE(isUsed(editor.sprite(2)));
    EXPECT_TRUE(isUsed(editor.sprite(1)));
}

} // namespace
} // namespace quill
