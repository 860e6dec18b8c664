# Steps the stage cases share, on top of lib.sh: the tool keys, where the
# stage shows on the screen, held clicks, saving through the Save dialog with
# keys and reading the saved points.

# tool NAME: chooses a tool by its key, as the Tools menu names it.
tool() {
    case "$1" in
    select) key s ;;
    node) key a ;;
    rectangle) key r ;;
    stroke) key k ;;
    fill) key g ;;
    eyedrop) key i ;;
    *) fail "no key for the tool $1" ;;
    esac
}

# first_white_x Y X0 X1 / first_white_y X Y0 Y1: the first pure white pixel
# of the last capture along a row or a column, or nothing.
first_white_x() {
    convert "$E2E_DIR/shot.ppm" -crop "$(($3 - $2))x1+$2+$1" +repage txt:- |
        awk -F'[,:]' -v x0="$2" '/#FFFFFF/ { print $1 + x0; exit }'
}
first_white_y() {
    convert "$E2E_DIR/shot.ppm" -crop "1x$(($3 - $2))+$1+$2" +repage txt:- |
        awk -F'[,:]' -v y0="$2" '/#FFFFFF/ { print $2 + y0; exit }'
}

# stage_corner: "X Y", the stage's top-left pixel as the screen shows it now
# (its white background; the work area around it is grey). The row and the
# column cross the stage wherever the program puts it.
stage_corner() {
    capture
    local x y
    x="$(first_white_x 700 40 1400)"
    y="$(first_white_y 600 230 1060)"
    [ -n "$x" ] && [ -n "$y" ] || fail "no stage on the screen"
    echo "$x $y"
}

# locate_stage: finds the stage on the screen once, into sx and sy; after it
# `at X Y` prints the screen point of stage point (X, Y).
locate_stage() {
    read -r sx sy <<<"$(stage_corner)"
}
at() { echo "$((sx + $1)) $((sy + $2))"; }

# held_click X Y SECONDS: the button held that long without motion.
held_click() {
    xdotool mousemove "$1" "$2" mousedown 1
    sleep "$3"
    xdotool mouseup 1
    sleep 0.4
}

# save_as PATH: Ctrl+S on an untitled drawing opens the Save dialog; the
# path is typed into its name entry and Return saves.
save_as() {
    key ctrl+s
    answer_file_dialog 'Save File' "$1"
    for _ in $(seq 30); do
        [ -s "$1" ] && break
        sleep 0.2
    done
    [ -s "$1" ] || fail "nothing was saved to $1"
    sleep 0.3
}

# first_move FILE: "X Y" of the first shape's start point in a saved project.
first_move() {
    sed -n 's:.*<move>\(.*\)</move>.*:\1:p' "$1" | head -n 1
}

# near "X Y" "X Y" TOLERANCE: whether two points lie that close on both axes.
near() {
    awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN {
        split(a, p, " "); split(b, q, " ")
        dx = p[1] - q[1]; dy = p[2] - q[2]
        exit !(dx <= t && -dx <= t && dy <= t && -dy <= t)
    }'
}

# square_shape X Y SIZE "R, G, B" "R, G, B" THICKNESS: the project-file lines
# of a filled and outlined square.
square_shape() {
    local x=$1 y=$2 s=$3 x2=$(($1 + $3)) y2=$(($2 + $3))
    cat <<TVD
<init>$((x + s / 2)) $((y + s / 2))</init>
<fill color="rgba($4, 255)">
	<stroke color="rgba($5, 255)" thickness="$6"/>
	<move>$x $y</move>
	<curve>$((x + s / 2)) $y $((x + s / 2)) $y $x2 $y</curve>
	<curve>$x2 $((y + s / 2)) $x2 $((y + s / 2)) $x2 $y2</curve>
	<curve>$((x + s / 2)) $y2 $((x + s / 2)) $y2 $x $y2</curve>
	<curve>$x $((y + s / 2)) $x $((y + s / 2)) $x $y</curve>
	<closepath/>
</fill>
TVD
}

# save_again FILE: Ctrl+S onto the project's own file, which is removed
# first, and a wait until it is written again.
save_again() {
    rm -f "$1"
    key ctrl+s
    for _ in $(seq 20); do
        [ -s "$1" ] && break
        sleep 0.2
    done
    [ -s "$1" ] || fail "Ctrl+S did not write $1"
}

# shapes_in FILE: how many shapes a saved project holds.
shapes_in() { grep -c '^<init>' "$1"; }

# The File menu's Save As item.
FILE_MENU="20 12"
SAVE_AS_ITEM="45 147"

# ---- Layer headers and the rename dialog (after locate_timeline) ----

# label_digest [ROW]: the label part of a layer header, right of its icons.
label_digest() {
    capture
    region_digest $((HEADER_X + 40)) $(($(row_y "${1:-1}") - 11)) 200 22
}

# type_name TEXT: over the entry's text.
type_name() {
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$1"
}
