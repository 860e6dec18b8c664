#!/usr/bin/env bash
# Points drawn with real pointer input are kept to whole hundredths, where
# the toolkit hands on positions between them (a press at the stage's top
# edge comes as 0.999992): a rectangle dragged from the top edge and a
# pencil stroke are saved as whole hundredths, and so is a rectangle moved
# with the select tool; Ctrl+Z and Ctrl+Y give the cells back exactly (the
# next save writes the same file), and the file opened again saves byte for
# byte the same.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display
start_program "$1"

file="$E2E_DIR/grid.tvd"

# expect_whole_hundredths WHAT: every number of every point of the file.
expect_whole_hundredths() {
    local odd
    odd="$(sed -n 's:.*<\(init\|move\|curve\)>\(.*\)</\1>.*:\2:p' "$file" | tr ' ' '\n' |
        grep -Ev '^-?[0-9]+(\.[0-9]{1,2})?$' || true)"
    [ -z "$odd" ] || fail "$1: points saved between the hundredths: $(echo $odd | head -c 300)"
}

locate_stage
tool rectangle
drag $(at 169 0) $(at 239 58)          # from the stage's top edge
key b                                   # the pencil tool
drag $(at 60 300) $(at 160 380)
save_as "$file"
expect_whole_hundredths "drawn"
# The stage's first whole pixel may lie up to a pixel inside its corner.
near "$(first_move "$file")" "169 0" 2 || fail "the top edge rectangle starts at $(first_move "$file")"

tool rectangle
drag $(at 300 150) $(at 420 230)
tool select
click $(at 360 190)                     # the second rectangle
drag $(at 360 190) $(at 377 203)        # its centre square, moved
key ctrl+s
sleep 0.5
expect_whole_hundredths "moved"
cp "$file" "$E2E_DIR/saved.copy"

key ctrl+z
key ctrl+y
key ctrl+s
sleep 0.5
cmp -s "$file" "$E2E_DIR/saved.copy" ||
    fail "after Ctrl+Z and Ctrl+Y the save differs: $(diff "$E2E_DIR/saved.copy" "$file" | head -n 6)"
quit_saved

start_program "$1" "$file"
save_again "$file"
cmp -s "$file" "$E2E_DIR/saved.copy" ||
    fail "the file opened again saves differently: $(diff "$E2E_DIR/saved.copy" "$file" | head -n 6)"
quit_saved
echo "PASS"
