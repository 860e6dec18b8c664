#!/usr/bin/env bash
# A 48-frame animation at 24 fps plays in 2.0 s: Ctrl+F9 plays it from frame
# 1, and a watcher reads the screen every millisecond to see which frame the
# stage shows (frame k draws its square 15 pixels further right). The first
# playback ends on frame 48; the second one, from there, shows frames 1 to 48,
# the last 2.0 s after the key, one every 1/24 s (30 fps would take 1.6 s).
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display

FRAMES=48
FPS=24
STEP=15
project="$E2E_DIR/pace.tvd"
{
    echo '<Ozmira version="2020.03.10">'
    echo "<stage width=\"800\" height=\"600\" background=\"rgb(255, 255, 255)\" fps=\"$FPS\" layers=\"1\" frames=\"$FRAMES\" />"
    echo '<layer1 label="Layer 1" visible="true" locked="false">'
    for k in $(seq "$FRAMES"); do
        echo "<frame$k>"
        square_shape $((10 + STEP * (k - 1))) 300 10 "17, 201, 93" "17, 201, 93" 0.0
        echo "</frame$k>"
    done
    echo '</layer1>'
    echo '</Ozmira>'
} >"$project"

start_program "$1" "$project"
locate_stage

# watch_row SECONDS: for that long, the x of the first pixel of the squares'
# colour on the stage row through the squares, as "TIME_US X" whenever it
# changes (TIME_US on the clock of `date`).
watcher="$E2E_DIR/watch_row"
cc -x c -o "$watcher" - -lX11 <<'C' || fail "cannot build the screen watcher"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
static long long now_us(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}
int main(int argc, char** argv) {
    if (argc != 5) return 1;
    int x0 = atoi(argv[1]), y = atoi(argv[2]), width = atoi(argv[3]);
    long long end = now_us() + (long long)(atof(argv[4]) * 1e6);
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) return 1;
    Window root = DefaultRootWindow(display);
    int last = -2;
    const struct timespec pause = {0, 1000000};
    while (now_us() < end) {
        XImage* row = XGetImage(display, root, x0, y, width, 1, AllPlanes, ZPixmap);
        if (row == NULL) return 1;
        long long seen = now_us();
        int at = -1;
        for (int x = 0; x < width && at < 0; ++x) {
            unsigned long p = XGetPixel(row, x, 0);
            if (((p >> 16) & 255) == 17 && ((p >> 8) & 255) == 201 && (p & 255) == 93) at = x;
        }
        XDestroyImage(row);
        if (at != last) {
            printf("%lld %d\n", seen, at);
            fflush(stdout);
            last = at;
        }
        nanosleep(&pause, NULL);
    }
    XCloseDisplay(display);
    return 0;
}
C

# play_watched LOG: Ctrl+F9 while the watcher writes LOG; KEY_US holds the
# time just before the key.
play_watched() {
    "$watcher" "$sx" "$((sy + 305))" 800 3.5 >"$1" &
    local watching=$!
    sleep 0.2
    xdotool windowfocus --sync "$WID" 2>/dev/null || true
    KEY_US=$(($(date +%s%N) / 1000))
    xdotool key --clearmodifiers ctrl+F9
    wait "$watching" || fail "the screen watcher failed"
}

# pace LOG FIRST: "FIRST_US LAST_US SEEN ORDER" from a watched playback whose
# first change shows frame FIRST: when FIRST and frame 48 first showed, how
# many frames were seen, and "ok" when they came in order.
pace() {
    awk -v step="$STEP" -v frames="$FRAMES" -v first="$2" -v key="$KEY_US" '
        $1 < key || $2 < 0 { next }
        {
            f = int(($2 - 10) / step + 0.5) + 1
            if (!started) { if (f != first) next; started = 1 }
            if (f < prev) bad = 1
            if (!(f in seen)) { seen[f] = $1; n++ }
            prev = f
        }
        END { printf "%.0f %.0f %d %s\n", seen[first], seen[frames], n, bad ? "out-of-order" : "ok" }' "$1"
}

# check_playback LOG FIRST WHAT: fails unless frames FIRST to 48 came in order
# at 24 fps: frame 48 2.0 s after the key (give or take the display's refresh
# and the key's way to the program), and the frames from FIRST to 48 at a pace
# that plays 48 frames in 2.0 s.
check_playback() {
    local first_us last_us seen order
    read -r first_us last_us seen order <<<"$(pace "$1" "$2")"
    [ "$order" = ok ] || fail "$3: the frames came out of order"
    [ "$first_us" -gt 0 ] && [ "$last_us" -gt 0 ] || fail "$3: frame $2 or $FRAMES never showed"
    local from_key=$((last_us - KEY_US))
    local playing=$(((last_us - first_us) * FRAMES / (FRAMES - $2)))
    echo "$3: $seen frames seen; frame $FRAMES showed $((from_key / 1000)) ms after the key;" \
        "frames $2 to $FRAMES came at a pace that plays $FRAMES frames in $((playing / 1000)) ms"
    [ "$from_key" -ge 1980000 ] && [ "$from_key" -le 2150000 ] ||
        fail "$3: frame $FRAMES showed $((from_key / 1000)) ms after the key, not 2000"
    [ "$playing" -ge 1950000 ] && [ "$playing" -le 2050000 ] ||
        fail "$3: the frames came at a pace that plays $FRAMES in $((playing / 1000)) ms, not 2000"
}

# The document opens on frame 1, so the first change shows frame 2.
play_watched "$E2E_DIR/first.log"
check_playback "$E2E_DIR/first.log" 2 "from frame 1"
# Playback left frame 48 current; now frame 1 shows as the first change.
play_watched "$E2E_DIR/second.log"
check_playback "$E2E_DIR/second.log" 1 "from frame 48"

quit_saved
echo "PASS"
