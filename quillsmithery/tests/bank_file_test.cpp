#include "quillsmithery/model/bank_file.h"

#include <gtest/gtest.h>
#include <random>

namespace quill {
namespace {

TEST(BankFile, FreshBankIsSignatureDefaultPaletteAndZeros) {
    const auto bytes = saveSpriteBank({}, cpc::Default_Inks);
    ASSERT_EQ(bytes.size(), 16444u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 44),
              "SPRITE.BANK.V1.0.GENERATED.BY.QUILLSMITHERY.");
    const std::vector<std::uint8_t> palette(bytes.begin() + 44, bytes.begin() + 60);
    EXPECT_EQ(palette, (std::vector<std::uint8_t>{1, 24, 20, 6, 26, 0, 2, 8, 10, 12, 14, 16, 18, 22,
                                                  24, 11}));
    EXPECT_TRUE(
        std::all_of(bytes.begin() + 60, bytes.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(BankFile, PixelNineOfSpriteOneLiesAtOffset197) {
    SpriteBank bank{};
    bank[1][9] = Pen(3);
    const auto bytes = saveSpriteBank(bank, cpc::Default_Inks);
    EXPECT_EQ(bytes[197], 3);
    EXPECT_EQ(std::count(bytes.begin() + 60, bytes.end(), 0), 16384 - 1);
}

TEST(BankFile, RandomBanksRoundTripWithSlotZero) {
    std::mt19937 random(1234);
    for (int round = 0; round < 5; ++round) {
        SpriteBank bank;
        Palette palette;
        for (auto& sprite : bank)
            for (auto& pen : sprite)
                pen = Pen(random() % 16);
        for (auto& color : palette)
            color = FirmwareColor(random() % 27);

        const auto loaded = loadSpriteBank(saveSpriteBank(bank, palette));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->bank, bank);
        EXPECT_EQ(loaded->palette, palette);
    }
}

TEST(BankFile, RefusesWhatIsNotAWholeBank) {
    const auto good = saveSpriteBank({}, cpc::Default_Inks);
    const struct {
        const char* fault;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"one byte short", {good.begin(), good.end() - 1}},
        {"one byte long",
         [&] {
             auto b = good;
             b.push_back(0);
             return b;
         }()},
        {"lower-case signature",
         [&] {
             auto b = good;
             b[3] = 'i';
             return b;
         }()},
        {"palette byte 27",
         [&] {
             auto b = good;
             b[44 + 7] = 27;
             return b;
         }()},
        {"pen byte 16",
         [&] {
             auto b = good;
             b.back() = 16;
             return b;
         }()},
        {"empty", {}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(loadSpriteBank(c.bytes)) << c.fault;
}

TEST(BankFile, PaletteImportLooksOnlyAtHeaderAndPalette) {
    auto bytes = saveSpriteBank({}, cpc::Default_Inks);
    bytes[44] = 26;
    bytes.back() = 16; // a record the import never reads
    const auto palette = loadBankPalette(bytes);
    ASSERT_TRUE(palette);
    EXPECT_EQ((*palette)[0], FirmwareColor(26));
    bytes[45] = 27;
    EXPECT_FALSE(loadBankPalette(bytes));
}

} // namespace
} // namespace quill
