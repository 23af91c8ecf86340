#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>
#include <z80ex/z80ex.h>

// A CPC 6128 Plus as a program run with interrupts off sees it, on libz80ex: 64 KB of RAM, the
// ASIC (unlocked by its 17-byte sequence on the CRTC's select port, its register page at
// &4000-&7FFF while RMR2 puts it there, hiding the RAM), the gate array's mode register and RMR2,
// the disc motor's port, and the keyboard matrix read through the PPI and PSG register 14,
// scripted row by row frame by frame (20 ms a frame, every instruction stretched to a multiple
// of 4 T-states, 1 µs each), and the firmware entries a test answers. It records what the tests
// check: every byte sent to the CRTC's select port and every register written, every RMR2 and
// disc motor write, and when interrupts were first enabled.
namespace cpc::testing {

class PlusMachine {
public:
    static constexpr long long Frame_Microseconds = 19968;
    static constexpr std::array<std::uint8_t, 17> Unlock{0xFF, 0x00, 0xFF, 0x77, 0xB3, 0x51,
                                                         0xA8, 0xD4, 0x62, 0x39, 0x9C, 0x46,
                                                         0x2B, 0x15, 0x8A, 0xCD, 0xEE};

    std::array<std::uint8_t, 0x10000> memory{};
    std::array<std::uint8_t, 0x4000> asic{}; // the register page, &4000 at index 0
    bool unlocked = false;
    std::uint8_t rmr2 = 0xA0;
    std::vector<std::uint8_t> crtcSelects, rmr2Writes, motorWrites;
    long long interruptsOnAt = -1; // µs of the first EI that took effect, -1 for none

    std::function<std::uint8_t(int row, long long frame)> keyboard = [](int, long long) {
        return std::uint8_t(0xFF);
    };
    // Firmware entries: when the Z80 reaches one, its answer runs and a RET follows.
    std::map<std::uint16_t, std::function<void(PlusMachine&)>> firmware;
    // Each CRTC register written, with its value, in order.
    std::vector<std::pair<std::uint8_t, std::uint8_t>> crtcWrites;

    PlusMachine()
        : cpu_(z80ex_create(&PlusMachine::read, this, &PlusMachine::write, this, &PlusMachine::in,
                            this, &PlusMachine::out, this, &PlusMachine::interrupt, this)) {
        z80ex_reset(cpu_);
    }
    ~PlusMachine() { z80ex_destroy(cpu_); }
    PlusMachine(const PlusMachine&) = delete;
    PlusMachine& operator=(const PlusMachine&) = delete;

    std::uint16_t reg(Z80_REG_T which) { return z80ex_get_reg(cpu_, which); }
    void setReg(Z80_REG_T which, std::uint16_t value) { z80ex_set_reg(cpu_, which, value); }
    long long microseconds() const { return microseconds_; }

    void load(std::uint16_t address, std::span<const std::uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), memory.begin() + address);
    }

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
        wasOn_ = true;
        while (microseconds_ < until) {
            if (reg(regPC) == stopAt) return true;
            step();
        }
        return false;
    }

    // Runs from where the Z80 is, interrupts as they are, for `until` µs in all.
    void runUntil(long long until) {
        wasOn_ = reg(regIFF1) != 0;
        while (microseconds_ < until)
            step();
    }

    // The register page's byte at `address` (&4000..&7FFF).
    std::uint8_t asicAt(std::uint16_t address) const { return asic[address - 0x4000u]; }

private:
    bool paged() const { return unlocked && (rmr2 & 0x18) == 0x18; }

    void step() {
        if (const auto entry = firmware.find(reg(regPC)); entry != firmware.end()) {
            entry->second(*this);
            const std::uint16_t sp = reg(regSP);
            setReg(regPC, std::uint16_t(memory[sp] | memory[std::uint16_t(sp + 1)] << 8));
            setReg(regSP, std::uint16_t(sp + 2));
            return;
        }
        int tStates = 0;
        do
            tStates += z80ex_step(cpu_);
        while (z80ex_last_op_type(cpu_) != 0);
        microseconds_ += (tStates + 3) / 4;
        const bool on = reg(regIFF1) != 0;
        if (on && !wasOn_ && interruptsOnAt < 0) interruptsOnAt = microseconds_;
        wasOn_ = on;
    }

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

    void outPort(std::uint16_t port, std::uint8_t value) {
        if ((port & 0xC000) == 0x4000 && (value >> 6) == 2 && unlocked && (value & 0xE0) == 0xA0) {
            rmr2 = value;
            rmr2Writes.push_back(value);
        }
        if ((port & 0x4000) == 0 && ((port >> 8) & 3) == 0) selectCrtc(value);
        if ((port & 0x4000) == 0 && ((port >> 8) & 3) == 1 && !crtcSelects.empty())
            crtcWrites.emplace_back(crtcSelects.back(), value);
        if (port == 0xFA7E) motorWrites.push_back(value);
        if ((port & 0x0800) == 0) { // the PPI
            switch ((port >> 8) & 3) {
            case 0:
                ppiA_ = value;
                break;
            case 2:
                ppiC_ = value;
                if ((value >> 6) == 3) psgSelected_ = ppiA_ & 0x0F;
                break;
            case 3:
                if (value & 0x80) portAInput_ = (value & 0x10) != 0;
                break;
            default:
                break;
            }
        }
    }

    std::uint8_t inPort(std::uint16_t port) const {
        if ((port & 0x0800) != 0 || ((port >> 8) & 3) != 0) return 0xFF;
        const int row = ppiC_ & 0x0F;
        if (portAInput_ && (ppiC_ >> 6) == 1 && psgSelected_ == 14 && row < 10)
            return keyboard(row, microseconds_ / Frame_Microseconds);
        return 0xFF;
    }

    static Z80EX_BYTE read(Z80EX_CONTEXT*, Z80EX_WORD address, int, void* machine) {
        const auto& plus = *static_cast<PlusMachine*>(machine);
        if (plus.paged() && address >= 0x4000 && address < 0x8000)
            return plus.asic[address - 0x4000];
        return plus.memory[address];
    }
    static void write(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void* machine) {
        auto& plus = *static_cast<PlusMachine*>(machine);
        if (plus.paged() && address >= 0x4000 && address < 0x8000)
            plus.asic[address - 0x4000] = value;
        else
            plus.memory[address] = value;
    }
    static Z80EX_BYTE in(Z80EX_CONTEXT*, Z80EX_WORD port, void* machine) {
        return static_cast<PlusMachine*>(machine)->inPort(port);
    }
    static void out(Z80EX_CONTEXT*, Z80EX_WORD port, Z80EX_BYTE value, void* machine) {
        static_cast<PlusMachine*>(machine)->outPort(port, value);
    }
    static Z80EX_BYTE interrupt(Z80EX_CONTEXT*, void*) { return 0xFF; }

    Z80EX_CONTEXT* cpu_;
    long long microseconds_ = 0;
    bool wasOn_ = false;
    std::uint8_t ppiA_ = 0xFF, ppiC_ = 0;
    int psgSelected_ = 0;
    bool portAInput_ = false;
};

} // namespace cpc::testing
