#!/usr/bin/env bash
# File > Export > PNG > Export PNG Spritesheet on a document of 45 frames of
# an 800-wide stage, chosen through the menus and the file dialog with real
# keys: the sheet would be 36000 pixels wide, more than an image can be, so
# the export is refused with a message on the status bar, nothing is
# written, and the editor goes on with the document.
source "$E2E_LIB"
# The file chooser keeps its settings in memory rather than in dconf.
export GSETTINGS_BACKEND=memory
start_display

project="$E2E_DIR/walk cycle.tvd"
cat >"$project" <<'TVD'
<Ozmira version="2020.03.10">
<stage width="800" height="600" background="rgb(255, 255, 255)" fps="12" layers="1" frames="45" />
<layer1 label="Layer 1" visible="true" locked="false">
<frame45>
</frame45>
</layer1>
</Ozmira>
TVD
sheet="$E2E_DIR/sheet.png"

# The horizontal extent in pixels of the status bar's text in the last capture.
status_text_width() {
    convert "$E2E_DIR/shot.ppm" -crop 1800x22+0+1054 +repage -colorspace gray -threshold 60% \
        -negate -format '%@' info: | sed -E 's/^([0-9]+)x.*/\1/'
}

start_program "$1" "$project"
capture
loaded_width="$(status_text_width)"

# F10 opens the File menu; Export..., then its PNG... submenu, then the third
# item of that, Export PNG Spritesheet.
key F10
key Down Down Down Down Right
key Down Down Down Down Right
key Down Down Return
answer_file_dialog 'Export Spritesheet PNG' "$sheet"
sleep 1

kill -0 "$E2E_PID" 2>/dev/null || fail "the editor ended"
title="$(window_title)"
[ "$title" = "$project - Ozmira" ] || fail "unexpected title '$title'"
[ ! -e "$sheet" ] || fail "a spritesheet was written"
capture
# "Unable to export!  The image would be 36000 x 600 pixels; the largest is
# 32767 x 32767." is far longer than "Loaded " and the path.
refused_width="$(status_text_width)"
[ "$refused_width" -gt $((loaded_width + 150)) ] ||
    fail "the status bar text did not change to the refusal ($loaded_width, then $refused_width pixels wide)"

quit_saved
echo "PASS"
