#include "player_machine.h"
#include "quillsmithery/model/player_routine.h"
#include "shared/disc/amsdos_disc.h"
#include "shared/model/amsdos_header.h"
#include "shared/model/palette_basic.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

using namespace testing;
namespace routine = generated::player;

// Sprite s, pixel p: pen (s + p / 3) mod 16, so every sprite has pixels of pen 0 to show the
// background through, and no two sprites are alike.
SpriteBank patternedBank() {
    SpriteBank bank{};
    for (int s = 1; s <= Last_Editable_Sprite; ++s)
        for (int p = 0; p < Sprite_Pixels; ++p)
            bank[std::size_t(s)][std::size_t(p)] = Pen((s + p / 3) % 16);
    return bank;
}

PlayerScreen noisyBackground() {
    PlayerScreen screen{};
    std::uint32_t seed = 12345;
    for (auto& byte : screen) {
        seed = seed * 1103515245 + 12345;
        byte = std::uint8_t(seed >> 16);
    }
    return screen;
}

Animation animation(std::string name, int first, BlockShape shape, Playback playback,
                    std::vector<int> durations) {
    return {std::move(name), first, shape, playback, std::move(durations)};
}

// Keys held, by their matrix row and bit, over a range of flybacks.
struct Held {
    int row;
    int bit;
    long long from;
    long long to;
};

struct Played {
    SpriteBank bank = patternedBank();
    PlayerScreen background = noisyBackground();
    CpcMachine cpc;
    PlayerRun run{cpc};
    std::vector<Held> held;
    PlayerProgram program;

    explicit Played(PlayerSetup setup) {
        setup.background = background;
        const auto made = playerProgram(bank, cpc::Default_Inks, setup);
        EXPECT_TRUE(std::holds_alternative<PlayerProgram>(made));
        program = std::get<PlayerProgram>(made);
        startFromSnapshot(cpc, playerSnapshot(program));
        cpc.keyboard = [this](int row, long long) {
            std::uint8_t bits = 0xFF;
            for (const Held& key : held)
                if (key.row == row && run.flyback() >= key.from && run.flyback() <= key.to)
                    bits &= std::uint8_t(~(1 << key.bit));
            return bits;
        };
    }
    std::vector<int> expected(const Animation& shown, int frame, PlayerPlace place) const {
        return composed(pensOfScreen(background), bank, shown, frame, place);
    }
};

constexpr Held Right{0, 1, 0, 0}, Left{1, 0, 0, 0}, Up{0, 0, 0, 0}, Down{0, 2, 0, 0},
    Joystick_Down{9, 1, 0, 0}, Joystick_Left{9, 2, 0, 0}, Space{5, 7, 0, 0}, Fire{9, 4, 0, 0};

Held during(Held key, long long from, long long to) {
    key.from = from;
    key.to = to;
    return key;
}

TEST(Player, ShowsEachFrameForItsDurationInThePlayingOrder) {
    const Animation cases[] = {
        animation("walk", 1, {2, 1}, Playback::Loop, {1, 3, 2}),
        animation("swing", 10, {1, 2}, Playback::BackAndForth, {2, 1, 1, 3}),
    };
    for (const Animation& shown : cases) {
        SCOPED_TRACE(shown.name);
        const PlayerPlace place{21, 37};
        Played played({{shown}, {}, place});
        long long round = 0;
        for (const int frame : playingOrder(shown))
            round += shown.durations[std::size_t(frame)];
        for (long long n = 1; n <= 2 * round + 1; ++n) {
            played.run.runTo(n);
            ASSERT_EQ(played.cpc.shownPens(),
                      played.expected(shown, frameShownAt(shown, n - 1), place))
                << "flyback " << n;
        }
        EXPECT_TRUE(played.run.keptEveryFlyback());
        // The gate array in Mode 0, the bank's inks, the ROMs out of the way of the screen.
        EXPECT_EQ(played.cpc.mode, 0);
        EXPECT_FALSE(played.cpc.upperRom);
        EXPECT_EQ(played.cpc.colours[1], cpc::gateArrayColorOf(cpc::Default_Inks[1]).number);
    }
}

TEST(Player, KeysMoveTheFigureAByteOrTwoLinesAtAFlybackAndTheEdgesStopIt) {
    const Animation still = animation("still", 1, {2, 2}, Playback::Loop, {255});
    struct Case {
        const char* what;
        PlayerPlace start;
        Held key;
        PlayerPlace after; // five flybacks held
    } const cases[] = {
        {"right", {30, 50}, Right, {35, 50}},
        {"left at the edge", {2, 50}, Left, {0, 50}},
        {"up", {30, 50}, Up, {30, 40}},
        {"up at the edge", {30, 3}, Up, {30, 0}},
        {"down to the bottom", {30, 160}, Down, {30, 200 - 32}},
        {"joystick left", {30, 50}, Joystick_Left, {25, 50}},
        {"joystick down", {30, 50}, Joystick_Down, {30, 60}},
        {"right at the edge", {80 - 8 - 1, 50}, Right, {80 - 8, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Played played({{still}, {}, c.start});
        played.held = {during(c.key, 1, 5)};
        played.run.runTo(1);
        ASSERT_EQ(played.cpc.shownPens(), played.expected(still, 0, c.start));
        // Both screens hold the background everywhere but under the figure at its new place.
        for (long long n : {6, 7}) {
            played.run.runTo(n);
            EXPECT_EQ(played.cpc.shownPens(), played.expected(still, 0, c.after)) << n;
        }
    }
}

// The largest figure, changing frames, moved diagonally one way, then back, then the other
// two ways, then straight: both screens, each at every other flyback, show the background put
// back exactly where it moved from and the figure at its place.
TEST(Player, TheLargestFigureMovesDiagonallyAndBackOverABusyBackground) {
    const Animation hero = animation("hero", 1, {4, 4}, Playback::Loop, {1, 2});
    struct Leg {
        long long from, to;
        int dx, dy;
    } const legs[] = {{1, 6, 1, 2},    {7, 12, -1, -2}, {13, 16, 1, -2},
                      {17, 21, -1, 2}, {22, 24, -1, 0}, {25, 27, 0, 2}};
    Played played({{hero}, {}, PlayerPlace{30, 60}});
    for (const Leg& leg : legs) {
        if (leg.dx != 0) played.held.push_back(during(leg.dx > 0 ? Right : Left, leg.from, leg.to));
        if (leg.dy != 0) played.held.push_back(during(leg.dy > 0 ? Down : Up, leg.from, leg.to));
    }
    PlayerPlace place{30, 60};
    for (long long n = 1; n <= 30; ++n) {
        played.run.runTo(n);
        ASSERT_EQ(played.cpc.shownPens(), played.expected(hero, frameShownAt(hero, n - 1), place))
            << "flyback " << n;
        for (const Leg& leg : legs)
            if (n >= leg.from && n <= leg.to) place = {place.x + leg.dx, place.y + leg.dy};
    }
    EXPECT_TRUE(played.run.keptEveryFlyback());
}

TEST(Player, SpaceOrFireGoesOnToTheNextAnimationOncePerPress) {
    const Animation small = animation("small", 1, {1, 1}, Playback::Loop, {4, 4});
    const Animation large = animation("large", 20, {3, 2}, Playback::Loop, {3, 5});
    for (const Held button : {Space, Fire}) {
        // At the bottom right corner, the larger figure is moved up and left to fit.
        Played played({{small, large}, {}, PlayerPlace{76, 184}});
        played.held = {during(button, 2, 6), during(button, 10, 10)};
        played.run.runTo(2);
        EXPECT_EQ(played.cpc.shownPens(), played.expected(small, 0, {76, 184}));
        for (long long n = 3; n <= 10; ++n) {
            played.run.runTo(n);
            ASSERT_EQ(played.cpc.shownPens(),
                      played.expected(large, frameShownAt(large, n - 3), {68, 168}))
                << n;
        }
        played.run.runTo(11);
        EXPECT_EQ(played.cpc.shownPens(), played.expected(small, 0, {68, 168}));
    }
}

// A walk, a jump and an idle of a large hero: 14 KB of frames, past the room after the player.
std::vector<Animation> heroAnimations() {
    return {animation("walk", 1, {4, 4}, Playback::Loop, {1, 1, 1, 1, 1}),
            animation("jump", 81, {4, 4}, Playback::Loop, {2, 2}),
            animation("idle", 113, {2, 2}, Playback::Loop, {1, 3})};
}

TEST(Player, AnimationsPastTheRoomAfterThePlayerPlayFromBelowItsChains) {
    const auto hero = heroAnimations();
    const PlayerPlace place{30, 60};
    Played played({hero, {}, place});
    EXPECT_EQ(played.program.loadAddress, Player_Low_Room);
    played.held = {during(Space, 10, 10), during(Space, 15, 15)};
    const struct {
        const Animation& shown;
        long long from, to; // the flybacks it shows at
    } shows[] = {{hero[0], 1, 10}, {hero[1], 11, 15}, {hero[2], 16, 20}};
    for (const auto& show : shows)
        for (long long n = show.from; n <= show.to; ++n) {
            played.run.runTo(n);
            ASSERT_EQ(played.cpc.shownPens(),
                      played.expected(show.shown, frameShownAt(show.shown, n - show.from), place))
                << show.shown.name << ", flyback " << n;
        }
    EXPECT_TRUE(played.run.keptEveryFlyback());
}

// PLAY.BAS's MEMORY, PLAY.BIN loaded where its header says, CALL &8000 from BASIC with the
// firmware entries the player uses answered here: frames after the player, or below its chains.
TEST(Player, EscGivesBasicBackWithItsModeInksAndRegisters) {
    constexpr std::uint16_t Basic = 0xA000, Stack = 0xBF80;
    const SpriteBank bank = patternedBank();
    const struct {
        const char* what;
        std::vector<Animation> animations;
        const char* listing;
        std::size_t basicEnd; // BASIC's program and variables are below it: HIMEM + 1
    } cases[] = {
        {"frames after the player",
         {animation("walk", 1, {1, 1}, Playback::Loop, {2, 2})},
         "10 MEMORY &36FF:LOAD\"PLAY.BIN\":CALL &8000\r\n",
         0x3700},
        {"frames below the chains", heroAnimations(),
         "10 MEMORY &11FF:LOAD\"PLAY.BIN\":CALL &8000\r\n", 0x1200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto program =
            std::get<PlayerProgram>(playerProgram(bank, cpc::Default_Inks, {c.animations, {}, {}}));
        const auto files = playerDiscFiles(program, Player_Disc_Names);
        ASSERT_EQ(files.size(), 2u);
        const std::string listing = c.listing;
        ASSERT_TRUE(std::equal(listing.begin(), listing.end(), files[0].contents.begin()));
        const auto header = cpc::readAmsdosHeader(files[1].contents);
        ASSERT_TRUE(header);
        EXPECT_LE(header->loadAddress + header->length, Player_Memory_End);
        EXPECT_GE(header->loadAddress, c.basicEnd);

        CpcMachine cpc;
        cpc.lowerRom = false;
        cpc.load(header->loadAddress, cpc::disc::fileData(files[1].contents));
        for (std::size_t i = 0x0100; i < c.basicEnd; ++i) // BASIC's program and variables
            cpc.memory[i] = std::uint8_t(i * 7);
        const auto basicMemory = cpc.memory;
        cpc.memory[Stack] = Basic & 0xFF;
        cpc.memory[Stack + 1] = Basic >> 8;
        cpc.setReg(regSP, Stack);
        cpc.setReg(regPC, routine::From_Basic);
        const std::pair<Z80_REG_T, std::uint16_t> kept[] = {{regIX, 0x1234},  {regIY, 0x5678},
                                                            {regAF_, 0x9ABC}, {regBC_, 0x7F89},
                                                            {regDE_, 0x4321}, {regHL_, 0x8765}};
        for (const auto& [reg, value] : kept)
            cpc.setReg(reg, value);
        cpc.setReg(regIFF1, 1);
        cpc.setReg(regIFF2, 1);

        std::vector<std::string> calls;
        std::array<std::pair<int, int>, 16> firmwareInks{};
        for (int pen = 0; pen < 16; ++pen)
            firmwareInks[std::size_t(pen)] = {pen + 1, 26 - pen};
        cpc.firmware[0xBC11] = [&](CpcMachine& m) { // SCR GET MODE
            calls.push_back("get mode");
            m.setReg(regAF, std::uint16_t(1 << 8 | (m.reg(regAF) & 0xFF)));
        };
        cpc.firmware[0xBC0E] = [&](CpcMachine& m) { // SCR SET MODE
            calls.push_back("set mode " + std::to_string(m.reg(regAF) >> 8) +
                            (m.reg(regIFF1) ? " interrupts on" : " interrupts off"));
        };
        cpc.firmware[0xBC35] = [&](CpcMachine& m) { // SCR GET INK
            const auto [first, second] = firmwareInks[std::size_t(m.reg(regAF) >> 8)];
            m.setReg(regBC, std::uint16_t(first << 8 | second));
        };
        std::array<std::pair<int, int>, 16> inksSet{};
        cpc.firmware[0xBC32] = [&](CpcMachine& m) { // SCR SET INK
            inksSet[std::size_t(m.reg(regAF) >> 8)] = {m.reg(regBC) >> 8, m.reg(regBC) & 0xFF};
        };
        cpc.firmware[0xBC3B] = [&](CpcMachine& m) { m.setReg(regBC, 0x0505); }; // SCR GET BORDER
        cpc.firmware[0xBC38] = [&](CpcMachine& m) {                             // SCR SET BORDER
            calls.push_back("set border " + std::to_string(m.reg(regBC)));
        };

        PlayerRun run(cpc);
        cpc.keyboard = [&](int row, long long) {
            return std::uint8_t(row == 8 && run.flyback() >= 4 && run.flyback() <= 6 ? 0xFB : 0xFF);
        };
        // The first animation over pen 0, in the middle of the screen.
        const Animation& shown = c.animations.front();
        const PlayerPlace middle{(Player_Screen_Bytes - widthInBytes(shown.shape)) / 2,
                                 (Player_Screen_Lines - heightInLines(shown.shape)) / 2 & ~1};
        for (long long n = 1; n <= 3; ++n) {
            run.runTo(n);
            ASSERT_EQ(cpc.shownPens(), composed(std::vector<int>(160 * 200, 0), bank, shown,
                                                frameShownAt(shown, n - 1), middle))
                << "flyback " << n;
        }
        ASSERT_TRUE(calls == std::vector<std::string>{"get mode"});
        EXPECT_FALSE(cpc.reg(regIFF1));
        // It waits for Esc to be let go: BASIC would take a key still held for a break.
        ASSERT_TRUE(cpc.runUntil((run.firstFlyback() + 6) * CpcMachine::Frame_Microseconds, Basic));
        ASSERT_FALSE(cpc.runUntil(cpc.microseconds() + 10 * CpcMachine::Frame_Microseconds, Basic));

        EXPECT_EQ(cpc.reg(regSP), Stack + 2);
        for (const auto& [reg, value] : kept)
            EXPECT_EQ(cpc.reg(reg), value);
        EXPECT_TRUE(cpc.reg(regIFF1));
        EXPECT_EQ(cpc.shownScreen(), 0xC000);
        EXPECT_EQ(cpc.crtc[13], 0);
        EXPECT_EQ(calls, (std::vector<std::string>{"get mode", "set mode 1 interrupts on",
                                                   "set border 1285"}));
        EXPECT_EQ(inksSet, firmwareInks);
        EXPECT_TRUE(std::equal(cpc.memory.begin() + 0x0100, cpc.memory.begin() + c.basicEnd,
                               basicMemory.begin() + 0x0100));
    }
}

TEST(Player, RefusesWhatItCannotPlay) {
    const SpriteBank bank = patternedBank();
    const Animation hero = animation("hero", 1, {4, 4}, Playback::Loop, {5});
    // Twelve figures of 4 x 4 sprites from sprites 1 to 12: 12 KB of frames.
    std::vector<Animation> many;
    for (int i = 0; i < 12; ++i)
        many.push_back(animation("a" + std::to_string(i), 1 + i, {4, 4}, Playback::Loop, {1}));
    // The most frames the rooms take, each different, one animation showing them.
    auto frames = [](BlockShape shape, int count) {
        return animation("many", 1, shape, Playback::Loop, std::vector<int>(std::size_t(count), 1));
    };
    EXPECT_EQ(mostPlayerFrames({4, 4}), 7);
    EXPECT_EQ(mostPlayerFrames({2, 2}), 30);
    const struct {
        const char* what;
        PlayerSetup setup;
        std::optional<PlayerFault> fault;
    } cases[] = {
        {"no animation", {{}, {}, {}}, PlayerFault::NoAnimation},
        {"past the right edge", {{hero}, {}, PlayerPlace{65, 0}}, PlayerFault::OffScreen},
        {"past the bottom", {{hero}, {}, PlayerPlace{0, 137}}, PlayerFault::OffScreen},
        {"at the bottom right", {{hero}, {}, PlayerPlace{64, 136}}, std::nullopt},
        {"frames past HIMEM", {many, {}, {}}, PlayerFault::TooLarge},
        {"seven frames of 4 x 4 sprites", {{frames({4, 4}, 7)}, {}, {}}, std::nullopt},
        {"and one more",
         {{frames({4, 4}, 7), animation("a", 2, {4, 4}, Playback::Loop, {1})}, {}, {}},
         PlayerFault::TooLarge},
        {"thirty frames of 2 x 2 sprites", {{frames({2, 2}, 30)}, {}, {}}, std::nullopt},
        {"thirty-one", {{frames({2, 2}, 31)}, {}, {}}, PlayerFault::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto program = playerProgram(bank, cpc::Default_Inks, c.setup);
        if (c.fault)
            EXPECT_EQ(std::get<PlayerFault>(program), *c.fault);
        else
            EXPECT_LE(std::get<PlayerProgram>(program).bytes.size() +
                          std::get<PlayerProgram>(program).loadAddress,
                      Player_Memory_End);
    }
}

TEST(Player, TakesASixteenKilobyteModeZeroScreenAsBackground) {
    const PlayerScreen screen = noisyBackground();
    std::vector<std::uint8_t> headed(128, 0);
    const auto header = cpc::amsdosHeader({"SCREEN", "BIN", cpc::Amsdos_Binary, 0xC000, 0x4000, 0});
    std::copy(header.begin(), header.end(), headed.begin());
    headed.insert(headed.end(), screen.begin(), screen.end());
    std::vector<std::uint8_t> badSum = headed;
    badSum[67] ^= 1;
    const std::vector<std::uint8_t> raw(screen.begin(), screen.end());
    const struct {
        const char* what;
        std::vector<std::uint8_t> file;
        std::optional<std::string_view> listing;
        std::optional<BackgroundFault> fault;
    } cases[] = {
        {"with its header", headed, "10 MODE 0:INK 0,1", std::nullopt},
        {"headerless", raw, std::nullopt, std::nullopt},
        {"a Mode 1 screen", headed, "10 mode 1:ink 0,1", BackgroundFault::NotModeZero},
        {"a header's checksum wrong", badSum, std::nullopt, BackgroundFault::NotAScreen},
        {"short by a byte", std::vector<std::uint8_t>(raw.begin() + 1, raw.end()), std::nullopt,
         BackgroundFault::NotAScreen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = playerBackground(c.file, c.listing);
        if (c.fault)
            EXPECT_EQ(std::get<BackgroundFault>(read), *c.fault);
        else
            EXPECT_EQ(std::get<PlayerScreen>(read), screen);
    }
    EXPECT_EQ(pensOfOtherInks(cpc::Default_Inks, "10 MODE 0:INK 0,1:INK 3,0:INK 5,20"),
              (std::vector<int>{3, 5}));
}

} // namespace
} // namespace quill
