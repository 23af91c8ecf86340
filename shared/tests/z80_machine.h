#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <z80ex/z80ex.h>

// A Z80 with 64 KB of RAM and nothing on its ports, through Debian's libz80ex: what a CPC's
// processor does with a routine and its bytes, without the CPC's ROMs.
namespace cpc::testing {

class Z80Machine {
public:
    std::array<std::uint8_t, 65536> memory{};

    Z80Machine()
        : cpu_(z80ex_create(&Z80Machine::read, this, &Z80Machine::write, this, &Z80Machine::in,
                            this, &Z80Machine::out, this, &Z80Machine::interrupt, this)) {}
    ~Z80Machine() { z80ex_destroy(cpu_); }
    Z80Machine(const Z80Machine&) = delete;
    Z80Machine& operator=(const Z80Machine&) = delete;

    void load(std::uint16_t address, std::span<const std::uint8_t> bytes) {
        for (const std::uint8_t byte : bytes)
            memory[address++] = byte;
    }

    struct Registers {
        std::uint16_t hl = 0;
        std::uint16_t de = 0;
    };
    struct Run {
        bool returned = false; // within the T-states allowed
        long long tStates = 0; // from the CALL's target to its RET, both included
        Registers after;
        bool keptIndexAndAlternates = false; // IX, IY, AF', BC', DE' and HL' as they were
    };

    // Runs the routine at `address` from HL and DE as a CALL would, its stack below `stack`
    // (the CPC's is below &C000), until it returns.
    Run call(std::uint16_t address, Registers before, long long maxTStates,
             std::uint16_t stack = 0xFFF0) {
        constexpr std::uint16_t Return_Address = 0xFFFE;
        memory[stack] = Return_Address & 0xFF;
        memory[stack + 1] = Return_Address >> 8;
        z80ex_reset(cpu_);
        z80ex_set_reg(cpu_, regSP, stack);
        z80ex_set_reg(cpu_, regPC, address);
        z80ex_set_reg(cpu_, regHL, before.hl);
        z80ex_set_reg(cpu_, regDE, before.de);
        for (std::size_t i = 0; i < std::size(Kept_); ++i)
            z80ex_set_reg(cpu_, Kept_[i], keptValue(i));
        Run run;
        while (run.tStates < maxTStates && z80ex_get_reg(cpu_, regPC) != Return_Address)
            run.tStates += z80ex_step(cpu_);
        run.returned = z80ex_get_reg(cpu_, regPC) == Return_Address;
        run.after = {z80ex_get_reg(cpu_, regHL), z80ex_get_reg(cpu_, regDE)};
        run.keptIndexAndAlternates = true;
        for (std::size_t i = 0; i < std::size(Kept_); ++i)
            run.keptIndexAndAlternates &= z80ex_get_reg(cpu_, Kept_[i]) == keptValue(i);
        return run;
    }

private:
    // The registers a CPC routine gives back (the firmware keeps its own values in the
    // alternate set), each set to a value of its own before the call.
    static constexpr Z80_REG_T Kept_[] = {regIX, regIY, regAF_, regBC_, regDE_, regHL_};
    static constexpr std::uint16_t keptValue(std::size_t i) {
        return static_cast<std::uint16_t>(0x2468 + 0x1111 * i);
    }

    static Z80EX_BYTE read(Z80EX_CONTEXT*, Z80EX_WORD address, int, void* machine) {
        return static_cast<Z80Machine*>(machine)->memory[address];
    }
    static void write(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void* machine) {
        static_cast<Z80Machine*>(machine)->memory[address] = value;
    }
    static Z80EX_BYTE in(Z80EX_CONTEXT*, Z80EX_WORD, void*) { return 0xFF; }
    static void out(Z80EX_CONTEXT*, Z80EX_WORD, Z80EX_BYTE, void*) {}
    static Z80EX_BYTE interrupt(Z80EX_CONTEXT*, void*) { return 0xFF; }

    Z80EX_CONTEXT* cpu_;
};

} // namespace cpc::testing
