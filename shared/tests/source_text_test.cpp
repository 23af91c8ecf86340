#include "shared/model/source_text.h"
#include "shared/model/zx0.h"

#include <gtest/gtest.h>

namespace cpc {
namespace {

TEST(SourceText, IdentifiersAreLowerCaseLettersDigitsAndUnderscores) {
    const struct {
        const char* text;
        const char* identifier;
    } cases[] = {
        {"Game_sprite_1", "game_sprite_1"}, {"my game-v2_code_65", "my_game_v2_code_65"},
        {"1942_screen", "n1942_screen"},    {"_tmp_inks", "n_tmp_inks"},
        {"caf\xc3\xa9_inks", "caf___inks"}, {"", "n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(identifierOf(c.text), c.identifier) << c.text;
}

// Seventeen bytes: one full line and one of a single byte, in each notation.
const std::vector<ByteBlock> Blocks{{"sprite_1",
                                     {0xC0, 0x0C, 0x00, 0xFF, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
                                      0x07, 0x08, 0x09, 0x0A, 0x0B, 0xAA, 0x55}},
                                    {"sprite_3", {0x80}}};

TEST(SourceText, AssemblerInEachNotation) {
    const struct {
        SourceNotation notation;
        const char* text;
    } cases[] = {
        {SourceNotation::Assembler,
         "game_sprite_1:\n"
         "    defb "
         "0c0h,00ch,000h,0ffh,001h,002h,003h,004h,005h,006h,007h,008h,009h,00ah,00bh,0aah\n"
         "    defb 055h\n"
         "game_sprite_3:\n"
         "    defb 080h\n"},
        {SourceNotation::SceneAmpersand,
         "game_sprite_1:\n"
         "    defb &C0,&0C,&00,&FF,&01,&02,&03,&04,&05,&06,&07,&08,&09,&0A,&0B,&AA\n"
         "    defb &55\n"
         "game_sprite_3:\n"
         "    defb &80\n"},
        {SourceNotation::SceneHash,
         "game_sprite_1:\n"
         "    defb #C0,#0C,#00,#FF,#01,#02,#03,#04,#05,#06,#07,#08,#09,#0A,#0B,#AA\n"
         "    defb #55\n"
         "game_sprite_3:\n"
         "    defb #80\n"},
    };
    for (const auto& c : cases) {
        const SourceText source = sourceText(Blocks, "Game", c.notation);
        EXPECT_EQ(source.code, c.text);
        EXPECT_TRUE(source.header.empty());
    }
}

TEST(SourceText, CArraysAndTheirGuardedDeclarations) {
    const SourceText source = sourceText(Blocks, "my game", SourceNotation::C);
    EXPECT_EQ(source.header, "#ifndef MY_GAME_H\n#define MY_GAME_H\n\n"
                             "extern const unsigned char my_game_sprite_1[17];\n"
                             "extern const unsigned char my_game_sprite_3[1];\n"
                             "\n#endif\n");
    EXPECT_EQ(source.code,
              "const unsigned char my_game_sprite_1[17] = {\n"
              "    0xC0, 0x0C, 0x00, 0xFF, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, "
              "0x0A, 0x0B, 0xAA,\n"
              "    0x55,\n"
              "};\n"
              "\n"
              "const unsigned char my_game_sprite_3[1] = {\n"
              "    0x80,\n"
              "};\n");
}

// Five blocks, a table of their addresses over two lines, and their count.
TEST(SourceText, AddressTablesAndNumbersInEachNotation) {
    std::vector<ByteBlock> blocks;
    std::vector<std::string> names;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        names.push_back(name);
        blocks.push_back({name, {0x01}});
    }
    blocks.push_back(addressTable("all", names));
    blocks.push_back(namedNumber("count", 5));
    const std::string bytes = "game_a:\n    defb 001h\n"
                              "game_b:\n    defb 001h\n"
                              "game_c:\n    defb 001h\n"
                              "game_d:\n    defb 001h\n"
                              "game_e:\n    defb 001h\n";
    EXPECT_EQ(sourceText(blocks, "Game", SourceNotation::Assembler).code,
              bytes + "game_all:\n"
                      "    defw game_a,game_b,game_c,game_d\n"
                      "    defw game_e\n"
                      "game_count: equ 5\n");
    const std::string scene = sourceText(blocks, "Game", SourceNotation::SceneHash).code;
    EXPECT_NE(scene.find("game_all:\n    defw game_a,game_b,game_c,game_d\n"), std::string::npos);
    EXPECT_NE(scene.find("game_count: equ 5\n"), std::string::npos);

    const SourceText c = sourceText(blocks, "Game", SourceNotation::C);
    EXPECT_NE(c.code.find("const unsigned char game_e[1] = {\n    0x01,\n};\n\n"
                          "const unsigned char* const game_all[5] = {\n"
                          "    game_a, game_b, game_c, game_d,\n"
                          "    game_e,\n"
                          "};\n"),
              std::string::npos)
        << c.code;
    EXPECT_EQ(c.code.find("count"), std::string::npos);
    EXPECT_NE(c.header.find("extern const unsigned char game_e[1];\n"
                            "extern const unsigned char* const game_all[5];\n"
                            "enum { game_count = 5 };\n\n#endif\n"),
              std::string::npos)
        << c.header;
}

// Nine 16-bit words (a CPC Plus's colours), eight a line: defw in each assembler's notation,
// uint16_t in C with <stdint.h> in both files; a packed export keeps them as they are.
TEST(SourceText, WordsInEachNotation) {
    ByteBlock colors{"colors", {}};
    colors.words = {0x0F60, 0x0006, 0x0FFF, 0x0000, 0x0123, 0x0456, 0x0789, 0x0ABC, 0x0DEF};
    const std::vector<ByteBlock> blocks{{"a", {1}}, colors};
    const struct {
        SourceNotation notation;
        const char* text;
    } cases[] = {
        {SourceNotation::Assembler,
         "game_colors:\n    defw 00f60h,00006h,00fffh,00000h,00123h,00456h,00789h,00abch\n"
         "    defw 00defh\n"},
        {SourceNotation::SceneAmpersand,
         "game_colors:\n    defw &0F60,&0006,&0FFF,&0000,&0123,&0456,&0789,&0ABC\n"
         "    defw &0DEF\n"},
        {SourceNotation::SceneHash,
         "game_colors:\n    defw #0F60,#0006,#0FFF,#0000,#0123,#0456,#0789,#0ABC\n"
         "    defw #0DEF\n"},
    };
    for (const auto& c : cases) {
        const std::string code = sourceText(blocks, "Game", c.notation).code;
        EXPECT_EQ(code.substr(code.find("game_colors")), c.text);
    }

    const SourceText source = sourceText(blocks, "game", SourceNotation::C);
    EXPECT_EQ(source.header, "#ifndef GAME_H\n#define GAME_H\n\n#include <stdint.h>\n\n"
                             "extern const unsigned char game_a[1];\n"
                             "extern const uint16_t game_colors[9];\n"
                             "\n#endif\n");
    EXPECT_EQ(source.code, "#include <stdint.h>\n\n"
                           "const unsigned char game_a[1] = {\n    0x01,\n};\n\n"
                           "const uint16_t game_colors[9] = {\n"
                           "    0x0F60, 0x0006, 0x0FFF, 0x0000, 0x0123, 0x0456, 0x0789, 0x0ABC,\n"
                           "    0x0DEF,\n};\n");
    EXPECT_EQ(
        sourceText(std::span(blocks).first(1), "game", SourceNotation::C).header.find("stdint"),
        std::string::npos);

    const std::vector<ByteBlock> packed = zx0Blocks(blocks);
    ASSERT_EQ(packed.size(), 4u);
    EXPECT_EQ(packed[3].name, "colors");
    EXPECT_EQ(packed[3].words, colors.words);
}

TEST(SourceText, FilesAreNamedAfterThePath) {
    const auto assembler = sourceFiles(Blocks, "/out/Level.1.asm", SourceNotation::Assembler);
    ASSERT_EQ(assembler.size(), 1u);
    EXPECT_EQ(assembler[0].path, "/out/Level.1.asm");
    EXPECT_EQ(assembler[0].text.substr(0, 17), "level_1_sprite_1:");

    const auto c = sourceFiles(Blocks, "/out/level", SourceNotation::C);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].path, "/out/level.c");
    EXPECT_EQ(c[1].path, "/out/level.h");
    EXPECT_NE(c[0].text.find("level_sprite_3[1]"), std::string::npos);
    EXPECT_EQ(c[1].text.substr(0, 16), "#ifndef LEVEL_H\n");
}

// A C name ending in .c is the .c file itself, as sdcc and every C tool take it; any other name
// is the base of both files.
TEST(SourceText, CFilesOfANameWithOrWithoutItsExtension) {
    struct Case {
        std::string path, c, h, guard;
    };
    for (const Case& test : {
             Case{"/out/game.c", "/out/game.c", "/out/game.h", "#ifndef GAME_H\n"},
             Case{"/out/GAME.C", "/out/GAME.c", "/out/GAME.h", "#ifndef GAME_H\n"},
             Case{"/out/game.v2", "/out/game.v2.c", "/out/game.v2.h", "#ifndef GAME_V2_H\n"},
             Case{"/out.c/game", "/out.c/game.c", "/out.c/game.h", "#ifndef GAME_H\n"},
             Case{"/out/.c", "/out/.c.c", "/out/.c.h", "#ifndef N_C_H\n"},
         }) {
        const auto files = sourceFiles(Blocks, test.path, SourceNotation::C);
        ASSERT_EQ(files.size(), 2u) << test.path;
        EXPECT_EQ(files[0].path, test.c) << test.path;
        EXPECT_EQ(files[1].path, test.h) << test.path;
        EXPECT_EQ(files[1].text.substr(0, test.guard.size()), test.guard) << test.path;
    }
}

TEST(SourceText, PaletteInBothNumberings) {
    Palette palette{};
    palette[0] = FirmwareColor(0);
    palette[1] = FirmwareColor(13);
    palette[15] = FirmwareColor(26);
    const auto blocks = paletteBlocks(palette);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].name, "inks_firmware");
    EXPECT_EQ(blocks[1].name, "inks_gate_array");
    EXPECT_EQ(blocks[0].bytes[1], 13);
    EXPECT_EQ(blocks[1].bytes[0], 0x54);  // black
    EXPECT_EQ(blocks[1].bytes[1], 0x40);  // grey
    EXPECT_EQ(blocks[1].bytes[15], 0x4B); // bright white
    EXPECT_EQ(blocks[1].bytes[2], 0x54);
}

// Packed, the blocks of bytes become one, with its unpacked size and where each starts in it;
// the inks, the numbers stay; the tables go. With nothing to pack, the blocks stay as they are.
TEST(SourceText, PackedBlocks) {
    std::vector<ByteBlock> blocks{{"a", {1, 2, 3}}, {"b", {4, 5}}};
    blocks.push_back(addressTable("table", {"a", "b"}));
    blocks.push_back(namedNumber("count", 2));
    const std::vector<ByteBlock> inks = paletteBlocks(Default_Inks);
    blocks.insert(blocks.end(), inks.begin(), inks.end());
    const std::vector<ByteBlock> packed = zx0Blocks(blocks);
    const std::vector<std::string> names{"zx0",   "size",          "a_offset",       "b_offset",
                                         "count", "inks_firmware", "inks_gate_array"};
    ASSERT_EQ(packed.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(packed[i].name, names[i]);
    EXPECT_EQ(zx0Unpack(packed[0].bytes, 5), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(packed[1].constant, 5);
    EXPECT_EQ(packed[2].constant, 0);
    EXPECT_EQ(packed[3].constant, 3);
    EXPECT_EQ(packed[5].bytes, inks[0].bytes);

    const std::vector<ByteBlock> unpackable = zx0Blocks(inks);
    ASSERT_EQ(unpackable.size(), 2u);
    EXPECT_EQ(unpackable[1].bytes, inks[1].bytes);
}

} // namespace
} // namespace cpc
