#!/usr/bin/env bash
# File > Export > Export AVI asks for the video with a save dialog, so the
# name of a file that does not exist yet can be typed: the video is written
# under it and its frame images are removed again.
source "$E2E_LIB"
# The file chooser keeps its settings in memory rather than in dconf.
export GSETTINGS_BACKEND=memory
start_display

project="$E2E_DIR/clip.tvd"
cat >"$project" <<'TVD'
<Ozmira version="2020.03.10">
<stage width="64" height="48" background="rgb(20, 200, 120)" fps="12" layers="1" frames="12" />
<layer1 label="Layer 1" visible="true" locked="false">
<frame1>
<init>20 20</init>
<fill color="rgba(255, 0, 0, 255)">
	<stroke color="rgba(0, 0, 0, 255)" thickness="0.0"/>
	<move>10 10</move>
	<curve>20 10 20 10 30 10</curve>
	<curve>30 20 30 20 30 30</curve>
	<curve>20 30 20 30 10 30</curve>
	<curve>10 20 10 20 10 10</curve>
	<closepath/>
</fill>
</frame1>
<frame12>
</frame12>
</layer1>
</Ozmira>
TVD
video="$E2E_DIR/new movie.avi"

# The dialog opens in the folder the editor was started in.
cd "$E2E_DIR"
start_program "$1" "$project"
[ ! -e "$video" ] || fail "the video is there before the export"

# F10 opens the File menu; Export..., whose first item is Export AVI.
key F10
key Down Down Down Down Right
key Return
answer_file_dialog 'Export to AVI' "new movie"

for _ in $(seq 100); do
    [ -s "$video" ] && ! ls "$E2E_DIR"/new\ movie0*.png >/dev/null 2>&1 && break
    sleep 0.2
done
[ -s "$video" ] || fail "no video was written"
! ls "$E2E_DIR"/new\ movie0*.png >/dev/null 2>&1 || fail "frame images were left behind"
frames="$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
    -of default=noprint_wrappers=1:nokey=1 "$video")"
[ "$frames" = "12" ] || fail "the video holds $frames frames"
title="$(window_title)"
[ "$title" = "$project - Ozmira" ] || fail "unexpected title '$title'"

quit_saved
echo "PASS"
