#!/usr/bin/env bash
# With the node tool, a box dragged across a node of the selected shape
# selects and moves no node: the rectangle keeps its corner.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display
start_program "$1"

read -r sx sy <<<"$(stage_corner)"
# Just inside the rectangle's top-left corner (100, 100), and where a dragged
# corner would have gone.
CORNER="$((sx + 110)) $((sy + 106))"

tool rectangle
drag $((sx + 100)) $((sy + 100)) $((sx + 300)) $((sy + 250))
tool node
click $((sx + 200)) $((sy + 175))
wait_pixel $CORNER "239 41 41" || fail "no rectangle: $(pixel $CORNER)"

# From empty stage over the corner node to inside the rectangle; the steps
# pass within 3 pixels of the node.
drag $((sx + 60)) $((sy + 60)) $((sx + 160)) $((sy + 160))
capture
[ "$(pixel $CORNER)" = "239 41 41" ] || fail "the box drag moved the corner: $(pixel $CORNER)"
[ "$(pixel $((sx + 95)) $((sy + 150)))" = "255 255 255" ] || fail "the left edge moved"

quit_discarding
echo "PASS"
