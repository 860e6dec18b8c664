#!/usr/bin/env bash
# A click on a selected shape switches to the rotate icons however long the
# button is held (here 0.3 s), and moves nothing.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display
start_program "$1"

read -r sx sy <<<"$(stage_corner)"
# The rectangle (100, 100)-(300, 250): its N icon sits just above the middle
# of its top edge, the move or rotate icon on its centre (200, 175).
north_icon() { distinct_colours $((sx + 188)) $((sy + 86)) 22 11; }
centre_icon() { region_digest $((sx + 188)) $((sy + 163)) 24 24; }
shape_in_place() {
    [ "$(pixel $((sx + 110)) $((sy + 110)))" = "239 41 41" ] &&
        [ "$(pixel $((sx + 290)) $((sy + 240)))" = "239 41 41" ] &&
        [ "$(pixel $((sx + 320)) $((sy + 175)))" = "255 255 255" ] &&
        [ "$(pixel $((sx + 200)) $((sy + 265)))" = "255 255 255" ]
}

tool rectangle
drag $((sx + 100)) $((sy + 100)) $((sx + 300)) $((sy + 250))
tool select
click $((sx + 200)) $((sy + 175))
capture
shape_in_place || fail "no rectangle where it was drawn"
[ "$(north_icon)" -gt 2 ] || fail "no scale icons on the selection"
move_icon="$(centre_icon)"

held_click $((sx + 230)) $((sy + 195)) 0.3
capture
[ "$(north_icon)" = "1" ] || fail "the held click left the scale icons"
[ "$(centre_icon)" != "$move_icon" ] || fail "no rotate icon on the centre"
shape_in_place || fail "the held click moved the shape"

held_click $((sx + 230)) $((sy + 195)) 0.3
capture
[ "$(north_icon)" -gt 2 ] || fail "a second held click did not bring the scale icons back"
[ "$(centre_icon)" = "$move_icon" ] || fail "no move icon on the centre"
shape_in_place || fail "the second held click moved the shape"

quit_discarding
echo "PASS"
