#!/usr/bin/env bash
# File > Export > Export Mirelan, chosen through the menus and the file
# dialog with real keys, on a document of two layers and two frames: the
# program holds the stage, the background and, as its one frame, the shapes
# of the current layer's current frame alone; a name without ".mr" gets it,
# one ending in ".MR" keeps its own. The document stays unchanged.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/stage.sh"
# The file chooser keeps its settings in memory rather than in dconf.
export GSETTINGS_BACKEND=memory
start_display

out="$E2E_DIR/out"
mkdir -p "$out"
# The file dialogs open in the project's folder.
project="$out/scene.tvd"
{
    echo '<Ozmira version="2020.03.10">'
    echo '<stage width="120" height="80" background="rgb(230, 200, 90)" fps="12" layers="2" frames="2" />'
    echo '<layer1 label="Back" visible="true" locked="false">'
    echo '<frame1>'
    square_shape 10 10 20 "200, 30, 30" "200, 30, 30" 2
    echo '</frame1>'
    echo '<frame2>'
    square_shape 50 10 20 "210, 40, 40" "210, 40, 40" 2
    echo '</frame2>'
    echo '</layer1>'
    echo '<layer2 label="Front" visible="true" locked="false">'
    echo '<frame1>'
    square_shape 10 50 20 "30, 60, 200" "30, 60, 200" 2
    echo '</frame1>'
    echo '<frame2>'
    square_shape 60 40 30 "30, 160, 60" "0, 0, 0" 3
    echo '</frame2>'
    echo '</layer2>'
    echo '</Ozmira>'
} >"$project"

cd "$out"
start_program "$1" "$project"

# A load leaves the top layer's last frame current: the green square.
export_item mirelan
answer_file_dialog "Export to Mirelan" "front"
[ -s front.mr ] || fail "no Mirelan program was written: $(ls "$out")"
diff -u - front.mr <<'MR' || fail "front.mr is not the program of layer 2, frame 2"
Var:Number bgcolor;

function ozmira_screencls() {
	Draw:RectFill(0, 0, 120, 80, bgcolor, screen)
}
function render() {
	ozmira_screencls()
	mr_f1()
}
function mr_f1() {
	
Draw:BeginFill(0x1EA03C, 255, screen)
Draw:LineStyle(3, 0x000000, 255, screen)
Draw:MoveTo(60, 40, screen)
Draw:CubicCurveTo(75, 40, 75, 40, 90, 40, screen)
Draw:CubicCurveTo(90, 55, 90, 55, 90, 70, screen)
Draw:CubicCurveTo(75, 70, 75, 70, 60, 70, screen)
Draw:CubicCurveTo(60, 55, 60, 55, 60, 40, screen)
Draw:EndFill(screen)

}
function main() {
	//add variable initialization...
	Mirel:RGB(230, 200,90, bgcolor)
}
MR

# Frame 1 of layer 1, made current with the key and a click on its header.
key comma
click 200 "$(row_y 1)"
export_item mirelan
answer_file_dialog "Export to Mirelan" "back.MR"
[ -s back.MR ] || fail "no Mirelan program was written under back.MR: $(ls "$out")"
[ "$(ls "$out" | grep -v '^scene.tvd$' | tr '\n' ' ')" = "back.MR front.mr " ] ||
    fail "the exports wrote $(ls "$out")"
grep -c 'BeginFill' back.MR | grep -qx 1 || fail "back.MR holds other than one shape"
grep -qx 'Draw:BeginFill(0xC81E1E, 255, screen)' back.MR || fail "back.MR lacks layer 1's red fill"
grep -qx 'Draw:MoveTo(10, 10, screen)' back.MR || fail "back.MR lacks frame 1's square"
sed -n '1,11p' front.mr | cmp -s - <(sed -n '1,11p' back.MR) ||
    fail "back.MR does not open as front.mr does"

[ "$(window_title)" = "$project - Ozmira" ] || fail "the exports changed the title to '$(window_title)'"
quit_saved
echo "PASS"
