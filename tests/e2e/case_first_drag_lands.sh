#!/usr/bin/env bash
# The stage shown is where input lands: the first rectangle after start-up,
# and the first after Ctrl+N, dragged from a point of the stage as it shows,
# covers the place where it was drawn and is saved at that stage point. New
# shows the stage centred, where start-up showed it.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display
start_program "$1"

# first_rectangle NAME: a rectangle from (100, 100) to (300, 200) of the
# stage as it shows now, checked on the screen and in the file saved.
first_rectangle() {
    local sx sy file="$E2E_DIR/$1.tvd"
    read -r sx sy <<<"$(stage_corner)"
    tool rectangle
    drag $((sx + 100)) $((sy + 100)) $((sx + 300)) $((sy + 200))
    wait_pixel $((sx + 200)) $((sy + 150)) "239 41 41" ||
        fail "$1: no rectangle where it was drawn: $(pixel $((sx + 200)) $((sy + 150)))"
    [ "$(pixel $((sx + 2)) $((sy + 2)))" = "255 255 255" ] || fail "$1: the stage moved"
    save_as "$file"
    local start
    start="$(first_move "$file")"
    # The stage's first whole pixel may lie up to a pixel inside its corner.
    near "$start" "100 100" 2 || fail "$1: the rectangle was saved at ($start), not (100, 100)"
    echo "$1: saved at ($start)"
}

centred="$(stage_corner)"
first_rectangle start-up
key ctrl+n
sleep 0.5
[ "$(stage_corner)" = "$centred" ] || fail "after New the stage shows at $(stage_corner), not at $centred"
first_rectangle new

quit_saved
echo "PASS"
