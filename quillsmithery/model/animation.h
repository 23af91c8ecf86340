#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quill {

// A figure made of several sprites: `across` sprites side by side on each of `down` rows, read
// row by row, so a 16 x 16 hero is 2 x 1 and a 16 x 32 one 2 x 2.
struct BlockShape {
    static constexpr int Max_Side = 4;

    int across = 1;
    int down = 1;

    constexpr int sprites() const { return across * down; }
    friend bool operator==(const BlockShape&, const BlockShape&) = default;
};

enum class Playback { Loop, BackAndForth };

// The CPC shows 50 frames a second, so a game counts a frame's time in 1/50 s.
inline constexpr int Frames_Per_Second = 50;
inline constexpr int Default_Frame_Duration = 10;

// A named animation of the bank: frame k is the figure of shape.sprites() consecutive sprites
// from first + k x shape.sprites(), read row by row; each frame shows for its duration.
struct Animation {
    std::string name; // a C and assembler identifier
    int first = 1;
    BlockShape shape;
    Playback playback = Playback::Loop;
    std::vector<int> durations; // one a frame, in 1/50 s
    // The line of the bank's .anim file it was read from (from 1), so that a save writes it back
    // in its place; 0 for one made in the program. Where it came from is no part of what it
    // plays, so equality leaves it out.
    int fileLine = 0;

    int frames() const { return static_cast<int>(durations.size()); }
    int frameFirstSprite(int frame) const { return first + frame * shape.sprites(); }
    int lastSprite() const { return frameFirstSprite(frames()) - 1; }
    // The frame whose sprites hold `sprite`; nothing when it is in none.
    std::optional<int> frameHolding(int sprite) const {
        if (sprite < first || sprite > lastSprite()) return std::nullopt;
        return (sprite - first) / shape.sprites();
    }
    friend bool operator==(const Animation& a, const Animation& b) {
        return a.name == b.name && a.first == b.first && a.shape == b.shape &&
               a.playback == b.playback && a.durations == b.durations;
    }
};

// The frames in the order one round of playing shows them: 0 .. n-1, and back and forth the way
// back too, n-2 .. 1, so that repeating the round never shows an end frame twice in a row.
inline std::vector<int> playingOrder(const Animation& animation) {
    std::vector<int> order;
    for (int frame = 0; frame < animation.frames(); ++frame)
        order.push_back(frame);
    if (animation.playback == Playback::BackAndForth)
        for (int frame = animation.frames() - 2; frame >= 1; --frame)
            order.push_back(frame);
    return order;
}

// The frame on show `ticks` 1/50 s after playing started: each frame of the playing order for
// its duration, round after round, so a player that asks from the time elapsed never drifts.
inline int frameShownAt(const Animation& animation, long long ticks) {
    const std::vector<int> order = playingOrder(animation);
    long long round = 0;
    for (const int frame : order)
        round += animation.durations[frame];
    long long into = ticks % round;
    for (const int frame : order) {
        if (into < animation.durations[frame]) return frame;
        into -= animation.durations[frame];
    }
    return order.back();
}

} // namespace quill
