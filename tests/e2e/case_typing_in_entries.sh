#!/usr/bin/env bash
# Keys without Control go to a focused text entry, not to the commands they
# name elsewhere: typing into the stage width entry edits its text and leaves
# the tool and the drawing alone.
source "$E2E_LIB"
start_display
start_program "$1"

WIDTH_ENTRY="1510 263"
INSIDE_RECT="400 450"

click 23 229        # rectangle tool
drag 300 400 500 500
click 23 57         # select tool
click $INSIDE_RECT  # select the rectangle
capture
[ "$(pixel $INSIDE_RECT)" = "239 41 41" ] || fail "no rectangle to start with"

select_button_before="$(region_digest 1 41 44 32)"
click $WIDTH_ENTRY
capture
entry_before="$(region_digest 1430 248 160 30)"
key End
key BackSpace BackSpace BackSpace a b r h Delete
capture
[ "$(region_digest 1430 248 160 30)" != "$entry_before" ] || fail "the entry's text did not change"
[ "$(pixel $INSIDE_RECT)" = "239 41 41" ] || fail "typing into the entry changed the drawing"
# "r" would have chosen the rectangle tool, hiding the stage panel.
[ "$(region_digest 1 41 44 32)" = "$select_button_before" ] || fail "the tool changed"
read -r r g b <<<"$(pixel 1370 263)"
[ "$r" -gt 200 ] || fail "the stage panel went away: $r $g $b"

key ctrl+q
[ "$(wait_exit 10)" = "0" ] || fail "Ctrl+Q did not end the program"
grep -q "^TOVU" "$E2E_DIR/out.log" || fail "no start-up output"
echo "PASS"
