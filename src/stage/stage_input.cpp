// Pointer input: the drag, stylus and click gestures and their dispatch to
// the tool steps.
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "app/tovu.h"
#include "stage/stage.h"

namespace {

// A point holding exactly the given position (the two-number constructor
// would keep only hundredths).
PointData exactly(double x, double y) {
    PointData p;
    p.x = x;
    p.y = y;
    return p;
}

void shift(PointData& p, const PointData& by, double sign) {
    p.x += sign * by.x;
    p.y += sign * by.y;
}

} // namespace

void TovuStage::onDragBegin(double x, double y) {
    beginDrag(x, y, stylusClaimedDragSequence());
}

void TovuStage::onDragUpdate(double dx, double dy) {
    updateDrag(dx, dy, stylusClaimedDragSequence());
}

void TovuStage::onDragEnd(double dx, double dy) {
    endDrag(dx, dy, stylusClaimedDragSequence());
}

// A sequence the stylus gesture has claimed is the stylus's: the drag
// gesture denies it and leaves the feedback to the stylus handlers.
bool TovuStage::stylusClaimedDragSequence() {
    Gdk::EventSequence* sequence = _dragGesture->get_last_updated_sequence();
    if (_stylusGesture->get_sequence_state(sequence) != Gtk::EventSequenceState::CLAIMED) {
        return false;
    }
    _dragGesture->set_sequence_state(sequence, Gtk::EventSequenceState::DENIED);
    return true;
}

void TovuStage::beginDrag(double x, double y, bool stylusOwned) {
    if (!stylusOwned) {
        dragStart.x = x;
        dragStart.y = y;
        draw_brush(x, y, 0.5);
    }
    mouseDown = true;
    draw1 = exactly(x, y);
    // The press point is what the next draw hit-tests; a release that comes
    // before that draw finds the shape under it already.
    mouseXY = draw1;
    hitTestPointer();
    dragBeginTool(x, y);
}

// Outside a draw this composites onto the last draw's context, which
// refreshes mouseOnShape for the pointer; what it would paint there is never
// seen (the queued redraw paints the stage), so it only tests.
void TovuStage::hitTestPointer() {
    hitTestOnly = true;
    pickLayer = win->getCurrentLayer();
    win->renderFrames();
    pickLayer = 0;
    hitTestOnly = false;
}

void TovuStage::dragBeginTool(double x, double y) {
    switch (toolMode) {
    case MODE_DRAW_OVAL:
    case MODE_DRAW_RECT:
    case MODE_SELECT:
        draw2 = exactly(x, y);
        break;
    case MODE_DRAW_PENCIL:
        handleDrawPencilMouseDown(draw1);
        break;
    case MODE_NODE:
        draw2 = exactly(x, y);
        queue_draw();
        break;
    default:
        break;
    }
}

void TovuStage::updateDrag(double dx, double dy, bool stylusOwned) {
    const PointData p = exactly(dragStart.x + dx, dragStart.y + dy);
    if (!stylusOwned) {
        draw_brush(p.x, p.y, 0.5);
    }
    mouseXY = p;
    dragUpdateTool(p);
    win->displayMouseXY(p.x - origin.x, p.y - origin.y);
    hitTestPointer();
    moveStageXY = p;
}

void TovuStage::dragUpdateTool(const PointData& p) {
    switch (toolMode) {
    case MODE_NODE:
        draw1 = p;
        queue_draw();
        break;
    case MODE_SELECT:
        draw2 = p;
        zoomReference = p;
        if (mouseDown) {
            queue_draw();
        }
        break;
    case MODE_DRAW_OVAL:
    case MODE_DRAW_RECT:
        if (mouseDown) {
            draw2 = p;
            queue_draw();
        }
        break;
    case MODE_DRAW_PENCIL:
        draw2 = p;
        handleDrawPencilMouseMove(PointData(p.x, p.y));
        break;
    case MODE_DRAW_POLY:
        if (polyCount > 0) {
            draw2 = p;
            if (keyCtrlPressed) {
                snapPolyToFifteenDegrees();
            }
        }
        queue_draw();
        break;
    case MODE_STROKE:
        handleStrokeMouseMove();
        break;
    case MODE_EYEDROP:
        draw1 = p;
        handleEyedropMouseMove();
        if (mouseDown) {
            queue_draw();
        }
        break;
    case MODE_HAND:
        origin.x += p.x - moveStageXY.x;
        origin.y += p.y - moveStageXY.y;
        queue_draw();
        break;
    default:
        break;
    }
}

// Turns the rubber band from draw1 to draw2 toward zero onto a multiple of
// 15 degrees, keeping its length.
void TovuStage::snapPolyToFifteenDegrees() {
    const double pi = 3.14159265;
    const double dx = draw2.x - draw1.x;
    const double dy = draw2.y - draw1.y;
    const double a = std::atan2(dy, dx) * 180 / pi;
    int s = 180;
    if (a <= 172 && a >= -172) {
        s = static_cast<int>(a - static_cast<int>(a) % 15);
    }
    const double l = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    draw2 = exactly(draw1.x + l * std::cos(s * pi / 180), draw1.y + l * std::sin(s * pi / 180));
    drawConstraint = draw2;
    std::cout << "\t drawConstraint.x " << drawConstraint.x << "\n";
}

void TovuStage::endDrag(double dx, double dy, bool stylusOwned) {
    const PointData p = exactly(dragStart.x + dx, dragStart.y + dy);
    if (!stylusOwned) {
        draw_brush(p.x, p.y, 0.5);
    }
    handle = 0;
    mouseDown = false;
    grab_focus();
    shift(draw1, origin, -1);
    shift(draw2, origin, -1);
    dragEndTool(p);
}

void TovuStage::dragEndTool(const PointData& p) {
    switch (toolMode) {
    case MODE_SELECT:
        if (modifying) {
            if (rotatePending) {
                shift(draw1, origin, 1);
                shift(draw2, origin, 1);
                handleShapes_modifyingShapeRotate();
                shift(draw1, origin, -1);
                shift(draw2, origin, -1);
            }
            win->stackDo();
        } else {
            clickOrBoxSelect(p);
        }
        updateShapeXY();
        modifying = false;
        queue_draw();
        break;
    case MODE_NODE:
        // A press that grabbed a part and never moved it lets it go too.
        grabbedPart = draggedNode = _NO_SELECTION;
        if (modifying) {
            win->stackDo();
            updateNodeXY();
        } else {
            clickOrBoxSelect(p);
            win->propFillStrokeSetVisible(false);
            win->propShapePropertiesSetVisible(false);
            win->propNodeXYSetVisible(true);
        }
        // The hover of the draws to come compares draw1 with the nodes on the
        // widget: it is the pointer again, not the stage point the step used.
        draw1 = p;
        modifying = false;
        queue_draw();
        break;
    case MODE_STROKE:
        draw1 = p;
        handleStrokeMouseUp();
        break;
    case MODE_FILL:
        draw1 = p;
        handleFillMouseUp();
        break;
    case MODE_EYEDROP:
        draw1 = p;
        handleEyedropMouseUp();
        break;
    case MODE_ZOOM:
        std::cout << "Stage Zoom: revisit for gtkmm4\n";
        break;
    case MODE_DRAW_OVAL:
        handleDrawOvalMouseUp();
        break;
    case MODE_DRAW_RECT:
        handleDrawRectMouseUp();
        break;
    case MODE_DRAW_PENCIL:
        handleDrawPencilMouseUp();
        break;
    case MODE_DRAW_POLY:
        if (keyCtrlPressed) {
            draw1 = drawConstraint;
            shift(draw1, origin, -1);
        }
        handleDrawPolyMouseUp();
        draw1 = draw2 = p;
        if (keyCtrlPressed) {
            draw1 = drawConstraint;
        }
        break;
    default:
        break;
    }
}

bool TovuStage::isClick(const PointData& a, const PointData& b) {
    return std::abs(a.x - b.x) <= 5 && std::abs(a.y - b.y) <= 5;
}

// The press point and the last pointer (draw1 and draw2, in either order)
// make a click or a box.
void TovuStage::clickOrBoxSelect(const PointData& p) {
    if (isClick(draw1, draw2)) {
        draw1 = p;
        trySingleSelectShape();
    } else {
        selectionCorner1 = draw1;
        selectionCorner2 = draw2;
        tryMultiSelectShapes();
    }
}

void TovuStage::onStylusDown(double x, double y) {
    stylusStep(x, y);
}

void TovuStage::onStylusUp(double x, double y) {
    stylusStep(x, y);
}

void TovuStage::onStylusMotion(double x, double y) {
    stylusStep(x, y);
}

void TovuStage::stylusStep(double x, double y) {
    draw_brush(x, y, _stylusGesture->get_axis(Gdk::AxisUse::PRESSURE).value_or(0.5));
    _stylusGesture->set_sequence_state(_stylusGesture->get_last_updated_sequence(),
                                       Gtk::EventSequenceState::CLAIMED);
}

// Painted on the last draw's context; the redraw it queues repaints the
// stage without the square. That context may still hold the path of a shape
// drawn without an outline: the square is a path of its own.
void TovuStage::draw_brush(double x, double y, double pressure) {
    if (!cr) {
        return;
    }
    const double side = 12 * pressure;
    cr->begin_new_path();
    cr->rectangle(x - side / 2, y - side / 2, side, side);
    cr->fill();
    queue_draw();
}

void TovuStage::onClick(int, double, double) {
    mouseDown = false;
    queue_draw();
}
