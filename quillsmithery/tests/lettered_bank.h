#pragma once

#include "quillsmithery/model/sprite_editor.h"

#include <string>

// Banks written as letters, for the tests of edits that move sprites about.
namespace quill {

// Sprite 'A', 'B' ... : a sprite told apart by its first two pixels (the second never pen 0).
inline Sprite lettered(char letter) {
    const int id = letter - 'A' + 1;
    Sprite sprite{};
    sprite[0] = Pen(id % 16);
    sprite[1] = Pen(id / 16 + 1);
    return sprite;
}

// The bank's sprites from `first` on, one letter each, '.' an empty sprite; the rest empty.
inline SpriteBank bankOf(int first, const std::string& sprites) {
    SpriteBank bank{};
    for (std::size_t k = 0; k < sprites.size(); ++k)
        if (sprites[k] != '.') bank[first + k] = lettered(sprites[k]);
    return bank;
}

} // namespace quill
