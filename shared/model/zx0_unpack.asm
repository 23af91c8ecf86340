; Unpacks a ZX0 block (the forward format of version 2) where a CPC game needs its bytes.
; In:  HL the packed block (never an empty one), DE where its bytes go.
; Out: HL just past the packed block, DE just past the last byte unpacked.
; Uses AF and BC, and the stack under its return address for the last offset; IX, IY and the
; alternate registers (the firmware's) are kept. It runs from RAM.
; The control bits wait in A, followed by a 1 that marks their end. They come in pairs, four
; to a group of 8: a gamma code's continue or stop bit, then one of its data bits or the flag
; after a block. Only the first of a pair can start a group, so the second is read with a bare
; ADD A,A.
zx0_unpack:
        ld bc,0ffffh
        push bc                 ; the last offset, negated: 1 at the start
        inc bc                  ; BC = 0, as after each LDIR
        ld a,080h               ; no bits left: the first read fetches a group
zx0_literals:
        call zx0_gamma
        ldir                    ; the literal bytes
        add a,a                 ; 1: a copy from a new offset, 0: from the last one
        jr c,zx0_new_offset
        call zx0_gamma
zx0_copy:
        ex (sp),hl              ; the source under the return address, the offset in HL
        push hl
        add hl,de               ; the bytes the offset points back to
        ldir
        pop hl
        ex (sp),hl              ; the offset kept again, the source back in HL
        add a,a                 ; 1: a copy from a new offset, 0: literal bytes
        jr nc,zx0_literals
zx0_new_offset:
        pop bc                  ; the last offset gives way, so the end marker can return
        ld c,0feh               ; the MSB's data bits come inverted: shifted into the
        call zx0_gamma_next     ; complement of 1, they leave the complement of the MSB
        inc c                   ; minus the MSB; 0 for the end marker, MSB 256
        ret z
        ld b,c
        ld c,(hl)               ; the LSB in bits 7..1, the length's first bit in bit 0
        inc hl
        rr b                    ; carry is still the stop bit (1), the sign: BC becomes
        rr c                    ; LSB - MSB * 128, minus the offset; carry the length's bit
        push bc
        ld bc,1
        call nc,zx0_gamma_data  ; the rest of gamma(length - 1)
        inc bc
        jr zx0_copy

; gamma(v) into BC, which is 0 on entry (1 at zx0_gamma_next): a 1 ends it, a 0 brings one
; more bit. Each JP takes a byte more than a JR would, and fewer T-states in this loop.
zx0_gamma:
        inc c
zx0_gamma_next:
        add a,a
        jp nz,zx0_gamma_bit
        ld a,(hl)               ; the group is spent: the next byte's bits, the end mark
        inc hl                  ; (carry) shifted in after them
        rla
zx0_gamma_bit:
        ret c
zx0_gamma_data:
        add a,a                 ; a data bit, never the first of a group
        rl c
        rl b
        jp zx0_gamma_next
