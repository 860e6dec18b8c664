#!/usr/bin/env bash
# A click on a frame cell or a layer header takes the keyboard focus from a
# text entry: with the shape's X entry focused, a click on frame 2 and "."
# make frame 3 current and leave the entry's text alone; the same after a
# click on the layer header's label.
source "$E2E_LIB"
start_display
start_program "$1"
locate_timeline

X_ENTRY="1510 331"
INSIDE_RECT="330 420"
x_entry_text() { capture; region_digest 1430 316 160 30; }

click 23 229        # rectangle tool
drag 300 400 500 500
click 23 57         # select tool
# Frames 2 and 3 are copies of frame 1: the rectangle selected there stays
# selected on them, and the shape panel stays shown.
key F6
key F6
expect_frames 3 3 "after two F6"

# Back on frame 1, select the rectangle so that the shape panel shows its X.
key comma comma
expect_frames 3 1 "after ',' twice"
click $INSIDE_RECT
wait_pixel $INSIDE_RECT "239 41 41" || fail "no rectangle on frame 1: $(pixel $INSIDE_RECT)"

click $X_ENTRY
click "$(cell_centre 2)" "$TIMELINE_ROW_Y"
expect_frames 3 2 "after clicking frame 2"
text_before="$(x_entry_text)"
key period
expect_frames 3 3 "after '.' on the clicked cell"
[ "$(x_entry_text)" = "$text_before" ] || fail "'.' changed the X entry's text"

# The layer header's label takes the focus as well.
key comma comma
click $INSIDE_RECT
click $X_ENTRY
click $((HEADER_X + 60)) "$TIMELINE_ROW_Y"
text_before="$(x_entry_text)"
key period
expect_frames 3 2 "after '.' on the clicked layer header"
[ "$(x_entry_text)" = "$text_before" ] || fail "'.' after the header click changed the X entry"

quit_discarding
echo "PASS"
