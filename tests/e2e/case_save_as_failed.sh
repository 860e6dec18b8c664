#!/usr/bin/env bash
# A Save As that cannot write (into /proc, where no file can be made, root or
# not) says so and leaves the title naming the file saved before; Ctrl+S then
# writes that file and clears the title's "*".
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display
start_program "$1"

first="$E2E_DIR/first.tvd"

draw_rectangle 300 400 500 500
save_as "$first"
[ "$(window_title)" = "$first - Ozmira" ] || fail "after the first save the title reads '$(window_title)'"

draw_rectangle 600 400 700 500
[ "$(window_title)" = "*$first - Ozmira" ] || fail "the second shape left the title '$(window_title)'"
click $FILE_MENU
click $SAVE_AS_ITEM
answer_file_dialog 'Save File As' "/proc/drawing.tvd"
[ ! -e /proc/drawing.tvd ] || fail "a file was made in /proc"
[ "$(window_title)" = "*$first - Ozmira" ] || fail "the failed Save As left the title '$(window_title)'"
[ "$(shapes_in "$first")" = 1 ] || fail "the failed Save As changed $first"

key ctrl+s
for _ in $(seq 20); do
    [ "$(shapes_in "$first")" = 2 ] && break
    sleep 0.2
done
[ "$(shapes_in "$first")" = 2 ] || fail "Ctrl+S did not write the second shape to $first"
[ "$(window_title)" = "$first - Ozmira" ] || fail "after Ctrl+S the title reads '$(window_title)'"

quit_saved
echo "PASS"
