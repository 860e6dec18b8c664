#!/usr/bin/env bash
# File > Save As: the name typed into the "Save File As" dialog gets the
# project's extension and holds the document as it is now; the file saved
# before keeps what it held, and the title names the new file. A Save As
# cancelled with the Cancel button, with Escape or with the title bar's close
# writes nothing and changes nothing, whatever name was typed.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display
start_program "$1"

DIALOG='Save File As'
first="$E2E_DIR/first.tvd"

# open_save_as: the menu item; DIALOG_ID, WIDTH and HEIGHT describe the dialog.
open_save_as() {
    click $FILE_MENU
    click $SAVE_AS_ITEM
    DIALOG_ID="$(wait_window "$DIALOG")"
    [ -n "$DIALOG_ID" ] || fail "File > Save As opened no \"$DIALOG\" dialog"
    eval "$(xdotool getwindowgeometry --shell "$DIALOG_ID")"
    sleep 0.3
    xdotool windowfocus --sync "$DIALOG_ID" 2>/dev/null || true
}

# The buttons stand at the dialog's bottom right, Save rightmost.
button_at() { echo "$((WIDTH - $1)) $((HEIGHT - 23))"; }

draw_rectangle 300 400 500 500
save_as "$first"
[ "$(shapes_in "$first")" = 1 ] || fail "the first save holds $(shapes_in "$first") shapes"
cp "$first" "$E2E_DIR/first.copy"

# A second shape, then Save As a name without the extension.
draw_rectangle 600 400 700 500
open_save_as
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$E2E_DIR/second"
xdotool key Return
wait_no_window "$DIALOG" || fail "Return did not close the dialog"
sleep 0.5
second="$E2E_DIR/second.tvd"
[ -s "$second" ] || fail "nothing was written to $second"
[ ! -e "$E2E_DIR/second" ] || fail "the name was written without its extension"
[ "$(shapes_in "$second")" = 2 ] || fail "second.tvd holds $(shapes_in "$second") shapes"
cmp -s "$first" "$E2E_DIR/first.copy" || fail "Save As changed the file saved before"
[ "$(window_title)" = "$second - Ozmira" ] || fail "the title reads '$(window_title)'"

# The Save button does what Return does.
open_save_as
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$E2E_DIR/third.TVD"
click $(button_at 40)
wait_no_window "$DIALOG" || fail "the Save button did not close the dialog"
sleep 0.5
[ -s "$E2E_DIR/third.TVD" ] || fail "the Save button wrote no third.TVD"
cmp -s "$second" "$E2E_DIR/third.TVD" || fail "third.TVD differs from second.tvd"
[ "$(window_title)" = "$E2E_DIR/third.TVD - Ozmira" ] || fail "the title reads '$(window_title)'"

# cancelled_by WHAT: the dialog is gone; no file was written, none changed.
cancelled_by() {
    wait_no_window "$DIALOG" || fail "$1 did not close the dialog"
    sleep 0.5
    [ ! -e "$E2E_DIR/fourth.tvd" ] && [ ! -e "$E2E_DIR/fourth" ] || fail "$1 wrote a file"
    cmp -s "$second" "$E2E_DIR/third.TVD" || fail "$1 changed third.TVD"
    [ "$(window_title)" = "*$E2E_DIR/third.TVD - Ozmira" ] || fail "$1 left the title '$(window_title)'"
}
# A third shape, which a cancelled dialog must not save anywhere.
draw_rectangle 300 600 400 700
for how in "the Cancel button" Escape "the title bar's close"; do
    open_save_as
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$E2E_DIR/fourth"
    case "$how" in
    Escape) xdotool key Escape ;;
    "the Cancel button") click $(button_at 112) ;;
    *) close_window "$DIALOG_ID" ;;
    esac
    cancelled_by "$how"
done

quit_discarding
echo "PASS"
