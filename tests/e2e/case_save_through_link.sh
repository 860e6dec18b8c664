#!/usr/bin/env bash
# A project opened through a symbolic link and saved with Ctrl+S: the link
# stays a link, and the file it points at holds the changed document.
source "$E2E_LIB"
start_display

mkdir "$E2E_DIR/projects"
file="$E2E_DIR/projects/scene.tvd"
link="$E2E_DIR/scene.tvd"
cat >"$file" <<'TVD'
<Ozmira version="2020.03.10">
<stage width="400" height="300" background="rgb(255, 255, 255)" fps="12" layers="1" frames="1" />
<layer1 label="Layer 1" visible="true" locked="false">
<frame1>
</frame1>
</layer1>
</Ozmira>
TVD
ln -s projects/scene.tvd "$link"

start_program "$1" "$link"
key ctrl+F7 # a second layer
key ctrl+s
sleep 0.5

[ -L "$link" ] || fail "the link was replaced by a file"
[ "$(readlink "$link")" = "projects/scene.tvd" ] || fail "the link points elsewhere now"
grep -q '<layer2 label="Layer 2"' "$file" || fail "the linked file does not hold the new layer"
title="$(window_title)"
[ "$title" = "$link - Ozmira" ] || fail "unexpected title '$title'"

quit_saved
echo "PASS"
