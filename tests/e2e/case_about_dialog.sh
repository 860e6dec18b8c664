#!/usr/bin/env bash
# The About dialog: F2 and Help > About open it over the window, showing its
# picture and text; Escape and the title bar's close each close it, and the
# window takes input again afterwards.
source "$E2E_LIB"
start_display
start_program "$1"

HELP_MENU="382 10"
ABOUT_ITEM="397 177"
INSIDE_RECT="400 650"

# open_about HOW: waits for the dialog and checks that it shows its picture
# over the window; ABOUT holds it.
open_about() {
    ABOUT="$(wait_window 'About Ozmira')"
    [ -n "$ABOUT" ] || fail "$1 did not open the About dialog"
    eval "$(xdotool getwindowgeometry --shell "$ABOUT")"
    [ "$WIDTH" -ge 300 ] && [ "$HEIGHT" -ge 150 ] || fail "$1: the About dialog is ${WIDTH}x$HEIGHT"
    sleep 0.3
    [ "$(screen_digest)" != "$WINDOW_ONLY" ] || fail "$1: the About dialog shows nothing"
    # The picture on its left is a painting of thousands of colours.
    [ "$(distinct_colours 0 0 180 "$HEIGHT")" -ge 2000 ] || fail "$1: no picture in the About dialog"
}

# closed_by WHAT: the dialog went away and answered its close.
closed_by() {
    wait_no_window 'About Ozmira' || fail "$1 did not close the About dialog"
    sleep 0.3
    [ "$(screen_digest)" = "$WINDOW_ONLY" ] || fail "$1 did not give the window back as it was"
    local answers
    answers="$(grep -c '^onAboutResponse response_id ' "$E2E_DIR/out.log" || true)"
    [ "$answers" = "$2" ] || fail "after $1 the dialog answered $answers times, expected $2"
}

# screen_digest: a checksum of the whole screen, the pointer parked on the
# status bar where it changes nothing.
screen_digest() {
    xdotool mousemove 1500 1070
    sleep 0.2
    capture
    region_digest 0 0 1920 1080
}

# The screen without the dialog.
WINDOW_ONLY="$(screen_digest)"

key F2
open_about F2
xdotool windowfocus --sync "$ABOUT" 2>/dev/null || true
xdotool key --clearmodifiers Escape
closed_by Escape 1

click $HELP_MENU
click $ABOUT_ITEM
open_about "Help > About"
close_window "$ABOUT"
closed_by "the title bar's close" 2

# The window is not left modal: a rectangle can be drawn.
draw_rectangle 300 600 500 700
wait_pixel $INSIDE_RECT "239 41 41" || fail "no rectangle after the About dialog: $(pixel $INSIDE_RECT)"

quit_discarding
echo "PASS"
