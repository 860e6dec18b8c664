# Shared steps of the end-to-end cases: a private X server, the program under
# test, real input through xdotool, screen captures and pixel reads.
set -euo pipefail

# stdbuf preloads a library, which the address sanitizer must be told to accept.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}:verify_asan_link_order=0"

E2E_DIR="$(mktemp -d)"
E2E_PID=""
XVFB_PID=""

e2e_cleanup() {
    [ -n "$E2E_PID" ] && kill "$E2E_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$E2E_DIR/out.log" ] && tail -n 20 "$E2E_DIR/out.log" >&2
    [ -f "$E2E_DIR/err.log" ] && tail -n 20 "$E2E_DIR/err.log" >&2
    exit 1
}

# Starts an X server of our own so that cases can run side by side.
start_display() {
    local fd_file="$E2E_DIR/display"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fd_file" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$fd_file" ] && break
        sleep 0.1
    done
    [ -s "$fd_file" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$fd_file")"
}

# start_program BINARY [ARGS...]: runs the editor and waits for its window.
start_program() {
    stdbuf -oL "$@" >"$E2E_DIR/out.log" 2>"$E2E_DIR/err.log" &
    E2E_PID=$!
    WID=""
    for _ in $(seq 150); do
        WID="$(xdotool search --onlyvisible --name 'Ozmira' 2>/dev/null | head -n 1 || true)"
        [ -n "$WID" ] && break
        kill -0 "$E2E_PID" 2>/dev/null || fail "program exited early"
        sleep 0.2
    done
    [ -n "$WID" ] || fail "window did not appear"
    # The window is mapped before its first frame is drawn: wait until the
    # screen shows more than the empty background.
    for _ in $(seq 50); do
        capture
        [ "$(distinct_colours 0 0 1920 1080)" -ge 16 ] && break
        sleep 0.2
    done
    sleep 0.5
}

window_title() { xdotool getwindowname "$WID"; }

# key KEYS...: real key presses sent to the focused window.
key() {
    xdotool windowfocus --sync "$WID" 2>/dev/null || true
    xdotool key --clearmodifiers "$@"
    sleep 0.3
}

click() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }

# drag X1 Y1 X2 Y2: a primary-button drag in small steps.
drag() {
    local x1=$1 y1=$2 x2=$3 y2=$4 i
    xdotool mousemove "$x1" "$y1" mousedown 1
    for i in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $((x1 + (x2 - x1) * i / 8)) $((y1 + (y2 - y1) * i / 8))
        sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.4
}

# Captures the whole screen into $E2E_DIR/shot.ppm.
capture() { import -window root -depth 8 "ppm:$E2E_DIR/shot.ppm"; }

# pixel X Y: prints "R G B" of the last capture.
pixel() {
    convert "$E2E_DIR/shot.ppm" -crop "1x1+$1+$2" -depth 8 txt:- |
        sed -n '2p' | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}

# wait_pixel X Y "R G B" [SECONDS]: captures until the pixel has that colour;
# fails when it never does. Leaves the last capture in place.
wait_pixel() {
    local want="$3" tries=$(( ${4:-5} * 5 )) i
    for i in $(seq "$tries"); do
        capture
        [ "$(pixel "$1" "$2")" = "$want" ] && return 0
        sleep 0.2
    done
    return 1
}

# distinct_colours X Y W H: how many colours a region of the last capture has.
distinct_colours() {
    convert "$E2E_DIR/shot.ppm" -crop "$3x$4+$1+$2" +repage -unique-colors -depth 8 txt:- |
        tail -n +2 | wc -l
}

# region_digest X Y W H: a checksum of a region of the last capture.
region_digest() {
    convert "$E2E_DIR/shot.ppm" -crop "$3x$4+$1+$2" +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# wait_exit SECONDS: waits for the program to end; prints its exit status.
wait_exit() {
    local i
    for i in $(seq $(($1 * 10))); do
        kill -0 "$E2E_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$E2E_PID" 2>/dev/null; then
        echo "running"
        return
    fi
    local status=0
    wait "$E2E_PID" || status=$?
    E2E_PID=""
    echo "$status"
}

# draw_rectangle X1 Y1 X2 Y2: the toolbar's rectangle tool, then a drag.
draw_rectangle() {
    click 23 229
    drag "$@"
}

# The program's unsaved-work question opens at the screen's top-left as a
# window of its own; QID holds it while it is shown.
question_window() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
        [ "$id" != "$WID" ] && { echo "$id"; return 0; }
    done
    return 0
}

# wait_question [SECONDS]: waits until the question is shown.
wait_question() {
    local i
    for i in $(seq $((${1:-5} * 5))); do
        QID="$(question_window)"
        [ -n "$QID" ] && return 0
        sleep 0.2
    done
    return 1
}

# wait_no_question [SECONDS]: waits until no question is shown.
wait_no_question() {
    local i
    for i in $(seq $((${1:-5} * 5))); do
        [ -z "$(question_window)" ] && return 0
        sleep 0.2
    done
    return 1
}

# answer KEYS: real keys to the shown question (alt+y, alt+n, Escape).
answer() {
    xdotool windowfocus --sync "$QID" 2>/dev/null || true
    xdotool key --clearmodifiers "$@"
    sleep 0.3
}

# quit_discarding: Ctrl+Q on unsaved work, Yes to the question; fails unless
# the program then ends with status 0.
quit_discarding() {
    key ctrl+q
    wait_question || fail "Ctrl+Q with unsaved work did not ask"
    answer alt+y
    # In this shell, not a command substitution's: only the shell that
    # started the program can wait for its status.
    wait_exit 10 >"$E2E_DIR/status"
    [ "$(cat "$E2E_DIR/status")" = "0" ] ||
        fail "exit status $(cat "$E2E_DIR/status") after Ctrl+Q and Yes"
}
