// The select tool: the shape selection, click and box selection, the
// selection box with its handles, and the move, scale and rotate steps of a
// drag on those handles.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>

#include "app/tovu.h"
#include "stage/stage.h"

namespace {

using PointMap = std::function<void(PointData&)>;
constexpr std::size_t NO_COMMAND = static_cast<std::size_t>(-1);

// The handles are hit within 7 pixels of their hit points; the icons are
// 13 pixels wide beside the box and 7 pixels off-centre on it.
constexpr unsigned int HANDLE_REACH = 7;
constexpr double ICON_OUTSIDE = 13;
constexpr double ICON_HALF = 7;
constexpr unsigned int HANDLE_MOVE = 9;
constexpr unsigned int HANDLE_ROTATION_CENTRE = 10;

bool isCurve(const VectorData& c) {
    return c.vectorType == VectorData::TYPE_CURVE_CUBIC ||
           c.vectorType == VectorData::TYPE_CURVE_QUADRATIC;
}

void mapFirstPoint(VectorData& c, const PointMap& map) {
    if (!c.points.empty()) {
        map(c.points[0]);
    }
}

void mapCurvePoints(VectorData& c, const PointMap& map) {
    for (std::size_t k = 0; k < c.points.size() && k < 3; ++k) {
        map(c.points[k]);
    }
}

// The points a scale or move step changes: each shape's own pivot, line and
// curve points, and an outline's start point, which changes when the end of
// its fill is reached.
void mapScaledPoints(TovuStage& stage, std::vector<VectorData>& v, const PointMap& map) {
    std::size_t lastMove = NO_COMMAND;
    stage.forEachSelectedCommand(v, [&](VectorData& c, std::size_t i) {
        switch (c.vectorType) {
        case VectorData::TYPE_INIT:
        case VectorData::TYPE_LINE:
            mapFirstPoint(c, map);
            break;
        case VectorData::TYPE_MOVE:
            lastMove = i;
            break;
        case VectorData::TYPE_ENDFILL:
            if (lastMove != NO_COMMAND) {
                mapFirstPoint(v[lastMove], map);
                lastMove = NO_COMMAND;
            }
            break;
        default:
            if (isCurve(c)) {
                mapCurvePoints(c, map);
            }
            break;
        }
    });
}

// A rotation turns the outlines only: pivots and line points stay.
void mapTurnedPoints(TovuStage& stage, std::vector<VectorData>& v, const PointMap& map) {
    stage.forEachSelectedCommand(v, [&](VectorData& c, std::size_t) {
        if (c.vectorType == VectorData::TYPE_MOVE) {
            mapFirstPoint(c, map);
        } else if (isCurve(c)) {
            mapCurvePoints(c, map);
        }
    });
}

bool namesShape(const std::vector<VectorData>& v, unsigned int index) {
    return index < v.size() && v[index].vectorType == VectorData::TYPE_INIT;
}

// The pivot of a shape's TYPE_INIT, when it holds one.
PointData* pivotOf(std::vector<VectorData>& v, unsigned int shape) {
    if (!namesShape(v, shape) || v[shape].points.size() != 1) {
        return nullptr;
    }
    return &v[shape].points[0];
}

// The pivot in widget coordinates; the origin for a shape without one.
AnchorData widgetPivot(std::vector<VectorData>& v, unsigned int shape, const PointData& origin) {
    AnchorData p;
    p.x = origin.x;
    p.y = origin.y;
    if (const PointData* pivot = pivotOf(v, shape)) {
        p.x += pivot->x;
        p.y += pivot->y;
    }
    return p;
}

AnchorData midpoint(const AnchorData& a, const AnchorData& b) {
    AnchorData m;
    m.x = (a.x + b.x) / 2;
    m.y = (a.y + b.y) / 2;
    return m;
}

void paintIcon(const std::shared_ptr<Cairo::Context>& cr, const Glib::RefPtr<Gdk::Pixbuf>& icon,
               double x, double y) {
    if (!icon) {
        return;
    }
    Gdk::Cairo::set_source_pixbuf(cr, icon, x, y);
    cr->paint();
}

// Turns p (stage coordinates) by delta about the widget point centre.
void turnAbout(PointData& p, const PointData& centre, const PointData& origin, double delta) {
    const double qx = p.x + origin.x - centre.x;
    const double qy = p.y + origin.y - centre.y;
    const float r = std::sqrt(static_cast<float>(qx * qx + qy * qy));
    const double theta = std::atan2(qy, qx) + delta;
    p.x = centre.x + r * std::cos(theta) - origin.x;
    p.y = centre.y + r * std::sin(theta) - origin.y;
}

// One scale step on one axis about the fixed edge (widget coordinates) by
// reach / span. A box without extent on the axis cannot be scaled: the axis
// is left as it is. Answers whether the shapes were scaled.
bool scaleAbout(TovuStage& stage, bool vertical, double fixed, double reach, double span) {
    if (stage.win->isLayerLocked() || span == 0) {
        return false;
    }
    const double s = reach / span;
    if (s == 0 || !std::isfinite(s)) {
        return false;
    }
    const double o = vertical ? stage.origin.y : stage.origin.x;
    VectorDataManager frame = stage.win->getFrameData(false);
    mapScaledPoints(stage, frame.vectorData, [&](PointData& p) {
        double& v = vertical ? p.y : p.x;
        v = fixed - s * (fixed - (v + o)) - o;
    });
    return stage.storeShapes(frame);
}

} // namespace

// ---- the selection list ----

// A frame read back empty (a hidden layer reads so) holds nothing to edit;
// storing it would wipe the layer's real shapes.
bool TovuStage::storeShapes(const VectorDataManager& frame) {
    if (frame.vectorData.empty()) {
        return false;
    }
    win->setFrameData(frame);
    return true;
}

std::size_t TovuStage::shapeEnd(const std::vector<VectorData>& v, std::size_t init) {
    std::size_t end = init + 1;
    while (end < v.size() && v[end].vectorType != VectorData::TYPE_INIT) {
        ++end;
    }
    return init < v.size() ? end : init;
}

void TovuStage::forEachSelectedCommand(std::vector<VectorData>& v,
                                       const std::function<void(VectorData&, std::size_t)>& visit) {
    for (const unsigned int shape : selectedShapesIn(v)) {
        const std::size_t end = shapeEnd(v, shape);
        for (std::size_t i = shape; i < end; ++i) {
            visit(v[i], i);
        }
    }
}

std::vector<unsigned int> TovuStage::getSelectedShapes() {
    return selectedShapes;
}

std::vector<unsigned int> TovuStage::selectedShapesIn(const std::vector<VectorData>& v) {
    std::vector<unsigned int> held;
    std::copy_if(selectedShapes.begin(), selectedShapes.end(), std::back_inserter(held),
                 [&](unsigned int shape) { return namesShape(v, shape); });
    return held;
}

void TovuStage::followCurrentCell() {
    if (!selectionCheck.connected()) {
        selectionCheck = Glib::signal_idle().connect(
            sigc::mem_fun(*this, &TovuStage::keepSelectionInCell), Glib::PRIORITY_HIGH_IDLE);
    }
}

// The same index in another cell stays selected where it names a shape
// there: the selection box moves to that shape. What names none goes, and
// the panel shows what is left: the stage panel once nothing is.
bool TovuStage::keepSelectionInCell() {
    const std::vector<VectorData> v = win->getFrameData(true).vectorData;
    std::vector<unsigned int> shapes = selectedShapesIn(v);
    const bool shapesDropped = shapes.size() != selectedShapes.size();
    selectedShapes = std::move(shapes);
    std::vector<unsigned int> nodes = selectedNodesIn(v);
    const bool nodesDropped = nodes.size() != selectedNodes.size();
    selectedNodes = std::move(nodes);
    if (!shapesDropped && !nodesDropped) {
        return false;
    }
    if ((shapesDropped && toolMode == MODE_SELECT) || toolMode == MODE_NODE) {
        if (selectedShapes.empty()) {
            win->propStageSetVisible(true);
            win->propFillStrokeSetVisible(false);
            win->propShapePropertiesSetVisible(false);
            win->propNodeXYSetVisible(false);
        } else if (toolMode == MODE_SELECT) {
            updateShapeXY();
        } else {
            updateNodeXY();
        }
    }
    invalidateToRender();
    return false;
}

void TovuStage::setSelectedShapes(std::vector<unsigned int> selection) {
    selectedNodes = std::move(selection);
    tryMultiSelectShapes_populateShapes();
}

bool TovuStage::isSelectedShape(unsigned int index) {
    return std::find(selectedShapes.begin(), selectedShapes.end(), index) != selectedShapes.end();
}

void TovuStage::addSelectedShape(unsigned int index) {
    if (index == _NO_SELECTION || isSelectedShape(index)) {
        return;
    }
    selectedShapes.push_back(index);
    rotationAnchor = AnchorData(0, 0);
}

// An index outside the list belongs to no shape.
unsigned int TovuStage::getShape(unsigned int index, const std::vector<VectorData>& v) {
    if (index == _NO_SELECTION || index >= v.size()) {
        return _NO_SELECTION;
    }
    for (unsigned int i = index + 1; i-- > 0;) {
        if (v[i].vectorType == VectorData::TYPE_INIT) {
            return i;
        }
    }
    return _NO_SELECTION;
}

void TovuStage::tryMultiSelectShapes_populateShapes() {
    selectedShapes.clear();
    const VectorDataManager frame = win->getFrameData(false);
    for (const unsigned int node : selectedNodes) {
        addSelectedShape(getShape(node, frame.vectorData));
    }
}

// ---- click and box selection ----

void TovuStage::trySingleSelectShape() {
    const unsigned int shape = mouseOnShape;
    if (shape == _NO_SELECTION) {
        if (!keyShiftPressed) {
            selectedShapes.clear();
        }
        return;
    }
    if (!isSelectedShape(shape)) {
        if (!keyShiftPressed) {
            selectedShapes.clear();
        }
        addSelectedShape(shape);
        rotateMode = false;
    } else if (toolMode == MODE_SELECT) {
        rotateMode = !rotateMode;
    }
    getSelectedShapeViaNode(shape + 3, win->getFrameData(false).vectorData);
    showShapePanels();
    win->updateColors();
    win->updateShapeProperties();
}

void TovuStage::showShapePanels() {
    win->propStageSetVisible(false);
    win->propFillStrokeSetVisible(true);
    win->propShapePropertiesSetVisible(true);
    win->propNodeXYSetVisible(false);
}

// A cubic segment is taken by any of its points: its first control point
// stands for the node it leaves, the others for its own node.
void TovuStage::tryMultiSelectShapes() {
    const VectorDataManager frame = win->getFrameData(false);
    const std::vector<VectorData>& v = frame.vectorData;
    if (v.empty()) {
        return;
    }
    if (!keyShiftPressed) {
        selectedNodes.clear();
    }
    for (unsigned int i = 0; i < v.size(); ++i) {
        if (v[i].vectorType != VectorData::TYPE_CURVE_CUBIC || v[i].points.size() < 3) {
            continue;
        }
        const std::vector<PointData>& p = v[i].points;
        if (i > 0 && isNodeOnSelectionBox(p[0].x, p[0].y) &&
            (isCurve(v[i - 1]) || v[i - 1].vectorType == VectorData::TYPE_LINE)) {
            addSelectedNode(i - 1);
        }
        if (isNodeOnSelectionBox(p[1].x, p[1].y) || isNodeOnSelectionBox(p[2].x, p[2].y)) {
            addSelectedNode(i);
        }
    }
    tryMultiSelectShapes_populateShapes();
    if (!selectedShapes.empty() && toolMode == MODE_SELECT) {
        showShapePanels();
    }
    invalidateToRender();
}

void TovuStage::handleShapesMouseUp() {
    handle = 0;
    handleNodesMouseUp();
    win->updateColors();
    win->updateShapeProperties();
}

// ---- the selection box ----

void TovuStage::handleShapes_updateAnchors(double x, double y) {
    if (x <= bboxUL.x) {
        bboxUL.x = x;
    }
    if (x >= bboxLR.x) {
        bboxLR.x = x;
    }
    if (y <= bboxUL.y) {
        bboxUL.y = y;
    }
    if (y >= bboxLR.y) {
        bboxLR.y = y;
    }
}

// Finite start values: a selection without points keeps this box.
void TovuStage::measureSelectionBox(std::vector<VectorData>& v) {
    bboxUL = AnchorData(100000, 100000);
    bboxLR = AnchorData(-100000, -100000);
    const PointMap widen = [&](PointData& p) {
        handleShapes_updateAnchors(p.x + origin.x, p.y + origin.y);
    };
    forEachSelectedCommand(v, [&](VectorData& c, std::size_t) {
        if (c.vectorType == VectorData::TYPE_LINE) {
            mapFirstPoint(c, widen);
        } else if (isCurve(c)) {
            mapCurvePoints(c, widen);
        }
    });
}

// The centre of rotation: a single shape's own pivot, else the anchor the
// user chose, else the box centre.
AnchorData TovuStage::rotationCentre(std::vector<VectorData>& v) {
    if (selectedShapes.size() == 1) {
        return widgetPivot(v, selectedShapes[0], origin);
    }
    if (rotationAnchor.x != 0 || rotationAnchor.y != 0) {
        return rotationAnchor;
    }
    return midpoint(bboxUL, bboxLR);
}

void TovuStage::handleShapes() {
    if (selectedShapes.empty()) {
        return;
    }
    VectorDataManager frame = win->getFrameData(false);
    measureSelectionBox(frame.vectorData);
    drawDashedBox(bboxUL, bboxLR);
    if (rotateMode) {
        pivot = rotationCentre(frame.vectorData);
        paintRotateIcons();
    } else {
        pivot = midpoint(bboxUL, bboxLR);
        paintScaleIcons();
    }
}

void TovuStage::paintScaleIcons() {
    const double left = bboxUL.x - ICON_OUTSIDE, top = bboxUL.y - ICON_OUTSIDE;
    paintIcon(cr, imageSHAPE_135, left, top);
    paintIcon(cr, imageSHAPE_045, bboxLR.x, top);
    paintIcon(cr, imageSHAPE_135, bboxLR.x, bboxLR.y);
    paintIcon(cr, imageSHAPE_045, left, bboxLR.y);
    paintIcon(cr, imageSHAPE_090, pivot.x - ICON_HALF, top);
    paintIcon(cr, imageSHAPE_090, pivot.x - ICON_HALF, bboxLR.y);
    paintIcon(cr, imageSHAPE_000, left, pivot.y - ICON_HALF);
    paintIcon(cr, imageSHAPE_000, bboxLR.x, pivot.y - ICON_HALF);
    paintIcon(cr, imageSHAPE_MOVE, pivot.x - ICON_HALF, pivot.y - ICON_HALF);
}

void TovuStage::paintRotateIcons() {
    const double left = bboxUL.x - ICON_OUTSIDE, top = bboxUL.y - ICON_OUTSIDE;
    paintIcon(cr, imageSHAPE_SW, bboxLR.x, top);
    paintIcon(cr, imageSHAPE_SE, left, top);
    paintIcon(cr, imageSHAPE_NW, bboxLR.x, bboxLR.y);
    paintIcon(cr, imageSHAPE_NE, left, bboxLR.y);
    paintIcon(cr, imageSHAPE_ROTATE, pivot.x - ICON_HALF, pivot.y - ICON_HALF);
}

// ---- a drag on the handles ----

// Handles 1 to 8 (N, E, W, S, NE, NW, SE, SW) in this order, then the centre
// square: 9 moves, 10 in rotate mode moves the centre of rotation; 0 none.
unsigned int TovuStage::handleAtPress() {
    const double r = HANDLE_REACH;
    const PointData hitPoints[8] = {{pivot.x, bboxUL.y - r},      {bboxLR.x + r, pivot.y},
                                    {bboxUL.x - r, pivot.y},      {pivot.x, bboxLR.y + r},
                                    {bboxLR.x + r, bboxUL.y - r}, {bboxUL.x - r, bboxUL.y - r},
                                    {bboxLR.x + r, bboxLR.y + r}, {bboxUL.x - r, bboxLR.y + r}};
    for (unsigned int k = 0; k < 8; ++k) {
        if (isMouseOnNode(hitPoints[k].x, hitPoints[k].y, HANDLE_REACH)) {
            return k + 1;
        }
    }
    // A centre lying right of or below the box (a single shape's pivot
    // dragged there) leaves no centre square.
    const double half = std::trunc(std::min(bboxLR.x - pivot.x, bboxLR.y - pivot.y));
    if (half >= 0 && half <= std::numeric_limits<unsigned int>::max() &&
        isMouseOnNode(pivot.x, pivot.y, static_cast<unsigned int>(half))) {
        return rotateMode ? HANDLE_ROTATION_CENTRE : HANDLE_MOVE;
    }
    return 0;
}

void TovuStage::handleShapes_modifyingShape() {
    if (!modifying) {
        drawSelectionArea();
    }
    if (selectedShapes.empty()) {
        if (rotateMode) {
            renderFrame(cr, win->getFrameData(false).vectorData, 1);
        }
        return;
    }
    if (handle == 0) {
        handle = handleAtPress();
    }
    // A grabbed handle acts once the pointer has left the click square; until
    // then, however long the button is held, the press is still a click.
    modifying = modifying || (handle != 0 && !isClick(draw1, draw2));
    const unsigned int acting = modifying ? handle : 0;
    if (acting == HANDLE_MOVE) {
        handleShapes_moveShape(draw2.x - pivot.x, draw2.y - pivot.y);
        pivot.x = draw2.x;
        pivot.y = draw2.y;
    } else if (acting == HANDLE_ROTATION_CENTRE) {
        moveRotationCentre();
    } else if (rotateMode) {
        VectorDataManager frame = win->getFrameData(false);
        if (acting != 0) {
            turnSelection(frame.vectorData);
            rotatePending = true;
        }
        renderFrame(cr, frame.vectorData, 1);
    } else if (acting != 0) {
        scaleByHandle();
    }
    drawDashedBox(bboxUL, bboxLR);
}

void TovuStage::scaleByHandle() {
    if (handle == 1 || handle == 5 || handle == 6) {
        handleShapes_scaleNorth();
    } else if (handle == 4 || handle == 7 || handle == 8) {
        handleShapes_scaleSouth();
    }
    if (handle == 2 || handle == 5 || handle == 7) {
        handleShapes_scaleEast();
    } else if (handle == 3 || handle == 6 || handle == 8) {
        handleShapes_scaleWest();
    }
    pivot = midpoint(bboxUL, bboxLR);
}

void TovuStage::handleShapes_scaleNorth() {
    if (scaleAbout(*this, true, bboxLR.y, bboxLR.y - draw2.y, bboxLR.y - bboxUL.y)) {
        bboxUL.y = draw2.y;
    }
}

void TovuStage::handleShapes_scaleSouth() {
    if (scaleAbout(*this, true, bboxUL.y, draw2.y - bboxUL.y, bboxLR.y - bboxUL.y)) {
        bboxLR.y = draw2.y;
    }
}

void TovuStage::handleShapes_scaleEast() {
    if (scaleAbout(*this, false, bboxUL.x, draw2.x - bboxUL.x, bboxLR.x - bboxUL.x)) {
        bboxLR.x = draw2.x;
    }
}

void TovuStage::handleShapes_scaleWest() {
    if (scaleAbout(*this, false, bboxLR.x, bboxLR.x - draw2.x, bboxLR.x - bboxUL.x)) {
        bboxUL.x = draw2.x;
    }
}

void TovuStage::handleShapes_moveShape(double dx, double dy) {
    if (dx == 0 && dy == 0) {
        return;
    }
    VectorDataManager frame = win->getFrameData(false);
    mapScaledPoints(*this, frame.vectorData, [&](PointData& p) {
        p.x += dx;
        p.y += dy;
    });
    storeShapes(frame);
}

// Turns the selection by the angle the pointer swept from the press point
// about the centre of rotation.
void TovuStage::turnSelection(std::vector<VectorData>& v) {
    const AnchorData centre = selectedShapes.size() == 1 ? rotationCentre(v) : pivot;
    pivot = centre;
    const double delta = std::atan2(draw2.y - centre.y, draw2.x - centre.x) -
                         std::atan2(draw1.y - centre.y, draw1.x - centre.x);
    mapTurnedPoints(*this, v, [&](PointData& p) { turnAbout(p, centre, origin, delta); });
}

void TovuStage::handleShapes_modifyingShapeRotate() {
    VectorDataManager frame = win->getFrameData(false);
    turnSelection(frame.vectorData);
    storeShapes(frame);
    rotatePending = false;
}

// A single shape's pivot follows the pointer and is stored; several shapes
// share the rotation anchor instead.
void TovuStage::moveRotationCentre() {
    VectorDataManager frame = win->getFrameData(false);
    if (selectedShapes.size() == 1) {
        if (PointData* p = pivotOf(frame.vectorData, selectedShapes[0])) {
            p->x = draw2.x - origin.x;
            p->y = draw2.y - origin.y;
        }
    } else {
        rotationAnchor.x = draw2.x;
        rotationAnchor.y = draw2.y;
    }
    storeShapes(frame);
    renderFrame(cr, frame.vectorData, 1);
    paintIcon(cr, imageSHAPE_ROTATE, draw2.x - ICON_HALF, draw2.y - ICON_HALF);
}
