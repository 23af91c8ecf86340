#pragma once

#include "animation.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

// The bank's animations as text beside it, BANK.sbk.anim: UTF-8, LF or CR LF, '#' starts a
// comment, one animation a line, its fields apart by blanks:
//     NAME FIRST WxH loop|pingpong D1,D2,...,Dn
// ("walk 1 2x2 loop 8,8,8,8": sprites 1 to 16, four frames of 8/50 s each).

// A reader takes in only the first 16 KB of a file (some 500 animations' lines) and of each line
// the first 1 KB (127 durations of three digits fit with room to spare).
inline constexpr std::size_t Animation_File_Limit = 16 * 1024;
inline constexpr std::size_t Animation_Line_Limit = 1024;
// A name is a C and assembler identifier: a letter, then letters, digits or '_'. The labels
// are lower case, so two names differing only in case would make the same ones.
inline constexpr std::size_t Longest_Animation_Name = 32;
// A game counts a frame down in one byte.
inline constexpr int Longest_Frame_Duration = 255;

// The rules a NAME field is read by, which the animation window holds a typed name to as well.
bool isAnimationName(std::string_view text);
bool sameAnimationName(std::string_view a, std::string_view b);

// Why a line was passed over.
enum class AnimationFault {
    BadName,         // not an identifier, or longer than Longest_Animation_Name
    BadFirstSprite,  // not a number of 1..127
    BadShape,        // not WxH with W and H of 1..4
    PastLastSprite,  // the last frame's figure runs past sprite 127
    NoDurations,     // fewer than the five fields
    BadDurations,    // an empty one, or one not of 1..Longest_Frame_Duration
    UnknownPlayback, // neither loop nor pingpong
    DuplicateName,   // the same name (in any case) as an earlier line's
    TooManyFields,   // more than five
    LineTooLong,     // over Animation_Line_Limit
    FileTooLong,     // the file goes on past Animation_File_Limit: the rest is not read
};

struct SkippedLine {
    int line; // from 1
    AnimationFault fault;
    friend bool operator==(const SkippedLine&, const SkippedLine&) = default;
};

struct AnimationFile {
    std::vector<Animation> animations; // in the file's order
    std::vector<SkippedLine> skipped;
};

// Any bytes: what they hold of animations, and a reason for each line passed over. A file
// longer than Animation_File_Limit is read so far, and that is said as a line of its own.
AnimationFile readAnimationFile(std::span<const std::uint8_t> bytes);

// The text readAnimationFile reads back into `animations`: one line each, LF ends, no comment,
// so that it is never longer than a file read into the same animations.
std::string writeAnimationFile(std::span<const Animation> animations);

} // namespace quill
