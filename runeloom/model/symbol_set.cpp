#include "symbol_set.h"

namespace rune {

namespace {

template <typename Source> Glyph mapped(Source source) {
    Glyph result;
    for (int r = 0; r < Glyph_Side; ++r)
        for (int c = 0; c < Glyph_Side; ++c)
            result[Glyph_Side * r + c] = source(r, c);
    return result;
}

} // namespace

int rowByte(const Glyph& glyph, int row) {
    int value = 0;
    for (int c = 0; c < Glyph_Side; ++c)
        value = (value << 1) | (glyph[Glyph_Side * row + c] ? 1 : 0);
    return value;
}

Glyph rotated90(const Glyph& glyph) {
    return mapped([&](int r, int c) { return glyph[Glyph_Side * (7 - c) + r]; });
}

Glyph inverted(const Glyph& glyph) {
    return mapped(
        [&](int r, int c) { return static_cast<std::uint8_t>(glyph[Glyph_Side * r + c] ? 0 : 1); });
}

Glyph flippedTopToBottom(const Glyph& glyph) {
    return mapped([&](int r, int c) { return glyph[Glyph_Side * (7 - r) + c]; });
}

Glyph flippedLeftToRight(const Glyph& glyph) {
    return mapped([&](int r, int c) { return glyph[Glyph_Side * r + (7 - c)]; });
}

void SymbolEditor::newSet() {
    replaceSet({});
}

void SymbolEditor::replaceSet(const SymbolSet& symbols) {
    symbols_ = symbols;
    currentSymbol_ = First_Code;
}

void SymbolEditor::selectSymbol(int code) {
    if (isSymbolCode(code)) currentSymbol_ = code;
}

void SymbolEditor::toggleCell(int pixel) {
    editable()[pixel] = editable()[pixel] ? 0 : 1;
}

void SymbolEditor::cut() {
    copy();
    clear();
}

void SymbolEditor::copy() {
    clipboard_ = current();
    pasteEnabled_ = true;
}

void SymbolEditor::paste() {
    editable() = clipboard_;
}

void SymbolEditor::clear() {
    editable() = {};
}

void SymbolEditor::rotate() {
    editable() = rotated90(current());
}

void SymbolEditor::invert() {
    editable() = inverted(current());
}

void SymbolEditor::flipH() {
    editable() = flippedTopToBottom(current());
}

void SymbolEditor::flipV() {
    editable() = flippedLeftToRight(current());
}

} // namespace rune
