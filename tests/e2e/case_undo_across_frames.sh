#!/usr/bin/env bash
# Undo across a frame command, with real keys: a rectangle on frame 1, F5
# (frame 2 holds frame 1), a second rectangle on the held frame 2; Ctrl+Z
# twice empties both frames, Ctrl+Y twice brings both drawings back.
source "$E2E_LIB"
start_display
start_program "$1"

FIRST="400 450"
SECOND="800 450"
RED="239 41 41"
WHITE="255 255 255"

draw_rectangle 300 400 500 500
wait_pixel $FIRST "$RED" || fail "no rectangle on frame 1: $(pixel $FIRST)"
key F5
draw_rectangle 700 400 900 500
wait_pixel $SECOND "$RED" || fail "no rectangle on frame 2: $(pixel $SECOND)"
wait_pixel $FIRST "$RED" || fail "frame 2 does not hold frame 1: $(pixel $FIRST)"

key ctrl+z
wait_pixel $SECOND "$WHITE" || fail "the first Ctrl+Z left $(pixel $SECOND)"
wait_pixel $FIRST "$RED" || fail "the first Ctrl+Z took frame 1's rectangle too"
key ctrl+z
wait_pixel $FIRST "$WHITE" || fail "the second Ctrl+Z left $(pixel $FIRST)"
key comma
wait_pixel $FIRST "$WHITE" || fail "frame 1 is not empty: $(pixel $FIRST)"
wait_pixel $SECOND "$WHITE" || fail "frame 1 shows $(pixel $SECOND)"

key ctrl+y
key ctrl+y
wait_pixel $FIRST "$RED" || fail "Ctrl+Y twice did not bring frame 1's rectangle back"
wait_pixel $SECOND "$RED" || fail "Ctrl+Y twice did not bring frame 2's rectangle back"

quit_discarding
echo "PASS"
