#!/usr/bin/env bash
# The program started with a project file as its argument shows that file's
# drawing on the stage and names the file in the window title.
source "$E2E_LIB"
start_display

project="$E2E_DIR/green square.tvd"
cat >"$project" <<'TVD'
<Ozmira version="2020.03.10">
<stage width="400" height="300" background="rgb(255, 255, 255)" fps="12" layers="1" frames="1" />
<layer1 label="Layer 1" visible="true" locked="false">
<frame1>
<init>150 150</init>
<fill color="rgba(17, 201, 93, 255)">
	<stroke color="rgba(17, 201, 93, 255)" thickness="0.0"/>
	<move>50 50</move>
	<curve>150 50 150 50 250 50</curve>
	<curve>250 150 250 150 250 250</curve>
	<curve>150 250 150 250 50 250</curve>
	<curve>50 150 50 150 50 50</curve>
	<closepath/>
</fill>
</frame1>
</layer1>
</Ozmira>
TVD

# The square's colour, counted over the whole screen.
square_pixels() {
    convert "$E2E_DIR/shot.ppm" -fill black +opaque "rgb(17,201,93)" -fill white \
        -opaque "rgb(17,201,93)" -format "%[fx:int(mean*w*h+0.5)]" info:
}

start_program "$1" "$project"

title="$(window_title)"
case "$title" in
"$project - Ozmira") ;;
*) fail "unexpected title '$title'" ;;
esac

capture
pixels="$(square_pixels)"
# A 200 by 200 square; the stage may be shown scaled but not this small.
[ "$pixels" -ge 20000 ] || fail "the square shows $pixels pixels"
echo "square pixels: $pixels"

quit_saved
echo "PASS"
