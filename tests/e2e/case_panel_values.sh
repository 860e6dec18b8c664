#!/usr/bin/env bash
# The property panel holds the document's values: "-5" in the FPS entry is
# refused and the saved file keeps fps="12"; the RGBA entry reads lower-case
# digits ("ff0000ff" draws opaque red); a colour chosen with the stroke colour
# button shows in the stroke sliders and RGBA entry as one chosen with the
# fill colour button does in the fill's.
source "$E2E_LIB"
start_display
start_program "$1"

FPS_ENTRY="1510 376"
OUT="$E2E_DIR/files"
mkdir -p "$OUT"

click $FPS_ENTRY
key End BackSpace BackSpace BackSpace minus 5 Return
key ctrl+s
answer_file_dialog "Save File" "$OUT/refused.tvd"
[ -s "$OUT/refused.tvd" ] || fail "the project was not saved"
grep -q 'fps="12"' "$OUT/refused.tvd" || fail "the file does not keep fps=\"12\": $(grep -o 'fps="[^"]*"' "$OUT/refused.tvd")"

# The rectangle tool shows the fill and stroke rows; their buttons open the
# detail panels (the stroke row moves down below the fill's).
click 23 229
click 1377 262      # Fill
click 1377 508      # Stroke
FILL_RGBA="1510 473"
BLACK_SWATCH="450 160"
SELECT_BUTTON="446 277"

click $FILL_RGBA
key ctrl+a
xdotool type --delay 20 ff0000ff
key Return
drag 300 400 500 500
wait_pixel 400 450 "255 0 0" || fail "\"ff0000ff\" did not draw opaque red: $(pixel 400 450)"

# choose_colour BUTTON_X BUTTON_Y TITLE: the black swatch of the colour
# dialog, then its Select button.
choose_colour() {
    click "$1" "$2"
    local dialog
    dialog="$(xdotool search --sync --onlyvisible --name "^$3\$" | head -n 1)"
    sleep 0.5
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    click $BLACK_SWATCH
    click $SELECT_BUTTON
    for _ in $(seq 30); do
        xdotool search --onlyvisible --name "^$3\$" >/dev/null 2>&1 || break
        sleep 0.1
    done
    [ "$(xdotool search --onlyvisible --name "^$3\$" 2>/dev/null)" = "" ] || fail "\"$3\" stayed open"
}
# stroke_controls: a checksum of the stroke's sliders and RGBA entry.
stroke_controls() { capture; region_digest 1430 530 170 200; }

before="$(stroke_controls)"
choose_colour 1451 508 "Choose Stroke Color"
[ "$(stroke_controls)" != "$before" ] || fail "the stroke sliders and RGBA entry kept the old colour"
choose_colour 1451 262 "Choose Fill Color"
capture
# The two RGBA entries have one size; both now read 000000FF.
[ "$(region_digest 1432 703 160 32)" = "$(region_digest 1432 457 160 32)" ] ||
    fail "the stroke RGBA entry does not show the chosen colour as the fill's does"

quit_discarding
echo "PASS"
