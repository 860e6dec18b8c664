#!/usr/bin/env bash
# The shape entries take the values they show and nothing else: Ctrl+Z in
# the X entry empties it, and Enter then leaves the shape where it was;
# "-40" places the shape 40 px left of the stage. The saved coordinates say
# where the shape is.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display
start_program "$1"

X_ENTRY="1510 331"
locate_stage
tool rectangle
drag $(at 100 100) $(at 300 200)
tool select
click $(at 200 150)
save_as "$E2E_DIR/shape.tvd"
drawn="$(first_move "$E2E_DIR/shape.tvd")"

click $X_ENTRY
key ctrl+z
key Return
[ "$(window_title)" = "$E2E_DIR/shape.tvd - Ozmira" ] ||
    fail "Ctrl+Z and Enter in X marked the document: \"$(window_title)\""
key ctrl+s
sleep 1
[ "$(first_move "$E2E_DIR/shape.tvd")" = "$drawn" ] ||
    fail "Ctrl+Z and Enter in X moved the shape from ($drawn) to ($(first_move "$E2E_DIR/shape.tvd"))"

click $X_ENTRY
key ctrl+a
xdotool type --delay 20 -- -40
key Return
key ctrl+s
sleep 1
read -r x _ <<<"$(first_move "$E2E_DIR/shape.tvd")"
[ "$x" = "-40" ] || fail "X \"-40\" saved the shape at x $x"
quit_saved
echo "PASS"
