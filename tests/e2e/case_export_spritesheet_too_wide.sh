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
empty_project "$project" 800 600 45
sheet="$E2E_DIR/sheet.png"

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
# "Unable to export!  The image would be 36000 x 600 pixels; the largest is
# 32767 x 32767."
expect_refusal_shown "$loaded_width"

quit_saved
echo "PASS"
