#pragma once

#include "shared/disc/amsdos_disc.h"
#include "sprite_editor.h"
#include "sprite_source.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quill {

// Where the loader pokes the sprites and SPRITE.BIN loads.
inline constexpr std::uint16_t Sprite_Binary_Address = 0x6000;
inline constexpr int Sprite_Bytes = Sprite_Pixels / 2; // &40

// The bytes the loader pokes from &6000 and saves as SPRITE.BIN: the used sprites of slots
// 0..127 packed in slot order, 64 Mode 0 bytes each (rows from the top, pixel pairs from the
// left), then one empty sprite's 64 zero bytes.
std::vector<std::uint8_t> spriteBinary(const SpriteBank& bank);

// SPRITE.BIN as the CPC 6128's AMSDOS writes it for SAVE "SPRITE.BIN",B,&6000,n: its header,
// then those bytes; the header names the file `name`.
std::vector<std::uint8_t> spriteBinaryFile(const SpriteBank& bank,
                                           const std::string& name = "SPRITE.BIN");

// The animations' frames for a game that loads them where SPRITE.BIN goes (with MEMORY &5FFF):
// every frame of every animation in turn, each as frameBytes() gives it. They must end below
// HIMEM (&A67B), so at most &467B bytes.
inline constexpr std::uint16_t Animation_Binary_Address = Sprite_Binary_Address;
inline constexpr std::size_t Longest_Animation_Binary =
    cpc::disc::Disc_Himem - Animation_Binary_Address;
std::vector<std::uint8_t> animationBinary(const SpriteBank& bank,
                                          std::span<const Animation> animations, SpriteMasks masks);
// Those bytes after the header AMSDOS writes for SAVE "name",B,&6000,n; the command line's
// header names the file as it is called when the CPC can take that name, ANIM.BIN otherwise.
inline const cpc::disc::AmsdosName Animation_Binary_Name = *cpc::disc::amsdosName("ANIM.BIN");
std::vector<std::uint8_t> animationBinaryFile(const SpriteBank& bank,
                                              std::span<const Animation> animations,
                                              SpriteMasks masks, const cpc::disc::AmsdosName& name);

// The table of the animations in animationBinary(), for a game that plays them with no source
// (in BASIC with PEEK, or its code loaded from disc): for each animation in turn its frames'
// count, playingMode, width in bytes and height in lines (as the sources' constants give them),
// then for each frame its offset in the frames binary (16 bits, low byte first, from its first
// byte after the header) and its duration in 1/50 s; a count of 0 after the last animation
// ends it. It loads at &5800, below the frames: a bank's frames binary holds 281 frames at most,
// so the table always ends before &6000.
inline constexpr std::uint16_t Animation_Table_Address = 0x5800;
std::vector<std::uint8_t> animationTable(std::span<const Animation> animations, SpriteMasks masks);
// Those bytes after the header AMSDOS writes for SAVE "name",B,&5800,n; the command line's header
// names the file as it is called when the CPC can take that name, ANIMTAB.BIN otherwise.
inline const cpc::disc::AmsdosName Animation_Table_Name = *cpc::disc::amsdosName("ANIMTAB.BIN");
std::vector<std::uint8_t> animationTableFile(std::span<const Animation> animations,
                                             SpriteMasks masks, const cpc::disc::AmsdosName& name);

// What a disc for the bank holds: SPRITE.BIN, the loader as SPRITES.BAS, the palette listing as
// SPRPAL.BAS (the palette listing, named apart from the screen's and the palette window's); or
// the names given, the loader saving the binary under its own.
inline const cpc::disc::ExportNames Sprite_Disc_Names{"SPRITE.BIN", "SPRITES.BAS", "SPRPAL.BAS"};
std::vector<cpc::disc::FileForDisc>
spriteDiscFiles(const SpriteBank& bank, const Palette& palette,
                const cpc::disc::ExportNames& names = Sprite_Disc_Names);

// The longest SPRITE.BIN a bank exports: its 128 slots used, then the empty sprite.
inline constexpr std::size_t Longest_Sprite_Binary = (Bank_Slots + 1) * Sprite_Bytes;

// The readings of a SPRITE.BIN's data whose bytes make sense: raw, when they are whole sprites;
// packed, when they are one whole ZX0 stream unpacking into whole sprites, no more than
// Longest_Sprite_Binary bytes. Every export ends with the empty sprite, and no stream ends with
// a zero byte (its end marker's last bit is set), so a raw export never reads as packed; when
// the packed reading ends with the empty sprite, it is a packed export's and the raw one is
// dropped. Both are left only for bytes some other program wrote.
struct SpriteBinaryReadings {
    std::optional<std::vector<std::uint8_t>> raw;
    std::optional<std::vector<std::uint8_t>> packed;
};
SpriteBinaryReadings spriteBinaryReadings(std::span<const std::uint8_t> data);

// The sprites of such bytes, in order, without the final empty one: what "Importer SPRITE.BIN"
// puts in slots 1, 2, 3 ... Bytes short of a whole sprite at the end are left out.
std::vector<Sprite> spritesOfBinary(std::span<const std::uint8_t> bytes);

} // namespace quill
