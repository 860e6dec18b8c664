#!/usr/bin/env bash
# The zoom tool, chosen with "z" or its toolbar button, shows the stage
# panel as the select tool does; its drags, across a shape, from inside it or
# over empty stage, change nothing on the screen or in the document, and a
# save afterwards writes the same file.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display
start_program "$1"
file="$E2E_DIR/zoom.tvd"

ZOOM_TOOL="23 365"
ZOOM_TRACE="Stage Zoom: revisit for gtkmm4"

locate_stage
panel_digest() { capture; region_digest 1330 235 590 300; }
stage_digest() { capture; region_digest "$sx" "$sy" 800 600; }

# zoom_drags X1 Y1 X2 Y2...: drags between stage points, which leave the
# stage as it was.
zoom_drags() {
    local before
    before="$(stage_digest)"
    while [ $# -gt 0 ]; do
        drag $(at "$1" "$2") $(at "$3" "$4")
        shift 4
    done
    sleep 0.3
    [ "$(stage_digest)" = "$before" ] || fail "a zoom tool drag changed the stage"
}

select_panel="$(panel_digest)"
tool rectangle
drag $(at 100 100) $(at 300 200)
wait_pixel $(at 200 150) "239 41 41" || fail "no rectangle: $(pixel $(at 200 150))"
rectangle_panel="$(panel_digest)"
[ "$rectangle_panel" != "$select_panel" ] || fail "the rectangle tool shows the select tool's panel"
save_as "$file"
cp "$file" "$E2E_DIR/saved.copy"

key z
[ "$(panel_digest)" = "$select_panel" ] || fail "the zoom key did not show the stage panel"
zoom_drags 50 50 350 250 200 150 400 300 500 300 700 500
[ "$(window_title)" = "$file - Ozmira" ] || fail "the zoom drags marked the document: '$(window_title)'"
[ "$(grep -c "^$ZOOM_TRACE" "$E2E_DIR/out.log")" = 3 ] || fail "not one zoom release per drag in the trace"

# The toolbar button, after the rectangle tool: a drag draws no rectangle.
tool rectangle
[ "$(panel_digest)" = "$rectangle_panel" ] || fail "the rectangle key did not show its panel"
click $ZOOM_TOOL
[ "$(panel_digest)" = "$select_panel" ] || fail "the zoom button did not show the stage panel"
zoom_drags 450 300 650 450
[ "$(window_title)" = "$file - Ozmira" ] || fail "the zoom button's drag marked the document"

key ctrl+s
sleep 0.5
cmp -s "$file" "$E2E_DIR/saved.copy" || fail "the document saved after the zoom drags differs"

quit_saved
echo "PASS"
