#!/usr/bin/env bash
# A rectangle held over frames 1 to 3 and drawn elsewhere on key frame 4:
# after Ctrl+T on frame 1, frames 2 and 3 show it a third and two thirds of
# the way across.
source "$E2E_LIB"
start_display
start_program "$1"

RECT_TOOL_X=22
RECT_TOOL_Y=228
ROW_Y=400

# Clicking the tool button takes the keyboard focus away from any entry, so
# that the frame keys reach the window.
rect_tool() { click "$RECT_TOOL_X" "$RECT_TOOL_Y"; }

# red_span: "LEFT RIGHT", the first and last strongly red pixel of row ROW_Y
# of a fresh capture right of the toolbar, or "none".
red_span() {
    capture
    convert "$E2E_DIR/shot.ppm" -crop "1870x1+50+$ROW_Y" +repage -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 && $3 > 200 && $4 < 90 && $5 < 90 {
                 if (left == "") left = $1; right = $1 }
             END { if (left == "") print "none"; else print left + 50, right + 50 }'
}

rect_tool
drag 200 350 300 450   # frame 1
key F5
key F5                 # frames 1 to 3 hold frame 1; frame 3 is current
key F7                 # frame 4: a new, blank key frame
rect_tool
drag 500 350 600 450   # frame 4
rect_tool
key comma comma comma  # back to frame 1
key ctrl+t

spans=()
for frame in 1 2 3 4; do
    [ "$frame" = 1 ] || key period
    span="$(red_span)"
    [ "$span" != "none" ] || fail "frame $frame shows no rectangle on row $ROW_Y"
    spans+=("$span")
done
echo "rectangle spans by frame: ${spans[*]}"

read -r left1 right1 <<<"${spans[0]}"
read -r left4 right4 <<<"${spans[3]}"
[ $((left4 - left1)) -ge 250 ] || fail "key frames 1 and 4 are not apart: ${spans[0]} / ${spans[3]}"
for frame in 2 3; do
    read -r left right <<<"${spans[frame - 1]}"
    want_left=$((left1 + (left4 - left1) * (frame - 1) / 3))
    want_right=$((right1 + (right4 - right1) * (frame - 1) / 3))
    [ $((left - want_left)) -ge -2 ] && [ $((left - want_left)) -le 2 ] &&
        [ $((right - want_right)) -ge -2 ] && [ $((right - want_right)) -le 2 ] ||
        fail "frame $frame shows $left..$right, expected $want_left..$want_right"
done

quit_discarding
echo "PASS"
