; Shows a full-screen picture: loads it at &0040 with the firmware, sets the CRTC for the full
; screen, waits for a key, sets the firmware's values back and restarts the CPC.
;
; Memory: the routine at &8000 (CALL &8000 from BASIC, HIMEM lowered to &7FFF), CAS IN OPEN's
; 2 KB buffer at &9000, the picture at &0040..&7CFF over the BASIC program.
; The program patches two fields: the file's name at `name` (to the routine's end, here
; SCREEN.BIN) and its length, the operand at `name_length`; for a CPC Plus picture, a third: the
; call at `wait_for_key` goes to the Plus routine, which sets the ASIC's palette and waits itself.
cas_in_open:    equ 0BC77h
cas_in_direct:  equ 0BC83h
cas_in_close:   equ 0BC7Ah
km_wait_key:    equ 0BB18h

        org 8000h
start:
        ld hl,name
name_length: equ $+1
        ld b,name_end-name
        ld de,9000h             ; the 2 KB buffer CAS IN OPEN needs
        call cas_in_open
        ret nc                  ; no such file: BASIC is still there
        ld hl,0040h
        call cas_in_direct
        push af
        call cas_in_close
        pop af
        jr nc,restart           ; a read failed half-way: BASIC is gone
        ld hl,full_screen
        call write_crtc
wait_for_key: equ $+1
        call km_wait_key        ; a Plus picture's routine calls the Plus routine instead
        ld hl,standard
        call write_crtc
restart:
        rst 0

; Writes the six (register, value) pairs at HL to the CRTC: &BCxx selects, &BDxx writes.
write_crtc:
        ld d,6
next:
        ld b,0BCh
        ld c,(hl)
        out (c),c
        inc hl
        ld b,0BDh
        ld c,(hl)
        out (c),c
        inc hl
        dec d
        jr nz,next
        ret

full_screen:
        defb 1,48, 2,50, 6,34, 7,35, 12,0Ch, 13,20h
standard:
        defb 1,40, 2,46, 6,25, 7,30, 12,30h, 13,0
name:
        defm "SCREEN.BIN"
name_end:
