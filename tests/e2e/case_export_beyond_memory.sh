#!/usr/bin/env bash
# File > Export > PNG... > Single PNG on a 32767 by 32767 stage, chosen
# through the menus and the file dialog with real keys: the picture would
# take 4.3 GB, more than an export image may, so the export is refused
# before the image is made with a message on the status bar, nothing is
# written, and the editor goes on with the document at once.
source "$E2E_LIB"
# The file chooser keeps its settings in memory rather than in dconf.
export GSETTINGS_BACKEND=memory
start_display

project="$E2E_DIR/huge stage.tvd"
cat >"$project" <<'TVD'
<Ozmira version="2020.03.10">
<stage width="32767" height="32767" background="rgb(255, 255, 255)" fps="12" layers="1" frames="1" />
<layer1 label="Layer 1" visible="true" locked="false">
<frame1>
<init>60 60</init>
<fill color="rgba(30, 160, 60, 255)">
	<stroke color="rgba(0, 0, 0, 255)" thickness="3"/>
	<move>20 20</move>
	<curve>60 20 60 20 100 20</curve>
	<curve>100 60 100 60 100 100</curve>
	<curve>60 100 60 100 20 100</curve>
	<curve>20 60 20 60 20 20</curve>
	<closepath/>
</fill>
</frame1>
</layer1>
</Ozmira>
TVD
picture="$E2E_DIR/huge.png"

# The horizontal extent in pixels of the status bar's text in the last capture.
status_text_width() {
    convert "$E2E_DIR/shot.ppm" -crop 1800x22+0+1054 +repage -colorspace gray -threshold 60% \
        -negate -format '%@' info: | sed -E 's/^([0-9]+)x.*/\1/'
}

start_program "$1" "$project"
capture
loaded_width="$(status_text_width)"

export_item png
answer_file_dialog 'Export to PNG' "$picture"
sleep 1

kill -0 "$E2E_PID" 2>/dev/null || fail "the editor ended"
[ "$(window_title)" = "$project - Ozmira" ] || fail "unexpected title '$(window_title)'"
[ ! -e "$picture" ] || fail "a picture was written"
[ "$(cd "$E2E_DIR" && echo huge*.png)" = "huge*.png" ] || fail "a file was left beside it"
capture
# "Unable to export!  The image would be 32767 x 32767 pixels, 4295 MB; only
# N MB of memory can be spared." is far longer than "Loaded " and the path.
refused_width="$(status_text_width)"
[ "$refused_width" -gt $((loaded_width + 150)) ] ||
    fail "the status bar text did not change to the refusal ($loaded_width, then $refused_width pixels wide)"

quit_saved
echo "PASS"
