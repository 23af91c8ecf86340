; Plays a bank's animations on the CPC itself, over a Mode 0 background, moved with the keys.
; It needs no firmware while it plays: interrupts off, the keyboard read through the PPI and
; the PSG's register 14, the frame flyback from PPI port B bit 0, the inks, the mode and the
; ROMs set through the gate array, the screen shown chosen through the CRTC's R12.
;
; Memory, on a CPC of 64 KB (464, 664 or 6128):
;   &3700-&37FF  the masks: for each screen byte of two pixels, &AA and &55 kept for the pixels
;                of pen 0 (which show the background through), built at the start
;   &3800-&3BFF  what lies under the figure on the screen at &C000 (16 bytes by 64 lines at most)
;   &3C00-&3FFF  the same for the screen at &4000
;   &4000-&7FFF  the second screen; PLAY.BIN brings the background there when it has one
;   &8000-       this code, then the tables the program puts after it (at `tables`), to &A67B
;   &C000-&FFFF  the first screen, the one shown at the start
;
; Entry points:
;   from_basic (&8000)  CALL &8000 from BASIC (MEMORY &36FF first): Esc gives BASIC back, its
;                       mode and inks set again through the firmware, the screen cleared, IX,
;                       IY, the alternate registers and the stack as they were
;   from_snapshot       where a snapshot starts, interrupts off: Esc does nothing there
;
; The program fills in `inks` (the gate array's colour numbers, &40 | colour, of pens 0..15 and
; the border), `start_x` (a byte, 0..79), `start_y` (a line, 0..199), `background` (1 when the
; screen at &4000 holds the background to show, 0 for a screen of pen 0) and `animation_count`,
; and puts at `tables`:
;   an animation's entry, 5 bytes each: its width in bytes (4 a sprite), its height in lines
;   (16 a sprite), the steps of one round of playing and the address of the first step;
;   a step, 3 bytes: the address of a frame's bytes, the frame's time in 1/50 s (1..255);
;   a frame's bytes as the screen takes them, row by row across the figure.
;
; Each pass of the main loop waits for a frame flyback, shows the screen drawn during the last
; pass, counts the frame's time, reads the keys and draws the figure on the screen now hidden:
; what was under it there is put back from that screen's buffer, what lies under its new place
; saved, and the frame drawn through the masks. A screen whose figure is already the one to
; show is left as it is. A pass for a figure of 4 x 4 sprites that changes its frame in place
; takes some 19,300 µs of the frame's 19,968; one that also moves it takes some 24,900, so the
; largest figures play at half speed while they move (the benchmark weighs each case).

scr_set_mode:   equ 0BC0Eh
scr_get_mode:   equ 0BC11h
scr_set_ink:    equ 0BC32h
scr_get_ink:    equ 0BC35h
scr_set_border: equ 0BC38h
scr_get_border: equ 0BC3Bh

masks:          equ 3700h
buffer_c000:    equ 3800h
buffer_4000:    equ 3C00h
widest:         equ 16              ; 4 sprites of 4 bytes

; A screen's state, at IX: whether a figure is drawn there, its top left's address, its width
; and height, the frame drawn, the buffer's high byte.
drawn:          equ 0
place_lo:       equ 1
place_hi:       equ 2
shown_width:    equ 3
shown_height:   equ 4
frame_lo:       equ 5
frame_hi:       equ 6
buffer_hi:      equ 7

        org 8000h
from_basic:
        push ix
        push iy
        call scr_get_mode
        ld (firmware_mode),a
        di
        ld (basic_stack),sp
        ld a,1
        ld (returns),a
        jr start
from_snapshot:
        di
        xor a
        ld (returns),a

start:
        ld bc,7F8Ch                 ; Mode 0, both ROMs off: the screen at &C000 reads as RAM
        out (c),c
        ld hl,inks
        ld c,0
next_ink:
        out (c),c                   ; the pen (16: the border)
        ld a,(hl)
        out (c),a                   ; its colour
        inc hl
        inc c
        ld a,c
        cp 17
        jr nz,next_ink

        ld hl,masks                 ; mask of byte L: &AA unless its left pixel has a pen,
next_mask:                          ; | &55 unless its right one has
        ld d,0
        ld a,l
        and 0AAh
        jr nz,left_pen
        ld d,0AAh
left_pen:
        ld a,l
        and 55h
        ld a,d
        jr nz,right_pen
        or 55h
right_pen:
        ld (hl),a
        inc l
        jr nz,next_mask

        ld a,(background)
        or a
        jr z,blank_screens
        ld hl,4000h
        ld de,0C000h
        ld bc,4000h
        ldir
        jr screens_ready
blank_screens:
        ld hl,4000h
        call blank_screen
        ld hl,0C000h
        call blank_screen
screens_ready:
        ld a,0C0h
        call show_screen

        xor a
        ld (state_c000+drawn),a
        ld (state_4000+drawn),a
        ld (fire_held),a
        ld a,40h
        ld (hidden),a
        ld a,(start_x)
        ld (x),a
        ld a,(start_y)
        ld (y),a
        xor a
        call choose_animation
        call draw

main_loop:
        call wait_flyback
        ld a,(hidden)
        call show_screen
        ld a,(hidden)
        xor 80h
        ld (hidden),a
        call count_time
        call read_keys              ; after: a new animation starts with its frame's whole time
        call draw
        jr main_loop

; Fills the 16 KB at HL with pen 0.
blank_screen:
        ld d,h
        ld e,1
        ld (hl),0
        ld bc,3FFFh
        ldir
        ret

; Shows the screen whose high byte is A (&40 or &C0): R12 = &10 or &30, R13 = 0.
show_screen:
        rrca
        rrca
        ld bc,0BC0Ch
        out (c),c
        ld b,0BDh
        out (c),a
        ld bc,0BC0Dh
        out (c),c
        ld bc,0BD00h
        out (c),c
        ret

; Waits for the start of the next frame flyback, past the one under way if any.
wait_flyback:
        ld b,0F5h
in_flyback:
        in a,(c)
        rra
        jr c,in_flyback
before_flyback:
        in a,(c)
        rra
        jr nc,before_flyback
        ret

; The keyboard matrix's rows 0, 1, 5, 8 and 9 into `rows` (a bit 0 for each key held).
read_rows:
        ld bc,0F40Eh                ; PSG register 14 on PPI port A
        out (c),c
        ld bc,0F6C0h                ; select it
        out (c),c
        ld bc,0F600h
        out (c),c
        ld bc,0F792h                ; port A in
        out (c),c
        ld hl,row_numbers
        ld de,rows
next_row:
        ld b,0F6h
        ld a,(hl)
        out (c),a                   ; read the PSG, the row in port C's low bits
        ld b,0F4h
        in a,(c)
        ld (de),a
        inc hl
        inc de
        ld a,l
        cp low rows
        jr nz,next_row
        ld bc,0F782h                ; port A out again
        out (c),c
        ld bc,0F600h
        out (c),c
        ret
row_numbers:
        defb 40h+0, 40h+1, 40h+5, 40h+8, 40h+9
rows:
row_0:  defb 0FFh                   ; bit 0 cursor up, 1 cursor right, 2 cursor down
row_1:  defb 0FFh                   ; bit 0 cursor left
row_5:  defb 0FFh                   ; bit 7 space
row_8:  defb 0FFh                   ; bit 2 Esc
row_9:  defb 0FFh                   ; joystick 0: 0 up, 1 down, 2 left, 3 right, 4 and 5 fire

; Moves the figure (a byte across, 2 lines up or down, never past an edge), changes to the
; next animation when Space or fire is pressed, leaves on Esc.
read_keys:
        call read_rows
        ld a,(returns)
        or a
        jr z,keys_move
        ld a,(row_8)
        bit 2,a
        jp z,leave
keys_move:
        ld a,(row_0)
        bit 0,a
        call z,move_up
        ld a,(row_9)
        bit 0,a
        call z,move_up
        ld a,(row_0)
        bit 2,a
        call z,move_down
        ld a,(row_9)
        bit 1,a
        call z,move_down
        ld a,(row_1)
        bit 0,a
        call z,move_left
        ld a,(row_9)
        bit 2,a
        call z,move_left
        ld a,(row_0)
        bit 1,a
        call z,move_right
        ld a,(row_9)
        bit 3,a
        call z,move_right

        ld a,(row_9)                ; fire: a bit 1 for a button held
        cpl
        and 30h
        ld b,a
        ld a,(row_5)
        cpl
        and 80h
        or b
        ld hl,fire_held
        ld b,(hl)
        ld (hl),a
        or a
        ret z
        ld a,b
        or a
        ret nz                      ; held since before: only a new press changes
        ld a,(animation)
        inc a
        ld hl,animation_count
        cp (hl)
        jr c,choose_animation
        xor a
; Makes animation A the one played, from its first step, the figure kept on the screen.
choose_animation:
        ld (animation),a
        ld l,a
        ld h,0
        ld d,h
        ld e,l
        add hl,hl
        add hl,hl
        add hl,de
        ld de,tables
        add hl,de
        ld a,(hl)
        ld (width),a
        inc hl
        ld a,(hl)
        ld (height),a
        inc hl
        ld a,(hl)
        ld (steps),a
        inc hl
        ld a,(hl)
        inc hl
        ld h,(hl)
        ld l,a
        ld (first_step),hl
        call restart_steps
        ld a,80                     ; kept inside the screen
        ld hl,width
        sub (hl)
        ld hl,x
        cp (hl)
        jr nc,x_inside
        ld (hl),a
x_inside:
        ld a,200
        ld hl,height
        sub (hl)
        ld hl,y
        cp (hl)
        ret nc
        ld (hl),a
        ret

move_up:
        ld hl,y
        ld a,(hl)
        sub 2
        jr nc,moved_up
        xor a
moved_up:
        ld (hl),a
        ret
move_down:
        ld a,200
        ld hl,height
        sub (hl)
        ld b,a                      ; the lowest top line
        ld hl,y
        ld a,(hl)
        add a,2
        cp b
        jr c,moved_down
        ld a,b
moved_down:
        ld (hl),a
        ret
move_left:
        ld hl,x
        ld a,(hl)
        or a
        ret z
        dec (hl)
        ret
move_right:
        ld a,80
        ld hl,width
        sub (hl)
        ld hl,x
        cp (hl)
        ret z
        ret c
        inc (hl)
        ret

; One frame of 1/50 s shown: on to the next step once the frame's time is up.
count_time:
        ld hl,ticks
        dec (hl)
        ret nz
        ld hl,steps_left
        dec (hl)
        jr z,restart_steps
        ld hl,(step)
        inc hl
        inc hl
        inc hl
        jr take_step
restart_steps:
        ld a,(steps)
        ld (steps_left),a
        ld hl,(first_step)
take_step:
        ld (step),hl
        ld e,(hl)
        inc hl
        ld d,(hl)
        inc hl
        ld (frame),de
        ld a,(hl)
        ld (ticks),a
        ret

; Draws the figure on the hidden screen.
draw:
        ld ix,state_4000
        ld a,(hidden)
        cp 40h
        jr z,draw_on
        ld ix,state_c000
draw_on:
        call figure_place           ; HL: the top left on the hidden screen
        ld a,(ix+drawn)
        or a
        jr z,save_under
        ld a,(width)                ; a figure of the same size at the same place: what is
        cp (ix+shown_width)         ; under it stays as saved
        jr nz,moved
        ld a,(height)
        cp (ix+shown_height)
        jr nz,moved
        ld a,l
        cp (ix+place_lo)
        jr nz,moved
        ld a,h
        cp (ix+place_hi)
        jr nz,moved
        ld de,(frame)
        ld a,e
        cp (ix+frame_lo)
        jr nz,same_place
        ld a,d
        cp (ix+frame_hi)
        ret z                       ; already there
same_place:
        push hl
        call restore
        pop hl
        jr compose
moved:
        push hl
        call restore
        pop hl
save_under:
        ld (ix+place_lo),l
        ld (ix+place_hi),h
        ld a,(width)
        ld (ix+shown_width),a
        ld a,(height)
        ld (ix+shown_height),a
        ld d,(ix+buffer_hi)
        ld e,0
        ld c,a
        ld a,(width)
        ld b,a
        push hl
        call save
        pop hl
compose:
        ld (ix+drawn),1
        ld de,(frame)
        ld (ix+frame_lo),e
        ld (ix+frame_hi),d
        ld a,(width)
        ld b,a
        ld a,(height)
        ld c,a
        jp draw_frame

; HL: the address of the figure's top left (x, y) on the hidden screen.
figure_place:
        ld a,(y)
        and 0F8h                    ; 8 x the character row
        ld l,a
        ld h,0
        add hl,hl
        ld d,h
        ld e,l
        add hl,hl
        add hl,hl
        add hl,de                   ; 80 x the character row
        ld a,(y)
        and 7
        add a,a
        add a,a
        add a,a                     ; &800 x the line in the row
        add a,h
        ld h,a
        ld a,(x)
        add a,l
        ld l,a
        adc a,h
        sub l
        ld h,a
        ld a,(hidden)
        or h
        ld h,a
        ret

; What the state's figure covers, put back from its buffer.
restore:
        ld e,(ix+place_lo)
        ld d,(ix+place_hi)
        ld h,(ix+buffer_hi)
        ld l,0
        ld b,(ix+shown_width)
        ld c,(ix+shown_height)

; Copies C lines of B bytes from HL, one after the other, to the screen at DE.
to_screen:
        push de
        push hl
        ld a,b
        ld (to_screen_width+1),a
        ld hl,to_screen_chain
        call chain_entry
        ld (to_screen_entry+1),hl
        ld (to_screen_loop+1),hl
        call byte_count
        pop hl
        pop de
to_screen_entry:
        jp 0
to_screen_chain:
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ret po                      ; BC counted every byte down
        ld a,e                      ; back to the line's start,
to_screen_width:
        sub 0
        ld e,a
        jr nc,to_screen_down
        dec d
to_screen_down:
        ld a,d                      ; then a line down: &800 on, or to the next row
        add a,8
        ld d,a
        and 38h
        jr nz,to_screen_loop
        ld a,e
        add a,50h
        ld e,a
        ld a,d
        adc a,0C0h
        ld d,a
to_screen_loop:
        jp 0

; Copies C lines of B bytes from the screen at HL to DE, one after the other.
save:
        push de
        push hl
        ld a,b
        ld (from_screen_width+1),a
        ld hl,from_screen_chain
        call chain_entry
        ld (from_screen_entry+1),hl
        ld (from_screen_loop+1),hl
        call byte_count
        pop hl
        pop de
from_screen_entry:
        jp 0
from_screen_chain:
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ret po
        ld a,l
from_screen_width:
        sub 0
        ld l,a
        jr nc,from_screen_down
        dec h
from_screen_down:
        ld a,h
        add a,8
        ld h,a
        and 38h
        jr nz,from_screen_loop
        ld a,l
        add a,50h
        ld l,a
        ld a,h
        adc a,0C0h
        ld h,a
from_screen_loop:
        jp 0

; HL: where to enter the chain of 16 LDIs at HL to copy A bytes.
chain_entry:
        neg
        add a,widest
        add a,a
        add a,l
        ld l,a
        adc a,h
        sub l
        ld h,a
        ret

; BC = B x C, B a multiple of 4 (HL and DE used).
byte_count:
        ld h,0
        ld l,c
        add hl,hl
        add hl,hl
        ld d,h
        ld e,l                      ; 4 x C
        ld a,b
        rrca
        rrca
count_more:
        dec a
        jr z,counted
        add hl,de
        jr count_more
counted:
        ld b,h
        ld c,l
        ret

; Draws C lines of B bytes from DE on the screen at HL through the masks: pen 0 shows what is
; there. The frame's bytes are read two at a time with POP, the stack pointer kept aside. A line
; that stays in one page of 256 bytes steps L alone (1 µs a byte less than HL).
draw_frame:
        ld a,c
        ld ixl,a                    ; the lines left
        ld a,b
        ld (frame_width+1),a
        ld (page_width+1),a
        rrca                        ; pairs of bytes a line; the chains hold 8
        neg
        add a,widest/2
        ld c,a
        add a,a
        add a,c
        add a,a
        add a,a
        add a,c                     ; 13 bytes a pair, into both chains
        push hl
        ld hl,in_page_chain
        call add_a_to_hl
        ld (in_page_entry+1),hl
        ld hl,across_pages_chain
        call add_a_to_hl
        ld (across_pages_entry+1),hl
        pop hl
        ld (kept_stack),sp
        ex de,hl
        ld sp,hl
        ex de,hl
        ld b,high masks
frame_line:
        ld a,l
page_width:
        add a,0
        jr c,across_pages_entry     ; the line ends at a page's end or past it
in_page_entry:
        jp 0
across_pages_entry:
        jp 0
in_page_chain:
        rept widest/2
        pop de
        ld c,e
        ld a,(bc)                   ; the mask of the left byte
        and (hl)
        or e
        ld (hl),a
        inc l
        ld c,d
        ld a,(bc)
        and (hl)
        or d
        ld (hl),a
        inc l
        endm
        jr frame_line_done
across_pages_chain:
        rept widest/2
        pop de
        ld c,e
        ld a,(bc)
        and (hl)
        or e
        ld (hl),a
        inc hl
        ld c,d
        ld a,(bc)
        and (hl)
        or d
        ld (hl),a
        inc hl
        endm
frame_line_done:
        ld a,l
frame_width:
        sub 0
        ld l,a
        jr nc,frame_down
        dec h
frame_down:
        ld a,h
        add a,8
        ld h,a
        and 38h
        jr nz,frame_next
        ld a,l
        add a,50h
        ld l,a
        ld a,h
        adc a,0C0h
        ld h,a
frame_next:
        dec ixl
        jp nz,frame_line
        ld sp,(kept_stack)
        ret

; HL + A (A kept).
add_a_to_hl:
        push af
        add a,l
        ld l,a
        adc a,h
        sub l
        ld h,a
        pop af
        ret

; Esc: waits for it to be let go (BASIC would take it for a break), then gives BASIC its
; screen at &C000, its mode (the screen cleared) and its inks again, interrupts on.
leave:
        call read_rows
        ld a,(row_8)
        bit 2,a
        jr z,leave
        ld sp,(basic_stack)
        ld a,0C0h
        call show_screen
        ei
        ld a,(firmware_mode)
        call scr_set_mode
        xor a
next_firmware_ink:
        push af
        call scr_get_ink
        pop af
        push af
        call scr_set_ink
        pop af
        inc a
        cp 16
        jr nz,next_firmware_ink
        call scr_get_border
        call scr_set_border
        pop iy
        pop ix
        ret

; Filled in by the program.
inks:           defs 17
start_x:        defb 0
start_y:        defb 0
background:     defb 0
animation_count: defb 1

; The player's own.
returns:        defb 0              ; 1 when started from BASIC
firmware_mode:  defb 0
basic_stack:    defw 0
kept_stack:     defw 0
hidden:         defb 40h            ; the hidden screen's high byte
x:              defb 0
y:              defb 0
width:          defb 4
height:         defb 16
animation:      defb 0
steps:          defb 1
steps_left:     defb 1
first_step:     defw 0
step:           defw 0
frame:          defw 0
ticks:          defb 1
fire_held:      defb 0
state_c000:     defb 0, 0, 0, 0, 0, 0, 0, high buffer_c000
state_4000:     defb 0, 0, 0, 0, 0, 0, 0, high buffer_4000
tables:
