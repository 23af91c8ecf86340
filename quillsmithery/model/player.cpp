#include "player.h"

#include "quillsmithery/model/player_routine.h"
#include "shared/model/amsdos_header.h"
#include "shared/model/little_endian.h"
#include "shared/model/palette_basic.h"
#include "shared/model/snapshot.h"
#include "sprite_source.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>

namespace quill {

namespace code = generated::player;

namespace {

constexpr std::size_t Animation_Entry_Size = 5, Step_Size = 3;

using cpc::putWord;

// Where the tables go, each piece whole in the first room with space for it.
class Rooms {
public:
    std::optional<std::uint16_t> take(std::size_t size) {
        for (std::size_t r = 0; r < rooms_.size(); ++r) {
            const std::size_t at = rooms_[r].start + used_[r];
            if (at + size > rooms_[r].end) continue;
            used_[r] += size;
            return std::uint16_t(at);
        }
        return std::nullopt;
    }
    const std::array<std::size_t, 2>& used() const { return used_; }

private:
    std::array<PlayerRoom, 2> rooms_ = playerRooms();
    std::array<std::size_t, 2> used_{};
};

// The addresses of the animations' entries (at `tables`, in the first room), their steps
// (one block) and the frames of `frameSizes`. The steps follow the entries, as long as the
// frames still fit after them; else the frames go first, the steps in what is left.
struct Layout {
    std::uint16_t steps = 0;
    std::vector<std::uint16_t> frames;
    std::array<std::size_t, 2> used{}; // the bytes taken in each room
};

std::optional<Layout> layOut(std::size_t entriesSize, std::size_t stepsSize,
                             std::span<const std::size_t> frameSizes) {
    for (const bool stepsFirst : {true, false}) {
        Rooms rooms;
        Layout layout;
        std::optional<std::uint16_t> steps;
        if (!rooms.take(entriesSize)) return std::nullopt;
        if (stepsFirst) steps = rooms.take(stepsSize);
        for (const std::size_t size : frameSizes) {
            const auto at = rooms.take(size);
            if (!at) break;
            layout.frames.push_back(*at);
        }
        if (layout.frames.size() < frameSizes.size()) continue;
        if (!stepsFirst) steps = rooms.take(stepsSize);
        if (!steps) continue;
        layout.steps = *steps;
        layout.used = rooms.used();
        return layout;
    }
    return std::nullopt;
}

// The tables' bytes in the two rooms.
struct TableBytes {
    std::vector<std::uint8_t> high, low;
};

// The animations' tables as the player reads them: an entry each at `tables`, then each one's
// steps of a round, and the frames' bytes, each after its mask (read in pairs by POP), a frame
// shared by the animations showing it.
std::optional<TableBytes> tablesOf(const SpriteBank& bank, std::span<const Animation> animations) {
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<std::size_t> frameSizes, stepFrames;
    std::map<std::tuple<int, int, int>, std::size_t> frameIndices; // by first sprite and shape
    for (const Animation& animation : animations)
        for (const int frame : playingOrder(animation)) {
            const auto key = std::tuple(animation.frameFirstSprite(frame), animation.shape.across,
                                        animation.shape.down);
            const auto [at, added] = frameIndices.try_emplace(key, frames.size());
            if (added) {
                frames.push_back(frameBytes(bank, animation, frame, SpriteMasks::Interleaved));
                frameSizes.push_back(frames.back().size());
            }
            stepFrames.push_back(at->second);
        }
    const auto layout =
        layOut(animations.size() * Animation_Entry_Size, stepFrames.size() * Step_Size, frameSizes);
    if (!layout) return std::nullopt;

    const std::array<PlayerRoom, 2> rooms = playerRooms();
    TableBytes tables;
    tables.high.resize(layout->used[0]);
    tables.low.resize(layout->used[1]);
    auto bytesAt = [&](std::uint16_t address) {
        const bool low = address < rooms[1].end;
        auto& room = low ? tables.low : tables.high;
        const std::size_t offset = address - (low ? rooms[1].start : rooms[0].start);
        return std::span(room).subspan(offset);
    };

    std::uint16_t step = layout->steps;
    std::size_t stepIndex = 0;
    for (std::size_t a = 0; a < animations.size(); ++a) {
        const Animation& animation = animations[a];
        const auto order = playingOrder(animation);
        const auto entry = bytesAt(std::uint16_t(code::Tables + a * Animation_Entry_Size));
        entry[0] = std::uint8_t(widthInBytes(animation.shape));
        entry[1] = std::uint8_t(heightInLines(animation.shape));
        entry[2] = std::uint8_t(order.size());
        putWord(entry, 3, step);
        for (const int frame : order) {
            const auto bytes = bytesAt(step);
            putWord(bytes, 0, layout->frames[stepFrames[stepIndex++]]);
            bytes[2] = std::uint8_t(animation.durations[std::size_t(frame)]);
            step = std::uint16_t(step + Step_Size);
        }
    }
    for (std::size_t f = 0; f < frames.size(); ++f)
        std::copy(frames[f].begin(), frames[f].end(), bytesAt(layout->frames[f]).begin());
    return tables;
}

} // namespace

std::vector<Animation> playedFrom(std::span<const Animation> animations, std::size_t first) {
    std::vector<Animation> order(animations.begin() + std::ptrdiff_t(first), animations.end());
    order.insert(order.end(), animations.begin(), animations.begin() + std::ptrdiff_t(first));
    return order;
}

std::array<PlayerRoom, 2> playerRooms() {
    return {{{code::Tables, code::Buffer_4000}, {Player_Low_Room, code::Savedraw_Chain}}};
}

std::size_t playerRoom() {
    std::size_t room = 0;
    for (const PlayerRoom& part : playerRooms())
        room += std::size_t(part.end - part.start);
    return room;
}

int mostPlayerFrames(BlockShape shape) {
    const auto size = std::size_t(2 * widthInBytes(shape) * heightInLines(shape)); // mask, byte
    std::vector<std::size_t> sizes;
    do
        sizes.push_back(size);
    while (layOut(Animation_Entry_Size, sizes.size() * Step_Size, sizes));
    return int(sizes.size()) - 1;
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
    if (!tables) return PlayerFault::TooLarge;

    std::vector<std::uint8_t> player(code::Code.begin(), code::Code.end());
    player.insert(player.end(), tables->high.begin(), tables->high.end());
    auto at = [&](std::uint16_t label) { return std::size_t(label - code::From_Basic); };
    for (int pen = 0; pen < cpc::Pen::Count; ++pen)
        player[at(code::Inks) + std::size_t(pen)] = cpc::gateArrayColorOf(palette[pen]).number;
    player[at(code::Inks) + 16] = cpc::gateArrayColorOf(palette[0]).number; // the border
    player[at(code::Start_X)] = std::uint8_t(place.x);
    player[at(code::Start_Y)] = std::uint8_t(place.y);
    player[at(code::Background)] = setup.background ? 1 : 0;
    player[at(code::Animation_Count)] = std::uint8_t(setup.animations.size());

    // From its first byte: the low frames, then what lies between them and the player as it
    // is, the background or zeros.
    PlayerProgram program;
    if (!tables->low.empty())
        program.loadAddress = Player_Low_Room;
    else if (setup.background)
        program.loadAddress = Player_Background_Address;
    else
        program.loadAddress = code::From_Basic;
    program.bytes.assign(code::From_Basic - program.loadAddress, 0);
    std::copy(tables->low.begin(), tables->low.end(), program.bytes.begin());
    if (setup.background)
        std::copy(setup.background->begin(), setup.background->end(),
                  program.bytes.begin() + (Player_Background_Address - program.loadAddress));
    program.bytes.insert(program.bytes.end(), player.begin(), player.end());
    return program;
}

std::vector<std::uint8_t> playerSnapshot(const PlayerProgram& program) {
    cpc::SnapshotState state;
    std::copy(program.bytes.begin(), program.bytes.end(),
              state.memory.begin() + program.loadAddress);
    // The background shows from the first instant, before the player copies it.
    if (state.memory[code::Background] != 0)
        std::copy_n(state.memory.begin() + Player_Background_Address, Player_Screen_Size,
                    state.memory.begin() + 0xC000);
    state.counter = code::From_Snapshot;
    std::copy_n(state.memory.begin() + code::Inks, state.colours.size(), state.colours.begin());
    return cpc::snapshotBytes(state);
}

std::uint16_t playerHimem(const PlayerProgram& program) {
    return std::uint16_t(std::min<int>(program.loadAddress, code::Savedraw_Chain) - 1);
}

std::vector<cpc::disc::FileForDisc> playerDiscFiles(const PlayerProgram& program,
                                                    const cpc::disc::ExportNames& names) {
    // BASIC is kept below the player's chains and buffers at &3700, or below its low frames.
    char memory[8];
    std::snprintf(memory, sizeof memory, "&%04X", unsigned(playerHimem(program)));
    const std::string listing =
        "10 MEMORY " + std::string(memory) + ":LOAD\"" + names.binary + "\":CALL &8000\r\n";
    return {{names.listing, cpc::disc::asciiFile(listing)},
            {names.binary,
             cpc::disc::binaryFile(*cpc::disc::amsdosName(names.binary), program.loadAddress,
                                   code::From_Basic, program.bytes)}};
}

cpc::disc::ExportNames playerDiscNames(std::string_view base) {
    if (base.empty()) return Player_Disc_Names;
    const std::string stem = cpc::disc::nameStem(base);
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
