#!/usr/bin/env bash
# A select click picks only shapes of the current layer. Layer 1 holds an
# octagon of 14 commands, layer 2 two squares; with layer 1 current, a click
# on layer 2's second square (command 10 of its list) selects nothing, so
# Delete and Ctrl+S leave both layers in the saved file as they were.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display

# octagon_shape: the project-file lines of an octagon around (150, 150),
# each edge a straight curve.
octagon_shape() {
    local corners=(210 150 192 192 150 210 108 192 90 150 108 108 150 90 192 108 210 150) k
    echo '<init>150 150</init>'
    echo '<fill color="rgba(200, 30, 30, 255)">'
    echo '	<stroke color="rgba(0, 0, 0, 255)" thickness="2"/>'
    echo "	<move>${corners[0]} ${corners[1]}</move>"
    for k in $(seq 2 2 16); do
        local x0=${corners[k - 2]} y0=${corners[k - 1]} x=${corners[k]} y=${corners[k + 1]}
        local mx=$(((x0 + x) / 2)) my=$(((y0 + y) / 2))
        echo "	<curve>$mx $my $mx $my $x $y</curve>"
    done
    echo '	<closepath/>'
    echo '</fill>'
}

project="$E2E_DIR/layers.tvd"
{
    echo '<Ozmira version="2020.03.10">'
    echo '<stage width="800" height="600" background="rgb(255, 255, 255)" fps="12" layers="2" frames="1" />'
    echo '<layer1 label="Layer 1" visible="true" locked="false">'
    echo '<frame1>'
    octagon_shape
    echo '</frame1>'
    echo '</layer1>'
    echo '<layer2 label="Layer 2" visible="true" locked="false">'
    echo '<frame1>'
    square_shape 400 100 60 "30, 30, 200" "0, 0, 0" 2
    square_shape 500 100 60 "30, 30, 200" "0, 0, 0" 2
    echo '</frame1>'
    echo '</layer2>'
    echo '</Ozmira>'
} >"$project"

start_program "$1" "$project"
locate_stage
wait_pixel $(at 530 130) "30 30 200" || fail "no second square: $(pixel $(at 530 130))"
wait_pixel $(at 150 150) "200 30 30" || fail "no octagon: $(pixel $(at 150 150))"

# The file as the program writes the document it read.
key ctrl+s
cp "$project" "$E2E_DIR/before.tvd"
[ "$(grep -c '<curve>' "$E2E_DIR/before.tvd")" = 16 ] || fail "the first save lost curves"

# A load leaves the top layer current; a click on its header makes layer 1 current.
click 200 "$(row_y 1)"
tool select
click $(at 530 130)
key Delete
key ctrl+s
sleep 0.5

diff -u "$E2E_DIR/before.tvd" "$project" >&2 || fail "Delete after a click on layer 2 changed the saved file"
wait_pixel $(at 150 150) "200 30 30" || fail "the octagon is gone: $(pixel $(at 150 150))"
wait_pixel $(at 530 130) "30 30 200" || fail "the second square is gone: $(pixel $(at 530 130))"
quit_saved
echo "PASS"
