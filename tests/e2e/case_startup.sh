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
# Across its whole width the top row is the menu bar's light background (the
# layer headers below it would show their blue here).
for x in 2 200 400 800; do
    read -r r g b <<<"$(pixel "$x" 2)"
    [ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 200 ] || fail "top row at x $x is $r $g $b"
done

quit_saved
echo "PASS"
