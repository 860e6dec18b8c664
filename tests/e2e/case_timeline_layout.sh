#!/usr/bin/env bash
# The timeline's layout under the pointer: frame 1 answers a click on the
# middle of its picture and a drag there leaves the divider where it is; frame
# 8 of a layer added later stands below frame 8 of layer 1.
source "$E2E_LIB"
start_display
start_program "$1"
locate_timeline

key F7
expect_frames 2 2 "after F7"
click "$(cell_centre 1)" "$TIMELINE_ROW_Y"
expect_frames 2 1 "after a click on the middle of frame 1"

cells_x="$CELLS_X"
centre="$(cell_centre 1)"
drag "$centre" "$TIMELINE_ROW_Y" $((centre + 80)) "$TIMELINE_ROW_Y"
locate_timeline
[ "$CELLS_X" = "$cells_x" ] || fail "a drag on frame 1 moved the divider from $cells_x to $CELLS_X"

# mark_span ROW: "LEFT RIGHT" of the current-frame mark on a row; every row
# marks the same frame, so the marks stand one above the other.
mark_span() {
    row_pixels $(($(row_y "$1") - 10)) "$CELLS_X" 600 |
        awk -v x0="$CELLS_X" -v mark="$TIMELINE_CURRENT_MARK" '
        $0 == mark { if (left == "") left = x0 + NR - 1; right = x0 + NR - 1 }
        END { print left, right }'
}

# A second layer gets a row as long as the document; F7 on it then adds
# frames to both rows until frame 8 is current.
key ctrl+F7
for _ in 1 2 3 4 5 6 7; do key F7; done
capture
[ "$(current_frame 2)" = "8" ] || fail "frame $(current_frame 2) of layer 2 is current, not 8"
first="$(mark_span 1)"
second="$(mark_span 2)"
[ -n "${first// /}" ] || fail "no current mark on layer 1"
[ "$first" = "$second" ] || fail "frame 8 stands at $first in layer 1 but at $second in layer 2"

quit_discarding
echo "PASS"
