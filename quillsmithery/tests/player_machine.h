#pragma once

#include "quillsmithery/model/player.h"
#include "quillsmithery/model/sprite_source.h"
#include "shared/model/snapshot.h"
#include "shared/tests/cpc_machine.h"

#include <algorithm>
#include <vector>

// The player's snapshot run on the CPC's model, and the pictures a test expects it to show.
namespace quill::testing {

using cpc::testing::CpcMachine;

// Starts the CPC from a snapshot's RAM, counter and stack, the ROMs paged out as its gate
// array byte says.
inline void startFromSnapshot(CpcMachine& cpc, const std::vector<std::uint8_t>& snapshot) {
    using namespace cpc::snapshot_field;
    std::copy_n(snapshot.begin() + cpc::Snapshot_Header_Size, cpc::Snapshot_Memory_Size,
                cpc.memory.begin());
    cpc.setReg(regPC, std::uint16_t(snapshot[Counter] | snapshot[Counter + 1] << 8));
    cpc.setReg(regSP, std::uint16_t(snapshot[Stack] | snapshot[Stack + 1] << 8));
    cpc.lowerRom = (snapshot[Gate_Mode] & 4) == 0;
    cpc.upperRom = (snapshot[Gate_Mode] & 8) == 0;
    std::copy_n(snapshot.begin() + Crtc_Registers, 18, cpc.crtc.begin());
}

// The flybacks as the player counts them: 1 for the one at which it first shows its drawing.
class PlayerRun {
public:
    explicit PlayerRun(CpcMachine& cpc) : cpc_(cpc) {}

    // The frame of flyback 1; -1 before the player reached it.
    long long firstFlyback() const {
        return cpc_.screenChoices.size() < 2 ? -1 : cpc_.screenChoices[1].frame;
    }
    // The flyback now under way (0 before the first).
    long long flyback() const {
        const long long first = firstFlyback();
        return first < 0 ? 0 : cpc_.frame() - first + 1;
    }
    // Runs to late in flyback `n`'s frame, when the screen shown is the one chosen at it.
    void runTo(long long n) {
        while (firstFlyback() < 0 && cpc_.frame() < 100)
            cpc_.runUntil(cpc_.microseconds() + CpcMachine::Frame_Microseconds);
        cpc_.runUntil((firstFlyback() + n - 1) * CpcMachine::Frame_Microseconds +
                      CpcMachine::Frame_Microseconds - 500);
    }
    // Whether every flyback from the first chose a screen, none missed.
    bool keptEveryFlyback() const {
        for (std::size_t i = 1; i < cpc_.screenChoices.size(); ++i)
            if (cpc_.screenChoices[i].frame != firstFlyback() + static_cast<long long>(i) - 1)
                return false;
        return true;
    }

private:
    CpcMachine& cpc_;
};

// The pens of the 160 x 200 pixels a screen's memory shows, row by row.
inline std::vector<int> pensOfScreen(const PlayerScreen& screen) {
    CpcMachine view;
    std::copy(screen.begin(), screen.end(), view.memory.begin());
    return view.screenPens(0);
}

// The background with frame `frame` of the animation over it at byte x, line y: pen 0 of the
// figure shows the background.
inline std::vector<int> composed(std::vector<int> background, const SpriteBank& bank,
                                 const Animation& animation, int frame, PlayerPlace place) {
    const auto pens = framePens(bank, animation, frame);
    const int width = animation.shape.across * Sprite_Columns;
    for (std::size_t i = 0; i < pens.size(); ++i) {
        const int x = 2 * place.x + int(i) % width, y = place.y + int(i) / width;
        if (pens[i].number() != 0) background[std::size_t(y * 160 + x)] = pens[i].number();
    }
    return background;
}

} // namespace quill::testing
