#!/usr/bin/env bash
# Timeline clicks and keys on the started program: F7 builds frames; a click
# on a frame cell makes that frame current and updates the frame label; "."
# and "," on the focused cell step the current frame by one; clicks on a layer
# header's eye and lock toggle their icons and leave the current frame alone.
source "$E2E_LIB"
start_display
start_program "$1"

ROW_Y=$TIMELINE_ROW_Y
locate_timeline
header_x=$HEADER_X

# The frame label, centred below the frame column's scrollbar.
label_sum() { region_digest "$CELLS_X" 196 1400 20; }

# F7 adds a frame after the current one, which becomes current.
key F7
key F7
key F7
key F7
expect_frames 5 5 "after four F7"
label_at_5="$(label_sum)"

# A click on frame 2 makes it current and changes the frame label.
click "$(cell_centre 2)" "$ROW_Y"
expect_frames 5 2 "after clicking frame 2"
[ "$(label_sum)" != "$label_at_5" ] || fail "the frame label did not change after the click"

# The clicked cell has the keyboard focus: "," and "." step one frame each.
key comma
expect_frames 5 1 "after ','"
key comma
expect_frames 5 1 "after ',' at frame 1"
key period
key period
expect_frames 5 3 "after '.' twice"

# The layer header: the eye below x 18 and the lock from x 18 of the header.
capture
eye_sum="$(region_digest $((header_x + 2)) 24 16 22)"
lock_sum="$(region_digest $((header_x + 18)) 24 16 22)"

click $((header_x + 10)) "$ROW_Y"
capture
[ "$(region_digest $((header_x + 2)) 24 16 22)" != "$eye_sum" ] || fail "the eye icon did not change"
[ "$(region_digest $((header_x + 18)) 24 16 22)" = "$lock_sum" ] || fail "the eye click changed the lock"
click $((header_x + 10)) "$ROW_Y"
capture
[ "$(region_digest $((header_x + 2)) 24 16 22)" = "$eye_sum" ] || fail "a second eye click did not restore"

click $((header_x + 26)) "$ROW_Y"
capture
[ "$(region_digest $((header_x + 18)) 24 16 22)" != "$lock_sum" ] || fail "the lock icon did not change"
[ "$(region_digest $((header_x + 2)) 24 16 22)" = "$eye_sum" ] || fail "the lock click changed the eye"
expect_frames 5 3 "after the header clicks"

grep -q "layer onDragBegin p_x " "$E2E_DIR/out.log" || fail "no header press in the trace"
echo "PASS"
