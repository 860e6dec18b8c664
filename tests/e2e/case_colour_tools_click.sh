#!/usr/bin/env bash
# The eyedrop, stroke and fill tools act on the shape clicked without motion,
# not on the shape where the last drag ended. Three squares A, B and C, each
# in its own colours; each tool first drags over C, then clicks another one.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display

project="$E2E_DIR/squares.tvd"
{
    echo '<Ozmira version="2020.03.10">'
    echo '<stage width="800" height="600" background="rgb(255, 255, 255)" fps="12" layers="1" frames="1" />'
    echo '<layer1 label="Layer 1" visible="true" locked="false">'
    echo '<frame1>'
    square_shape 50 50 100 "200, 30, 30" "0, 0, 0" 6
    square_shape 250 50 100 "30, 200, 30" "0, 90, 0" 6
    square_shape 450 50 100 "30, 30, 200" "0, 0, 90" 6
    echo '</frame1>'
    echo '</layer1>'
    echo '</Ozmira>'
} >"$project"

start_program "$1" "$project"
read -r sx sy <<<"$(stage_corner)"
at() { echo "$((sx - 1 + $1)) $((sy + $2))"; }
over_c() { drag $(at 490 90) $(at 510 110); }

wait_pixel $(at 100 100) "200 30 30" || fail "no square A: $(pixel $(at 100 100))"

# The eyedrop takes A's colours: the next rectangle is filled like A.
tool eyedrop
over_c
click $(at 100 100)
tool rectangle
drag $(at 100 300) $(at 200 400)
wait_pixel $(at 150 350) "200 30 30" || fail "the eyedrop did not take A's fill: $(pixel $(at 150 350))"

# The stroke tool gives B the current stroke, A's black outline.
tool stroke
over_c
click $(at 300 100)
wait_pixel $(at 250 120) "0 0 0" || fail "B's outline is not black: $(pixel $(at 250 120))"

# The fill tool gives A the current fill, B's green since the stroke tool
# picked B.
tool fill
over_c
click $(at 100 100)
wait_pixel $(at 100 100) "30 200 30" || fail "A was not filled: $(pixel $(at 100 100))"

quit_discarding
echo "PASS"
