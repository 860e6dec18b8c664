#!/usr/bin/env bash
# The stage entries take what was typed, all of it, and write only their own
# value: "32767" in Width saves a 32767 px stage; "400" typed without Enter
# is what Ctrl+S saves; after Ctrl+S with the select tool and nothing
# selected the stage panel is on the screen; a 12000 px wide project keeps
# its width after a Height edit and a save.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display

WIDTH_ENTRY="1510 262"
HEIGHT_ENTRY="1510 300"
# The stage panel: its labels and entries.
PANEL="1360 245 240 150"
OUT="$E2E_DIR/files"
mkdir -p "$OUT"

# type_over X Y TEXT: clicks an entry, selects its text and types over it.
type_over() {
    click "$1" "$2"
    key ctrl+a
    xdotool type --delay 20 "$3"
    sleep 0.3
}
# saved_stage FILE: the stage line of a saved project.
saved_stage() { grep -o '<stage [^>]*>' "$1"; }

start_program "$1"
type_over $WIDTH_ENTRY 32767
key Return
save_as "$OUT/wide.tvd"
saved_stage "$OUT/wide.tvd" | grep -q 'width="32767" height="600"' ||
    fail "\"32767\" typed in Width saved $(saved_stage "$OUT/wide.tvd")"

type_over $WIDTH_ENTRY 400
key ctrl+s
sleep 1
saved_stage "$OUT/wide.tvd" | grep -q 'width="400" height="600"' ||
    fail "\"400\" typed in Width, then Ctrl+S saved $(saved_stage "$OUT/wide.tvd")"
capture
[ "$(distinct_colours $PANEL)" -ge 16 ] || fail "after Ctrl+S the stage panel is not on the screen"
quit_saved

sed 's/width="400"/width="12000"/' "$OUT/wide.tvd" >"$OUT/wider.tvd"
start_program "$1" "$OUT/wider.tvd"
type_over $HEIGHT_ENTRY 700
key Return
key ctrl+s
sleep 1
saved_stage "$OUT/wider.tvd" | grep -q 'width="12000" height="700"' ||
    fail "a Height edit on a 12000 px wide project saved $(saved_stage "$OUT/wider.tvd")"
quit_saved
echo "PASS"
