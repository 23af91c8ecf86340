; Unpacks a ZX0 block (the forward format of version 2) where a CPC game needs its bytes.
; In:  HL the packed block (never an empty one), DE where its bytes go.
; Out: HL just past the packed block, DE just past the last byte unpacked.
; Uses AF and BC only: IX, IY and the alternate registers (the firmware's) are kept.
; The last offset is kept in the routine's own word, so it runs from RAM.
zx0_unpack:
        ld bc,0ffffh
        ld (zx0_last_offset),bc ; offset 1 at the start, kept negated
        ld a,080h               ; no control bit left: the next one fetches a byte
        inc bc                  ; BC = 0, as after each LDIR
zx0_literals:
        inc c                   ; BC = 1, the leading bit of gamma
        call zx0_gamma
        ldir                    ; the literal bytes
        call zx0_bit            ; 1: a copy from a new offset, 0: from the last one
        jr c,zx0_new_offset
        inc c
        call zx0_gamma
zx0_copy:
        push hl
        ld hl,(zx0_last_offset)
        add hl,de               ; the bytes the offset points back to
        ldir
        pop hl
        call zx0_bit            ; 1: a copy from a new offset, 0: literal bytes
        jr nc,zx0_literals
zx0_new_offset:
        ld c,0feh               ; the MSB's data bits come inverted: shifted into the
zx0_msb:                        ; complement of 1, they leave the complement of the MSB
        call zx0_bit
        jr c,zx0_msb_read
        call zx0_bit
        rl c
        jr zx0_msb
zx0_msb_read:
        inc c                   ; minus the MSB; 0 for the end marker, MSB 256
        ret z
        ld b,c
        ld c,(hl)               ; the LSB in bits 7..1, the length's first bit in bit 0
        inc hl
        rr b                    ; carry is still the stop bit (1), the sign: BC becomes
        rr c                    ; LSB - MSB * 128, minus the offset; carry the length's bit
        ld (zx0_last_offset),bc
        ld bc,1
        call nc,zx0_gamma_data  ; the rest of gamma(length - 1)
        inc bc
        jr zx0_copy

; gamma(v) into BC, which holds its leading 1 on entry: a 1 ends it, a 0 brings one more bit.
zx0_gamma:
        call zx0_bit
        ret c
zx0_gamma_data:
        call zx0_bit
        rl c
        rl b
        jr zx0_gamma

; The next control bit into carry. A keeps the bits left with a 1 after them, so A = 0 after a
; shift means that the group is spent and the next byte is fetched.
zx0_bit:
        add a,a
        ret nz
        ld a,(hl)
        inc hl
        rla
        ret

zx0_last_offset:
        defw 0
