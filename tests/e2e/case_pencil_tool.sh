#!/usr/bin/env bash
# The pencil tool ("b"): a freehand drag around a square that ends where it
# began closes the shape, which shows filled and is saved as curves through
# the pointer's path, its pivot at the middle of the path's box; a drag along
# a straight line ends open; a drag of only two steps makes no shape.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display
start_program "$1"
file="$E2E_DIR/pencil.tvd"

locate_stage

# stroke X Y DX DY STEPS [DX DY STEPS...]: the button pressed at a stage
# point and moved in STEPS steps of (DX, DY) per leg, released at the end.
stroke() {
    local x=$1 y=$2 dx dy steps i
    shift 2
    xdotool mousemove $(at $x $y) mousedown 1
    while [ $# -gt 0 ]; do
        dx=$1 dy=$2 steps=$3
        shift 3
        for i in $(seq "$steps"); do
            x=$((x + dx)) y=$((y + dy))
            sleep 0.04
            xdotool mousemove $(at $x $y)
        done
    done
    sleep 0.1
    xdotool mouseup 1
    sleep 0.4
}

key b
stroke 100 100 20 0 10 0 20 10 -20 0 10 0 -20 10
wait_pixel $(at 200 200) "239 41 41" || fail "the closed stroke is not filled: $(pixel $(at 200 200))"
read -r r g b <<<"$(pixel $(at 200 100))"
[ "$r" -ge 120 ] && [ "$r" -le 200 ] && [ "$g" -le 40 ] && [ "$b" -le 40 ] ||
    fail "no dark red outline along the top of the stroke: $r $g $b"

stroke 500 100 20 20 10
capture
read -r r g b <<<"$(pixel $(at 600 200))"
[ "$r" -ge 100 ] && [ "$g" -le 60 ] && [ "$b" -le 60 ] || fail "no outline along the straight stroke: $r $g $b"

stroke 400 450 5 5 2
save_as "$file"

[ "$(grep -c '<init>' "$file")" = 2 ] || fail "$(grep -c '<init>' "$file") shapes saved, expected 2"
[ "$(grep -c '<closepath/>' "$file")" = 1 ] || fail "not exactly one closed shape saved"
closed_path="$(awk '/<init>/ { n++ } /<closepath\/>/ { print n }' "$file")"
[ "$closed_path" = 1 ] || fail "the closed path was saved with shape $closed_path"

# The closed shape: its pivot, its start, and curves whose points all lie on
# the square the pointer went round and reach each of its sides.
read -r -a closed <<<"$(shape_numbers "$file" 1)"
near "${closed[*]:0:2}" "200 200" 2 || fail "the closed shape's pivot is (${closed[*]:0:2})"
near "${closed[*]:2:2}" "100 100" 2 || fail "the closed shape starts at (${closed[*]:2:2})"
curves=$(((${#closed[@]} - 4) / 6))
[ "$curves" -ge 4 ] && [ $(((${#closed[@]} - 4) % 6)) = 0 ] || fail "the closed shape: ${closed[*]}"
echo "${closed[*]:4}" | awk '{
    for (i = 1; i < NF; i += 2) {
        x = $i; y = $(i + 1)
        onx = (x >= 98 && x <= 302) && ((y >= 98 && y <= 102) || (y >= 298 && y <= 302))
        ony = (y >= 98 && y <= 302) && ((x >= 98 && x <= 102) || (x >= 298 && x <= 302))
        if (!onx && !ony) { print "off the square: " x, y; exit 1 }
        if (y <= 102) top = 1; if (y >= 298) bottom = 1
        if (x <= 102) left = 1; if (x >= 298) right = 1
    }
    if (!(top && bottom && left && right)) { print "the points miss a side"; exit 1 }
}' || fail "the closed shape's curves: ${closed[*]:4}"

# The open shape starts where its drag did; every point lies on its line.
read -r -a open <<<"$(shape_numbers "$file" 2)"
near "${open[*]:2:2}" "500 100" 2 || fail "the open shape starts at (${open[*]:2:2})"
[ "${#open[@]}" -ge 10 ] || fail "the open shape: ${open[*]}"
echo "${open[*]:2}" | awk '{
    for (i = 1; i < NF; i += 2) {
        d = ($i - 500) - ($(i + 1) - 100)
        if (d > 3 || d < -3 || $i < 498 || $i > 702) { print "off the line: " $i, $(i + 1); exit 1 }
    }
}' || fail "the open shape's points: ${open[*]:2}"

quit_saved
echo "PASS"
