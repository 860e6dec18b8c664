#!/usr/bin/env bash
# A select drag on a tweened in-between frame: the status bar names the key
# frame to edit, and the program writes no toolkit warning while the message
# changes during the drag (the harness fails the case otherwise).
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display
start_program "$1"

draw_rectangle 200 350 300 450   # frame 1
key F5
key F5                           # frames 1 to 3 hold frame 1
key F7                           # frame 4, a blank key frame
draw_rectangle 500 350 600 450
click 23 229
key comma comma comma            # back to frame 1
key ctrl+t
key period                       # frame 2, the rectangle a third of the way

tool select
click 350 400                    # selects the rectangle shown at 300..400
drag 350 400 380 420             # moves the selection: refused on the in-between
drag 350 400 330 380
sleep 0.5
grep -q 'Trying to snapshot' "$E2E_DIR/err.log" && fail "the status bar was snapshotted without an allocation"

quit_discarding
echo "PASS"
