// Edits of the selected shapes from the property panel, the panel values
// after a select-tool gesture, and the stage clipboard with the selection
// commands of the window.
#include <algorithm>
#include <functional>
#include <iostream>
#include <limits>
#include <numeric>
#include <sstream>

#include "app/tovu.h"
#include "stage/stage.h"

namespace {

constexpr double NO_EXTENT = std::numeric_limits<double>::max();

// One trace line: the lead text, then each value after a blank.
template <typename... Values> void trace(const char* lead, const Values&... values) {
    std::ostringstream line;
    line << lead;
    ((line << " " << values), ...);
    Tovu::timestamp_IN();
    std::cout << line.str() << "\n";
    Tovu::timestamp_OUT();
}

// Cut, delete, deselect and paste stop silently on a locked layer; else
// they trace their call.
bool traceUnlocked(Tovu& window, const char* lead, std::size_t count) {
    if (window.isLayerLocked()) {
        return false;
    }
    trace(lead, count);
    return true;
}

// The points a placement or stretch moves: each shape's own pivot, its
// outline's start points and its cubic segments.
void mapPlacedPoints(TovuStage& stage, std::vector<VectorData>& v,
                     const std::function<void(PointData&)>& map) {
    stage.forEachSelectedCommand(v, [&](VectorData& c, std::size_t) {
        switch (c.vectorType) {
        case VectorData::TYPE_INIT:
        case VectorData::TYPE_MOVE:
            if (!c.points.empty()) {
                map(c.points[0]);
            }
            break;
        case VectorData::TYPE_CURVE_CUBIC:
            for (std::size_t k = 0; k < c.points.size() && k < 3; ++k) {
                map(c.points[k]);
            }
            break;
        default:
            break;
        }
    });
}

} // namespace

// Measures the selection afresh. Measuring makes each shape's colours the
// current ones, so the last selected shape's colours remain.
void TovuStage::measureSelectedShapes() {
    propX = propY = NO_EXTENT;
    propXIndex = propYIndex = _NO_SELECTION;
    propXPoint = propYPoint = -1;
    const VectorDataManager frame = win->getFrameData(false);
    for (const unsigned int shape : selectedShapesIn(frame.vectorData)) {
        getSelectedShapeViaNode(shape + 3, frame.vectorData);
    }
}

// ---- property edits ----

// Only the first fill and the first stroke of a shape change; a shape
// without a stroke command lets the walk run on into the shapes after it.
void TovuStage::updateShapeColor(bool fill, bool stroke) {
    if (selectedShapes.empty() || (!fill && !stroke)) {
        return;
    }
    VectorDataManager frame = win->getFrameData(false);
    std::vector<VectorData>& v = frame.vectorData;
    for (const unsigned int shape : selectedShapesIn(v)) {
        for (std::size_t i = shape; i < v.size(); ++i) {
            if (v[i].vectorType == VectorData::TYPE_FILL && fill) {
                v[i].fillColor = fillColor;
            } else if (v[i].vectorType == VectorData::TYPE_STROKE) {
                if (stroke) {
                    v[i].stroke = TovuStage::stroke;
                }
                break;
            }
        }
    }
    storeEdit(frame, true);
}

void TovuStage::storeEdit(const VectorDataManager& frame, bool record) {
    if (!storeShapes(frame)) {
        return;
    }
    if (record) {
        win->stackDo();
    }
    invalidateToRender();
}

void TovuStage::updateShapeX(double x, bool record) {
    trace(" TovuStage::updateShapeX", selectedShapes.size(), x);
    placeSelection(false, x, record);
}

void TovuStage::updateShapeY(double y, bool record) {
    trace(" TovuStage::updateShapeY", selectedShapes.size(), y);
    placeSelection(true, y, record);
}

void TovuStage::updateShapeWidth(double width) {
    trace(" TovuStage::updateShapeWidth", selectedShapes.size(), width);
    stretchSelection(false, width);
}

void TovuStage::updateShapeHeight(double height) {
    trace(" TovuStage::updateShapeHeight", selectedShapes.size(), height);
    stretchSelection(true, height);
}

// The selection's leftmost (topmost) point moves to `to`; with no point
// found the shift is `to` itself.
void TovuStage::placeSelection(bool vertical, double to, bool record) {
    if (selectedShapes.empty()) {
        return;
    }
    measureSelectedShapes();
    const bool found = (vertical ? propYIndex : propXIndex) != _NO_SELECTION;
    const double delta = found ? to - (vertical ? propY : propX) : to;
    VectorDataManager frame = win->getFrameData(false);
    mapPlacedPoints(*this, frame.vectorData,
                    [&](PointData& p) { (vertical ? p.y : p.x) += delta; });
    storeEdit(frame, record);
}

// The selection keeps its left (top) edge and takes the new extent; a
// negative one mirrors it. A selection without extent on the axis cannot be
// stretched and stays as it is.
void TovuStage::stretchSelection(bool vertical, double extent) {
    if (selectedShapes.empty()) {
        return;
    }
    measureSelectedShapes();
    const double edge = vertical ? propY : propX;
    const double current = vertical ? propHeight : propWidth;
    if ((vertical ? propYIndex : propXIndex) == _NO_SELECTION || current == 0) {
        return;
    }
    VectorDataManager frame = win->getFrameData(false);
    mapPlacedPoints(*this, frame.vectorData, [&](PointData& p) {
        double& v = vertical ? p.y : p.x;
        v = edge + ((v - edge) / current) * extent;
    });
    storeEdit(frame, true);
}

void TovuStage::updateShapeXY() {
    measureSelectedShapes();
    measureSelectedNodes();
    win->propShapePropertiesSetVisible(propX != NO_EXTENT || propY != NO_EXTENT);
}

// ---- clipboard and selection commands ----

// A selection that names no shape of the frame copies nothing and keeps
// the clipboard.
bool TovuStage::copySelectedShapes() {
    trace(" TovuStage::copySelectedShapes", selectedShapes.size());
    const VectorDataManager frame = win->getFrameData(false);
    const std::vector<VectorData>& v = frame.vectorData;
    std::vector<unsigned int> ascending = selectedShapesIn(v);
    if (ascending.empty()) {
        return false;
    }
    std::sort(ascending.begin(), ascending.end());
    clipboard.clear();
    for (const unsigned int shape : ascending) {
        clipboard.insert(clipboard.end(), v.begin() + shape, v.begin() + shapeEnd(v, shape));
    }
    return true;
}

bool TovuStage::cutSelectedShapes() {
    return traceUnlocked(*win, " TovuStage::cutSelectedShapes", selectedShapes.size()) &&
           !selectedShapes.empty() && copySelectedShapes() && deleteSelectedShapes();
}

// Erasing from the highest shape down keeps the lower indices valid. A
// selection that names no shape of this frame erases nothing and records
// nothing.
bool TovuStage::deleteSelectedShapes() {
    if (!traceUnlocked(*win, " TovuStage::deleteSelectedShapes", selectedShapes.size())) {
        return false;
    }
    VectorDataManager frame = win->getFrameData(false);
    std::vector<VectorData>& v = frame.vectorData;
    trace(" vectordata size", v.size());
    if (selectedShapes.empty()) {
        return false;
    }
    if (v.size() < selectedShapes.size()) {
        initNodeTool();
        return false;
    }
    std::vector<unsigned int> descending = selectedShapesIn(v);
    if (descending.empty()) {
        return false;
    }
    std::sort(descending.rbegin(), descending.rend());
    for (const unsigned int shape : descending) {
        v.erase(v.begin() + shape, v.begin() + shapeEnd(v, shape));
    }
    selectedShapes.clear();
    win->setFrameData(frame);
    return true;
}

// Each paste adds another copy on top of the frame, at the place it was
// copied from, and selects exactly the copies. The frame is read with force:
// a hidden layer reads empty otherwise, and storing that would lose its shapes.
bool TovuStage::pasteSelectedShapes() {
    return pasteClipboard(false);
}

bool TovuStage::pasteFrameShapes() {
    return pasteClipboard(true);
}

// The frame is written once, so that the shapes it replaces go only once the
// paste is sure to work. A hidden layer's shapes are not shown, so Paste
// Frame cannot select them and adds to them as Paste does.
bool TovuStage::pasteClipboard(bool replacing) {
    if (!traceUnlocked(*win, " TovuStage::pasteSelectedShapes", clipboard.size()) ||
        clipboard.empty()) {
        return false;
    }
    VectorDataManager frame = win->getFrameData(true);
    std::vector<VectorData>& v = frame.vectorData;
    if (replacing && win->m_TovuLayerManager.isLayerVisible()) {
        v.clear();
    }
    selectedNodes.resize(clipboard.size());
    std::iota(selectedNodes.begin(), selectedNodes.end(), static_cast<unsigned int>(v.size()));
    v.insert(v.end(), clipboard.begin(), clipboard.end());
    win->setFrameData(frame);
    win->stackDo();
    tryMultiSelectShapes_populateShapes();
    selectedNodes.clear();
    return true;
}

bool TovuStage::selectAllShapes() {
    trace(" TovuStage::selectAllShapes", selectedShapes.size());
    const std::size_t count = win->getFrameData(false).vectorData.size();
    if (count == 0) {
        return false;
    }
    selectedNodes.resize(count);
    std::iota(selectedNodes.begin(), selectedNodes.end(), 0u);
    tryMultiSelectShapes_populateShapes();
    selectedNodes.clear();
    return true;
}

bool TovuStage::deselectSelectedShapes() {
    if (!traceUnlocked(*win, " TovuStage::deselectSelectedShapes", selectedShapes.size()) ||
        selectedShapes.empty()) {
        return false;
    }
    initNodeTool();
    win->propStageSetVisible(true);
    win->propFillStrokeSetVisible(false);
    win->propShapePropertiesSetVisible(false);
    return true;
}
