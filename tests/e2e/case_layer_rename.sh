#!/usr/bin/env bash
# Layer > Rename Layer: a name typed and confirmed with Return becomes the
# current layer's label, on its header at once (with one layer and with two)
# and in the saved file (double quotes turned into single ones); a name typed
# and then dismissed with Escape or with the title bar's close changes
# nothing.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display
start_program "$1"

file="$E2E_DIR/layers.tvd"

locate_timeline
saved_label() { sed -n "s:^<layer$1 label=\"\(.*\)\" visible=.*:\1:p" "$file"; }

original="$(label_digest)"
open_rename
type_name 'Sky "blue"'
xdotool key Return
wait_no_window 'Rename Layer' || fail "Return did not close the dialog"
sleep 0.3
renamed="$(label_digest)"
[ "$renamed" != "$original" ] || fail "the header still shows the old label"
[ "$(window_title)" = "*Untitled - Ozmira" ] || fail "the rename left the title '$(window_title)'"
save_as "$file"
[ "$(saved_label 1)" = "Sky 'blue'" ] || fail "saved label '$(saved_label 1)'"

# dismissed_by WHAT: the dialog is gone, the label and the document as they were.
dismissed_by() {
    wait_no_window 'Rename Layer' || fail "$1 did not close the dialog"
    sleep 0.3
    [ "$(label_digest)" = "$renamed" ] || fail "$1 changed the header's label"
    [ "$(window_title)" = "$file - Ozmira" ] || fail "$1 left the title '$(window_title)'"
}

open_rename
type_name "Ground"
xdotool key Escape
dismissed_by Escape

open_rename
type_name "Ground"
close_window "$RENAME"
dismissed_by "the title bar's close"

# A second layer, renamed while it is current: its header shows the new
# label as soon as the dialog closes, as it does after the next repaint.
key ctrl+F7
second="$(label_digest 2)"
open_rename
type_name "Top"
xdotool key Return
wait_no_window 'Rename Layer' || fail "Return did not close the dialog of layer 2"
sleep 0.3
top="$(label_digest 2)"
[ "$top" != "$second" ] || fail "layer 2's header still shows its old label"
key ctrl+s
sleep 0.5
[ "$(saved_label 1)" = "Sky 'blue'" ] || fail "layer 1 was saved as '$(saved_label 1)'"
[ "$(saved_label 2)" = "Top" ] || fail "layer 2 was saved as '$(saved_label 2)'"
[ "$(label_digest 2)" = "$top" ] || fail "layer 2's header changed again after the save"

quit_saved
echo "PASS"
