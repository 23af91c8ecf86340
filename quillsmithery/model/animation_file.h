#pragma once

#include "animation.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

// The bank's animations as text beside it, BANK.sbk.anim: UTF-8, LF or CR LF, '#' starts a
// comment, one animation a line, its fields apart by blanks:
//     NAME FIRST WxH loop|pingpong D1,D2,...,Dn
// ("walk 1 2x2 loop 8,8,8,8": sprites 1 to 16, four frames of 8/50 s each).

// A reader takes in a file of up to Animation_File_Limit bytes (tens of thousands of
// animations' lines) and refuses a longer one whole; it passes over a line longer than
// Animation_Line_Limit (127 durations of three digits take some 560).
inline constexpr std::size_t Animation_File_Limit = 1024 * 1024;
inline constexpr std::size_t Animation_Line_Limit = 16 * 1024;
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
};

struct SkippedLine {
    int line; // from 1
    AnimationFault fault;
    friend bool operator==(const SkippedLine&, const SkippedLine&) = default;
};

// The file as it was read, kept with the bank so that a save puts back, as they were and in
// their place, the lines the reader did not take: comments, blank lines, lines passed over.
struct AnimationFileText {
    // One line an animation was read from, or a run of lines not taken; each with its line end.
    struct Piece {
        std::string text;
        // An animation's line: the animation as read, and where what follows its fields (blanks,
        // a comment, the line end) begins in `text`.
        std::optional<Animation> animation;
        std::size_t tail = 0;
    };
    bool utf8Mark = false;
    bool crLf = false; // its lines end in CR LF, as its first does
    std::vector<Piece> pieces;
};

struct AnimationFile {
    std::vector<Animation> animations; // in the file's order, each with its fileLine
    std::vector<SkippedLine> skipped;
    AnimationFileText text;
    bool tooLong = false; // over Animation_File_Limit: nothing of it was read
};

// Any bytes: what they hold of animations, a reason for each line passed over, and the text
// as it stood; a file longer than Animation_File_Limit is not read.
AnimationFile readAnimationFile(std::span<const std::uint8_t> bytes);

// The text that reads back into `animations` (and into a line kept as the duplicate of a name
// since removed), in the file `text` was read from: its lines not taken as they were, in place; an
// animation read from it on its own line, as the line stood while the animation is unchanged, else
// as the program writes it followed by what followed it there (a comment); the other animations
// each on a line of their own, before the next animation of the file or at its end, with the file's
// line ends. A file read and not changed is written back byte for byte. With no text, the program's
// own form: one line each, LF ends, no comment, so that it is never longer than a file read into
// the same animations.
std::string writeAnimationFile(std::span<const Animation> animations,
                               const AnimationFileText& text = {});

// Whether a written text holds nothing but blanks and line ends: a bank that leaves only
// that to its file needs none.
bool isBlankAnimationText(std::string_view text);

} // namespace quill
