#pragma once

#include "shared/tests/cpc_machine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// A CPC 6128 Plus as a program run with interrupts off sees it: the CPC of cpc_machine.h with
// the ASIC, unlocked by its 17-byte sequence on the CRTC's select port, its register page at
// &4000-&7FFF while RMR2 puts it there (hiding the RAM), and the disc motor's port. It records
// what the tests check: every byte sent to the CRTC's select port and every register written,
// every RMR2 and disc motor write.
namespace cpc::testing {

class PlusMachine : public CpcMachine {
public:
    static constexpr std::array<std::uint8_t, 17> Unlock{0xFF, 0x00, 0xFF, 0x77, 0xB3, 0x51,
                                                         0xA8, 0xD4, 0x62, 0x39, 0x9C, 0x46,
                                                         0x2B, 0x15, 0x8A, 0xCD, 0xEE};

    std::array<std::uint8_t, 0x4000> asic{}; // the register page, &4000 at index 0
    bool unlocked = false;
    std::uint8_t rmr2 = 0xA0;
    std::vector<std::uint8_t> crtcSelects, rmr2Writes, motorWrites;
    // Each CRTC register written, with its value, in order.
    std::vector<std::pair<std::uint8_t, std::uint8_t>> crtcWrites;

    // The RAM as a program's own code sees it, the ROMs paged out.
    PlusMachine() { lowerRom = upperRom = false; }

    // Calls `address` as BASIC's CALL does, interrupts on, the stack below &C000; runs until it
    // returns (or restarts the CPC, RST 0, when `stopAt` is 0) or `until` µs have gone. Whether it
    // got there.
    bool call(std::uint16_t address, long long until, int stopAt = 0xA000) {
        constexpr std::uint16_t Basic = 0xA000, Stack = 0xBFF0;
        memory[Stack] = Basic & 0xFF;
        memory[Stack + 1] = Basic >> 8;
        setReg(regSP, Stack);
        setReg(regPC, address);
        setReg(regIFF1, 1);
        setReg(regIFF2, 1);
        return !runUntil(until, stopAt);
    }

    // The register page's byte at `address` (&4000..&7FFF).
    std::uint8_t asicAt(std::uint16_t address) const { return asic[address - 0x4000u]; }

protected:
    std::uint8_t readMemory(std::uint16_t address) const override {
        return paged() && address >= 0x4000 && address < 0x8000 ? asic[address - 0x4000]
                                                                : CpcMachine::readMemory(address);
    }
    void writeMemory(std::uint16_t address, std::uint8_t value) override {
        if (paged() && address >= 0x4000 && address < 0x8000)
            asic[address - 0x4000] = value;
        else
            CpcMachine::writeMemory(address, value);
    }
    void outPort(std::uint16_t port, std::uint8_t value) override {
        // Unlocked, a gate array byte of the form 101xxxxx is RMR2, not the mode and ROMs.
        if ((port & 0xC000) == 0x4000 && unlocked && (value & 0xE0) == 0xA0) {
            rmr2 = value;
            rmr2Writes.push_back(value);
            return;
        }
        if ((port & 0x4000) == 0 && ((port >> 8) & 3) == 0) selectCrtc(value);
        if ((port & 0x4000) == 0 && ((port >> 8) & 3) == 1 && !crtcSelects.empty())
            crtcWrites.emplace_back(crtcSelects.back(), value);
        if (port == 0xFA7E) motorWrites.push_back(value);
        CpcMachine::outPort(port, value);
    }

private:
    bool paged() const { return unlocked && (rmr2 & 0x18) == 0x18; }

    void selectCrtc(std::uint8_t value) {
        crtcSelects.push_back(value);
        if (crtcSelects.size() < Unlock.size()) return;
        const auto last = crtcSelects.end() - Unlock.size();
        // The first byte any non-zero value, the 16th unlocking (&CD) or locking (any other).
        if (last[0] == 0 || !std::equal(Unlock.begin() + 1, Unlock.begin() + 15, last + 1) ||
            last[16] != Unlock[16])
            return;
        unlocked = last[15] == 0xCD;
    }
};

} // namespace cpc::testing
