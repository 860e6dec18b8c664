#!/usr/bin/env bash
# File > Export > PNG... > Single PNG on an empty 32767 by 32767 stage, chosen
# through the menus and the file dialog with real keys: the picture would
# take 4.3 GB, more than an export image may, so the export is refused
# before the image is made with a message on the status bar, nothing is
# written, and the editor goes on with the document at once.
source "$E2E_LIB"
# The file chooser keeps its settings in memory rather than in dconf.
export GSETTINGS_BACKEND=memory
start_display

project="$E2E_DIR/huge stage.tvd"
empty_project "$project" 32767 32767 1
picture="$E2E_DIR/huge.png"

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
# "Unable to export!  The image would be 32767 x 32767 pixels, 4295 MB; only
# N MB of memory can be spared."
expect_refusal_shown "$loaded_width"

quit_saved
echo "PASS"
