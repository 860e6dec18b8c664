// The stage's own key handling. Nothing connects it: the key controller has
// no handler, so the held-key flags stay false and keys reach the window's
// accelerators instead.
#include <iostream>

#include "app/tovu.h"
#include "stage/stage.h"

namespace {

// Gates the second switch of on_key_pressed. MODE_HAND is not listed, so while Space holds the
// hand tool new arrow presses set no flag and move nothing.
bool modeTakesArrowKeys(int mode) {
    return mode == MODE_SELECT || mode == MODE_NODE || mode == MODE_ZOOM ||
           mode == MODE_DRAW_POLY || mode == MODE_DRAW_PENCIL;
}

// The nudge step of one axis: -0.5 toward the first key, 0.5 toward the
// second, ten times that with Shift.
double step(bool toward, bool away, bool shifted) {
    // The first key wins if both are held, and with neither the step is 0. Holding the second key
    // with Shift gives 0.5 * 10 = 5.
    const double d = toward ? -0.5 : (away ? 0.5 : 0);
    return shifted ? d * 10 : d;
}

} // namespace

void TovuStage::on_key_pressed(unsigned int keyval, unsigned int keycode, Gdk::ModifierType) {
    std::cout << keyval << "\n";
    switch (keyval) {
    case GDK_KEY_space:
        // Key repeat sends further presses while Space stays down; without this test the second
        // one would store MODE_HAND in prevTool and the release could not bring the earlier tool
        // back.
        if (toolMode != MODE_HAND) {
            prevTool = toolMode;
            toolMode = MODE_HAND;
        }
        return;
    case GDK_KEY_period:
        win->switchToNextFrame();
        return;
    case GDK_KEY_comma:
        win->switchToPreviousFrame();
        return;
    default:
        break;
    }
    // Shift and Control are also recorded only past this point, so in other modes pressing them
    // leaves their flags unchanged.
    if (!modeTakesArrowKeys(toolMode)) {
        std::cout << "stage " << keyval << "_" << keycode << "\n";
        return;
    }
    switch (keyval) {
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
        keyUpPressed = true;
        // Opposite arrows exclude each other: the one pressed last takes over.
        keyDownPressed = false;
        break;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
        keyDownPressed = true;
        keyUpPressed = false;
        break;
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
        keyLeftPressed = true;
        keyRightPressed = false;
        break;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
        keyRightPressed = true;
        keyLeftPressed = false;
        break;
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R:
        keyShiftPressed = true;
        break;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R:
        keyCtrlPressed = true;
        break;
    default:
        std::cout << "TovuStage::on_key_press_event " << keyval << "_" << keycode << "\n";
        return;
    }
    nudge();
}

// Moves the stage (Control held), the selected shapes or the selected nodes
// by the held arrows.
void TovuStage::nudge() {
    const double dx = step(keyLeftPressed, keyRightPressed, keyShiftPressed);
    const double dy = step(keyUpPressed, keyDownPressed, keyShiftPressed);
    // Tested before the mode, so Control pans in every mode that gets here. The origin moves
    // against the arrow: Left gives dx = -0.5 and origin.x grows by 2.5, or by 25 with Shift.
    if (keyCtrlPressed) {
        origin.x -= 5 * dx;
        origin.y -= 5 * dy;
    } else if (toolMode == MODE_SELECT) {
        handleShapes_moveShape(dx, dy);
        propX += dx;
        propY += dy;
        updateShapeXY();
        win->updateShapeProperties();
        pendingStackDo = true;
    } else if (toolMode == MODE_NODE) {
        nodeX += dx;
        nodeY += dy;
        // Passes a target, not a distance: with the leftmost selected anchor at 40 and dx = 5,
        // nodeX is 45 and the nodes shift by 45 - 40. Both axes must be written before
        // updateNodeXY, which measures nodeX and nodeY afresh from the frame.
        updateNodeX(nodeX, false);
        updateNodeY(nodeY, false);
        updateNodeXY();
        // The false arguments above hold back the undo step; on_key_released takes it once for a
        // whole run of repeats.
        pendingStackDo = true;
    } else {
        return;
    }
    queue_draw();
}

void TovuStage::on_key_released(unsigned int keyval, unsigned int, Gdk::ModifierType) {
    std::cout << keyval << "\n";
    switch (keyval) {
    case GDK_KEY_space:
        toolMode = prevTool;
        std::cout << " TovuStage::on_key_release_event No Hand\n";
        break;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
        // Releases are not filtered by mode, so a flag is cleared even if the tool changed while
        // the key was down.
        keyUpPressed = false;
        break;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
        keyDownPressed = false;
        break;
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
        keyLeftPressed = false;
        break;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
        keyRightPressed = false;
        break;
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R:
        keyShiftPressed = false;
        break;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R:
        keyCtrlPressed = false;
        break;
    case GDK_KEY_Delete:
        if (toolMode == MODE_SELECT && deleteSelectedShapes()) {
            win->stackDo();
            win->forceRenderFrames();
            return;
        }
        // No stackDo here, since deleteSelectedNodes already records its own undo step.
        if (toolMode == MODE_NODE && deleteSelectedNodes()) {
            win->forceRenderFrames();
            return;
        }
        break;
    case GDK_KEY_Escape:
        // Playback comes first: Escape then only stops it, and the selection stays until a further
        // press.
        if (win->isPlaying) {
            win->Stop_onClick();
        } else if ((toolMode == MODE_SELECT && deselectSelectedShapes()) ||
                   (toolMode == MODE_NODE && deselectSelectedNodes()) ||
                   (toolMode == MODE_DRAW_POLY && cancelDrawingPoly())) {
            win->forceRenderFrames();
            return;
        }
        break;
    default:
        break;
    }
    if (pendingStackDo) {
        win->stackDo();
        pendingStackDo = false;
    }
}
