#!/usr/bin/env bash
# Two windows of one running program: starting the program again opens a
# second window. Which keys go to a focused entry is each window's own
# business: "h" typed into either window's focused Width entry is typed there,
# whatever has the focus in the other window.
source "$E2E_LIB"
start_display
start_program "$1"
first="$WID"

WIDTH_ENTRY_X=1510
WIDTH_ENTRY_Y=262
LOWER=500           # the second window is moved down by this much

click $WIDTH_ENTRY_X $WIDTH_ENTRY_Y

# The second start hands its activation to the running program and ends.
stdbuf -oL "$1" >"$E2E_DIR/out2.log" 2>"$E2E_DIR/err2.log" &
second_start=$!
second=""
for _ in $(seq 100); do
    second="$(xdotool search --onlyvisible --name 'Ozmira' 2>/dev/null | grep -vx "$first" | head -n 1 || true)"
    [ -n "$second" ] && break
    sleep 0.2
done
[ -n "$second" ] || fail "no second window"
wait "$second_start" || fail "the second start did not end cleanly"
xdotool windowmove --sync "$second" 0 $LOWER
sleep 1

entry_text() { capture; region_digest 1430 $((248 + $1)) 160 30; }

# type_h WINDOW NAME OFFSET OTHER_OFFSET: "h" typed into the window whose
# Width entry stands OFFSET pixels down reaches that entry and leaves the
# other window's entry alone.
type_h() {
    xdotool windowfocus --sync "$1"
    sleep 0.5
    local mine other
    mine="$(entry_text "$3")"
    other="$(entry_text "$4")"
    xdotool key --clearmodifiers h
    sleep 0.5
    [ "$(entry_text "$3")" != "$mine" ] || fail "\"h\" did not reach the $2 window's Width entry"
    [ "$(entry_text "$4")" = "$other" ] || fail "typing into the $2 window changed the other's entry"
}

# Into the first window's Width entry, which kept the focus while the second
# window opened and its stage took that window's focus.
xdotool windowfocus --sync "$second"
click 600 $((300 + LOWER))
type_h "$first" first 0 $LOWER

# Into the second window's Width entry after the first window's stage took
# that window's focus (a click on its grey work area above the second).
xdotool windowfocus --sync "$second"
click $WIDTH_ENTRY_X $((WIDTH_ENTRY_Y + LOWER))
xdotool windowfocus --sync "$first"
click 600 300
type_h "$second" second $LOWER 0

# Quit closes the focused window; the other one stays until its own Quit.
xdotool windowfocus --sync "$second"
xdotool key --clearmodifiers ctrl+q
sleep 1
[ "$(wait_exit 1)" = "running" ] || fail "quitting the second window ended the program"
quit_saved
echo "PASS"
