#include "runeloom/model/symbol_set.h"

#include <gtest/gtest.h>
#include <random>

namespace rune {
namespace {

Glyph randomGlyph(unsigned seed) {
    std::mt19937 random(seed);
    Glyph glyph;
    for (auto& pixel : glyph)
        pixel = random() % 2;
    return glyph;
}

Glyph onlyPixel(int row, int column) {
    Glyph glyph{};
    glyph[8 * row + column] = 1;
    return glyph;
}

TEST(Glyph, RowBytesWeighTheLeftmostPixelMost) {
    EXPECT_EQ(rowByte(onlyPixel(0, 0), 0), 128);
    EXPECT_EQ(rowByte(onlyPixel(3, 7), 3), 1);
    Glyph row{};
    for (int c = 0; c < 8; ++c)
        row[c] = 1;
    EXPECT_EQ(rowByte(row, 0), 255);
    row[7] = 0;
    EXPECT_EQ(rowByte(row, 0), 254);
}

TEST(Glyph, TransformationsUndoThemselves) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        const Glyph glyph = randomGlyph(seed);
        EXPECT_EQ(rotated90(rotated90(rotated90(rotated90(glyph)))), glyph);
        EXPECT_NE(rotated90(glyph), glyph);
        EXPECT_EQ(inverted(inverted(glyph)), glyph);
        EXPECT_EQ(flippedTopToBottom(flippedTopToBottom(glyph)), glyph);
        EXPECT_EQ(flippedLeftToRight(flippedLeftToRight(glyph)), glyph);
        EXPECT_EQ(flippedLeftToRight(flippedTopToBottom(glyph)), rotated90(rotated90(glyph)));
    }
}

TEST(Glyph, RotationTurnsClockwise) {
    EXPECT_EQ(rotated90(onlyPixel(0, 0)), onlyPixel(0, 7));
    EXPECT_EQ(rotated90(rotated90(onlyPixel(0, 0))), onlyPixel(7, 7));
    EXPECT_EQ(flippedTopToBottom(onlyPixel(0, 2)), onlyPixel(7, 2));
    EXPECT_EQ(flippedLeftToRight(onlyPixel(1, 0)), onlyPixel(1, 7));
}

TEST(SymbolEditor, ClipboardOutlivesNewSetsAndSymbolChanges) {
    SymbolEditor editor;
    editor.selectSymbol(65);
    editor.toggleCell(0);
    editor.toggleCell(9);
    editor.copy();
    editor.rotate();
    editor.paste();
    EXPECT_EQ(editor.current(), [] {
        Glyph g{};
        g[0] = g[9] = 1;
        return g;
    }());

    editor.selectSymbol(66);
    editor.paste();
    EXPECT_EQ(editor.symbols().glyph(66), editor.symbols().glyph(65));

    editor.newSet();
    EXPECT_EQ(editor.currentSymbol(), 33);
    EXPECT_EQ(editor.symbols(), SymbolSet{});
    editor.paste();
    EXPECT_EQ(rowByte(editor.current(), 0), 128);
    EXPECT_EQ(rowByte(editor.current(), 1), 64);
}

TEST(SymbolEditor, CutEmptiesAndPasteRestores) {
    SymbolEditor editor;
    editor.invert();
    EXPECT_EQ(rowByte(editor.current(), 5), 255);
    EXPECT_FALSE(editor.pasteEnabled());
    editor.cut();
    EXPECT_TRUE(editor.pasteEnabled());
    EXPECT_EQ(editor.current(), Glyph{});
    editor.paste();
    EXPECT_EQ(editor.current(), inverted(Glyph{}));
}

} // namespace
} // namespace rune
