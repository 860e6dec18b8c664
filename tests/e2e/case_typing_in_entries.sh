#!/usr/bin/env bash
# Keys without Control go to a focused text entry, not to the commands they
# name elsewhere: with a shape selected, typing letters and Delete into the
# shape's X entry edits its text and leaves the tool and the drawing alone.
source "$E2E_LIB"
start_display
start_program "$1"

X_ENTRY="1510 331"
INSIDE_RECT="330 420"

click 23 229        # rectangle tool
drag 300 400 500 500
click 23 57         # select tool
click $INSIDE_RECT  # select the rectangle
wait_pixel $INSIDE_RECT "239 41 41" || fail "no rectangle to start with: $(pixel $INSIDE_RECT)"

select_button_before="$(region_digest 1 41 44 32)"
click $X_ENTRY
capture
entry_before="$(region_digest 1430 316 160 30)"
label_before="$(region_digest 1340 316 80 30)"
key End
key BackSpace BackSpace BackSpace BackSpace BackSpace a b r h Delete
capture
[ "$(region_digest 1430 316 160 30)" != "$entry_before" ] || fail "the entry's text did not change"
# Delete would have deleted the selected shape.
[ "$(pixel $INSIDE_RECT)" = "239 41 41" ] || fail "typing into the entry changed the drawing"
# "r" would have chosen the rectangle tool, which hides the shape panel.
[ "$(region_digest 1 41 44 32)" = "$select_button_before" ] || fail "the tool changed"
[ "$(region_digest 1340 316 80 30)" = "$label_before" ] || fail "the shape panel went away"

quit_discarding
grep -q "^TOVU" "$E2E_DIR/out.log" || fail "no start-up output"
echo "PASS"
