#pragma once

#include <string>
#include <vector>

#include "shape/colordata.h"
#include "shape/pointdata.h"
#include "shape/strokecolordata.h"
#include "shape/vectordata.h"

// The ordered command list of one frame, with its builders and
// its shape operations.
//
// Selections: a vector of command indices. The operations accept any
// selection: entries outside the list, entries that do not name a TYPE_INIT
// command and repeated entries are ignored (dropped before the operation
// runs), so no operation reads or writes outside the list. Every operation is
// linear (or n log n) in the list length and the selection length.
class VectorDataManager {
public:
    std::vector<VectorData> vectorData;

    VectorDataManager();
    VectorDataManager(std::vector<VectorData> data); // NOLINT: implicit on purpose
    VectorDataManager(const VectorDataManager&) = default;
    VectorDataManager& operator=(const VectorDataManager&) = default;
    VectorDataManager(VectorDataManager&&) = default;
    VectorDataManager& operator=(VectorDataManager&&) = default;
    virtual ~VectorDataManager();

    // ---- list ----
    void setVectorData(std::vector<VectorData> data);
    std::vector<VectorData> getVectorData();
    void clear();
    void push(VectorDataManager other);
    bool isEmpty();
    VectorDataManager clone();

    // ---- generic appenders (no template) ----
    void add(VectorData::type t, ColorData fill, StrokeColorData stroke);
    void add(VectorData::type t, std::string fillString, StrokeColorData stroke);

    // ---- builders (colour template rule) ----
    void addInit();
    void addInit(PointData pivot);
    void addFill(ColorData fill);
    void addFill(std::string fillString);
    void addLineStyle(StrokeColorData stroke);
    void addMove(PointData p);
    void addCubic(PointData c1, PointData c2, PointData end);
    void addQuadratic(PointData c1, PointData c2, PointData end);
    void addCurve(PointData c1, PointData c2, PointData end, VectorData::type t);
    // A straight segment from (x, y) to p as a cubic with both control points
    // at the midpoint.
    void addLinePoly(PointData p, double x, double y);
    // A straight segment from the last point of the last command to p. On an
    // empty list it starts at (0, 0) and takes the stage's current colours;
    // when the last command holds no point it starts at (0, 0) and takes that
    // command's colours.
    void addLine(PointData p);
    void addClosePath();
    // Fill (0, 0, 0, 0), stroke (255, 255, 255, 0) thickness 0, always.
    void addEndFill();

    // ---- shape operations ----
    std::vector<VectorData> copySelectedShapes(std::vector<unsigned int> sel);
    std::vector<unsigned int> pasteSelectedShapes(std::vector<VectorData> data);
    bool deleteSelectedShapes(std::vector<unsigned int> sel);
    std::vector<unsigned int> raiseSelectedShape(std::vector<unsigned int> sel);
    std::vector<unsigned int> lowerSelectedShape(std::vector<unsigned int> sel);
    std::vector<unsigned int> raiseToTopSelectedShape(std::vector<unsigned int> sel);
    std::vector<unsigned int> lowerToBottomSelectedShape(std::vector<unsigned int> sel);
    std::vector<unsigned int> groupSelectedShapes(std::vector<unsigned int> sel);
    std::vector<unsigned int> ungroupSelectedShapes(std::vector<unsigned int> sel);
    std::vector<unsigned int> duplicateShapes(std::vector<unsigned int> sel);
    bool flipHorizontalSelectedShape(std::vector<unsigned int> sel);
    bool flipVerticalSelectedShape(std::vector<unsigned int> sel);
    // A shape without considered points keeps its pivot (and does not count
    // as set).
    bool recenterRotationPoint(std::vector<unsigned int> sel);

private:
    VectorData templateCommand();
    std::vector<std::size_t> validSelectionAscending(const std::vector<unsigned int>& sel) const;
    std::vector<std::size_t> nextInitTable() const;
    bool flipSelected(std::vector<unsigned int> sel, bool horizontal);
};
