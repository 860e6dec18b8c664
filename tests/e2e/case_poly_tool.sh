#!/usr/bin/env bash
# The poly tool ("p"): each click places a corner; while the button is held
# near the first corner its marker turns red, and releasing there closes the
# polygon with an edge back to the first corner exactly. The closed square
# shows filled and is saved as its straight edges; a second polygon, ended by
# a click next to its last corner, is saved open.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display
start_program "$1"
file="$E2E_DIR/polygons.tvd"

locate_stage

# hold X Y DX DY: the button pressed at a stage point and moved by (DX, DY)
# in two steps, still held; the capture shows the stage meanwhile.
hold() {
    xdotool mousemove $(at "$1" "$2") mousedown 1
    sleep 0.1
    xdotool mousemove $(at $(($1 + $3 / 2)) $(($2 + $4 / 2)))
    sleep 0.1
    xdotool mousemove $(at $(($1 + $3)) $(($2 + $4)))
    sleep 0.4
    capture
}
release() { xdotool mouseup 1; sleep 0.4; }

is_red() {
    read -r r g b <<<"$(pixel $(at "$1" "$2"))"
    [ "$r" -ge 200 ] && [ "$g" -le 60 ] && [ "$b" -le 60 ]
}

# Outside the first corner's small white marker, inside the big red one.
MARKER_X=96 MARKER_Y=96

key p
click $(at 100 100)
click $(at 300 100)
click $(at 300 300)

# Held at the fourth corner, far from the first: the polygon in progress
# shows, and the first corner's marker is the small white one.
hold 100 300 3 1
read -r r g b <<<"$(pixel $(at 200 100))"
[ "$g" -ge 200 ] && [ "$g" -gt $((r + 30)) ] || fail "the first edge does not show in progress: $r $g $b"
! is_red $MARKER_X $MARKER_Y || fail "the start marker is red while the pointer is far from it"
read -r r g b <<<"$(pixel $(at 97 100))"
[ "$r" -le 200 ] && [ "$g" -le 200 ] && [ "$b" -le 200 ] || fail "no small marker's outline left of the first corner: $r $g $b"
release

# Held next to the first corner: the marker turns red; the release closes.
hold 103 102 -2 1
is_red $MARKER_X $MARKER_Y || fail "the start marker is not red next to the first corner: $(pixel $(at $MARKER_X $MARKER_Y))"
release
wait_pixel $(at 200 200) "239 41 41" || fail "the closed square is not filled: $(pixel $(at 200 200))"
capture
! is_red $MARKER_X $MARKER_Y || fail "the start marker stayed after the polygon was closed"

# A second polygon, ended next to its last corner.
key p
click $(at 500 100)
click $(at 700 150)
click $(at 702 147)
sleep 0.3
capture
read -r r g b <<<"$(pixel $(at 600 125))"
[ "$r" -ge 100 ] && [ "$g" -le 60 ] && [ "$b" -le 60 ] || fail "no outline along the open polygon: $r $g $b"

save_as "$file"
[ "$(grep -c '<init>' "$file")" = 2 ] || fail "not two shapes saved"
[ "$(grep -c '<closepath/>' "$file")" = 1 ] || fail "not exactly one closed shape saved"
# Each edge a curve with both control points at its middle; the closing edge
# ends at the first corner, not where the last click was.
want="200 200 100 100 200 100 200 100 300 100 300 200 300 200 300 300
      200 300 200 300 100 300 100 200 100 200 100 100
      600 125 500 100 600 125 600 125 700 150"
got="$(shape_numbers "$file")"
all_near "$want" "$got" 2 || fail "saved polygons: $got"

quit_saved
echo "PASS"
