#!/usr/bin/env bash
# A session with the file dialogs leaves standard error free of toolkit
# warnings (the harness fails the case otherwise): each export family's dialog
# is replaced by the next request of that family, a cancelled dialog closes,
# and Quit closes the window.
source "$E2E_LIB"
start_display
start_program "$1"

OUT="$E2E_DIR/files"
mkdir -p "$OUT"

# The File menu and its Export and PNG submenus; Escape first closes a menu
# that the menu bar may have left open when the last dialog gave it the focus
# back.
export_menu() { key Escape; click 20 12; click 45 190; }
export_svg() { export_menu; click 180 256; }
export_single_png() { export_menu; click 165 316; click 355 322; }

key ctrl+k
answer_file_dialog "Export to HTML5" "$OUT/one.html"
key ctrl+k
answer_file_dialog "Export to HTML5" "$OUT/two.html"
export_svg
answer_file_dialog "Export to Scalable Vector Graphics" "$OUT/three.svg"
export_single_png
answer_file_dialog "Export to PNG" "$OUT/four.png"
export_single_png
answer_file_dialog "Export to PNG" "$OUT/five.png"
for file in one.html two.html three.svg four.png five.png; do
    [ -s "$OUT/$file" ] || fail "$file was not written"
done

# Open, cancelled with Escape.
key ctrl+o
sleep 0.5
xdotool key Escape
sleep 0.5

quit_saved
echo "PASS"
