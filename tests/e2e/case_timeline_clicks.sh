#!/usr/bin/env bash
# Timeline clicks and keys on the started program: F7 builds frames; a click
# on a frame cell makes that frame current and updates the frame label; "."
# and "," on the focused cell step the current frame by one; clicks on a layer
# header's eye and lock toggle their icons and leave the current frame alone.
source "$E2E_LIB"
start_display
start_program "$1"

# The frame row and the layer header of the new document's only layer: a
# header row is 23 pixels high, its cells and header start at the same top.
ROW_Y=35
CUR_Y=25
HEADER_BLUE="0 120 215"

# row_pixels Y X0 WIDTH: one "R G B" line per pixel of a row of the capture.
row_pixels() {
    convert "$E2E_DIR/shot.ppm" -crop "$3x1+$2+$1" +repage -depth 8 txt:- | tail -n +2 |
        sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}

# region_sum X Y W H: a checksum of a region of the capture.
region_sum() {
    convert "$E2E_DIR/shot.ppm" -crop "$3x$4+$1+$2" +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# The frame cells, right of the layer column and its divider; each cell
# picture ends in a grey column (140 140 140). Prints "LEFT RIGHT" per cell.
find_cells() {
    row_pixels "$ROW_Y" "$CELLS_X" 600 | awk -v x0="$CELLS_X" '
        { x = x0 + NR - 1; bg = ($0 == "246 245 244") }
        !bg && left == "" { left = x }
        $0 == "140 140 140" && left != "" { print left, x; left = "" }'
}

# The number of the current cell: the cell with the orange current mark on top.
current_frame() {
    local n=0 left right mark
    while read -r left right; do
        n=$((n + 1))
        mark="$(row_pixels "$CUR_Y" $(((left + right) / 2)) 1)"
        [ "$mark" = "238 84 33" ] && { echo "$n"; return; }
    done < <(find_cells)
    echo 0
}

cell_centre() { find_cells | sed -n "${1}p" | awk '{ print int(($1 + $2) / 2) }'; }

expect_frames() {
    capture
    local count current
    count="$(find_cells | wc -l)"
    current="$(current_frame)"
    [ "$count" = "$1" ] && [ "$current" = "$2" ] ||
        fail "$3: $count frames with frame $current current, expected $1 with $2 current"
}

# The selected header of the only layer: its blue run on the row gives the
# header's left edge (the eye icon starts 2 pixels in) and the layer column's
# right edge, after which the divider and the frame column follow.
capture
read -r header_x header_end < <(row_pixels "$ROW_Y" 0 800 | awk -v blue="$HEADER_BLUE" '
    $0 == blue { if (first == "") first = NR - 1; last = NR - 1 }
    END { print first, last }')
[ -n "$header_x" ] || fail "no selected layer header found"
CELLS_X=$((header_end + 2))

# The frame label, centred below the frame column's scrollbar.
label_sum() { region_sum "$CELLS_X" 196 1400 20; }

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
eye_sum="$(region_sum $((header_x + 2)) 24 16 22)"
lock_sum="$(region_sum $((header_x + 18)) 24 16 22)"

click $((header_x + 10)) "$ROW_Y"
capture
[ "$(region_sum $((header_x + 2)) 24 16 22)" != "$eye_sum" ] || fail "the eye icon did not change"
[ "$(region_sum $((header_x + 18)) 24 16 22)" = "$lock_sum" ] || fail "the eye click changed the lock"
click $((header_x + 10)) "$ROW_Y"
capture
[ "$(region_sum $((header_x + 2)) 24 16 22)" = "$eye_sum" ] || fail "a second eye click did not restore"

click $((header_x + 26)) "$ROW_Y"
capture
[ "$(region_sum $((header_x + 18)) 24 16 22)" != "$lock_sum" ] || fail "the lock icon did not change"
[ "$(region_sum $((header_x + 2)) 24 16 22)" = "$eye_sum" ] || fail "the lock click changed the eye"
expect_frames 5 3 "after the header clicks"

grep -q "layer onDragBegin p_x " "$E2E_DIR/out.log" || fail "no header press in the trace"
echo "PASS"
