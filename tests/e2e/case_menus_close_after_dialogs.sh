#!/usr/bin/env bash
# Every export chosen with the pointer from File > Export... (and its PNG...
# submenu), named in its dialog and confirmed with Enter, and Save As and
# Rename Layer from their menus, leave no menu open: the program shows no
# window but its main window, and the next click lands where it is aimed.
source "$E2E_LIB"
# The file chooser keeps its settings in memory rather than in dconf.
export GSETTINGS_BACKEND=memory
start_display

# Two frames at two frames per second make a video of one second.
project="$E2E_DIR/second.tvd"
printf '%s\n' '<Ozmira version="2020.03.10">' \
    '<stage width="40" height="30" background="rgb(0, 0, 255)" fps="2" layers="1" frames="2" />' \
    '<layer1 label="Layer 1" visible="true" locked="false">' '<frame2>' '</frame2>' \
    '</layer1>' '</Ozmira>' >"$project"
# The dialogs open in the folder the editor was started in.
cd "$E2E_DIR"
start_program "$1" "$project"

FILE_MENU="19 10"
EXPORT_ITEM="45 190"
PNG_ITEM="163 316"
SAVE_AS_ITEM="44 147"
ADD_LAYER_BUTTON="137 207"

# open_menus: the program's shown windows other than the main window; an
# open menu is one of them. The pointer is moved off the toolbar first, where
# a tooltip would be one too.
open_menus() {
    local id
    xdotool mousemove 1500 900
    sleep 0.5
    for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
        [ "$id" != "$WID" ] && echo "$id"
    done
    return 0
}

# confirm TITLE NAME WHAT [WRITTEN]: names the file in the dialog of that
# title, presses Enter and waits for the dialog to go and the file WRITTEN
# (NAME when not given) to be there; then no menu may be open.
confirm() {
    answer_file_dialog "$1" "$2"
    for _ in $(seq 100); do
        [ -e "$E2E_DIR/${4:-$2}" ] && break
        sleep 0.2
    done
    [ -e "$E2E_DIR/${4:-$2}" ] || fail "$3 wrote no ${4:-$2}"
    [ -z "$(open_menus)" ] || fail "a menu is open after $3"
}

# export_from_menu ITEM [PNG_ITEM]: File, Export... and the item, clicked.
export_from_menu() {
    click $FILE_MENU
    click $EXPORT_ITEM
    # shellcheck disable=SC2086
    click $1
    if [ -n "${2:-}" ]; then
        # shellcheck disable=SC2086
        click $2
    fi
}

export_from_menu "176 196"
confirm 'Export to AVI' movie.avi "Export AVI"
export_from_menu "188 226"
confirm 'Export to HTML5' page.html "Export HTML5"
export_from_menu "179 256"
confirm 'Export to Scalable Vector Graphics' image.svg "Export SVG"
export_from_menu "190 286"
confirm 'Export to Mirelan' program.mr "Export Mirelan"
export_from_menu "$PNG_ITEM" "355 322"
confirm 'Export to PNG' single.png "Single PNG"
export_from_menu "$PNG_ITEM" "400 352"
# (a title is matched as a pattern)
confirm 'Export to PNG \(Transparent\)' clear.png "Single PNG (Transparent)"
export_from_menu "$PNG_ITEM" "395 382"
confirm 'Export Spritesheet PNG' sheet.png "Export PNG Spritesheet"
export_from_menu "$PNG_ITEM" "390 412"
confirm 'Export to PNG Sequence' walk.png "Export PNG Sequence" walk00002.png

click $FILE_MENU
click $SAVE_AS_ITEM
confirm 'Save File As' copy.tvd "Save As"

open_rename
xdotool key --clearmodifiers Return
wait_no_window 'Rename Layer' || fail "Return did not close the rename dialog"
[ -z "$(open_menus)" ] || fail "a menu is open after Rename Layer"

# The add-layer button takes the click: a second layer header appears.
locate_timeline
capture
[ "$(pixel $((HEADER_X + 250)) "$(row_y 2)")" != "$HEADER_BLUE" ] || fail "layer 2 is there already"
click $ADD_LAYER_BUTTON
capture
[ "$(pixel $((HEADER_X + 250)) "$(row_y 2)")" = "$HEADER_BLUE" ] ||
    fail "the click on the add-layer button did not add a layer"
[ -z "$(open_menus)" ] || fail "a menu is open after the click"

quit_discarding
echo "PASS"
