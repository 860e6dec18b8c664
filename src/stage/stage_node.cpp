// The node tool: hover, grab and drag of the anchors and control points of
// the selected shapes' outlines, the node panel's values and edits, node
// deletion and straightening, the nearest-node shape pick and the box
// selection tests.
//
// A node is named by a command index: a curve command is the node at its
// end point (point 2 the anchor, point 1 the control point entering it,
// point 0 the one leaving the previous node); the TYPE_MOVE of an open
// outline is its first node.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <iterator>

#include "app/tovu.h"
#include "stage/stage.h"

namespace {

constexpr unsigned int NONE = TovuStage::_NO_SELECTION;

// Half-size of the node tool's hit square and the nearest-node pick's reach.
constexpr unsigned int NODE_REACH = 5;
constexpr unsigned int PICK_REACH = 100;

// What the press grabbed of the dragged node.
constexpr unsigned int PART_FIRST_CONTROL = 1;
constexpr unsigned int PART_SECOND_CONTROL = 2;
constexpr unsigned int PART_ANCHOR = 3;

// Diamond states.
constexpr unsigned int NODE_PLAIN = 0;
constexpr unsigned int NODE_HOVER = 1;
constexpr unsigned int NODE_SELECTED = 2;

bool isType(const std::vector<VectorData>& v, std::size_t i, VectorData::type t) {
    return i < v.size() && v[i].vectorType == t;
}

// A curve command with its three points.
bool isCurve(const std::vector<VectorData>& v, std::size_t i) {
    return (isType(v, i, VectorData::TYPE_CURVE_CUBIC) ||
            isType(v, i, VectorData::TYPE_CURVE_QUADRATIC)) &&
           v[i].points.size() >= 3;
}

bool isCubic(const std::vector<VectorData>& v, std::size_t i) {
    return isType(v, i, VectorData::TYPE_CURVE_CUBIC) && v[i].points.size() >= 3;
}

bool hasPoint(const std::vector<VectorData>& v, std::size_t i) {
    return i < v.size() && !v[i].points.empty();
}

bool isCurveOrLine(const std::vector<VectorData>& v, std::size_t i) {
    return isCurve(v, i) || (isType(v, i, VectorData::TYPE_LINE) && hasPoint(v, i));
}

// The TYPE_MOVE of an outline that its fill ends without closing.
bool isOpenStart(const std::vector<VectorData>& v, std::size_t i) {
    if (!isType(v, i, VectorData::TYPE_MOVE) || !hasPoint(v, i)) {
        return false;
    }
    for (std::size_t j = i + 1; j < v.size(); ++j) {
        switch (v[j].vectorType) {
        case VectorData::TYPE_CLOSE_PATH:
            return false;
        case VectorData::TYPE_ENDFILL:
        case VectorData::TYPE_FILL:
        case VectorData::TYPE_INIT:
            return true;
        default:
            break;
        }
    }
    return true;
}

// The point a node stands on: a curve's end point, a move's or line's point.
PointData* anchorOf(std::vector<VectorData>& v, std::size_t i) {
    if (isCurve(v, i)) {
        return &v[i].points[2];
    }
    return hasPoint(v, i) ? &v[i].points[0] : nullptr;
}

// The TYPE_MOVE below `from` that starts the outline, or NONE.
unsigned int outlineStart(const std::vector<VectorData>& v, std::size_t from) {
    for (std::size_t j = std::min(from, v.size()); j-- > 0;) {
        if (v[j].vectorType == VectorData::TYPE_MOVE && !v[j].points.empty()) {
            return static_cast<unsigned int>(j);
        }
    }
    return NONE;
}

void moveBy(PointData& p, double dx, double dy) {
    p.x += dx;
    p.y += dy;
}

// A stored point in widget coordinates.
PointData onWidget(const PointData& p, const PointData& origin) {
    PointData q = p;
    moveBy(q, origin.x, origin.y);
    return q;
}

// What a walk of one selected shape knows at each command.
struct OutlineWalk {
    unsigned int move = NONE; // the outline's TYPE_MOVE
    bool closed = false;      // a TYPE_CLOSE_PATH since the last TYPE_FILL
};

// Walks the commands of the shape starting at `init`: up to and including
// its first TYPE_ENDFILL, or, with `wholeShape`, up to the next TYPE_INIT.
template <typename Visit>
void walkShape(std::vector<VectorData>& v, unsigned int init, bool wholeShape, Visit visit) {
    OutlineWalk walk;
    for (std::size_t i = init; i < v.size(); ++i) {
        const VectorData::type t = v[i].vectorType;
        if (wholeShape && i > init && t == VectorData::TYPE_INIT) {
            return;
        }
        switch (t) {
        case VectorData::TYPE_FILL:
            walk.closed = false;
            break;
        case VectorData::TYPE_CLOSE_PATH:
            walk.closed = true;
            break;
        case VectorData::TYPE_MOVE:
            walk.move = static_cast<unsigned int>(i);
            break;
        case VectorData::TYPE_INIT:
        case VectorData::TYPE_TEXT:
        case VectorData::TYPE_IMAGE:
            walk.move = NONE;
            break;
        default:
            break;
        }
        visit(static_cast<unsigned int>(i), walk);
        if (!wholeShape && t == VectorData::TYPE_ENDFILL) {
            return;
        }
    }
}

// The start point of the open outline that ends at command i, or null.
PointData* openStart(std::vector<VectorData>& v, unsigned int i, const OutlineWalk& walk) {
    if (v[i].vectorType != VectorData::TYPE_ENDFILL || walk.closed || !hasPoint(v, walk.move)) {
        return nullptr;
    }
    return &v[walk.move].points[0];
}

// Moves the first control point of the segment that leaves node w: the next
// command's, or for the last node of a closed outline the first segment's.
void moveLeavingControl(std::vector<VectorData>& v, std::size_t w, double dx, double dy) {
    if (w + 1 < v.size() - 1 && isCubic(v, w + 1)) {
        moveBy(v[w + 1].points[0], dx, dy);
    } else if (isType(v, w + 2, VectorData::TYPE_ENDFILL)) {
        const unsigned int m = outlineStart(v, w + 1);
        if (m != NONE && isCurve(v, m + 1)) {
            moveBy(v[m + 1].points[0], dx, dy);
        }
    }
}

// Both control points of segment `to` on the midpoint of the anchors of
// `from` and `to`.
void straighten(std::vector<VectorData>& v, std::size_t from, std::size_t to) {
    const PointData& a = v[from].points[2];
    const PointData& b = v[to].points[2];
    PointData middle;
    middle.x = (a.x + b.x) / 2;
    middle.y = (a.y + b.y) / 2;
    v[to].points[0] = middle;
    v[to].points[1] = middle;
}

// The length of the shape at s when node n is its only segment (six
// commands open, seven closed, the shape ending there), else 0.
std::size_t wholeShapeLength(const std::vector<VectorData>& v, unsigned int s, unsigned int n) {
    if (v.size() <= 4 || n != s + 4) {
        return 0;
    }
    std::size_t count = isType(v, s, VectorData::TYPE_INIT) +
                        isType(v, s + 1, VectorData::TYPE_FILL) +
                        isType(v, s + 2, VectorData::TYPE_STROKE) +
                        isType(v, s + 3, VectorData::TYPE_MOVE) + isCurveOrLine(v, s + 4);
    const bool closed = isType(v, s + 5, VectorData::TYPE_CLOSE_PATH);
    count += closed;
    count += isType(v, s + 5 + closed, VectorData::TYPE_ENDFILL);
    const std::size_t expected = closed ? 7 : 6;
    const std::size_t end = s + expected;
    const bool endsShape = end == v.size() || isType(v, end, VectorData::TYPE_INIT);
    return count == expected && endsShape ? expected : 0;
}

// Removes node n; the segment after it then leaves the previous node with
// n's leaving control point. For the last node of a closed outline that is
// the first segment, and the start point moves onto the previous anchor.
void removeNode(std::vector<VectorData>& v, unsigned int n) {
    const PointData leaving = v[n].points[0];
    if (isCurve(v, n + 1)) {
        v[n + 1].points[0] = leaving;
    } else if (isType(v, n + 1, VectorData::TYPE_CLOSE_PATH)) {
        const unsigned int m = outlineStart(v, n);
        if (m != NONE && n != m + 1 && isCurve(v, m + 1) && anchorOf(v, n - 1) != nullptr) {
            v[m + 1].points[0] = leaving;
            v[m].points[0] = *anchorOf(v, n - 1);
        }
    }
    v.erase(v.begin() + n);
}

// The points of a TYPE_MOVE (one) or a cubic (three) that the property box measures.
std::size_t measuredPoints(const VectorData& c) {
    if (c.vectorType == VectorData::TYPE_MOVE) {
        return std::min<std::size_t>(c.points.size(), 1);
    }
    if (c.vectorType == VectorData::TYPE_CURVE_CUBIC) {
        return std::min<std::size_t>(c.points.size(), 3);
    }
    return 0;
}

// ---- steps of the stage's passes ----

// Moves every selected cubic node on one axis by the distance that puts the
// node `reference` at `to`, with its control points and, for the last node
// of a closed outline, the start point and the first segment's leaving
// control point. An open outline's last node leaves its start point alone.
void moveSelectedNodesTo(TovuStage& stage, double to, bool stack, double PointData::*axis,
                         int reference, bool trace) {
    std::vector<VectorData> v = stage.win->getFrameData(false).vectorData;
    // A hidden layer reads as empty: with none of the nodes in it there is
    // nothing to move, and writing the empty read back would wipe the frame.
    if (std::none_of(stage.selectedNodes.begin(), stage.selectedNodes.end(),
                     [&](unsigned int w) { return isCubic(v, w); })) {
        return;
    }
    const unsigned int ref = static_cast<unsigned int>(reference);
    const double d = reference >= 0 && stage.isSelectedNode(ref) && isCurve(v, ref)
                         ? to - v[ref].points[2].*axis
                         : 0;
    if (trace) {
        std::cout << " nodeIndexX " << reference << "\n l_propXdiff " << d << "\n";
    }
    for (unsigned int w : stage.selectedNodes) {
        if (!isCubic(v, w)) {
            continue;
        }
        v[w].points[1].*axis += d;
        v[w].points[2].*axis += d;
        if (isCurve(v, w + 1)) {
            v[w + 1].points[0].*axis += d;
            continue;
        }
        if (trace) {
            std::cout << " TovuStage::updateNodeX points.size is zero\n";
        }
        const unsigned int m = outlineStart(v, w);
        if (!isType(v, w + 1, VectorData::TYPE_CLOSE_PATH) || m == NONE || w == m + 1) {
            continue;
        }
        if (trace) {
            std::cout << " TovuStage::updateNodeX got MOVE\n"
                      << " TovuStage::updateNodeX moving control point :) \n";
        }
        v[m].points[0].*axis += d;
        // A move followed straight by a close path has no first segment whose
        // control point could follow.
        if (isCurve(v, m + 1)) {
            v[m + 1].points[0].*axis += d;
        }
    }
    stage.win->setFrameData(v);
    if (stack) {
        stage.win->stackDo();
    }
    stage.invalidateToRender();
}

// Pressing on a node that is not selected starts a new node selection,
// unless Shift adds to it.
void startNodeSelection(TovuStage& stage, unsigned int node) {
    if (!stage.keyShiftPressed && (node == NONE || !stage.isSelectedNode(node))) {
        stage.selectedNodes.clear();
    }
}

// Hover sets mouseOnNode; a press on the anchor grabs and selects it. The
// press point's offset from the anchor is kept, so that the anchor keeps its
// place under the pointer for the whole drag.
void testAnchor(TovuStage& stage, unsigned int node, const PointData& anchor, bool grabbing) {
    const PointData at = onWidget(anchor, stage.origin);
    if (stage.isMouseOnNode(at.x, at.y, NODE_REACH)) {
        stage.mouseOnNode = node;
    }
    if (!grabbing || !TovuStage::isNear(stage.draw2, at.x, at.y, NODE_REACH)) {
        return;
    }
    if (stage.draggedNode == NONE) {
        stage.draggedNode = node;
    }
    startNodeSelection(stage, node);
    stage.addSelectedNode(node);
    if (stage.grabbedPart == NONE) {
        stage.grabbedPart = PART_ANCHOR;
        stage.dragOffset = PointData();
        stage.dragOffset.x = stage.draw2.x - at.x;
        stage.dragOffset.y = stage.draw2.y - at.y;
    }
}

// A control point under the press point; grabbed when nothing is yet.
bool testControl(TovuStage& stage, const PointData& control, unsigned int part, unsigned int node,
                 bool grabbing) {
    const PointData at = onWidget(control, stage.origin);
    if (!grabbing || !TovuStage::isNear(stage.draw2, at.x, at.y, NODE_REACH)) {
        return false;
    }
    if (stage.draggedNode == NONE) {
        stage.draggedNode = node;
    }
    startNodeSelection(stage, NONE);
    if (stage.grabbedPart == NONE) {
        stage.grabbedPart = part;
    }
    return true;
}

// Moves the dragged anchor to the pointer (less the grab offset) and every
// selected node with it; with Control held the movement keeps to one axis.
// A curve anchor's drag also carries the entering control points of the
// selected curve nodes; a start point's drag carries every selected node.
void dragAnchor(TovuStage& stage, std::vector<VectorData>& v, unsigned int node, bool curveAnchor) {
    PointData* anchor = anchorOf(v, node);
    double dx = stage.draw1.x - stage.origin.x - stage.dragOffset.x - anchor->x;
    double dy = stage.draw1.y - stage.origin.y - stage.dragOffset.y - anchor->y;
    if (stage.keyCtrlPressed) {
        (stage.keyShiftPressed ? dx : dy) = 0;
    }
    for (unsigned int w : stage.selectedNodes) {
        if (curveAnchor && !isCurve(v, w)) {
            continue;
        }
        if (curveAnchor) {
            moveBy(v[w].points[1], dx, dy);
        }
        moveLeavingControl(v, w, dx, dy);
        if (w != node && anchorOf(v, w) != nullptr) {
            moveBy(*anchorOf(v, w), dx, dy);
        }
    }
    moveBy(*anchor, dx, dy);
}

// One command of the relocation walk; true when the grabbed part lies here.
bool dragPartAt(TovuStage& stage, std::vector<VectorData>& v, unsigned int i,
                const OutlineWalk& walk) {
    if (v[i].vectorType == VectorData::TYPE_CLOSE_PATH) {
        // A closed outline stays closed: its start point follows the last anchor.
        if (hasPoint(v, walk.move) && i > 0 && anchorOf(v, i - 1) != nullptr) {
            v[walk.move].points[0] = *anchorOf(v, i - 1);
        }
        return false;
    }
    if (i == stage.draggedNode && isCurve(v, i)) {
        if (stage.grabbedPart == PART_ANCHOR) {
            dragAnchor(stage, v, i, true);
            return true;
        }
        if (stage.grabbedPart == PART_FIRST_CONTROL || stage.grabbedPart == PART_SECOND_CONTROL) {
            // The control point sits under the pointer.
            PointData& control = v[i].points[stage.grabbedPart - 1];
            control.x = stage.draw1.x - stage.origin.x;
            control.y = stage.draw1.y - stage.origin.y;
            return true;
        }
        return false;
    }
    if (openStart(v, i, walk) != nullptr && walk.move == stage.draggedNode &&
        stage.grabbedPart == PART_ANCHOR) {
        dragAnchor(stage, v, walk.move, false);
        return true;
    }
    return false;
}

unsigned int nodeState(TovuStage& stage, unsigned int node) {
    if (stage.mouseOnNode == node) {
        return NODE_HOVER;
    }
    return stage.isSelectedNode(node) ? NODE_SELECTED : NODE_PLAIN;
}

// A curve node's handle lines, its diamond and its two control circles.
void renderCurveNode(TovuStage& stage, std::vector<VectorData>& v, unsigned int i) {
    const PointData c1 = onWidget(v[i].points[0], stage.origin);
    const PointData c2 = onWidget(v[i].points[1], stage.origin);
    const PointData end = onWidget(v[i].points[2], stage.origin);
    const auto& cr = stage.cr;
    cr->set_source_rgba(0, 0.7, 0.7, 1);
    cr->set_line_width(1);
    cr->set_line_cap(Cairo::Context::LineCap::ROUND);
    if (hasPoint(v, i - 1)) {
        const PointData from = onWidget(v[i - 1].points.back(), stage.origin);
        cr->move_to(from.x, from.y);
        cr->line_to(c1.x, c1.y);
    }
    cr->move_to(c2.x, c2.y);
    cr->line_to(end.x, end.y);
    cr->stroke();
    stage.renderNode(end.x, end.y, nodeState(stage, i));
    const bool held = stage.mouseDown && stage.draggedNode == i;
    stage.renderNodeControl(c1.x, c1.y, held && stage.grabbedPart == PART_FIRST_CONTROL);
    stage.renderNodeControl(c2.x, c2.y, held && stage.grabbedPart == PART_SECOND_CONTROL);
}

// Lowers the property box's corner to the measured points of command j.
void lowerPropertyCorner(TovuStage& stage, const std::vector<VectorData>& v, unsigned int j) {
    for (std::size_t k = 0; k < measuredPoints(v[j]); ++k) {
        const PointData& p = v[j].points[k];
        if (p.x < stage.propX) {
            stage.propX = p.x;
            stage.propXIndex = j;
            stage.propXPoint = static_cast<int>(k);
        }
        if (p.y < stage.propY) {
            stage.propY = p.y;
            stage.propYIndex = j;
            stage.propYPoint = static_cast<int>(k);
        }
    }
}

// The width and height that the shape's first outline reaches from the
// property box's corner.
void widenPropertySize(TovuStage& stage, const std::vector<VectorData>& v, unsigned int s) {
    for (std::size_t j = s; j < v.size(); ++j) {
        for (std::size_t k = 0; k < measuredPoints(v[j]); ++k) {
            const PointData& p = v[j].points[k];
            if (p.x > stage.propX) {
                stage.propWidth = std::max(stage.propWidth, (p.x - stage.propX) * stage.zoomScale);
            }
            if (p.y > stage.propY) {
                stage.propHeight =
                    std::max(stage.propHeight, (p.y - stage.propY) * stage.zoomScale);
            }
        }
        if (v[j].vectorType == VectorData::TYPE_ENDFILL) {
            return;
        }
    }
}

} // namespace

// ---- node selection and the node panel ----

bool TovuStage::isSelectedNode(unsigned int n) {
    return std::find(selectedNodes.begin(), selectedNodes.end(), n) != selectedNodes.end();
}

// A node is a curve or line command, or the start point of an open outline.
std::vector<unsigned int> TovuStage::selectedNodesIn(const std::vector<VectorData>& v) {
    std::vector<unsigned int> held;
    std::copy_if(selectedNodes.begin(), selectedNodes.end(), std::back_inserter(held),
                 [&](unsigned int n) { return isCurveOrLine(v, n) || isOpenStart(v, n); });
    return held;
}

void TovuStage::addSelectedNode(unsigned int n) {
    if (n == NONE || isSelectedNode(n)) {
        return;
    }
    selectedNodes.push_back(n);
    if (toolMode == MODE_NODE) {
        updateNodeXY();
    }
}

bool TovuStage::deselectSelectedNodes() {
    if (selectedNodes.empty()) {
        return false;
    }
    std::cout << " TovuStage::deselectSelectedNodes " << selectedNodes.size() << "\n";
    initNodeTool();
    win->propStageSetVisible(true);
    win->propNodeXYSetVisible(false);
    return true;
}

// The leftmost and topmost anchors of the selected curve nodes; the first in
// command order wins a tie.
void TovuStage::measureSelectedNodes() {
    nodeX = nodeY = 0;
    nodeIndexX = nodeIndexY = -1;
    const std::vector<VectorData> v = win->getFrameData(false).vectorData;
    std::vector<unsigned int> nodes = selectedNodes;
    std::sort(nodes.begin(), nodes.end());
    for (unsigned int n : nodes) {
        if (!isCurve(v, n)) {
            continue;
        }
        const PointData& anchor = v[n].points[2];
        if (nodeIndexX < 0 || anchor.x < nodeX) {
            nodeX = anchor.x;
            nodeIndexX = static_cast<int>(n);
        }
        if (nodeIndexY < 0 || anchor.y < nodeY) {
            nodeY = anchor.y;
            nodeIndexY = static_cast<int>(n);
        }
    }
}

void TovuStage::updateNodeXY() {
    measureSelectedNodes();
    win->propNodeXYSetVisible(true);
}

void TovuStage::updateNodeX(double x, bool stack) {
    std::cout << " TovuStage::updateNodeX " << selectedNodes.size() << " " << x << "\n";
    moveSelectedNodesTo(*this, x, stack, &PointData::x, nodeIndexX, true);
}

void TovuStage::updateNodeY(double y, bool stack) {
    std::cout << " TovuStage::updateNodeY " << selectedNodes.size() << " " << y << "\n";
    moveSelectedNodesTo(*this, y, stack, &PointData::y, nodeIndexY, false);
}

// ---- the overlay and the drag, on every draw ----

void TovuStage::handleNodes() {
    handleNodes_selection();
    handleNodes_relocation();
    handleNodes_rendering();
}

bool TovuStage::isMouseOnNode(double x, double y, unsigned int r) {
    return isNear(draw1, x, y, r);
}

bool TovuStage::isNear(const PointData& p, double x, double y, unsigned int r) {
    return x - r <= p.x && p.x <= x + r && y - r <= p.y && p.y <= y + r;
}

void TovuStage::handleNodes_selection() {
    if (mouseDown && !modifying) {
        drawSelectionArea();
    }
    mouseOnNode = NONE;
    // Only the press grabs: the parts under the press point (draw2 while the
    // button is down), and only while the gesture has grabbed nothing yet, so
    // a box drag takes no node on its way and a node drag keeps the nodes it
    // started with. Fixed for the whole pass: every part under the press
    // point counts, and the first one hit becomes the dragged part.
    const bool grabbing = mouseDown && draggedNode == NONE;
    std::vector<VectorData> v = win->getFrameData(false).vectorData;
    for (unsigned int s : selectedShapesIn(v)) {
        walkShape(v, s, false, [&](unsigned int i, const OutlineWalk& walk) {
            if (isCurve(v, i)) {
                testAnchor(*this, i, v[i].points[2], grabbing);
                // A first control point selects the node it leaves, never
                // the start point.
                if (testControl(*this, v[i].points[0], PART_FIRST_CONTROL, i, grabbing) &&
                    isCurveOrLine(v, i - 1)) {
                    addSelectedNode(i - 1);
                }
                if (testControl(*this, v[i].points[1], PART_SECOND_CONTROL, i, grabbing)) {
                    addSelectedNode(i);
                }
            } else if (const PointData* start = openStart(v, i, walk)) {
                testAnchor(*this, walk.move, *start, grabbing);
            }
        });
    }
}

void TovuStage::handleNodes_relocation() {
    if (selectedShapes.empty()) {
        return;
    }
    std::vector<VectorData> v = win->getFrameData(false).vectorData;
    bool dragged = false;
    // A press held without motion moves nothing (a grabbed control point
    // would jump to the pointer): the grabbed part follows the pointer once
    // it has left the press point.
    const bool moved = modifying || draw1.x != draw2.x || draw1.y != draw2.y;
    if (mouseDown && moved) {
        for (unsigned int s : selectedShapesIn(v)) {
            walkShape(v, s, false, [&](unsigned int i, const OutlineWalk& walk) {
                dragged = dragPartAt(*this, v, i, walk) || dragged;
            });
        }
    }
    if (dragged) {
        win->setFrameData(v);
    }
    modifying = dragged;
}

void TovuStage::handleNodes_rendering() {
    if (selectedShapes.empty()) {
        return;
    }
    std::vector<VectorData> v = win->getFrameData(false).vectorData;
    for (unsigned int s : selectedShapesIn(v)) {
        walkShape(v, s, true, [&](unsigned int i, const OutlineWalk& walk) {
            if (isCurve(v, i)) {
                renderCurveNode(*this, v, i);
            } else if (const PointData* start = openStart(v, i, walk)) {
                const PointData at = onWidget(*start, origin);
                renderNode(at.x, at.y, nodeState(*this, walk.move));
            }
        });
    }
}

void TovuStage::renderNode(double x, double y, unsigned int state) {
    cr->move_to(x - 5, y);
    cr->line_to(x, y - 5);
    cr->line_to(x + 5, y);
    cr->line_to(x, y + 5);
    cr->close_path();
    if (state == NODE_HOVER) {
        cr->set_source_rgba(1, 0, 0, 1);
    } else if (state == NODE_SELECTED) {
        cr->set_source_rgba(0, 0, 1, 1);
    } else {
        cr->set_source_rgba(0.75, 0.75, 0.75, 1);
    }
    cr->fill_preserve();
    cr->set_source_rgba(0, 0, 0, 1);
    cr->set_line_width(0.5);
    cr->set_line_cap(Cairo::Context::LineCap::ROUND);
    cr->stroke();
}

void TovuStage::renderNodeControl(double x, double y, bool active) {
    cr->set_line_width(1);
    cr->begin_new_sub_path();
    cr->arc(x, y, 3, 0, 2 * M_PI);
    if (active) {
        cr->set_source_rgba(1, 0, 0, 1);
    } else {
        cr->set_source_rgba(1, 1, 1, 1);
    }
    cr->fill_preserve();
    cr->set_source_rgba(0, 0, 0, 1);
    cr->stroke();
}

void TovuStage::drawSelectionArea() {
    drawDashedBox(draw1, draw2);
}

// Drawn over the select tool's rotation preview too, whose path it must not
// take up.
void TovuStage::drawDashedBox(const PointData& a, const PointData& b) {
    cr->set_dash(std::vector<double>{4, 4}, 0);
    cr->begin_new_path();
    cr->move_to(a.x, a.y);
    cr->line_to(b.x, a.y);
    cr->line_to(b.x, b.y);
    cr->line_to(a.x, b.y);
    cr->line_to(a.x, a.y);
    cr->set_source_rgba(0, 0, 0, 1);
    cr->set_line_width(1);
    cr->set_line_cap(Cairo::Context::LineCap::ROUND);
    cr->stroke();
    cr->unset_dash();
}

// ---- deleting and straightening ----

// One undo step when any selected node went.
bool TovuStage::deleteSelectedNodes() {
    if (win->isLayerLocked() || selectedNodes.empty()) {
        return false;
    }
    const std::size_t count = selectedNodes.size();
    std::cout << " TovuStage::deleteSelectedNodes " << count << "\n";
    // Highest first, so that each removal leaves the lower indices valid; a
    // node listed twice is removed once.
    std::vector<unsigned int> nodes = selectedNodes;
    std::sort(nodes.begin(), nodes.end(), std::greater<unsigned int>());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    bool deleted = false;
    for (unsigned int n : nodes) {
        std::cout << " TovuStage::deleteSelectedNodes " << n << " " << count << "\n";
        deleted = deleteSelectedNode(n) || deleted;
    }
    selectedNodes.clear();
    if (deleted) {
        win->stackDo();
    }
    return deleted;
}

// A shape whose only segment goes is removed whole.
bool TovuStage::deleteSelectedNode(unsigned int n) {
    if (win->isLayerLocked()) {
        return false;
    }
    std::vector<VectorData> v = win->getFrameData(false).vectorData;
    nearestShape = getSelectedShapeViaNode(n, v);
    const unsigned int s = nearestShape;
    if (s == NONE || !isCurveOrLine(v, n)) {
        return false;
    }
    const std::size_t whole = wholeShapeLength(v, s, n);
    if (whole != 0) {
        std::cout << (whole == 6 ? " DELETE A \n" : " DELETE B \n");
        v.erase(v.begin() + s, v.begin() + s + whole);
        followRemoval(s, whole);
    } else {
        std::cout << " DELETE C \n";
        removeNode(v, n);
        followRemoval(n, 1);
    }
    win->setFrameData(v);
    return true;
}

void TovuStage::followRemoval(unsigned int at, std::size_t count) {
    selectedShapes.erase(std::remove(selectedShapes.begin(), selectedShapes.end(), at),
                         selectedShapes.end());
    for (unsigned int& shape : selectedShapes) {
        if (shape > at) {
            shape -= static_cast<unsigned int>(count);
        }
    }
}

bool TovuStage::toggleLineSelectedNodes() {
    std::vector<VectorData> v = win->getFrameData(false).vectorData;
    bool straightened = false;
    for (unsigned int a : selectedNodes) {
        if (isCurve(v, a) && isSelectedNode(a + 1) && isCurve(v, a + 1)) {
            straighten(v, a, a + 1);
            straightened = true;
        } else if (isType(v, a + 1, VectorData::TYPE_CLOSE_PATH)) {
            // The last and first nodes of a closed outline: its first segment.
            const unsigned int m = outlineStart(v, a);
            if (m != NONE && isSelectedNode(m + 1) && isCurve(v, m + 1) && isCurve(v, a)) {
                straighten(v, a, m + 1);
                straightened = true;
            }
        }
    }
    if (straightened) {
        win->setFrameData(v);
        win->stackDo();
    }
    return straightened;
}

// ---- the nearest-node shape pick ----

void TovuStage::handleNodesMouseUp() {
    nearestDist = 1080;
    const std::vector<VectorData> v = win->getFrameData(false).vectorData;
    if (v.empty()) {
        return;
    }
    draggedNode = NONE;
    if (!keyShiftPressed) {
        selectedShapes.clear();
    }
    selectedNodes.clear();
    // The walk starts at the shape the renderer found under the pointer.
    const std::size_t first = mouseOnShape != NONE ? mouseOnShape : 0;
    for (std::size_t i = first; i < v.size(); ++i) {
        if (!isCubic(v, i)) {
            continue;
        }
        const unsigned int node = static_cast<unsigned int>(i);
        for (std::size_t k = 0; k < 3; ++k) {
            const PointData at = onWidget(v[i].points[k], origin);
            if (handleNodes_getNearestShape(node, v, at.x, at.y) && (k > 0 || node > 0)) {
                selectedNodes.push_back(k == 0 ? node - 1 : node);
            }
        }
    }
    if (nearestShape != NONE) {
        addSelectedShape(nearestShape);
    }
    invalidateToRender();
}

// Ties go to the later point.
bool TovuStage::handleNodes_getNearestShape(unsigned int i, const std::vector<VectorData>& v,
                                            double x, double y) {
    const double d = std::sqrt((draw1.x - x) * (draw1.x - x) + (draw1.y - y) * (draw1.y - y));
    if (d > nearestDist || !isMouseOnNode(x, y, PICK_REACH)) {
        return false;
    }
    nearestDist = d;
    nearestShape = getSelectedShapeViaNode(i, v);
    return true;
}

// The walk back to the TYPE_INIT also takes the shape's colours (the first
// fill and stroke of the shape win) and the lowest point seen since the
// property box was last reset.
unsigned int TovuStage::getSelectedShapeViaNode(unsigned int n, const std::vector<VectorData>& v) {
    if (n >= v.size()) {
        return NONE;
    }
    std::size_t last = n;
    while (last + 1 < v.size() && v[last + 1].vectorType != VectorData::TYPE_INIT) {
        ++last;
    }
    propWidth = propHeight = 0;
    for (std::size_t j = last + 1; j-- > 0;) {
        const VectorData& c = v[j];
        switch (c.vectorType) {
        case VectorData::TYPE_INIT:
            widenPropertySize(*this, v, static_cast<unsigned int>(j));
            return static_cast<unsigned int>(j);
        case VectorData::TYPE_FILL:
            fillColor = c.fillColor;
            break;
        case VectorData::TYPE_STROKE:
            stroke = c.stroke;
            break;
        default:
            lowerPropertyCorner(*this, v, static_cast<unsigned int>(j));
            break;
        }
    }
    return NONE;
}

// ---- box selection, in stage coordinates ----

bool TovuStage::isSelectionBoxNormalized() {
    return selectionCorner1.x <= selectionCorner2.x && selectionCorner1.y <= selectionCorner2.y;
}

void TovuStage::normalizeSelectionBox() {
    if (isSelectionBoxNormalized()) {
        return;
    }
    if (selectionCorner1.x > selectionCorner2.x) {
        std::swap(selectionCorner1.x, selectionCorner2.x);
    }
    if (selectionCorner1.y > selectionCorner2.y) {
        std::swap(selectionCorner1.y, selectionCorner2.y);
    }
}

bool TovuStage::isNodeOnSelectionBox(double x, double y) {
    normalizeSelectionBox();
    return selectionCorner1.x <= x && x <= selectionCorner2.x && selectionCorner1.y <= y &&
           y <= selectionCorner2.y;
}
