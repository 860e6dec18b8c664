#!/usr/bin/env bash
# Keys while a panel entry has the focus: function keys keep their commands
# (F7 adds a frame, F6 duplicates one, Shift+F7 removes one, F1 and F2 open
# help and About), and Ctrl+A, Ctrl+C, Ctrl+V and Ctrl+Z act on the entry's
# text: they neither select, copy, paste nor undo shapes.
source "$E2E_LIB"
start_display
start_program "$1"
locate_timeline

WIDTH_ENTRY="1510 262"
HEIGHT_ENTRY="1510 300"
INSIDE_RECT="330 420"
STAGE_ROW=800

# white_run: "LEFT RIGHT" of the white stage on the row STAGE_ROW. The stage's
# outline takes a pixel on each side, so sizes are compared by how they change.
white_run() {
    row_pixels "$STAGE_ROW" 47 1250 | awk '
        $0 == "255 255 255" { if (left == "") left = 47 + NR - 1; right = 47 + NR - 1 }
        END { print left, right }'
}
stage_width() { capture; white_run | awk '{ print $2 - $1 + 1 }'; }
stage_height() {
    capture
    local middle
    middle="$(white_run | awk '{ print int(($1 + $2) / 2) }')"
    convert "$E2E_DIR/shot.ppm" -crop "1x850+$middle+228" +repage -depth 8 txt:- | tail -n +2 |
        grep -c "(255,255,255)"
}

click $WIDTH_ENTRY
key F7
expect_frames 2 2 "after F7 in the Width entry"
click $WIDTH_ENTRY
key F6
expect_frames 3 3 "after F6 in the Width entry"
click $WIDTH_ENTRY
key shift+F7
expect_frames 2 2 "after Shift+F7 in the Width entry"

help_lines="$(grep -c "^Action activated." "$E2E_DIR/out.log" || true)"
click $WIDTH_ENTRY
key F1
[ "$(grep -c "^Action activated." "$E2E_DIR/out.log")" -gt "$help_lines" ] ||
    fail "F1 in the Width entry did not run Help"
click $WIDTH_ENTRY
key F2
about="$(xdotool search --sync --onlyvisible --name "^About " 2>/dev/null | head -n 1 || true)"
[ -n "$about" ] || fail "F2 in the Width entry did not open About"
xdotool windowfocus --sync "$about" 2>/dev/null || true
xdotool key Escape
sleep 0.5

click 23 229        # rectangle tool
drag 300 400 500 500
click 23 57         # select tool
wait_pixel $INSIDE_RECT "239 41 41" || fail "no rectangle: $(pixel $INSIDE_RECT)"
capture
stage_before="$(region_digest 47 228 1250 800)"
width_800="$(stage_width)"
height_600="$(stage_height)"

# Ctrl+A selects the entry's text, which the typing replaces; no shape is selected.
click $WIDTH_ENTRY
key ctrl+a
key 6 4 0
capture
[ "$(region_digest 47 228 1250 800)" = "$stage_before" ] || fail "Ctrl+A in the entry changed the stage"
key Return
[ $((width_800 - $(stage_width))) = 160 ] ||
    fail "the stage is $(stage_width) pixels wide after entering 640, $width_800 before"

# Ctrl+C and Ctrl+V copy the width's text into the Height entry.
click $WIDTH_ENTRY
key ctrl+a ctrl+c
click $HEIGHT_ENTRY
key ctrl+a ctrl+v Return
[ $(($(stage_height) - height_600)) = 40 ] ||
    fail "the stage is $(stage_height) pixels high after pasting 640, $height_600 before"
[ $((width_800 - $(stage_width))) = 160 ] || fail "pasting changed the stage width"

# Ctrl+Z takes back typing in the entry and leaves the drawing alone.
# (Each new size centred the stage: the drawing is compared as it shows now.)
click $WIDTH_ENTRY
key End 5
capture
typed="$(region_digest 1430 248 160 30)"
drawn="$(region_digest 47 228 1250 800)"
key ctrl+z
capture
[ "$(region_digest 1430 248 160 30)" != "$typed" ] || fail "Ctrl+Z left the entry's text alone"
[ "$(region_digest 47 228 1250 800)" = "$drawn" ] || fail "Ctrl+Z in the entry undid the rectangle"
key ctrl+a 6 4 0 Return
[ $((width_800 - $(stage_width))) = 160 ] || fail "the stage width changed after Ctrl+Z"

quit_discarding
echo "PASS"
