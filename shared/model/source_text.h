#pragma once

#include "hardware_colors.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace cpc {

// Bytes for a CPC program's build, under a name its code refers to.
struct ByteBlock {
    std::string name; // what follows the file's base name: "sprite_1", "inks_firmware"
    std::vector<std::uint8_t> bytes;
    // In place of bytes, the 16-bit addresses of the blocks named here (as `name` names them),
    // in order: "defw" in assembler, an array of pointers in C.
    std::vector<std::string> addresses = {};
    // In place of bytes, a number for the game's code to use as it is: "equ" in assembler, an
    // enum constant in the C header; no byte in either.
    std::optional<int> constant = std::nullopt;
    // Whether a packed export packs it with the others; inks stay as they are, for the game's
    // code to set them, and out of the bytes it unpacks into screen memory.
    bool packs = true;
    // Lines said before the block for whoever reads the source ("; " in assembler, "// " in C,
    // beside the declaration in the header).
    std::vector<std::string> comment = {};
    // In place of bytes, 16-bit words ("defw" in assembler, uint16_t in C), such as the CPC
    // Plus's colours; they never pack, as the inks.
    std::vector<std::uint16_t> words = {};
};

// A block of the addresses of `blocks` (at least one), and one of a number.
ByteBlock addressTable(std::string name, std::vector<std::string> blocks);
ByteBlock namedNumber(std::string name, int value, std::vector<std::string> comment = {});

enum class SourceNotation {
    Assembler,      // defb 0c0h: Debian's pasmo and z80asm (a leading digit, an h after)
    SceneAmpersand, // defb &C0: the CPC's own assemblers
    SceneHash,      // defb #C0
    C,              // const unsigned char name[N] = {0xC0, ...}; for sdcc -mz80
};

// The text of `text` made a C and assembler identifier: lower case, every other character than
// a letter or a digit turned to '_', and "n" put before a leading digit or
// underscore (names starting with one are the C compiler's own).
std::string identifierOf(std::string_view text);

// The source of the blocks, each named identifierOf(baseName + "_" + block.name), with LF line
// ends. For C, `code` is the .c file and `header` its .h (declarations under an include guard);
// for assembler, `header` is empty. Every block holds at least one byte or address, or a number;
// a table comes after the blocks it names (C refers only to what it has defined).
struct SourceText {
    std::string code;
    std::string header;
};
SourceText sourceText(std::span<const ByteBlock> blocks, std::string_view baseName,
                      SourceNotation notation);

// The palette as a game sets it: "inks_firmware", the 16 pens' firmware colour numbers (what
// SCR SET INK takes), then "inks_gate_array", the same colours as the gate array's numbers
// (what OUT &7F00 takes after selecting the pen).
std::vector<ByteBlock> paletteBlocks(const Palette& palette);

// The blocks as a game holds them packed in ZX0: the bytes of those that pack, in order, packed
// into one block "zx0", then "size", the number of bytes it unpacks into, and "<name>_offset",
// where each block starts in them; the other blocks and numbers stay as they are, and tables
// of addresses go (their blocks are inside the packed one). Nothing packs: the blocks as they are.
std::vector<ByteBlock> zx0Blocks(std::span<const ByteBlock> blocks);
// The same, unless `stop` asks before the packing ends: nothing then.
std::optional<std::vector<ByteBlock>> zx0Blocks(std::span<const ByteBlock> blocks,
                                                std::stop_token stop);

// The Z80 routine that unpacks them (zx0_unpack: HL the packed block, DE the destination), in an
// assembler's notation (C takes the assembler's).
std::string zx0UnpackerSource(SourceNotation notation);

// One file of an export: where it goes and what it holds.
struct SourceFile {
    std::string path;
    std::string text;
};

// The base name of a C export: `path` without a closing ".c" (any case), the name of the .c file
// as sdcc takes it; any other path is the base name itself ("game.v2" gives game.v2.c).
std::string cBaseOf(const std::string& path);

// The files of the blocks in `notation`: assembler into `path`, its blocks named after the file's
// name without its extension; C into cBaseOf(path) + ".c" and + ".h", named after the base's
// whole file name.
std::vector<SourceFile> sourceFiles(std::span<const ByteBlock> blocks, const std::string& path,
                                    SourceNotation notation);

} // namespace cpc
