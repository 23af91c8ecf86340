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
// in front of it at &4000 when there is one), its tables after its code up to HIMEM.
namespace quill {

// The screen the player draws on: 80 bytes (160 Mode 0 pixels) across, 200 lines down.
inline constexpr int Player_Screen_Bytes = 80;
inline constexpr int Player_Screen_Lines = 200;
inline constexpr std::size_t Player_Screen_Size = 0x4000;
using PlayerScreen = std::array<std::uint8_t, Player_Screen_Size>;

inline constexpr std::uint16_t Player_Background_Address = 0x4000;
// HIMEM of a CPC with its disc drive (&A67B): PLAY.BIN ends below it.
inline constexpr std::uint16_t Player_Memory_End = 0xA67C;
// The room after the player's code for the animations' tables and frames, up to the buffer
// below playerRoomEnd().
std::size_t playerRoom();
std::uint16_t playerRoomEnd();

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
    TooLarge,          // the animations' frames do not fit in playerRoom()
    TooManyAnimations, // more than Most_Played_Animations: the player counts them in a byte
};

// PLAY.BIN's bytes from `loadAddress` (&4000 with a background, else &8000): the background,
// then the player filled in with the bank's inks, the place and the animations.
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

// The disc's PLAY.BAS (MEMORY below the player's buffers, LOAD the binary, CALL it) and the
// binary with its AMSDOS header, under `names`.
inline const cpc::disc::ExportNames Player_Disc_Names{"PLAY.BIN", "PLAY.BAS", {}};
std::vector<cpc::disc::FileForDisc>
playerDiscFiles(const PlayerProgram& program,
                const cpc::disc::ExportNames& names = Player_Disc_Names);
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
