#!/usr/bin/env bash
# The program starts, its window appears with its title and its menu bar, and
# Ctrl+Q ends it with status 0.
source "$E2E_LIB"
start_display
start_program "$1"

title="$(window_title)"
case "$title" in
*Ozmira*) ;;
*) fail "unexpected title '$title'" ;;
esac

capture
# The menu bar is the window's top row: light background with dark label text.
colours="$(distinct_colours 0 0 500 24)"
[ "$colours" -ge 8 ] || fail "menu bar row looks empty ($colours colours)"
read -r r g b <<<"$(pixel 2 2)"
[ "$r" -gt 180 ] && [ "$g" -gt 180 ] && [ "$b" -gt 180 ] || fail "menu bar background is $r $g $b"

key ctrl+q
status="$(wait_exit 10)"
[ "$status" = "0" ] || fail "exit status $status after Ctrl+Q"
echo "PASS"
