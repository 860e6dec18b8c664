#!/usr/bin/env bash
# The unsaved-work question with real keys: a new layer makes the document
# unsaved, so Ctrl+N asks; Escape dismisses the question and the next Ctrl+N
# asks again; Yes starts a new document. A drawing: Ctrl+Q asks, No keeps the
# drawing on screen, Ctrl+Q and Yes end the program with status 0.
source "$E2E_LIB"
start_display
start_program "$1"

INSIDE_RECT="400 450"

key ctrl+F7
case "$(window_title)" in
"*Untitled - Ozmira") ;;
*) fail "a new layer left the title '$(window_title)'" ;;
esac

key ctrl+n
wait_question || fail "Ctrl+N with a new layer did not ask"
answer Escape
wait_no_question || fail "Escape did not dismiss the question"
[ "$(window_title)" = "*Untitled - Ozmira" ] || fail "Escape changed the document"

key ctrl+n
wait_question || fail "the second Ctrl+N did not ask"
answer alt+y
wait_no_question || fail "Yes did not close the question"
[ "$(window_title)" = "Untitled - Ozmira" ] || fail "Yes left the title '$(window_title)'"

draw_rectangle 300 400 500 500
wait_pixel $INSIDE_RECT "239 41 41" || fail "no rectangle: $(pixel $INSIDE_RECT)"
quit_declined "with a drawing"
wait_pixel $INSIDE_RECT "239 41 41" || fail "No did not keep the drawing: $(pixel $INSIDE_RECT)"

quit_discarding
echo "PASS"
