#pragma once

#include "animation.h"
#include "shared/disc/amsdos_disc.h"
#include "sprite_editor.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The player: a Z80 program of the suite's own (player_routine.asm) that plays the bank's
// animations on the CPC over a Mode 0 background, the figure moved with the cursor keys or joystick
// 0, Space or fire changing to the next animation. It loads at &8000 (PLAY.BIN, with the background
// in front of it at &4000 when there is one), its tables after its code and, past that room, from
// &1200 up to its chains at &3700 (PLAY.BIN then starts at &1200).
namespace quill {

// The screen the player draws on: 80 bytes (160 Mode 0 pixels) across, 200 lines down.
inline constexpr int Player_Screen_Bytes = 80;
inline constexpr int Player_Screen_Lines = 200;
inline constexpr std::size_t Player_Screen_Size = 0x4000;
using PlayerScreen = std::array<std::uint8_t, Player_Screen_Size>;

inline constexpr std::uint16_t Player_Background_Address = 0x4000;
// PLAY.BIN ends below HIMEM (&A67B).
inline constexpr std::uint16_t Player_Memory_End = cpc::disc::Disc_Himem + 1;
// The rooms for the animations' tables and frames, each frame whole in one: after the player's
// code up to its buffer at &9E00, then from Player_Low_Room up to its chains at &3700. BASIC's
// LOAD takes a file buffer of 4 KB just below HIMEM, above PLAY.BAS (one line from &0170, no
// variable): PLAY.BAS's MEMORY &11FF leaves it room with a margin.
inline constexpr std::uint16_t Player_Low_Room = 0x1200;
struct PlayerRoom {
    std::uint16_t start = 0;
    std::uint16_t end = 0; // past the last byte
};
std::array<PlayerRoom, 2> playerRooms();
std::size_t playerRoom(); // the two rooms' bytes
// The most frames of `shape` that one animation of them can show, all different.
int mostPlayerFrames(BlockShape shape);

// The figure's top left on the screen: a byte across (0..79), a line down (0..199).
struct PlayerPlace {
    int x = 0;
    int y = 0;
    friend bool operator==(const PlayerPlace&, const PlayerPlace&) = default;
};

struct PlayerSetup {
    std::vector<Animation> animations;      // played from the first; Space goes on to the next
    std::optional<PlayerScreen> background; // pen 0 without
    std::optional<PlayerPlace> place;       // the middle of the screen without
};

// The animations as the player takes them: `first` first, then the others in order, round to
// the one before it, as Space goes through them.
std::vector<Animation> playedFrom(std::span<const Animation> animations, std::size_t first);

inline constexpr std::size_t Most_Played_Animations = 255;
enum class PlayerFault {
    NoAnimation,       // nothing to play
    OffScreen,         // the place puts the first figure past the screen's right or bottom edge
    TooLarge,          // the animations' tables and frames do not fit in playerRooms()
    TooManyAnimations, // more than Most_Played_Animations: the player counts them in a byte
};

// PLAY.BIN's bytes from `loadAddress` (Player_Low_Room with frames there, else &4000 with a
// background, else &8000): the low frames, the background, then the player filled in with the
// bank's inks, the place and the animations, zeros between.
struct PlayerProgram {
    std::uint16_t loadAddress = 0;
    std::vector<std::uint8_t> bytes;
};

std::variant<PlayerProgram, PlayerFault>
playerProgram(const SpriteBank& bank, const Palette& palette, const PlayerSetup& setup);

// A version 2 snapshot that starts playing at once: PLAY.BIN where it loads, the background on
// both screens, the gate array in Mode 0 in the bank's inks, the Z80 at the player's snapshot
// entry.
std::vector<std::uint8_t> playerSnapshot(const PlayerProgram& program);

// The HIMEM PLAY.BAS sets: below the player's chains and buffers, and below its low frames.
std::uint16_t playerHimem(const PlayerProgram& program);
// The disc's PLAY.BAS (MEMORY playerHimem(), LOAD the binary, CALL it) and the binary with its
// AMSDOS header, under `names`.
inline const cpc::disc::ExportNames Player_Disc_Names{"PLAY.BIN", "PLAY.BAS", {}};
std::vector<cpc::disc::FileForDisc> playerDiscFiles(const PlayerProgram& program,
                                                    const cpc::disc::ExportNames& names);
// The player's names for a base of the disc's names (one cpc::disc::baseNameFault takes) as
// the palette listing's are made: its first five characters, upper-cased, then PLY (HERO:
// HEROPLY.BAS, HEROPLY.BIN); PLAY.BAS and PLAY.BIN for none.
cpc::disc::ExportNames playerDiscNames(std::string_view base);

// A background as the player takes it: a CPC screen file of 16 KB, behind its AMSDOS header
// (its checksum right) or headerless, whose palette listing, when there is one,
// says Mode 0.
enum class BackgroundFault { NotAScreen, NotModeZero };
std::variant<PlayerScreen, BackgroundFault>
playerBackground(std::span<const std::uint8_t> file, std::optional<std::string_view> listing);

// The pens whose ink the screen's listing sets otherwise than the bank does.
std::vector<int> pensOfOtherInks(const Palette& bank, std::string_view listing);

} // namespace quill
