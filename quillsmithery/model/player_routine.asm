; Plays a bank's animations on the CPC itself, over a Mode 0 background, moved with the keys.
; It needs no firmware while it plays: interrupts off, the keyboard read through the PPI and
; the PSG's register 14, the frame flyback from PPI port B bit 0, the inks, the mode and the
; ROMs set through the gate array, the screen shown chosen through the CRTC's R12.
;
; Memory, on a CPC of 64 KB (464, 664 or 6128):
;   &1200-&36FF  the frames and steps that do not fit after this code, when there are such:
;                9,472 bytes (PLAY.BIN then starts at &1200, PLAY.BAS does MEMORY &11FF)
;   &3700-&37F5  the chains that save and draw, and draw a line in one page, made at the start
;   &37F6-&37FF  the draw's own bytes
;   &3800-&3FFF  what lies under the figure on the screen at &C000: 8 pages, one for each line
;                of a character row, a screen byte at the index of its address's low byte
;   &4000-&7FFF  the second screen; PLAY.BIN brings the background there when it has one
;   &8000-       this code, then the tables the program puts after it (at `tables`), up to
;                &9DFF: 6,166 bytes; with the room at &1200, 15,638 in all: seven frames of
;                4 x 4 sprites (2,048 bytes each), thirty of 2 x 2 (512 each)
;   &9E00-&A5FF  what lies under the figure on the screen at &4000, laid out alike
;   &A600-&A672  the chain that draws a line across two pages, made at the start
;   &C000-&FFFF  the first screen, the one shown at the start
; Below &3700 (below &1200 with frames there) nothing is touched: BASIC's program and
; variables stay there, and the 4 KB file buffer BASIC's LOAD takes just below HIMEM.
;
; Entry points:
;   from_basic (&8000)  CALL &8000 from BASIC (MEMORY below PLAY.BIN first): Esc gives BASIC
;                       back, its mode and inks set again through the firmware, the screen
;                       cleared, IX, IY, the alternate registers and the stack as they were
;   from_snapshot       where a snapshot starts, interrupts off: Esc does nothing there
;
; The program fills in `inks` (the gate array's colour numbers, &40 | colour, of pens 0..15 and
; the border), `start_x` (a byte, 0..79), `start_y` (a line, 0..199), `background` (1 when the
; screen at &4000 holds the background to show, 0 for a screen of pen 0) and `animation_count`,
; and puts at `tables`:
;   an animation's entry, 5 bytes each: its width in bytes (4 a sprite), its height in lines
;   (16 a sprite), the steps of one round of playing and the address of the first step;
;   a step, 3 bytes: the address of a frame's bytes, the frame's time in 1/50 s (1..255);
;   a frame's bytes as the screen takes them, row by row across the figure, each after its
;   mask (its bits set under the pixels of pen 0, which show the background through).
; The entries are at `tables`; the steps and the frames follow them or lie at &1200, each
; frame whole in one room, since a step holds its frame's address and an entry its steps'.
;
; Each pass of the main loop waits for a frame flyback, shows the screen drawn during the last
; pass, counts the frame's time, reads the keys and draws the figure on the screen now hidden
; (see draw): only what the figure leaves there is put back from that screen's buffer, what it
; enters saved as it is drawn, every byte drawn from the buffer through its mask, the screen
; never read under the figure. A screen whose figure is already the one to show is left as it
; is. A pass for a figure of 4 x 4 sprites takes some 14,700 µs of the frame's 19,968 when it
; changes its frame in place, 16,200 when it moves right, 17,300 right and down, 18,300 left
; and up (the benchmark weighs each case); changing to an animation of another size takes one
; longer pass, the whole figure put back and saved.

scr_set_mode:   equ 0BC0Eh
scr_get_mode:   equ 0BC11h
scr_set_ink:    equ 0BC32h
scr_get_ink:    equ 0BC35h
scr_set_border: equ 0BC38h
scr_get_border: equ 0BC3Bh

widest:         equ 16              ; 4 sprites of 4 bytes
; The chains of the draw, each 16 units then a jump, made at the start: the one that saves
; and draws, and the ones that draw from the slots (a line in one page, a line across two).
savedraw_size:  equ 8
savedraw_chain: equ 3700h
savedraw_end:   equ savedraw_chain+widest*savedraw_size
unit_size:      equ 7
in_page_chain:  equ savedraw_end+3
in_page_end:    equ in_page_chain+widest*unit_size
across_chain:   equ 0A600h
across_end:     equ across_chain+widest*unit_size

; The draw's own, after the chains at &3700.
buffer_base:    equ in_page_end+3   ; the hidden screen's buffer's high byte
frame_at:       equ buffer_base+1   ; the next bytes of the frame drawn (a word)
segment_line:   equ frame_at+2      ; the next line drawn
segment_x:      equ segment_line+1  ; where its rows start
rows_moved:     equ segment_x+1     ; since the last draw on this screen, at most the height
rows_kept:      equ rows_moved+1
went_up:        equ rows_kept+1
columns_moved:  equ went_up+1       ; at most the width
went_left:      equ columns_moved+1 ; the last, at &37FF
buffer_c000:    equ 3800h           ; what lies under the figure on the screen at &C000
buffer_4000:    equ 9E00h           ; the same for the screen at &4000; the tables end below

; A screen's state, at IX: whether its buffer holds what lies under a window, the window (its
; top left byte and line, its width and height), the frame drawn there (0: none), the
; buffer's high byte.
buffered:       equ 0
window_x:       equ 1
window_y:       equ 2
window_width:   equ 3
window_height:  equ 4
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

        ld de,savedraw_chain
        ld hl,savedraw_unit
        ld a,savedraw_size
        call make_chain
        ld hl,in_page_unit          ; after it
        ld a,unit_size
        call make_chain
        ld de,across_chain
        ld hl,across_unit
        ld a,unit_size
        call make_chain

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
        ld (state_c000+buffered),a
        ld (state_4000+buffered),a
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
        ld hl,buffer_4000           ; the screens are alike: the one at &C000 has the same
        ld de,buffer_c000           ; under its window, where nothing is drawn yet
        ld bc,800h
        ldir
        ld hl,state_4000
        ld de,state_c000
        ld bc,frame_lo
        ldir
        xor a
        ld (state_c000+frame_lo),a
        ld (state_c000+frame_hi),a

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

; Draws the figure on the hidden screen. The screen's buffer holds what lies under the window
; where the figure was last drawn there, each screen byte in one slot: page (its line in the
; character row), index (its address's low byte). In a window of 16 bytes by 64 lines no two
; bytes share a slot, and a byte keeps its slot wherever the window goes: a move puts back
; only the rows and columns the figure leaves (from the slots, before anything is saved), and
; saves the bytes it enters as it draws them. Every byte is drawn as (slot AND mask) OR byte.
draw:
        ld ix,state_4000
        ld a,(hidden)
        cp 40h
        jr z,draw_on
        ld ix,state_c000
draw_on:
        ld a,(ix+buffer_hi)
        ld (buffer_base),a
        ld hl,(frame)
        ld (frame_at),hl
        ld a,(ix+buffered)
        or a
        jr z,draw_whole             ; nothing kept yet
        ld a,(width)
        cp (ix+window_width)
        jr nz,draw_resized
        ld a,(height)
        cp (ix+window_height)
        jr nz,draw_resized
        ld a,(x)
        cp (ix+window_x)
        jr nz,draw_moved
        ld a,(y)
        cp (ix+window_y)
        jr nz,draw_moved
        ld a,l
        cp (ix+frame_lo)
        jr nz,draw_moved
        ld a,h
        cp (ix+frame_hi)
        ret z                       ; already there
        jr draw_moved
draw_resized:
        ld b,(ix+window_x)
        ld c,(ix+window_y)
        ld e,(ix+window_width)
        ld a,(ix+window_height)
        call restore_rect
draw_whole:
        ld a,(y)
        ld (segment_line),a
        ld a,(height)
        call all_saved
        jp draw_done

draw_moved:
        ld a,(height)               ; the rows moved by, at most the height, and which way
        ld e,a
        ld a,(y)
        sub (ix+window_y)
        ld d,0
        jr nc,vertical_known
        neg
        inc d
vertical_known:
        call at_most_e
        ld (rows_moved),a
        ld b,a
        ld a,d
        ld (went_up),a
        ld a,e
        sub b
        ld (rows_kept),a
        ld a,(width)                ; the columns, at most the width
        ld e,a
        ld a,(x)
        sub (ix+window_x)
        ld d,0
        jr nc,horizontal_known
        neg
        inc d
horizontal_known:
        call at_most_e
        ld (columns_moved),a
        ld a,d
        ld (went_left),a

        ld a,(rows_moved)           ; the rows left: the old window's top ones going down,
        or a                        ; its bottom ones going up
        jr z,rows_put_back
        ld b,a
        ld c,(ix+window_y)
        ld a,(went_up)
        or a
        jr z,rows_left_known
        ld a,(ix+window_y)
        add a,(ix+window_height)
        sub b
        ld c,a
rows_left_known:
        ld a,b
        ld b,(ix+window_x)
        ld e,(ix+window_width)
        call restore_rect
rows_put_back:
        ld a,(columns_moved)        ; in the rows kept, the columns left: the old window's
        or a                        ; right ones going left, its left ones going right (by 1
        jr z,columns_put_back       ; or 2, put back as each row is drawn)
        ld e,a
        ld a,(went_left)
        or a
        jr nz,columns_left_first
        ld a,e
        cp 3
        jr c,columns_put_back
columns_left_first:
        ld a,(went_up)
        or a
        ld a,(ix+window_y)
        jr nz,kept_rows_known
        ld hl,rows_moved
        add a,(hl)
kept_rows_known:
        ld c,a
        ld a,(went_left)
        or a
        ld a,(ix+window_x)
        jr z,columns_left_known
        add a,(ix+window_width)
        ld b,a
        ld a,e
        cp 3
        jr nc,right_columns_wide
        dec b
        dec b
        ld a,(rows_kept)
        call restore_two_columns
        jr columns_put_back
right_columns_wide:
        ld a,b
        sub e
columns_left_known:
        ld b,a
        ld a,(rows_kept)
        call restore_rect
columns_put_back:

        ld a,(y)                    ; top down: the rows entering above, the rows kept, the
        ld (segment_line),a         ; rows entering below
        ld a,(went_up)
        or a
        jr z,kept_first
        ld a,(rows_moved)
        call all_saved
        ld a,(rows_kept)
        call kept_drawn
        jr draw_done
kept_first:
        ld a,(rows_kept)
        call kept_drawn
        ld a,(rows_moved)
        call all_saved

draw_done:
        ld (ix+buffered),1
        push ix
        pop de
        inc de
        ld hl,x                     ; x, y, width and height: the window
        ld bc,4
        ldir
        ld hl,(frame)
        ld (ix+frame_lo),l
        ld (ix+frame_hi),h
        ret

; A, at most E.
at_most_e:
        cp e
        ret c
        ld a,e
        ret

; Goes a line down from the screen address HL, its slot's page in D.
line_down macro
        ld a,h
        add a,8
        ld h,a
        inc d
        and 38h
        jr nz,$+14                  ; still in the character row
        ld a,l
        add a,50h
        ld l,a
        ld a,h
        adc a,0C0h
        ld h,a
        ld a,(buffer_base)
        ld d,a
        endm

; HL: the address of byte B, line C on the hidden screen; DE: its slot in the buffer.
window_at:
        ld a,c
        and 0F8h                    ; 8 x the character row
        ld l,a
        ld h,0
        add hl,hl
        ld d,h
        ld e,l
        add hl,hl
        add hl,hl
        add hl,de                   ; 80 x the character row
        ld a,c
        and 7
        ld e,a
        add a,a
        add a,a
        add a,a                     ; &800 x the line in the row
        add a,h
        ld h,a
        ld a,b
        add a,l
        ld l,a
        adc a,h
        sub l
        ld h,a
        ld a,(hidden)
        or h
        ld h,a
        ld a,(buffer_base)
        add a,e
        ld d,a
        ld e,l
        ret

; Puts back from the buffer A lines of E bytes from byte B, line C of the hidden screen.
restore_rect:
        or a
        ret z
        push af
        ld a,e
        ld (restore_width+1),a
        ld (restore_count+1),a
        call window_at
        pop bc                      ; B: the lines
restore_count:
        ld c,0
restore_byte:
        ld a,(de)
        ld (hl),a
        inc hl
        inc e
        dec c
        jr nz,restore_byte
        ld a,l
restore_width:
        sub 0
        ld l,a
        jr nc,restore_down
        dec h
restore_down:
        line_down
        ld e,l
        djnz restore_count
        ret

; Puts back from the buffer A lines of 2 bytes from byte B, line C of the hidden screen: the
; columns a figure leaves going left (going left by 1, the first one is drawn over at once).
restore_two_columns:
        or a
        ret z
        push af
        call window_at
        pop bc
two_columns_line:
        ld a,(de)
        ld (hl),a
        inc hl
        inc e
        ld a,(de)
        ld (hl),a
        dec hl
        line_down
        ld e,l
        djnz two_columns_line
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

; HL: where to enter the chain that saves and draws A bytes.
savedraw_entry:
        neg
        add a,widest
        add a,a
        add a,a
        add a,a
        ld l,a
        ld h,high savedraw_chain
        ret

; The entries of the two chains that draw A bytes (1..16) from the slots.
draw_entries:
        neg
        add a,widest
        ld l,a
        add a,a
        add a,a
        add a,a
        sub l                       ; 7 bytes a unit
        ld l,a
        ld h,high across_chain      ; which starts a page
        ld (select_across+1),hl
        add a,low in_page_chain
        ld l,a
        ld h,high in_page_chain
        ld (select_in_page+1),hl
        ret

; Draws A lines from (segment_line) of the rows the figure kept: what it enters (its right
; columns when it moved right, its left ones when it moved left) saved as it is drawn, and
; going right by 1 or 2, the columns it leaves on its left put back first.
kept_drawn:
        push af
        ld a,(x)
        ld (segment_x),a
        ld a,(width)
        ld (tail_width+1),a
        ld a,(columns_moved)
        ld e,a
        ld a,(width)
        sub e
        jr z,kept_all_saved         ; moved by its width or more
        ld (select_width+1),a
        call draw_entries
        ld hl,draw_tail
        ld (in_page_end+1),hl
        ld (across_end+1),hl
        ld (savedraw_end+1),hl
        ld a,e
        or a
        jr z,kept_from_select
        call savedraw_entry
        ld a,(went_left)
        or a
        jr nz,kept_left
        ld (in_page_end+1),hl
        ld (across_end+1),hl
        ld a,e
        cp 3
        jr nc,kept_from_select      ; put back before
        ld a,(x)
        sub e
        ld (segment_x),a
        ld a,(width)
        add a,e
        ld (tail_width+1),a
        ld hl,restore_one
        dec e
        jr z,kept_ready
        ld hl,restore_two
        jr kept_ready
kept_from_select:
        ld hl,select
        jr kept_ready
kept_left:
        ld bc,select
        ld (savedraw_end+1),bc
kept_ready:
        ld (draw_first+1),hl
        ld (draw_next+1),hl
        pop af
        jr draw_lines
kept_all_saved:
        pop af
; Draws A lines from (segment_line) the figure enters: every byte saved as it is drawn.
all_saved:
        push af
        ld a,(x)
        ld (segment_x),a
        ld a,(width)
        ld (tail_width+1),a
        call savedraw_entry
        ld (draw_first+1),hl
        ld (draw_next+1),hl
        ld hl,draw_tail
        ld (savedraw_end+1),hl
        pop af

; Draws A lines of the figure from line (segment_line), its bytes (mask, byte pairs) read
; from (frame_at) with POP, the stack pointer kept aside, through the chains set for them. A
; line that stays in one page of 256 bytes steps L alone (1 µs a byte less than HL).
draw_lines:
        or a
        ret z
        ld iyl,a                    ; the lines left
        ld a,(segment_x)
        ld b,a
        ld a,(segment_line)
        ld c,a
        add a,iyl
        ld (segment_line),a
        call window_at
        ld (kept_stack),sp
        ld sp,(frame_at)
draw_first:
        jp 0
restore_two:
        ld a,(de)
        ld (hl),a
        inc hl
        inc e
restore_one:
        ld a,(de)
        ld (hl),a
        inc hl
        inc e
select:
        ld a,l
select_width:
        add a,0
        jr c,select_across          ; the line ends at a page's end or past it
select_in_page:
        jp 0
select_across:
        jp 0
draw_tail:
        ld a,l                      ; back to the line's start, then a line down
tail_width:
        sub 0
        ld l,a
        jr nc,tail_down
        dec h
tail_down:
        line_down
        ld e,l
        dec iyl
draw_next:
        jp nz,0
        ld (frame_at),sp
        ld sp,(kept_stack)
        ret

; The units of the chains, each followed by the jump that ends its chain (set at each draw).
savedraw_unit:
        pop bc
        ld a,(hl)
        ld (de),a
        and c
        or b
        ld (hl),a
        inc hl
        inc e
        jp draw_tail
in_page_unit:
        pop bc
        ld a,(de)
        and c
        or b
        ld (hl),a
        inc l
        inc e
        jp draw_tail
across_unit:
        pop bc
        ld a,(de)
        and c
        or b
        ld (hl),a
        inc hl
        inc e
        jp draw_tail

; Writes at DE 16 copies of the unit of A bytes at HL, then the jump after it.
make_chain:
        ld (unit_length+1),a
        ld b,widest
next_unit:
        push bc
        push hl
unit_length:
        ld bc,0
        ldir
        pop hl
        pop bc
        djnz next_unit
        ld a,(unit_length+1)
        call add_a_to_hl
        ld bc,3
        ldir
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
