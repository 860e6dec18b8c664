#!/usr/bin/env bash
# A timeline longer than its view: opened with 400 frames, the rows show their
# first cells; dragging the frame scrollbar to its end brings the last cells
# into view, painted, with the current mark on frame 400. With the keyboard
# focus on the layer header, a click on the first cell in view makes that
# frame current and leaves the view where it is; "," then steps to the frame
# before it, out of view, and the view follows.
source "$E2E_LIB"
start_display
printf '<Ozmira version="2020.03.10"><layer1/><frame400/></Ozmira>' >"$E2E_DIR/long.tvd"
start_program "$1" "$E2E_DIR/long.tvd"
locate_timeline

# The frame scrollbar runs below the frame rows; its slider starts at the left.
SCROLLBAR_Y=193
label_sum() { region_digest "$CELLS_X" 196 1400 20; }

# cells_in_view: how many cell pictures the first 600 pixels of the row show
# (75 whole ones, 8 pixels each).
cells_in_view() { find_cells | wc -l; }

capture
[ "$(cells_in_view)" -ge 74 ] || fail "the first 600 pixels show $(cells_in_view) cells"
label_at_400="$(label_sum)"

# mark_x: the x of the current mark in the row, scanned across the whole view.
mark_x() {
    row_pixels $((TIMELINE_ROW_Y - 10)) "$CELLS_X" $((1915 - CELLS_X)) |
        awk -v x0="$CELLS_X" -v mark="$TIMELINE_CURRENT_MARK" '
            $0 == mark && at == "" { at = x0 + NR - 1 }
            END { print at }'
}
[ -z "$(mark_x)" ] || fail "frame 400 is marked at $(mark_x) before scrolling"

drag $((CELLS_X + 100)) "$SCROLLBAR_Y" 1915 "$SCROLLBAR_Y"
capture
[ "$(cells_in_view)" -ge 74 ] || fail "after scrolling, the first 600 pixels show $(cells_in_view) cells"
x="$(mark_x)"
[ -n "$x" ] && [ "$x" -gt 1800 ] || fail "after scrolling to the end, the current mark is at '$x'"

count="$(cells_in_view)"
click $((HEADER_X + 60)) "$TIMELINE_ROW_Y"
click "$(cell_centre 1)" "$TIMELINE_ROW_Y"
expect_frames "$count" 1 "after a click on the first cell in view"
[ "$(label_sum)" != "$label_at_400" ] || fail "the frame label did not change after the click"
# The frame before the first cell in view lies left of the view: the view
# moves one cell, so the mark stays at the left edge on the next frame.
x="$(mark_x)"
label_before="$(label_sum)"
key comma
capture
[ "$(mark_x)" = "$x" ] || fail "after ',' the current mark is at '$(mark_x)', not at $x"
[ "$(label_sum)" != "$label_before" ] || fail "',' did not change the current frame"

# Scrolling and clicking changed nothing to save.
key ctrl+q
status="$(wait_exit 10)"
[ "$status" = "0" ] || fail "exit status $status after Ctrl+Q"
echo "PASS"
