#!/usr/bin/env bash
# A project of 100,000 frames, as many as a project holds: F7 at its last
# frame is refused and leaves the title unmarked, Ctrl+S saves all 100,000
# frames, and the saved file opens again.
source "$E2E_LIB"
start_display

project="$E2E_DIR/long.tvd"
printf '<Ozmira version="2020.03.10"><layer1/><frame100000/></Ozmira>\n' >"$project"

start_program "$1" "$project"
[ "$(window_title)" = "$project - Ozmira" ] || fail "the project did not open: '$(window_title)'"

key F7
[ "$(window_title)" = "$project - Ozmira" ] || fail "F7 at the last frame left '$(window_title)'"
key ctrl+s
for _ in $(seq 50); do
    grep -q '^</Ozmira>$' "$project" && break
    sleep 0.2
done
grep -q ' layers="1" frames="100000" />$' "$project" ||
    fail "the saved stage line is $(sed -n 2p "$project" | cut -c1-200)"
[ "$(grep -c '^<frame' "$project")" = 100000 ] || fail "the file holds $(grep -c '^<frame' "$project") frames"
quit_saved

start_program "$1" "$project"
[ "$(window_title)" = "$project - Ozmira" ] ||
    fail "the saved file did not open again: '$(window_title)'"
quit_saved
echo "PASS"
