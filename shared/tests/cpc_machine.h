#pragma once

#include "shared/model/mode0_codec.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>
#include <z80ex/z80ex.h>

// A CPC 464/664/6128 of 64 KB as a program that needs no firmware sees it, on libz80ex: its RAM
// (the ROMs read as &FF wherever the gate array leaves them paged in), the gate array's pens,
// colours and mode, the CRTC's registers, the PPI's port B flyback bit on a clock of 19,968 µs a
// frame (every instruction stretched to a multiple of 4 T-states, 1 µs each), and the keyboard
// matrix read through PSG register 14, scripted row by row frame by frame.
namespace cpc::testing {

class CpcMachine {
public:
    static constexpr long long Frame_Microseconds = 19968;
    static constexpr long long Flyback_Microseconds = 512; // the CRTC's 8 lines of VSYNC

    std::array<std::uint8_t, 0x10000> memory{};
    std::array<std::uint8_t, 18> crtc{};
    std::array<std::uint8_t, 17> colours{}; // the gate array's, &40 | colour; [16] the border
    int mode = 1;
    bool lowerRom = true, upperRom = true;

    // The keyboard: the row's byte (a 0 bit for each key held) in frame `frame`, counted from 0.
    std::function<std::uint8_t(int row, long long frame)> keyboard = [](int, long long) {
        return std::uint8_t(0xFF);
    };
    // Firmware entries: when the Z80 reaches one, its answer runs and a RET follows.
    std::map<std::uint16_t, std::function<void(CpcMachine&)>> firmware;

    // Each write to R12, with the frame it was made in.
    struct ScreenChoice {
        long long frame;
        std::uint8_t r12;
    };
    std::vector<ScreenChoice> screenChoices;
    // When the first instruction that turned interrupts on ended, in µs; -1 while none has.
    long long interruptsOnAt = -1;

    CpcMachine()
        : cpu_(z80ex_create(&CpcMachine::read, this, &CpcMachine::write, this, &CpcMachine::in,
                            this, &CpcMachine::out, this, &CpcMachine::interrupt, this)) {
        z80ex_reset(cpu_);
    }
    virtual ~CpcMachine() { z80ex_destroy(cpu_); }
    CpcMachine(const CpcMachine&) = delete;
    CpcMachine& operator=(const CpcMachine&) = delete;

    Z80EX_CONTEXT* cpu() { return cpu_; }
    long long microseconds() const { return microseconds_; }
    long long frame() const { return microseconds_ / Frame_Microseconds; }
    std::uint16_t reg(Z80_REG_T which) { return z80ex_get_reg(cpu_, which); }
    void setReg(Z80_REG_T which, std::uint16_t value) { z80ex_set_reg(cpu_, which, value); }

    void load(std::uint16_t address, std::span<const std::uint8_t> bytes) {
        for (const std::uint8_t byte : bytes)
            memory[address++] = byte;
    }

    // Runs whole instructions until the clock reaches `until` µs or the Z80 reaches `stopAt`.
    // False when it stopped at `stopAt`.
    bool runUntil(long long until, int stopAt = -1) {
        while (microseconds_ < until) {
            if (reg(regPC) == stopAt) return false;
            step();
        }
        return true;
    }

    // One instruction, its prefixes with it; or a firmware entry's answer and its RET.
    void step() {
        if (const auto entry = firmware.find(reg(regPC)); entry != firmware.end()) {
            entry->second(*this);
            returnFromCall();
            return;
        }
        const bool interruptsWereOn = reg(regIFF1) != 0;
        int tStates = 0;
        do
            tStates += z80ex_step(cpu_);
        while (z80ex_last_op_type(cpu_) != 0);
        microseconds_ += (tStates + 3) / 4;
        if (!interruptsWereOn && reg(regIFF1) != 0 && interruptsOnAt < 0)
            interruptsOnAt = microseconds_;
    }

    // The first byte of the screen the CRTC shows (R12's bank, R13 and R12's low bits 0).
    std::uint16_t shownScreen() const { return std::uint16_t(0x4000 * ((crtc[12] >> 4) & 3)); }

    // The pens of the 160 x 200 Mode 0 pixels of the screen at `base`, row by row.
    std::vector<int> screenPens(std::uint16_t base) const {
        std::vector<int> pens;
        pens.reserve(160 * 200);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 80; ++x) {
                const auto pair =
                    decodeMode0(memory[std::size_t(base + y / 8 * 80 + y % 8 * 0x800 + x)]);
                pens.push_back(pair.left.number());
                pens.push_back(pair.right.number());
            }
        return pens;
    }
    std::vector<int> shownPens() const { return screenPens(shownScreen()); }

protected:
    // What the Z80 reads and writes of memory, and sends to the ports: a machine with more
    // hardware takes its share first.
    virtual std::uint8_t readMemory(std::uint16_t address) const {
        if ((address < 0x4000 && lowerRom) || (address >= 0xC000 && upperRom)) return 0xFF;
        return memory[address];
    }
    virtual void writeMemory(std::uint16_t address, std::uint8_t value) { memory[address] = value; }
    virtual void outPort(std::uint16_t port, std::uint8_t value) {
        if ((port & 0xC000) == 0x4000) { // the gate array
            switch (value >> 6) {
            case 0:
                pen_ = value & 0x10 ? 16 : value & 0x0F;
                break;
            case 1:
                colours[std::size_t(pen_)] = std::uint8_t(value & 0x5F);
                break;
            case 2:
                mode = value & 3;
                lowerRom = (value & 4) == 0;
                upperRom = (value & 8) == 0;
                break;
            default:
                break;
            }
        }
        if ((port & 0x4000) == 0) { // the CRTC
            const int function = (port >> 8) & 3;
            if (function == 0) crtcSelected_ = value & 0x1F;
            if (function == 1 && crtcSelected_ < 18) {
                crtc[std::size_t(crtcSelected_)] = value;
                if (crtcSelected_ == 12) screenChoices.push_back({frame(), value});
            }
        }
        if ((port & 0x0800) == 0) { // the PPI
            switch ((port >> 8) & 3) {
            case 0:
                ppiA_ = value;
                break;
            case 2:
                ppiC_ = value;
                if ((value >> 6) == 3) psgSelected_ = ppiA_ & 0x0F; // select the register
                break;
            case 3:
                if (value & 0x80) portAInput_ = (value & 0x10) != 0;
                break;
            default:
                break;
            }
        }
    }

private:
    void returnFromCall() {
        const std::uint16_t sp = reg(regSP);
        setReg(regPC, std::uint16_t(memory[sp] | memory[std::uint16_t(sp + 1)] << 8));
        setReg(regSP, std::uint16_t(sp + 2));
    }

    std::uint8_t keyboardRow() const {
        const int row = ppiC_ & 0x0F;
        return row < 10 ? keyboard(row, frame()) : 0xFF;
    }

    std::uint8_t inPort(std::uint16_t port) const {
        if ((port & 0x0800) != 0) return 0xFF;
        switch ((port >> 8) & 3) {
        case 0: // PSG register 14 read: the selected keyboard row
            if (portAInput_ && (ppiC_ >> 6) == 1 && psgSelected_ == 14) return keyboardRow();
            return 0xFF;
        case 1: // bit 0, the frame flyback
            return std::uint8_t(0xFE | (microseconds_ % Frame_Microseconds < Flyback_Microseconds));
        default:
            return 0xFF;
        }
    }

    static Z80EX_BYTE read(Z80EX_CONTEXT*, Z80EX_WORD address, int, void* machine) {
        return static_cast<CpcMachine*>(machine)->readMemory(address);
    }
    static void write(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void* machine) {
        static_cast<CpcMachine*>(machine)->writeMemory(address, value);
    }
    static Z80EX_BYTE in(Z80EX_CONTEXT*, Z80EX_WORD port, void* machine) {
        return static_cast<CpcMachine*>(machine)->inPort(port);
    }
    static void out(Z80EX_CONTEXT*, Z80EX_WORD port, Z80EX_BYTE value, void* machine) {
        static_cast<CpcMachine*>(machine)->outPort(port, value);
    }
    static Z80EX_BYTE interrupt(Z80EX_CONTEXT*, void*) { return 0xFF; }

    Z80EX_CONTEXT* cpu_;
    long long microseconds_ = 0;
    int pen_ = 0;
    int crtcSelected_ = 0;
    std::uint8_t ppiA_ = 0xFF, ppiC_ = 0;
    int psgSelected_ = 0;
    bool portAInput_ = false;
};

} // namespace cpc::testing
