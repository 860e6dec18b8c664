#!/usr/bin/env bash
# A square tweened from x 0 on frame 1 to x 400 on frame 5 shows at x 300 on
# frame 4. F6 there copies that pose into a new frame 5 (the rows grow, as
# frame 5 was a drawn key frame); Ctrl+S saves the copy at x 300, frame 4
# still at x 300 and the old key frame, now frame 6, at x 400.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display

project="$E2E_DIR/tween.tvd"
# square X: the square's commands with its left edge at x.
square() {
    local l=$1 r=$(($1 + 30)) m=$(($1 + 15))
    cat <<SHAPE
<init>$m 120</init>
<fill color="rgba(255, 0, 0, 255)">
	<stroke color="rgba(0, 0, 0, 255)" thickness="0.0"/>
	<move>$l 100</move>
	<curve>$m 100 $m 100 $r 100</curve>
	<curve>$r 120 $r 120 $r 140</curve>
	<curve>$m 140 $m 140 $l 140</curve>
	<curve>$l 120 $l 120 $l 100</curve>
	<closepath/>
</fill>
SHAPE
}
{
    echo '<Ozmira version="2020.03.10">'
    echo '<stage width="800" height="600" background="rgb(255, 255, 255)" fps="12" layers="1" frames="5" />'
    echo '<layer1 label="Layer 1" visible="true" locked="false">'
    echo '<frame1 extend="start" tween="11">'
    square 0
    echo '</frame1>'
    echo '<frame2 extend="mid" tween="11" />'
    echo '<frame3 extend="mid" tween="11" />'
    echo '<frame4 extend="end" tween="11" />'
    echo '<frame5>'
    square 400
    echo '</frame5>'
    echo '</layer1>'
    echo '</Ozmira>'
} >"$project"

start_program "$1" "$project"
locate_timeline
locate_stage

# The cells of a held span are drawn as one picture, so cells are found by
# their width from the row's first cell.
FIRST="$(find_cells | head -n 1 | cut -d' ' -f1)"
cell_x() { echo $((FIRST + 8 * ($1 - 1) + 4)); }
# expect_cells COUNT CURRENT WHAT: the row's length and its current cell,
# which a key frame marks in orange and a held cell in the selection's blue.
expect_cells() {
    capture
    local right count current=0 n top
    right="$(find_cells | tail -n 1 | cut -d' ' -f2)"
    count=$(((right - FIRST + 1) / 8))
    for n in $(seq "$count"); do
        top="$(pixel "$(cell_x "$n")" $((TIMELINE_ROW_Y - 10)))"
        [ "$top" = "$TIMELINE_CURRENT_MARK" ] || [ "$top" = "148 191 243" ] && current=$n
    done
    [ "$count" = "$1" ] && [ "$current" = "$2" ] ||
        fail "$3: $count frames with frame $current current, expected $1 with $2 current"
}

# red_at X: whether the stage shows the square's red at stage point (X, 120).
red_at() {
    capture
    # shellcheck disable=SC2046
    [ "$(pixel $(at "$1" 120))" = "255 0 0" ]
}

click "$(cell_x 4)" "$TIMELINE_ROW_Y"
expect_cells 5 4 "after clicking frame 4"
red_at 315 || fail "frame 4 does not show the square at x 300"
! red_at 255 || fail "frame 4 shows the square at x 240"

key F6
expect_cells 6 5 "after F6 on frame 4"
red_at 315 || fail "the new frame 5 does not show the square at x 300"
! red_at 255 || fail "the new frame 5 shows the square at x 240"

key ctrl+s
for _ in $(seq 30); do
    grep -q '<frame6>' "$project" && break
    sleep 0.2
done

# frame_numbers N: every number of frame N's pivot, start and curve lines.
frame_numbers() {
    awk -v open="<frame$1[ >]" -v stop="</frame$1>" '
        $0 ~ open { inside = 1; next } $0 ~ stop { inside = 0 }
        inside && /<(init|move|curve)>/ { gsub(/<[^>]*>/, ""); printf "%s ", $0 }' "$project" |
        tr -s ' \t' ' '
}
pose() { square "$1" | awk '/<(init|move|curve)>/ { gsub(/<[^>]*>/, ""); printf "%s ", $0 }' | tr -s ' \t' ' '; }

all_near "$(frame_numbers 5)" "$(pose 300)" 0.01 ||
    fail "frame 5 was saved as '$(frame_numbers 5)', expected the pose at x 300"
all_near "$(frame_numbers 4)" "$(pose 300)" 0.01 ||
    fail "frame 4 was saved as '$(frame_numbers 4)', expected its pose at x 300"
all_near "$(frame_numbers 6)" "$(pose 400)" 0.01 ||
    fail "frame 6 was saved as '$(frame_numbers 6)', expected the key frame at x 400"

# Frames 2 and 3 still show the square a quarter and half of the way.
click "$(cell_x 2)" "$TIMELINE_ROW_Y"
red_at 115 && ! red_at 85 || fail "frame 2 no longer shows the square at x 100"
click "$(cell_x 3)" "$TIMELINE_ROW_Y"
red_at 215 && ! red_at 185 || fail "frame 3 no longer shows the square at x 200"

quit_saved
echo "PASS"
