# Shared steps of the end-to-end cases: a private X server, the program under
# test, real input through xdotool, screen captures and pixel reads.
set -euo pipefail

# Each case runs inside a session bus of its own, so that the program starts
# as on a desktop (one instance per bus) and the toolkit has nothing to say
# about a missing bus.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
    export E2E_SESSION_BUS=1
    exec dbus-run-session -- bash "$0" "$@"
fi

# stdbuf preloads a library, which the address sanitizer must be told to accept.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}:verify_asan_link_order=0"
export GTK_A11Y=none

E2E_DIR="$(mktemp -d)"
E2E_PID=""
XVFB_PID=""

# A text cursor that does not blink, so that captures of a focused entry
# compare equal.
mkdir -p "$E2E_DIR/config/gtk-4.0"
printf '[Settings]\ngtk-cursor-blink=false\n' >"$E2E_DIR/config/gtk-4.0/settings.ini"
export XDG_CONFIG_HOME="$E2E_DIR/config"

# A warning or critical of the toolkit's libraries on the program's standard
# error, e.g. "(ozmira:123): Gtk-CRITICAL **: ...".
GTK_COMPLAINT='(WARNING|CRITICAL) \*\*'

# A case passes only when the program said nothing of the kind.
check_stderr() {
    local log
    for log in "$E2E_DIR"/err*.log; do
        [ -f "$log" ] || continue
        if grep -Eq "$GTK_COMPLAINT" "$log"; then
            echo "FAIL: the program wrote toolkit warnings to standard error:" >&2
            grep -E -A1 "$GTK_COMPLAINT" "$log" | head -n 20 >&2
            return 1
        fi
    done
}

e2e_cleanup() {
    local status=$?
    [ -n "$E2E_PID" ] && kill "$E2E_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    if [ "$status" -eq 0 ] && ! check_stderr; then
        status=1
    fi
    rm -rf "$E2E_DIR"
    exit "$status"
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
    # A case that starts the program again keeps the earlier run's standard
    # error for the check at the end.
    [ -f "$E2E_DIR/err.log" ] && mv "$E2E_DIR/err.log" "$E2E_DIR/err-$(date +%s%N).log"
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

# empty_project FILE WIDTH HEIGHT FRAMES: a project of one layer whose frames
# are all empty, on a white stage.
empty_project() {
    cat >"$1" <<TVD
<Ozmira version="2020.03.10">
<stage width="$2" height="$3" background="rgb(255, 255, 255)" fps="12" layers="1" frames="$4" />
<layer1 label="Layer 1" visible="true" locked="false">
<frame$4>
</frame$4>
</layer1>
</Ozmira>
TVD
}

# The horizontal extent in pixels of the status bar's text in the last capture.
status_text_width() {
    convert "$E2E_DIR/shot.ppm" -crop 1800x22+0+1054 +repage -colorspace gray -threshold 60% \
        -negate -format '%@' info: | sed -E 's/^([0-9]+)x.*/\1/'
}

# expect_refusal_shown WIDTH: captures the screen and fails unless the status
# bar's text is now far wider than WIDTH, the width of "Loaded " and the
# path: the refusals with their sizes are.
expect_refusal_shown() {
    capture
    local refused
    refused="$(status_text_width)"
    [ "$refused" -gt $(($1 + 150)) ] ||
        fail "the status bar text did not change to the refusal ($1, then $refused pixels wide)"
}

# name_in_file_dialog TITLE TEXT: waits for the file dialog of that title
# (FILE_DIALOG holds it), types TEXT into its name field over what stands
# there and accepts with Enter.
name_in_file_dialog() {
    local i
    FILE_DIALOG=""
    for i in $(seq 50); do
        FILE_DIALOG="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)"
        [ -n "$FILE_DIALOG" ] && break
        sleep 0.1
    done
    [ -n "$FILE_DIALOG" ] || fail "no dialog \"$1\""
    sleep 0.3
    xdotool windowfocus --sync "$FILE_DIALOG" 2>/dev/null || true
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$2"
    xdotool key Return
}

# answer_file_dialog TITLE TEXT: name_in_file_dialog, then waits for the
# dialog to go away.
answer_file_dialog() {
    local i
    name_in_file_dialog "$1" "$2"
    for i in $(seq 50); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || break
        sleep 0.1
    done
    sleep 0.5
}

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

# ---- The timeline ----
# Frame rows and layer headers are 23 pixels high, layer 1 on top: row n is
# read at y TIMELINE_ROW_Y + 23 (n - 1), and the current cell of a row shows
# an orange mark 10 pixels higher. Each cell picture ends in a grey column.
TIMELINE_ROW_Y=35
TIMELINE_ROW_HEIGHT=23
TIMELINE_BACKGROUND="246 245 244"
TIMELINE_CELL_END="140 140 140"
TIMELINE_CURRENT_MARK="238 84 33"
HEADER_BLUE="0 120 215"
DIVIDER="205 199 194"

# row_pixels Y X0 WIDTH: one "R G B" line per pixel of a row of the capture.
row_pixels() {
    convert "$E2E_DIR/shot.ppm" -crop "$3x1+$2+$1" +repage -depth 8 txt:- | tail -n +2 |
        sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}

# locate_timeline: HEADER_X, the left edge of the first layer's selected
# header, and CELLS_X, where the frame rows start right of the divider.
locate_timeline() {
    capture
    local header_end
    read -r HEADER_X header_end < <(row_pixels "$TIMELINE_ROW_Y" 0 800 | awk -v blue="$HEADER_BLUE" '
        $0 == blue { if (first == "") first = NR - 1; last = NR - 1 }
        END { print first, last }')
    [ -n "$HEADER_X" ] || fail "no selected layer header found"
    CELLS_X="$(row_pixels "$TIMELINE_ROW_Y" "$header_end" 20 | awk -v x0="$header_end" -v d="$DIVIDER" '
        $0 == d { last = x0 + NR - 1 } END { print last + 1 }')"
}

row_y() { echo $((TIMELINE_ROW_Y + TIMELINE_ROW_HEIGHT * (${1:-1} - 1))); }

# find_cells [ROW]: "LEFT RIGHT" of each cell picture of a row, in order.
find_cells() {
    row_pixels "$(row_y "${1:-1}")" "$CELLS_X" 600 |
        awk -v x0="$CELLS_X" -v bg="$TIMELINE_BACKGROUND" -v end="$TIMELINE_CELL_END" '
        { x = x0 + NR - 1 }
        $0 != bg && left == "" { left = x }
        $0 == end && left != "" { print left, x; left = "" }'
}

# current_frame [ROW]: the number of the cell that carries the current mark.
current_frame() {
    local n=0 left right mark
    while read -r left right; do
        n=$((n + 1))
        mark="$(row_pixels $(($(row_y "${1:-1}") - 10)) $(((left + right) / 2)) 1)"
        [ "$mark" = "$TIMELINE_CURRENT_MARK" ] && { echo "$n"; return; }
    done < <(find_cells "${1:-1}")
    echo 0
}

# cell_centre N [ROW]: the x of the middle of a cell's picture.
cell_centre() { find_cells "${2:-1}" | sed -n "${1}p" | awk '{ print int(($1 + $2) / 2) }'; }

# expect_frames COUNT CURRENT WHAT: the first row has COUNT cells, CURRENT current.
expect_frames() {
    capture
    local count current
    count="$(find_cells | wc -l)"
    current="$(current_frame)"
    [ "$count" = "$1" ] && [ "$current" = "$2" ] ||
        fail "$3: $count frames with frame $current current, expected $1 with $2 current"
}

# draw_rectangle X1 Y1 X2 Y2: the toolbar's rectangle tool, then a drag.
draw_rectangle() {
    click 23 229
    drag "$@"
}

# The program's unsaved-work question, and a file dialog's question whether
# to replace a file, open at the screen's top-left as a window of their own
# (beside the main window and the file dialog); QID holds it while it is
# shown.
question_window() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
        [ "$id" != "$WID" ] && [ "$id" != "${FILE_DIALOG:-}" ] && { echo "$id"; return 0; }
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

# expect_clean_exit WHAT: waits for the program to end; fails unless it ended
# with status 0 after WHAT.
expect_clean_exit() {
    # In this shell, not a command substitution's: only the shell that
    # started the program can wait for its status.
    wait_exit 10 >"$E2E_DIR/status"
    [ "$(cat "$E2E_DIR/status")" = "0" ] || fail "exit status $(cat "$E2E_DIR/status") after $1"
}

# quit_saved: Ctrl+Q with no unsaved work ends the program with status 0.
quit_saved() {
    key ctrl+q
    expect_clean_exit "Ctrl+Q"
}

# quit_declined WHAT: Ctrl+Q on unsaved work asks, and No keeps the program
# running; fails otherwise, naming WHAT came before.
quit_declined() {
    key ctrl+q
    wait_question || fail "Ctrl+Q $1 did not ask"
    answer alt+n
    wait_no_question || fail "No did not close the question"
    [ "$(wait_exit 1)" = "running" ] || fail "No ended the program"
}

# quit_discarding: Ctrl+Q on unsaved work, Yes to the question; fails unless
# the program then ends with status 0.
quit_discarding() {
    key ctrl+q
    wait_question || fail "Ctrl+Q with unsaved work did not ask"
    answer alt+y
    expect_clean_exit "Ctrl+Q and Yes"
}

# ---- Exports ----

# export_item NAME: F10 opens the File menu; its Export... submenu holds AVI,
# HTML5, SVG and Mirelan, then the PNG... submenu with the single PNG, the
# transparent single PNG, the spritesheet and the sequence.
export_item() {
    local png=""
    key F10
    key Down Down Down Down Right
    case "$1" in
    avi) key Return ;;
    html5) key Down Return ;;
    svg) key Down Down Return ;;
    mirelan) key Down Down Down Return ;;
    png) png="" ;;
    png-transparent) png="Down" ;;
    spritesheet) png="Down Down" ;;
    sequence) png="Down Down Down" ;;
    *) fail "no export item $1" ;;
    esac
    case "$1" in
    png*|spritesheet|sequence)
        key Down Down Down Down Right
        # shellcheck disable=SC2086
        key $png Return
        ;;
    esac
}

# cancel_file_dialog TITLE KEYS...: waits for the file dialog of that title,
# sends it the keys (Escape) and fails unless it goes away.
cancel_file_dialog() {
    local title="$1" dialog
    shift
    dialog="$(timeout 5 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)" ||
        fail "no dialog \"$title\""
    sleep 0.3
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool key --clearmodifiers "$@"
    for _ in $(seq 30); do
        xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || { sleep 0.5; return 0; }
        sleep 0.1
    done
    fail "\"$*\" did not close the dialog \"$title\""
}

# png_pixel FILE X Y: "R G B A" of one pixel of an image file.
png_pixel() {
    convert "$1" -alpha on -crop "1x1+$2+$3" -depth 8 txt:- |
        sed -n '2p' | sed -E 's/[^(]*\(([0-9]+),([0-9]+),([0-9]+),([0-9]+)\).*/\1 \2 \3 \4/'
}

# expect_png_pixels FILE WHAT "X Y R G B A"...: fails unless each pixel of the
# image has its colour.
expect_png_pixels() {
    local file="$1" what="$2" point x y want got
    shift 2
    for point in "$@"; do
        read -r x y want <<<"$point"
        got="$(png_pixel "$file" "$x" "$y")"
        [ "$got" = "$want" ] || fail "$what: pixel $x, $y is $got, expected $want"
    done
}

# ---- Dialogs by title ----
# wait_window TITLE [SECONDS]: waits until a window of exactly that title is
# shown and prints its id; prints nothing when none comes.
wait_window() {
    local id="" i
    for i in $(seq $((${2:-5} * 10))); do
        id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)"
        [ -n "$id" ] && break
        sleep 0.1
    done
    echo "$id"
}

# wait_no_window TITLE [SECONDS]: waits until no window of that title is shown.
wait_no_window() {
    local i
    for i in $(seq $((${2:-5} * 10))); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# close_window ID: the title bar's close. Xvfb runs no window manager, so a
# small X client sends the request a window manager sends for that button
# (WM_DELETE_WINDOW).
close_window() {
    local client="$E2E_DIR/close_window"
    if [ ! -x "$client" ]; then
        cc -x c -o "$client" - -lX11 <<'C' || fail "cannot build the window-close client"
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (display == NULL || argc != 2) return 1;
    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = (Window)strtoul(argv[1], NULL, 0);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return 0;
}
C
    fi
    "$client" "$1" || fail "cannot send the close request to window $1"
    sleep 0.3
}

# open_rename: Layer > Rename Layer with the pointer; RENAME holds the
# dialog, which has the keyboard focus.
open_rename() {
    click 153 10
    click 192 74
    RENAME="$(wait_window 'Rename Layer')"
    [ -n "$RENAME" ] || fail "Layer > Rename Layer opened no dialog"
    sleep 0.3
    xdotool windowfocus --sync "$RENAME" 2>/dev/null || true
}

# ---- Saved shapes ----
# shape_numbers FILE [K]: every number of the pivot, start and curve lines of
# a saved project (of its K-th shape only, when K is given), in file order,
# on one line.
shape_numbers() {
    awk -v k="${2:-0}" '/<init>/ { n++ }
        /<(init|move|curve)>/ && (k == 0 || n == k) { gsub(/<[^>]*>/, ""); printf "%s ", $0 }' "$1" |
        tr -s ' \t' ' '
}

# all_near "A..." "B..." TOLERANCE: whether two lists of numbers are as long
# and pairwise that close.
all_near() {
    awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN {
        n = split(a, p, " "); m = split(b, q, " ")
        if (n != m) exit 1
        for (i = 1; i <= n; i++) { d = p[i] - q[i]; if (d > t || -d > t) exit 1 }
    }'
}
