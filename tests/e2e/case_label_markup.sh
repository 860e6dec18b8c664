#!/usr/bin/env bash
# A layer renamed "a<b&c" is saved as well-formed XML (xmllint accepts the
# file) and opens again with that label: the reopened header shows the same
# label, and saving it again writes the same file.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
start_display
start_program "$1"

file="$E2E_DIR/marks.tvd"

locate_timeline
open_rename
type_name 'a<b&c'
xdotool key Return
wait_no_window 'Rename Layer' || fail "Return did not close the dialog"
sleep 0.3
shown="$(label_digest)"
save_as "$file"
xmllint --noout "$file" 2>"$E2E_DIR/xmllint.log" || fail "xmllint refused the file: $(cat "$E2E_DIR/xmllint.log")"
cp "$file" "$E2E_DIR/first.copy"
quit_saved

start_program "$1" "$file"
locate_timeline
[ "$(label_digest)" = "$shown" ] || fail "the reopened header does not show the label 'a<b&c'"
save_again "$file"
sed -n 3p "$file" | grep -qF '<layer1 label="a&lt;b&amp;c"' || fail "the label was saved as: $(sed -n 3p "$file")"
cmp -s "$file" "$E2E_DIR/first.copy" || fail "the second save differs from the first"
quit_saved
echo "PASS"
