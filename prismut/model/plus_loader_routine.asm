; Shows a screen in the CPC Plus's 12-bit colours: sets the ASIC's palette and waits for a key,
; interrupts off from start to end, then returns to its caller.
;
; The firmware re-sends its inks to the gate array at every ink swap (within 10 frames), and on
; the Plus each of those writes replaces the ASIC colour of its pen: with interrupts off it
; cannot, so the routine reads the keyboard itself rather than through KM WAIT KEY.
;
; Memory: the routine at &8100 (LOAD then CALL &8100 from BASIC, HIMEM lowered to &7FFF), the
; caller's stack; nothing of it in &4000-&7FFF, where the ASIC's registers hide the RAM while they
; are paged in. The standard screen is already at &C000; a full screen's routine (at &8000, below
; this one) calls it once the picture is loaded and the CRTC set, and restarts the CPC after.
; The program fills in `palette`, after the code: 17 colours of 2 bytes in the ASIC's order
; (red << 4 | blue, then green), pens 0 to 15 then the border.
;
; 1. DI; the disc motor off (AMSDOS cannot stop it with interrupts off).
; 2. The ASIC unlocked: 17 bytes to the CRTC's select port, the 16th &CD.
; 3. RMR2 &B8 pages the registers in at &4000; the palette copied to &6400; the raster
;    interrupt (&6800), the split screen (&6801), the soft scroll (&6804), the DMA channels
;    (&6C0F) and every sprite's magnification (&6004 + 8n, 0 = not shown) set to 0, whatever
;    another program left there; RMR2 &A0 pages them out and puts the firmware back at &0000.
; 4. The ASIC locked again: the same 17 bytes, the 16th &A5.
; 5. The keyboard's ten lines read through the PPI and PSG register 14 until a key is down,
;    then until all are up (the key would otherwise reach BASIC); EI and back to the caller.
        org 8100h
start:
        di
        ld bc,0FA7Eh
        xor a
        out (c),a               ; disc motor off
        ld a,0CDh
        call asic_sequence      ; unlocked
        ld bc,7F00h+0B8h
        out (c),c               ; RMR2: the registers at &4000-&7FFF
        ld hl,palette
        ld de,6400h
        ld bc,34
        ldir
        xor a
        ld (6800h),a
        ld (6801h),a
        ld (6804h),a
        ld (6C0Fh),a
        ld hl,6004h
        ld de,8
        ld b,16
no_sprite:
        ld (hl),a
        add hl,de
        djnz no_sprite
        ld bc,7F00h+0A0h
        out (c),c               ; RMR2: registers out, the firmware's ROM at &0000
        ld a,0A5h
        call asic_sequence      ; locked
key_down:
        call keys_up
        jr z,key_down
key_up:
        call keys_up
        jr nz,key_up
        ei
        ret

; Sends the ASIC's sequence to the CRTC's select port (&BCxx), A as its 16th byte.
asic_sequence:
        ld hl,sequence
        ld d,15
next_byte:
        ld b,0BCh
        ld c,(hl)
        out (c),c
        inc hl
        dec d
        jr nz,next_byte
        out (c),a
        ld a,0EEh
        out (c),a
        ret

; Reads the keyboard's ten lines: Z when no key is down. PSG register 14 is selected through
; PPI port A, port A turned to input, each line put on port C with the PSG reading; the PPI is
; left as the firmware sets it.
keys_up:
        ld bc,0F40Eh
        out (c),c               ; port A: register 14
        ld bc,0F6C0h
        out (c),c               ; PSG: select the register
        ld bc,0F600h
        out (c),c               ; PSG: inactive
        ld bc,0F792h
        out (c),c               ; port A in
        ld d,0FFh
        ld e,40h                ; PSG: read, line 0
next_line:
        ld b,0F6h
        out (c),e
        ld b,0F4h
        in a,(c)
        and d
        ld d,a
        inc e
        ld a,e
        cp 4Ah
        jr nz,next_line
        ld bc,0F782h
        out (c),c               ; port A out
        ld bc,0F600h
        out (c),c
        ld a,d
        cp 0FFh                 ; a key down is a 0 bit
        ret

sequence:
        defb 0FFh,00h,0FFh,77h,0B3h,51h,0A8h,0D4h,62h,39h,9Ch,46h,2Bh,15h,8Ah
palette:
        defs 34
palette_end:
