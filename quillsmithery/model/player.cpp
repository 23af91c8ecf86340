#include "player.h"

#include "quillsmithery/model/player_routine.h"
#include "shared/model/amsdos_header.h"
#include "shared/model/little_endian.h"
#include "shared/model/palette_basic.h"
#include "shared/model/snapshot.h"
#include "sprite_source.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>
#include <utility>

namespace quill {

namespace code = generated::player;

namespace {

constexpr std::size_t Animation_Entry_Size = 5, Step_Size = 3;

using cpc::putWord;

// The animations' tables as the player reads them at `tables`: an entry each, then each one's
// steps of a round, then the frames' bytes, each after its mask (read in pairs by POP), a
// frame shared by the animations showing it.
std::vector<std::uint8_t> tablesOf(const SpriteBank& bank, std::span<const Animation> animations) {
    std::size_t steps = 0;
    for (const Animation& animation : animations)
        steps += playingOrder(animation).size();
    const std::size_t stepsStart = animations.size() * Animation_Entry_Size;
    std::vector<std::uint8_t> tables(stepsStart + steps * Step_Size, 0);
    std::map<std::tuple<int, int, int>, int> frameAddresses; // by first sprite and shape
    std::size_t step = stepsStart;
    for (std::size_t a = 0; a < animations.size(); ++a) {
        const Animation& animation = animations[a];
        const auto order = playingOrder(animation);
        const std::size_t entry = a * Animation_Entry_Size;
        tables[entry] = std::uint8_t(widthInBytes(animation.shape));
        tables[entry + 1] = std::uint8_t(heightInLines(animation.shape));
        tables[entry + 2] = std::uint8_t(order.size());
        putWord(tables, entry + 3, int(code::Tables + step));
        for (const int frame : order) {
            const auto key = std::tuple(animation.frameFirstSprite(frame), animation.shape.across,
                                        animation.shape.down);
            auto [at, added] = frameAddresses.try_emplace(key, 0);
            if (added) {
                at->second = int(code::Tables + tables.size());
                const auto bytes = frameBytes(bank, animation, frame, SpriteMasks::Interleaved);
                tables.insert(tables.end(), bytes.begin(), bytes.end());
            }
            putWord(tables, step, at->second);
            tables[step + 2] = std::uint8_t(animation.durations[std::size_t(frame)]);
            step += Step_Size;
        }
    }
    return tables;
}

} // namespace

std::vector<Animation> playedFrom(std::span<const Animation> animations, std::size_t first) {
    std::vector<Animation> order(animations.begin() + std::ptrdiff_t(first), animations.end());
    order.insert(order.end(), animations.begin(), animations.begin() + std::ptrdiff_t(first));
    return order;
}

std::size_t playerRoom() {
    return playerRoomEnd() - code::Tables;
}

std::uint16_t playerRoomEnd() {
    return code::Buffer_4000;
}

std::variant<PlayerProgram, PlayerFault>
playerProgram(const SpriteBank& bank, const Palette& palette, const PlayerSetup& setup) {
    if (setup.animations.empty()) return PlayerFault::NoAnimation;
    const Animation& first = setup.animations.front();
    const int across = Player_Screen_Bytes - widthInBytes(first.shape);
    const int down = Player_Screen_Lines - heightInLines(first.shape);
    const PlayerPlace place = setup.place.value_or(PlayerPlace{across / 2, down / 2 & ~1});
    if (place.x < 0 || place.y < 0 || place.x > across || place.y > down)
        return PlayerFault::OffScreen;
    if (setup.animations.size() > Most_Played_Animations) return PlayerFault::TooManyAnimations;
    const auto tables = tablesOf(bank, setup.animations);
    if (tables.size() > playerRoom()) return PlayerFault::TooLarge;

    std::vector<std::uint8_t> player(code::Code.begin(), code::Code.end());
    player.insert(player.end(), tables.begin(), tables.end());
    auto at = [&](std::uint16_t label) { return std::size_t(label - code::From_Basic); };
    for (int pen = 0; pen < cpc::Pen::Count; ++pen)
        player[at(code::Inks) + std::size_t(pen)] = cpc::gateArrayColorOf(palette[pen]).number;
    player[at(code::Inks) + 16] = cpc::gateArrayColorOf(palette[0]).number; // the border
    player[at(code::Start_X)] = std::uint8_t(place.x);
    player[at(code::Start_Y)] = std::uint8_t(place.y);
    player[at(code::Background)] = setup.background ? 1 : 0;
    player[at(code::Animation_Count)] = std::uint8_t(setup.animations.size());

    PlayerProgram program;
    if (setup.background) {
        program.loadAddress = Player_Background_Address;
        program.bytes.assign(setup.background->begin(), setup.background->end());
    } else {
        program.loadAddress = code::From_Basic;
    }
    program.bytes.insert(program.bytes.end(), player.begin(), player.end());
    return program;
}

std::vector<std::uint8_t> playerSnapshot(const PlayerProgram& program) {
    cpc::SnapshotState state;
    std::copy(program.bytes.begin(), program.bytes.end(),
              state.memory.begin() + program.loadAddress);
    // The background shows from the first instant, before the player copies it.
    if (program.loadAddress == Player_Background_Address)
        std::copy_n(program.bytes.begin(), Player_Screen_Size, state.memory.begin() + 0xC000);
    state.counter = code::From_Snapshot;
    const std::size_t inks = code::Inks - program.loadAddress;
    std::copy_n(program.bytes.begin() + std::ptrdiff_t(inks), state.colours.size(),
                state.colours.begin());
    return cpc::snapshotBytes(state);
}

std::vector<cpc::disc::FileForDisc> playerDiscFiles(const PlayerProgram& program,
                                                    const cpc::disc::ExportNames& names) {
    // The buffers and masks lie below &4000: BASIC is kept under them.
    const std::string listing = "10 MEMORY &36FF:LOAD\"" + names.binary + "\":CALL &8000\r\n";
    return {{names.listing, cpc::disc::asciiFile(listing)},
            {names.binary,
             cpc::disc::binaryFile(*cpc::disc::amsdosName(names.binary), program.loadAddress,
                                   code::From_Basic, program.bytes)}};
}

cpc::disc::ExportNames playerDiscNames(std::string_view base) {
    if (base.empty()) return Player_Disc_Names;
    std::string stem(base.substr(0, 5));
    for (char& c : stem)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return {stem + "PLY.BIN", stem + "PLY.BAS", {}};
}

std::variant<PlayerScreen, BackgroundFault>
playerBackground(std::span<const std::uint8_t> file, std::optional<std::string_view> listing) {
    std::span<const std::uint8_t> memory;
    if (file.size() == Player_Screen_Size) {
        memory = file;
    } else {
        const auto header = cpc::readAmsdosHeader(file);
        if (!header || header->length != Player_Screen_Size ||
            file.size() < cpc::Amsdos_Header_Size + Player_Screen_Size)
            return BackgroundFault::NotAScreen;
        memory = file.subspan(cpc::Amsdos_Header_Size, Player_Screen_Size);
    }
    if (listing) {
        const auto mode = cpc::modeOfListing(*listing);
        if (mode && *mode != 0) return BackgroundFault::NotModeZero;
    }
    PlayerScreen screen{};
    std::copy(memory.begin(), memory.end(), screen.begin());
    return screen;
}

std::vector<int> pensOfOtherInks(const Palette& bank, std::string_view listing) {
    std::vector<int> pens;
    const auto inks = cpc::inksOfListing(listing, bank);
    if (!inks) return pens;
    for (int pen = 0; pen < cpc::Pen::Count; ++pen)
        if ((*inks)[pen] != bank[pen]) pens.push_back(pen);
    return pens;
}

} // namespace quill
