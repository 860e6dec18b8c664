#!/usr/bin/env bash
# File > Export > Export HTML5 through its key, Ctrl+K, on rectangles drawn
# with the rectangle tool: the page, opened in a headless browser, shows the
# stage with the rectangle where it was drawn; once a second frame holds a
# rectangle elsewhere, the page plays the two frames in turn at the
# document's 12 frames per second. Escape on the dialog writes nothing, and
# no export marks the drawing as changed.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
# The file chooser keeps its settings in memory rather than in dconf.
export GSETTINGS_BACKEND=memory
start_display

RED="239 41 41"
WHITE="255 255 255"
# Where the two rectangles lie on the stage, and a point inside each.
FIRST="100 100 300 250"
FIRST_INSIDE="200 175"
SECOND="450 300 700 500"
SECOND_INSIDE="575 400"

# page_shot PAGE MILLISECONDS: a screenshot of the page after that much of
# the page's own time, in $E2E_DIR/page.png; CANVAS_X and CANVAS_Y are where
# the 800 by 600 canvas shows on it, around which the page is dark.
page_shot() {
    rm -f "$E2E_DIR/page.png"
    chromium --headless --no-sandbox --disable-gpu --hide-scrollbars \
        --user-data-dir="$E2E_DIR/browser" --window-size=1000,700 \
        --virtual-time-budget="$2" --screenshot="$E2E_DIR/page.png" "file://$1" \
        >"$E2E_DIR/browser.log" 2>&1 || true
    [ -s "$E2E_DIR/page.png" ] || fail "the browser took no screenshot of $1"
    local box
    box="$(convert "$E2E_DIR/page.png" -fill white +opaque '#101010' -format '%@' info:)"
    [ "$box" = "800x600+${box#800x600+}" ] || fail "the page shows no 800 by 600 stage ($box)"
    box="${box#800x600+}"
    CANVAS_X="${box%+*}"
    CANVAS_Y="${box#*+}"
}

# page_pixel X Y: "R G B" of a stage point on the last page screenshot.
page_pixel() {
    convert "$E2E_DIR/page.png" -crop "1x1+$((CANVAS_X + $1))+$((CANVAS_Y + $2))" -depth 8 txt:- |
        sed -n '2p' | sed -E 's/[^(]*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}

# expect_page TIME WHAT "X Y R G B"...: the page after TIME milliseconds.
expect_page() {
    local page="$1" time="$2" what="$3" point x y want got
    shift 3
    page_shot "$page" "$time"
    for point in "$@"; do
        read -r x y want <<<"$point"
        got="$(page_pixel "$x" "$y")"
        [ "$got" = "$want" ] || fail "$what: the page shows $got at $x, $y, expected $want"
    done
}

# draw_on_stage X1 Y1 X2 Y2: a rectangle between two stage points.
draw_on_stage() {
    draw_rectangle $((STAGE_X + $1)) $((STAGE_Y + $2)) $((STAGE_X + $3)) $((STAGE_Y + $4))
}

out="$E2E_DIR/out"
mkdir -p "$out"
# The dialog opens in the folder the editor was started in.
cd "$out"
start_program "$1"
read -r STAGE_X STAGE_Y <<<"$(stage_corner)"

draw_on_stage $FIRST
read -r x y <<<"$FIRST_INSIDE"
wait_pixel $((STAGE_X + x)) $((STAGE_Y + y)) "$RED" || fail "no rectangle was drawn"
[ "$(window_title)" = "*Untitled - Ozmira" ] || fail "drawing left the title '$(window_title)'"

key ctrl+k
cancel_file_dialog "Export to HTML5" Escape
[ -z "$(ls -A "$out")" ] || fail "Escape on the HTML5 dialog wrote $(ls "$out")"

# One frame: a still page; the name gets its ".html".
key ctrl+k
answer_file_dialog "Export to HTML5" "still"
[ -s still.html ] || fail "no page was written: $(ls "$out")"
expect_page "$out/still.html" 500 "the still page" "$FIRST_INSIDE $RED" "$SECOND_INSIDE $WHITE" \
    "2 2 $WHITE" "797 597 $WHITE"

# Two frames, the rectangle of the second elsewhere: a page that shows them
# in turn, one tick of 1000 / 12 = 83 milliseconds each, frame 1 at the first
# tick. The browser's clock runs about 10 milliseconds ahead of the time
# asked for; each look falls in the middle between two ticks, so that eight
# looks in a row tell 12 frames per second from 11 or 13.
key F7
draw_on_stage $SECOND
read -r x y <<<"$SECOND_INSIDE"
wait_pixel $((STAGE_X + x)) $((STAGE_Y + y)) "$RED" || fail "no rectangle was drawn on frame 2"
key ctrl+k
answer_file_dialog "Export to HTML5" "loop"
[ -s loop.html ] || fail "no page was written: $(ls "$out")"
for ticks in 1 2 3 4 5 6 7 8; do
    time=$(((2 * ticks + 1) * 83 / 2 - 10))
    if [ $((ticks % 2)) = 1 ]; then
        expect_page "$out/loop.html" "$time" "frame 1 of the page after $ticks ticks" \
            "$FIRST_INSIDE $RED" "$SECOND_INSIDE $WHITE"
    else
        expect_page "$out/loop.html" "$time" "frame 2 of the page after $ticks ticks" \
            "$FIRST_INSIDE $WHITE" "$SECOND_INSIDE $RED"
    fi
done

[ "$(ls "$out" | tr '\n' ' ')" = "loop.html still.html " ] || fail "the exports wrote $(ls "$out")"
[ "$(window_title)" = "*Untitled - Ozmira" ] || fail "the exports changed the title to '$(window_title)'"
quit_discarding
echo "PASS"
