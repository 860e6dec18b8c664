#!/usr/bin/env bash
# The oval tool ("o"): a drag down and to the right and one up and to the
# left each draw a filled and outlined oval that leaves the corners of its
# box empty; the saved shapes are the four curves through the middles of the
# box's sides, with the control points 0.6 of the half-axes from them, and
# the pivot at the box's centre.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display
start_program "$1"
file="$E2E_DIR/ovals.tvd"

locate_stage

# oval_numbers X1 Y1 X2 Y2: the pivot, start and curve points of the oval
# dragged from (X1, Y1) to (X2, Y2), as the file lists them.
oval_numbers() {
    awk -v x1="$1" -v y1="$2" -v x2="$3" -v y2="$4" 'BEGIN {
        cx = (x1 + x2) / 2; cy = (y1 + y2) / 2
        ax = x1 + 0.4 * (cx - x1); bx = x1 + 1.6 * (cx - x1)
        ay = y1 + 0.4 * (cy - y1); by = y1 + 1.6 * (cy - y1)
        print cx, cy, x1, cy, x1, ay, ax, y1, cx, y1, bx, y1, x2, ay, x2, cy,
              x2, by, bx, y2, cx, y2, ax, y2, x1, by, x1, cy
    }'
}

# drawn X1 Y1 X2 Y2: the oval shows filled at its centre, outlined at the
# middle of its top side, and leaves its box's corners white.
drawn() {
    local cx=$((($1 + $3) / 2)) cy=$((($2 + $4) / 2)) top=$(($2 < $4 ? $2 : $4))
    wait_pixel $(at $cx $cy) "239 41 41" || fail "no oval filled at its centre: $(pixel $(at $cx $cy))"
    read -r r g b <<<"$(pixel $(at $cx $top))"
    [ "$r" -ge 120 ] && [ "$r" -le 200 ] && [ "$g" -le 40 ] && [ "$b" -le 40 ] ||
        fail "no dark red outline at the top of the oval: $r $g $b"
    local x y
    for x in $(($1 + 4 * ($3 > $1 ? 1 : -1))) $(($3 + 4 * ($3 > $1 ? -1 : 1))); do
        for y in $(($2 + 4 * ($4 > $2 ? 1 : -1))) $(($4 + 4 * ($4 > $2 ? -1 : 1))); do
            [ "$(pixel $(at $x $y))" = "255 255 255" ] || fail "the oval fills its box's corner ($x, $y)"
        done
    done
}

key o
drag $(at 100 100) $(at 300 200)
drawn 100 100 300 200
drag $(at 600 500) $(at 450 300)
drawn 600 500 450 300
save_as "$file"

[ "$(grep -c '<closepath/>' "$file")" = 2 ] || fail "not two closed shapes saved"
want="$(oval_numbers 100 100 300 200) $(oval_numbers 600 500 450 300)"
got="$(shape_numbers "$file")"
# The stage's first whole pixel may lie up to a pixel inside its corner.
all_near "$want" "$got" 2 || fail "saved ovals: $got; expected about: $want"

quit_saved
echo "PASS"
