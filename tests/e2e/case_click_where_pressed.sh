#!/usr/bin/env bash
# A click acts where it was pressed: with rectangles A and B drawn in that
# order, a click on A's middle with the select tool and Delete remove A,
# not B, where the last drag ended.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display
start_program "$1"

read -r sx sy <<<"$(stage_corner)"
A="$((sx + 150)) $((sy + 150))"
B="$((sx + 450)) $((sy + 150))"

tool rectangle
drag $((sx + 100)) $((sy + 100)) $((sx + 200)) $((sy + 200))
drag $((sx + 400)) $((sy + 100)) $((sx + 500)) $((sy + 200))
wait_pixel $A "239 41 41" || fail "no rectangle A: $(pixel $A)"
wait_pixel $B "239 41 41" || fail "no rectangle B: $(pixel $B)"

tool select
click $A
key Delete
wait_pixel $A "255 255 255" || fail "A is still there: $(pixel $A)"
[ "$(pixel $B)" = "239 41 41" ] || fail "B went instead: $(pixel $B)"

quit_discarding
echo "PASS"
