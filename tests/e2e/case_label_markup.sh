#!/usr/bin/env bash
# A layer renamed "a<b&c" is saved as well-formed XML (xmllint accepts the
# file) and opens again with that label: the reopened header shows the same
# label, and saving it again writes the same file.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display
start_program "$1"

LAYER_MENU="153 10"
RENAME_ITEM="192 74"
file="$E2E_DIR/marks.tvd"

locate_timeline
label_digest() {
    capture
    region_digest $((HEADER_X + 40)) $(($(row_y 1) - 11)) 200 22
}

click $LAYER_MENU
click $RENAME_ITEM
rename="$(wait_window 'Rename Layer')"
[ -n "$rename" ] || fail "Layer > Rename Layer opened no dialog"
sleep 0.3
xdotool windowfocus --sync "$rename" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 'a<b&c'
xdotool key Return
wait_no_window 'Rename Layer' || fail "Return did not close the dialog"
sleep 0.3
shown="$(label_digest)"
save_as "$file"
xmllint --noout "$file" 2>"$E2E_DIR/xmllint.log" || fail "xmllint refused the file: $(cat "$E2E_DIR/xmllint.log")"
cp "$file" "$E2E_DIR/first.copy"
quit_saved
cp "$E2E_DIR/err.log" "$E2E_DIR/err-first.log"

start_program "$1" "$file"
locate_timeline
[ "$(label_digest)" = "$shown" ] || fail "the reopened header does not show the label 'a<b&c'"
rm "$file"
key ctrl+s
for _ in $(seq 20); do
    [ -s "$file" ] && break
    sleep 0.2
done
sed -n 3p "$file" | grep -qF '<layer1 label="a&lt;b&amp;c"' || fail "the label was saved as: $(sed -n 3p "$file")"
cmp -s "$file" "$E2E_DIR/first.copy" || fail "the second save differs from the first"
quit_saved
echo "PASS"
