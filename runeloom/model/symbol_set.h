#pragma once

#include <array>
#include <cstdint>

namespace rune {

// The user-definable characters of the CPC: codes 33 to 255, 8 x 8 pixels each.
inline constexpr int First_Code = 33;
inline constexpr int Last_Code = 255;
inline constexpr int Code_Count = Last_Code - First_Code + 1;
inline constexpr int Glyph_Side = 8;
inline constexpr int Glyph_Pixels = Glyph_Side * Glyph_Side;

constexpr bool isSymbolCode(int code) {
    return code >= First_Code && code <= Last_Code;
}

// Pixel j = 8 x row + column, row 0 at the top; 1 is ink, 0 is paper.
using Glyph = std::array<std::uint8_t, Glyph_Pixels>;

// A row as the CPC's character matrix holds it: the leftmost pixel is bit 7.
int rowByte(const Glyph& glyph, int row);

Glyph rotated90(
    const Glyph& glyph); // a quarter turn clockwise: the top row becomes the right column
Glyph inverted(const Glyph& glyph);
Glyph flippedTopToBottom(const Glyph& glyph);
Glyph flippedLeftToRight(const Glyph& glyph);

class SymbolSet {
public:
    const Glyph& glyph(int code) const { return glyphs_[code - First_Code]; }
    Glyph& glyph(int code) { return glyphs_[code - First_Code]; }

    friend bool operator==(const SymbolSet&, const SymbolSet&) = default;

private:
    std::array<Glyph, Code_Count> glyphs_{};
};

// The designer's state: the set, the symbol being edited and the private one-symbol clipboard.
class SymbolEditor {
public:
    const SymbolSet& symbols() const { return symbols_; }
    int currentSymbol() const { return currentSymbol_; }
    const Glyph& current() const { return symbols_.glyph(currentSymbol_); }
    bool pasteEnabled() const { return pasteEnabled_; }

    // Empties every symbol and goes back to 33; the clipboard stays.
    void newSet();
    // Takes a whole set, as Open and Reset do, and goes back to 33; the clipboard stays.
    void replaceSet(const SymbolSet& symbols);
    void selectSymbol(int code);
    // A symbol as the history takes it back or forth.
    void setGlyph(int code, const Glyph& glyph) { symbols_.glyph(code) = glyph; }

    void toggleCell(int pixel);
    void setCell(int pixel, bool ink) { editable()[pixel] = ink ? 1 : 0; }
    void cut();
    void copy();
    void paste();
    void clear();
    void rotate();
    void invert();
    void flipH();
    void flipV();

private:
    Glyph& editable() { return symbols_.glyph(currentSymbol_); }

    SymbolSet symbols_;
    int currentSymbol_ = First_Code;
    Glyph clipboard_{};
    bool pasteEnabled_ = false;
};

} // namespace rune
