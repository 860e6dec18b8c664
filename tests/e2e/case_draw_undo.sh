#!/usr/bin/env bash
# Drawing with real pointer input: a rectangle from the toolbar, Ctrl+Z and
# Ctrl+Y, and onion skin showing the first frame faded under the second.
source "$E2E_LIB"
start_display
start_program "$1"

RECT_TOOL="23 229"
OVAL_TOOL="23 195"
ONION_BUTTON="352 207"
INSIDE_RECT="400 450"

click $RECT_TOOL
drag 300 400 500 500
wait_pixel $INSIDE_RECT "239 41 41" || fail "no rectangle in the default fill: $(pixel $INSIDE_RECT)"
read -r r g b <<<"$(pixel 300 450)"
[ "$r" -ge 120 ] && [ "$r" -le 200 ] && [ "$g" -le 40 ] && [ "$b" -le 40 ] ||
    fail "no dark red outline on the left edge: $r $g $b"

key ctrl+z
wait_pixel $INSIDE_RECT "255 255 255" || fail "Ctrl+Z left $(pixel $INSIDE_RECT)"

key ctrl+y
wait_pixel $INSIDE_RECT "239 41 41" || fail "Ctrl+Y did not bring the rectangle back: $(pixel $INSIDE_RECT)"

key F7
click $ONION_BUTTON
click $OVAL_TOOL
drag 700 400 900 500
wait_pixel 800 450 "239 41 41" || fail "no oval on frame 2: $(pixel 800 450)"
read -r r g b <<<"$(pixel $INSIDE_RECT)"
[ "$r" -gt "$g" ] && [ "$g" -gt 150 ] && [ "$g" -lt 250 ] ||
    fail "frame 1's rectangle does not show faded under frame 2: $r $g $b"

quit_discarding
echo "PASS"
