#pragma once

#include "quillsmithery/model/sprite_editor.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quill::ui {

inline constexpr int Default_Picture_Zoom = 2;
inline constexpr int Max_Picture_Zoom = 4;

// Pictures of pens, all of one size, each with the time it shows.
struct PenFrames {
    int width = 0; // in Mode 0 pixels
    int height = 0;
    std::vector<std::vector<Pen>> frames; // width x height pens each, row by row
    std::vector<int> delays;              // one a frame, in 1/100 s (a GIF's unit)
};

// An animation's frames in `order` (frame numbers), each for its duration.
PenFrames penFrames(const SpriteBank& bank, const Animation& animation, std::span<const int> order);

// An animated GIF of the frames, repeated for ever, in the inks' display colours, each Mode 0
// pixel 2 x `zoom` wide and `zoom` high as the CPC shows it; giflib's encoding into memory.
// Empty when giflib failed.
std::vector<std::uint8_t> animatedGif(const PenFrames& frames, const Palette& palette, int zoom);

// The frames side by side, left to right, at the same scale: an indexed PNG of the 16 inks.
std::vector<std::uint8_t> frameStripPng(const PenFrames& frames, const Palette& palette, int zoom);

} // namespace quill::ui
