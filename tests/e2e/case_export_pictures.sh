#!/usr/bin/env bash
# File > Export > PNG... > Single PNG and File > Export > Export SVG, chosen
# through the menus and the file dialogs with real keys, on a coloured stage
# with a half-transparent rectangle, a closed rectangle with a thick outline,
# an open pencil stroke and a sharp corner drawn 10 wide: the PNG shows what
# the stage shows on the screen and has the background up to its border, and
# the SVG, rendered by rsvg-convert, shows the same picture, corners and
# line ends included.
source "$E2E_LIB"
# The file chooser keeps its settings in memory rather than in dconf.
export GSETTINGS_BACKEND=memory
start_display

project="$E2E_DIR/pictures.tvd"
cat >"$project" <<'TVD'
<Ozmira version="2020.03.10">
<stage width="400" height="120" background="rgb(230, 200, 90)" fps="12" layers="1" frames="1" />
<layer1 label="Layer 1" visible="true" locked="false">
<frame1>
<init>55 45</init>
<fill color="rgba(40, 90, 200, 128)">
	<stroke color="rgba(0, 0, 0, 100)" thickness="4"/>
	<move>20 20</move>
	<curve>55 20 55 20 90 20</curve>
	<curve>90 45 90 45 90 70</curve>
	<curve>55 70 55 70 20 70</curve>
	<curve>20 45 20 45 20 20</curve>
	<closepath/>
</fill>
<init>100 70</init>
<fill color="rgba(30, 160, 60, 255)">
	<stroke color="rgba(200, 30, 30, 255)" thickness="12"/>
	<move>70 45</move>
	<curve>100 45 100 45 130 45</curve>
	<curve>130 70 130 70 130 95</curve>
	<curve>100 95 100 95 70 95</curve>
	<curve>70 70 70 70 70 45</curve>
	<closepath/>
</fill>
<init>210 65</init>
<fill color="rgba(239, 41, 41, 255)">
	<stroke color="rgba(164, 0, 0, 255)" thickness="3"/>
	<move>150 90</move>
	<curve>170 30 190 30 210 60</curve>
	<curve>230 90 250 90 270 40</curve>
</fill>
<init>330 70</init>
<fill color="rgba(30, 160, 60, 255)">
	<stroke color="rgba(40, 40, 160, 255)" thickness="10"/>
	<move>319.42 100</move>
	<curve>324.71 70 324.71 70 330 40</curve>
	<curve>335.29 70 335.29 70 340.58 100</curve>
</fill>
</frame1>
</layer1>
</Ozmira>
TVD
background="rgb(230,200,90)"

# export_through_menu DIALOG-TITLE NAME KEYS...: opens the File menu, walks
# it with the keys, and types the name into the dialog that opens.
export_through_menu() {
    local title="$1" name="$2"
    shift 2
    key F10
    key "$@"
    answer_file_dialog "$title" "$name"
}

# differing A B: the number of pixels of two same-sized images that differ
# by more than one level in a channel.
differing() {
    compare -metric AE -fuzz 0.5% "$1" "$2" null: 2>&1 | sed -E 's/^([0-9]+).*/\1/'
}

# The dialogs open in the folder the editor was started in.
cd "$E2E_DIR"
start_program "$1" "$project"

# Export..., its PNG... submenu, the first item: Single PNG.
export_through_menu "Export to PNG" "picture" Down Down Down Down Right Down Down Down Down \
    Right Return
[ -s picture.png ] || fail "no PNG was written"
# Export..., its third item: Export SVG.
export_through_menu "Export to Scalable Vector Graphics" "picture" Down Down Down Down Right \
    Down Down Return
[ -s picture.svg ] || fail "no SVG was written"

[ "$(identify -format '%wx%h' picture.png)" = "400x120" ] || fail "the PNG is not 400 by 120"
for point in "0 0" "399 0" "0 119" "399 119" "200 0" "0 60" "399 60" "200 119"; do
    read -r x y <<<"$point"
    colour="$(convert picture.png -crop "1x1+$x+$y" -depth 8 -format '%[pixel:p{0,0}]' info:)"
    [ "$colour" = "srgb($(echo "$background" | sed 's/rgb(//; s/)//'))" ] ||
        [ "$colour" = "$background" ] || fail "the PNG's border pixel $x, $y is $colour"
done

# The stage on the screen: its inside is the background colour up to the
# thin outline around it, so the box of background pixels is the stage less
# one pixel on every side. The work area lies left of the property column,
# whose stage colour button shows the background colour too.
capture
box="$(convert "$E2E_DIR/shot.ppm" -crop 1300x1080+0+0 +repage -fill black +opaque "$background" \
    -format '%@' info:)"
[ "$box" = "398x118+${box#398x118+}" ] || fail "the stage on the screen is not 400 by 120 ($box)"
offset="${box#398x118+}"
stage_x=$((${offset%+*} - 1))
stage_y=$((${offset#*+} - 1))
convert "$E2E_DIR/shot.ppm" -crop "398x118+$((stage_x + 1))+$((stage_y + 1))" +repage stage.png
convert picture.png -crop 398x118+1+1 +repage -background "$background" -flatten inside.png
[ "$(differing stage.png inside.png)" = "0" ] || fail "the PNG differs from the stage on the screen"

rsvg-convert --background-color='#E6C85A' -o rendered.png picture.svg || fail "rsvg-convert failed"
convert picture.png -background "$background" -flatten flat.png
convert rendered.png -background "$background" -flatten rendered-flat.png
[ "$(differing flat.png rendered-flat.png)" = "0" ] || fail "the SVG differs from the PNG"

quit_saved
echo "PASS"
