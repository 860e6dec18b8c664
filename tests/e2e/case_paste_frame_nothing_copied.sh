#!/usr/bin/env bash
# Ctrl+Shift+V with nothing copied leaves the frame as it was: an opened
# square and a drawn rectangle stay on the screen and the title keeps its
# state; the next Ctrl+Z takes back the rectangle, and the square stays.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display

project="$E2E_DIR/square.tvd"
{
    echo '<Ozmira version="2020.03.10">'
    echo '<stage width="800" height="600" background="rgb(255, 255, 255)" fps="12" layers="1" frames="1" />'
    echo '<layer1 label="Layer 1" visible="true" locked="false">'
    echo '<frame1>'
    square_shape 50 50 100 "17, 201, 93" "17, 201, 93" "0.0"
    echo '</frame1>'
    echo '</layer1>'
    echo '</Ozmira>'
} >"$project"

start_program "$1" "$project"
locate_stage
read -r square_x square_y <<<"$(at 100 100)"
read -r rect_x rect_y <<<"$(at 400 300)"
wait_pixel "$square_x" "$square_y" "17 201 93" || fail "no square: $(pixel "$square_x" "$square_y")"

key ctrl+shift+v
sleep 0.3
wait_pixel "$square_x" "$square_y" "17 201 93" ||
    fail "Ctrl+Shift+V took the square: $(pixel "$square_x" "$square_y")"
[ "$(window_title)" = "$project - Ozmira" ] || fail "Ctrl+Shift+V left '$(window_title)'"

read -r x1 y1 <<<"$(at 350 250)"
read -r x2 y2 <<<"$(at 450 350)"
draw_rectangle "$x1" "$y1" "$x2" "$y2"
wait_pixel "$rect_x" "$rect_y" "239 41 41" || fail "no rectangle: $(pixel "$rect_x" "$rect_y")"
key ctrl+shift+v
sleep 0.3
wait_pixel "$rect_x" "$rect_y" "239 41 41" ||
    fail "Ctrl+Shift+V took the rectangle: $(pixel "$rect_x" "$rect_y")"
wait_pixel "$square_x" "$square_y" "17 201 93" || fail "the square went: $(pixel "$square_x" "$square_y")"

key ctrl+z
wait_pixel "$rect_x" "$rect_y" "255 255 255" ||
    fail "Ctrl+Z did not take back the rectangle: $(pixel "$rect_x" "$rect_y")"
wait_pixel "$square_x" "$square_y" "17 201 93" || fail "Ctrl+Z took the square: $(pixel "$square_x" "$square_y")"

quit_discarding
echo "PASS"
