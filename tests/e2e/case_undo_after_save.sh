#!/usr/bin/env bash
# Undo after a save changes the saved document: draw, Ctrl+S, Ctrl+Z marks
# the title and Ctrl+Q asks; No keeps the program, Ctrl+S writes the undone
# document and Ctrl+Q then ends the program. Ctrl+Y marks the title again.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display
start_program "$1"

project="$E2E_DIR/drawing.tvd"
locate_stage
read -r inside_x inside_y <<<"$(at 200 150)"
read -r x1 y1 <<<"$(at 150 100)"
read -r x2 y2 <<<"$(at 250 200)"
draw_rectangle "$x1" "$y1" "$x2" "$y2"
wait_pixel "$inside_x" "$inside_y" "239 41 41" || fail "no rectangle: $(pixel "$inside_x" "$inside_y")"
save_as "$project"
[ "$(window_title)" = "$project - Ozmira" ] || fail "the save left '$(window_title)'"
grep -q '<move>' "$project" || fail "the saved file holds no rectangle"

key ctrl+z
wait_pixel "$inside_x" "$inside_y" "255 255 255" || fail "Ctrl+Z left $(pixel "$inside_x" "$inside_y")"
[ "$(window_title)" = "*$project - Ozmira" ] || fail "Ctrl+Z left the title '$(window_title)'"
quit_declined "after Ctrl+Z"

key ctrl+s
sleep 0.5
! grep -q '<move>' "$project" || fail "Ctrl+S did not write the undone document"
key ctrl+y
wait_pixel "$inside_x" "$inside_y" "239 41 41" || fail "Ctrl+Y left $(pixel "$inside_x" "$inside_y")"
[ "$(window_title)" = "*$project - Ozmira" ] || fail "Ctrl+Y left the title '$(window_title)'"
key ctrl+s
sleep 0.5
quit_saved
echo "PASS"
