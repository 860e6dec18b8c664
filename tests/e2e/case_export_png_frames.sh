#!/usr/bin/env bash
# The frame exports of File > Export > PNG..., chosen through the menus and
# the file dialogs with real keys, on a document of three frames whose
# square moves right, over a hidden layer that holds a blue square on all
# three: the spritesheet puts the frames side by side, frame 1 leftmost, and
# draws the hidden layer; the sequence writes one numbered stage-sized image
# per frame without the hidden layer; the transparent single PNG shows the
# current frame, hidden layer included; none paints the background. Escape
# on the sequence dialog writes nothing.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
# The file chooser keeps its settings in memory rather than in dconf.
export GSETTINGS_BACKEND=memory
start_display

out="$E2E_DIR/out"
mkdir -p "$out"
# The file dialogs open in the project's folder.
project="$out/frames.tvd"
{
    echo '<Ozmira version="2020.03.10">'
    echo '<stage width="120" height="80" background="rgb(230, 200, 90)" fps="2" layers="2" frames="3" />'
    echo '<layer1 label="Moving" visible="true" locked="false">'
    for frame in 1 2 3; do
        echo "<frame$frame>"
        square_shape $((10 + 40 * (frame - 1))) 10 20 "200, 30, 30" "200, 30, 30" 2
        echo "</frame$frame>"
    done
    echo '</layer1>'
    echo '<layer2 label="Hidden" visible="false" locked="false">'
    echo '<frame1 extend="start">'
    square_shape 10 50 20 "30, 60, 200" "30, 60, 200" 2
    echo '</frame1>'
    echo '<frame2 extend="mid" />'
    echo '<frame3 extend="end" />'
    echo '</layer2>'
    echo '</Ozmira>'
} >"$project"
RED="200 30 30 255"
BLUE="30 60 200 255"
CLEAR="0 0 0 0"
# The centre of frame N's red square, and of the blue square, on the stage.
red_x() { echo $((20 + 40 * ($1 - 1))); }
RED_Y=20
BLUE_AT="20 60"

cd "$out"
start_program "$1" "$project"
# A load leaves the last frame current; one step back makes frame 2 current.
key comma

export_item sequence
cancel_file_dialog "Export to PNG Sequence" Escape
[ -z "$(ls -A "$out" | grep -v '^frames.tvd$')" ] || fail "Escape on the sequence dialog wrote $(ls "$out")"

# Spritesheet: three stage widths side by side.
export_item spritesheet
answer_file_dialog "Export Spritesheet PNG" "sheet"
[ -s sheet.png ] || fail "no spritesheet was written: $(ls "$out")"
[ "$(identify -format '%wx%h' sheet.png)" = "360x80" ] ||
    fail "the spritesheet is $(identify -format '%wx%h' sheet.png), not 3 x 120 by 80"
for frame in 1 2 3; do
    left=$((120 * (frame - 1)))
    expect_png_pixels sheet.png "spritesheet frame $frame" \
        "$((left + $(red_x "$frame"))) $RED_Y $RED" \
        "$((left + ${BLUE_AT% *})) ${BLUE_AT#* } $BLUE" \
        "$((left + 1)) 1 $CLEAR" "$((left + 118)) 78 $CLEAR"
    for other in 1 2 3; do
        [ "$other" = "$frame" ] ||
            expect_png_pixels sheet.png "spritesheet frame $frame" \
                "$((left + $(red_x "$other"))) $RED_Y $CLEAR"
    done
done

# Sequence: the base loses its ".PNG"; one image per frame, hidden layer left out.
export_item sequence
answer_file_dialog "Export to PNG Sequence" "walk.PNG"
for _ in $(seq 20); do
    [ -s walk00003.png ] && break
    sleep 0.2
done
written="$(ls "$out" | grep -v -e '^sheet.png$' -e '^frames.tvd$' | tr '\n' ' ')"
[ "$written" = "walk00001.png walk00002.png walk00003.png " ] ||
    fail "the sequence wrote $written"
for frame in 1 2 3; do
    image="walk0000$frame.png"
    [ "$(identify -format '%wx%h' "$image")" = "120x80" ] ||
        fail "$image is $(identify -format '%wx%h' "$image"), not 120 by 80"
    expect_png_pixels "$image" "$image" "$(red_x "$frame") $RED_Y $RED" "$BLUE_AT $CLEAR" \
        "0 0 $CLEAR" "119 79 $CLEAR"
    for other in 1 2 3; do
        [ "$other" = "$frame" ] || expect_png_pixels "$image" "$image" "$(red_x "$other") $RED_Y $CLEAR"
    done
done

# Transparent single PNG: the current frame, still frame 2 after the walks.
export_item png-transparent
# The title is matched as a pattern.
answer_file_dialog "Export to PNG \\(Transparent\\)" "still"
[ -s still.png ] || fail "no transparent PNG was written: $(ls "$out")"
[ "$(identify -format '%wx%h' still.png)" = "120x80" ] || fail "still.png is not 120 by 80"
expect_png_pixels still.png "transparent PNG" "$(red_x 2) $RED_Y $RED" "$BLUE_AT $BLUE" \
    "$(red_x 1) $RED_Y $CLEAR" "$(red_x 3) $RED_Y $CLEAR" "0 0 $CLEAR" "119 79 $CLEAR"

title="$(window_title)"
[ "$title" = "$project - Ozmira" ] || fail "the exports changed the title to '$title'"
quit_saved
echo "PASS"
