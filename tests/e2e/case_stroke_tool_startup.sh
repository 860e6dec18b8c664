#!/usr/bin/env bash
# Right after start-up the stroke tool applies the stroke the panel shows,
# which is the one new shapes get: a click with it on a new rectangle keeps
# the outline 3 wide, on the screen and in the saved file.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display
start_program "$1"

read -r sx sy <<<"$(stage_corner)"
# Pixels darker than the fill across the rectangle's left edge at x 100.
outline_width() {
    convert "$E2E_DIR/shot.ppm" -crop "16x1+$((sx + 91))+$((sy + 150))" +repage txt:- |
        awk -F'[(),]' 'NR > 1 && $3 < 230 && $4 < 35 && $5 < 35 { n++ } END { print n + 0 }'
}

tool rectangle
drag $((sx + 100)) $((sy + 100)) $((sx + 300)) $((sy + 250))
wait_pixel $((sx + 200)) $((sy + 175)) "239 41 41" || fail "no rectangle"
drawn="$(outline_width)"
[ "$drawn" -ge 3 ] || fail "the new rectangle's outline is $drawn pixels wide"

tool stroke
click $((sx + 200)) $((sy + 175))
capture
[ "$(outline_width)" = "$drawn" ] || fail "the stroke tool made the outline $(outline_width) pixels wide, not $drawn"

save_as "$E2E_DIR/outline.tvd"
grep -q 'thickness="3"' "$E2E_DIR/outline.tvd" || fail "saved: $(grep thickness "$E2E_DIR/outline.tvd")"

quit_saved
echo "PASS"
