// The stage's drawing tools: polygon, pencil, oval and rectangle. Each release
// step builds one whole shape and hands it to the window in one piece; each
// preview step paints the tool's overlay on the context of the current draw.
// Every point a tool stores is kept to hundredths once (PointData::onGrid),
// so that undo, redo, a save and an open give back exactly what it drew.
#include <cmath>
#include <iostream>

#include "app/tovu.h"
#include "stage/commandrenderer.h"
#include "stage/stage.h"

namespace {

// How near (on both axes) a click must come to a point to hit it.
constexpr double kHitDistance = 5;

bool within(double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) <= kHitDistance && std::fabs(ay - by) <= kHitDistance;
}

void setSource(const std::shared_ptr<Cairo::Context>& cr, const ColorData& c) {
    cr->set_source_rgba(c.getR() / 255.0, c.getG() / 255.0, c.getB() / 255.0, c.getA() / 255.0);
}

// The first commands of every drawn shape: pivot, current colours, start point.
void beginOutline(VectorDataManager& list, PointData pivot, PointData start) {
    list.addInit(pivot);
    list.addFill(TovuStage::fillColor.clone());
    list.addLineStyle(TovuStage::stroke.clone());
    list.addMove(start);
}

// Ends a polygon or pencil outline; a closed one gets a straight edge from
// its last point back to its first.
void endOutline(VectorDataManager& list, bool closed, PointData first, PointData last) {
    if (closed) {
        list.addLinePoly(first, last.x, last.y);
        list.addClosePath();
    }
    list.addEndFill();
    list.recenterRotationPoint({0});
}

// Traces the outline in progress in widget coordinates without painting
// it: the list has no end-fill command yet.
void traceOutline(const std::shared_ptr<Cairo::Context>& cr, const VectorDataManager& outline,
                  const PointData& origin) {
    CommandRenderer::Settings settings;
    settings.originX = origin.x;
    settings.originY = origin.y;
    unsigned int hit = CommandRenderer::NO_SHAPE;
    cr->begin_new_path();
    CommandRenderer(cr, settings).render(outline.vectorData, hit);
}

// The square around a shape's first point; red and larger when the pointer
// is near enough to close the shape there.
void drawStartMarker(const std::shared_ptr<Cairo::Context>& cr, double x, double y, bool hot) {
    const double half = hot ? 5 : 3;
    cr->begin_new_path();
    cr->rectangle(x - half, y - half, 2 * half, 2 * half);
    if (hot) {
        cr->set_source_rgb(1, 0, 0);
    } else {
        cr->set_source_rgb(1, 1, 1);
    }
    cr->fill_preserve();
    cr->set_source_rgb(0, 0, 0);
    cr->set_line_width(1);
    cr->stroke();
}

// The four quarter arcs of the oval spanned by (x1, y1) and (x2, y2), each
// calling curve(c1x, c1y, c2x, c2y, ex, ey); the control points lie 0.6 of
// the half-axis from their anchors.
template <typename Curve> void ovalArcs(double x1, double y1, double x2, double y2, Curve curve) {
    const double cx = (x1 + x2) / 2;
    const double cy = (y1 + y2) / 2;
    const double ax = x1 + 0.4 * (cx - x1);
    const double bx = x1 + 1.6 * (cx - x1);
    const double ay = y1 + 0.4 * (cy - y1);
    const double by = y1 + 1.6 * (cy - y1);
    curve(x1, ay, ax, y1, cx, y1);
    curve(bx, y1, x2, ay, x2, cy);
    curve(x2, by, bx, y2, cx, y2);
    curve(ax, y2, x1, by, x1, cy);
}

// Fills the current path with the current fill colour, then outlines it
// with the current stroke.
void paintCurrentColours(const std::shared_ptr<Cairo::Context>& cr) {
    setSource(cr, TovuStage::fillColor);
    cr->fill_preserve();
    cr->set_line_width(TovuStage::stroke.getThickness());
    setSource(cr, TovuStage::stroke);
    cr->stroke();
}

// Ends the polygon or pencil outline in progress and appends it to the
// current frame.
void commitOutline(TovuStage& stage, bool closed) {
    endOutline(stage._polyVectors, closed, PointData::onGrid(stage.polyStartX, stage.polyStartY),
               PointData::onGrid(stage.polyEndX, stage.polyEndY));
    stage.win->addDataToFrame(stage._polyVectors, false);
    stage._polyVectors.clear();
    stage.polyCount = 0;
}

// The release of an oval or rectangle drag: the shape spanned by the press
// point and the last point goes to the current frame as one undo step. A
// drag that ends where it began makes no shape.
void commitDraggedShape(TovuStage& stage, VectorDataManager (*build)(PointData, PointData)) {
    const PointData& a = stage.draw1;
    const PointData& b = stage.draw2;
    if (stage.win->isLayerLocked() || (a.x == b.x && a.y == b.y)) {
        return;
    }
    stage.win->addDataToFrame(build(a, b), false);
    stage.win->stackDo();
    stage.invalidateToRender();
}

} // namespace

// ---- polygon ----

bool TovuStage::handleDrawPolyMouseUp() {
    if (win->isLayerLocked()) {
        return false;
    }
    Tovu::timestamp_IN();
    std::cout << " TovuStage::handleDrawPolyMouseUp\n";
    const PointData placed = PointData::onGrid(draw1.x, draw1.y);
    if (polyCount == 0) {
        polyStartX = placed.x;
        polyStartY = placed.y;
        // A pencil stroke too short to keep may still sit in the shared list.
        _polyVectors.clear();
        beginOutline(_polyVectors, PointData(), placed);
        polyEndX = placed.x;
        polyEndY = placed.y;
        polyCount = 1;
    } else if (within(polyStartX, polyStartY, draw1.x, draw1.y) ||
               within(polyEndX, polyEndY, draw1.x, draw1.y)) {
        // Near the first point closes the outline (that test comes first),
        // near the last one ends it open.
        commitOutline(*this, within(polyStartX, polyStartY, draw1.x, draw1.y));
        win->ToolSelect_onClick();
        win->stackDo();
    } else {
        std::cout << "\t\tTEST a " << draw1.x << " b " << draw2.x << " and " << drawConstraint.x
                  << " ? " << origin.x << " and " << mouseXY.x << "\n";
        _polyVectors.addLinePoly(placed, polyEndX, polyEndY);
        polyEndX = placed.x;
        polyEndY = placed.y;
        polyCount += 1;
    }
    invalidateToRender();
    Tovu::timestamp_OUT();
    return true;
}

void TovuStage::handlePoly() {
    if (win->isLayerLocked() || polyCount == 0) {
        return;
    }
    traceOutline(cr, _polyVectors, origin);
    cr->set_line_width(stroke.getThickness() / 2);
    cr->set_source_rgba(0.749, 1, 0.749, 1);
    cr->stroke();

    cr->move_to(draw1.x, draw1.y);
    cr->line_to(draw2.x, draw2.y);
    cr->set_line_width(0.5);
    cr->set_source_rgba(1, 0, 0, 1);
    cr->stroke();

    // Red when the release would close the polygon: the close rule takes the
    // press point (the snapped point while Control is held), not the pointer.
    const PointData& placed = keyCtrlPressed ? drawConstraint : draw1;
    const double x = polyStartX + origin.x;
    const double y = polyStartY + origin.y;
    drawStartMarker(cr, x, y, polyCount > 1 && within(x, y, placed.x, placed.y));
}

bool TovuStage::cancelDrawingPoly() {
    if (win->isLayerLocked()) {
        return false;
    }
    _polyVectors.clear();
    polyCount = 0;
    invalidateToRender();
    return true;
}

// ---- pencil ----

void TovuStage::handleDrawPencilMouseDown(PointData p) {
    polyCount = 0;
    _polyVectors.clear();
    const PointData start = PointData::onGrid(p.x - origin.x, p.y - origin.y);
    polyStartX = start.x;
    polyStartY = start.y;
    beginOutline(_polyVectors, PointData(), start);
}

void TovuStage::handleDrawPencilMouseMove(PointData p) {
    if (!mouseDown) {
        return;
    }
    PointData* samples[] = {&pencilSample1, &pencilSample2, &pencilSample3};
    // A count left by the polygon tool (a tool switch in mid-drag) is no
    // sample count: start a fresh triple.
    if (polyCount > 2) {
        polyCount = 0;
    }
    *samples[polyCount] = p;
    if (++polyCount == 3) {
        polyCount = 0;
        for (PointData* s : samples) {
            *s = PointData::onGrid(s->x - origin.x, s->y - origin.y);
        }
        _polyVectors.addCubic(pencilSample1, pencilSample2, pencilSample3);
        polyEndX = pencilSample3.x;
        polyEndY = pencilSample3.y;
    }
    invalidateToRender();
}

bool TovuStage::handleDrawPencilMouseUp() {
    // The release ends the stroke's sample count in every case, so that a
    // stroke too short to keep cannot leave a polygon half started.
    polyCount = 0;
    if (win->isLayerLocked()) {
        return false;
    }
    Tovu::timestamp_IN();
    std::cout << " TovuStage::handleDrawPencilMouseUp\n";
    // Only an outline with at least one cubic is kept.
    const bool committed = _polyVectors.vectorData.size() > 4;
    if (committed) {
        commitOutline(*this, within(polyStartX, polyStartY, draw2.x, draw2.y));
        win->stackDo();
    }
    invalidateToRender();
    Tovu::timestamp_OUT();
    return committed;
}

void TovuStage::handlePencil() {
    if (win->isLayerLocked() || _polyVectors.vectorData.size() < 5) {
        return;
    }
    traceOutline(cr, _polyVectors, origin);
    cr->line_to(draw2.x, draw2.y);
    cr->set_line_width(stroke.getThickness() / 2);
    cr->set_source_rgba(0.533, 0.541, 0.522, 1);
    cr->stroke();

    const double x = polyStartX + origin.x;
    const double y = polyStartY + origin.y;
    drawStartMarker(cr, x, y, within(x, y, draw2.x, draw2.y));
}

// ---- oval and rectangle ----

VectorDataManager TovuStage::ovalShape(PointData p1, PointData p2) {
    VectorDataManager list;
    const double cy = (p1.y + p2.y) / 2;
    beginOutline(list, PointData::onGrid((p1.x + p2.x) / 2, cy), PointData::onGrid(p1.x, cy));
    ovalArcs(p1.x, p1.y, p2.x, p2.y,
             [&](double c1x, double c1y, double c2x, double c2y, double ex, double ey) {
                 list.addCubic(PointData::onGrid(c1x, c1y), PointData::onGrid(c2x, c2y),
                               PointData::onGrid(ex, ey));
             });
    list.addClosePath();
    list.addEndFill();
    return list;
}

// Drawn from p1, clockwise on screen when p2 lies below and right of it. The
// four corners share their coordinates: each is kept to hundredths the same way.
VectorDataManager TovuStage::rectShape(PointData p1, PointData p2) {
    VectorDataManager list;
    const PointData first = PointData::onGrid(p1.x, p1.y);
    beginOutline(list, PointData::onGrid((p1.x + p2.x) / 2, (p1.y + p2.y) / 2), first);
    list.addLine(PointData::onGrid(p2.x, p1.y));
    list.addLine(PointData::onGrid(p2.x, p2.y));
    list.addLine(PointData::onGrid(p1.x, p2.y));
    list.addLine(first);
    list.addClosePath();
    list.addEndFill();
    return list;
}

void TovuStage::handleDrawOvalMouseUp() {
    commitDraggedShape(*this, &TovuStage::ovalShape);
}

void TovuStage::handleOval() {
    if (win->isLayerLocked()) {
        return;
    }
    cr->begin_new_path();
    cr->move_to(draw1.x, (draw1.y + draw2.y) / 2);
    ovalArcs(draw1.x, draw1.y, draw2.x, draw2.y,
             [&](double c1x, double c1y, double c2x, double c2y, double ex, double ey) {
                 cr->curve_to(c1x, c1y, c2x, c2y, ex, ey);
             });
    cr->close_path();
    paintCurrentColours(cr);
}

void TovuStage::handleDrawRectMouseUp() {
    commitDraggedShape(*this, &TovuStage::rectShape);
}

void TovuStage::handleRect() {
    const bool locked = win->isLayerLocked();
    std::cout << "handleRect " << draw1.x << " x " << draw2.x << "\n"
              << "win->isLayerLocked() " << locked << "\n";
    if (locked) {
        return;
    }
    cr->begin_new_path();
    cr->move_to(draw1.x, draw1.y);
    cr->line_to(draw2.x, draw1.y);
    cr->line_to(draw2.x, draw2.y);
    cr->line_to(draw1.x, draw2.y);
    cr->close_path();
    paintCurrentColours(cr);
}
