#pragma once

#include <string>
#include <vector>

#include "shape/colordata.h"
#include "shape/pointdata.h"
#include "shape/strokecolordata.h"

// One drawing command of a frame's command list.
class VectorData {
public:
    enum type {
        TYPE_INIT = 0,            // 1 point: the shape's rotation pivot
        TYPE_FILL = 1,            // 0 points
        TYPE_CLOSE_PATH = 2,      // 0 points
        TYPE_ENDFILL = 3,         // 0 points
        TYPE_STROKE = 4,          // 0 points
        TYPE_MOVE = 5,            // 1 point
        TYPE_LINE = 6,            // 1 point
        TYPE_CURVE_QUADRATIC = 7, // 3 points (control = 0, end = 1)
        TYPE_CURVE_CUBIC = 8,     // 3 points: control 1, control 2, end
        TYPE_TEXT = 9,            // 0 points
        TYPE_IMAGE = 10           // 0 points
    };

    StrokeColorData stroke;
    ColorData fillColor;

private:
    std::string fillString;
    unsigned int pointCount = 0;

public:
    type vectorType = TYPE_INIT;
    std::vector<PointData> points;

    VectorData();
    explicit VectorData(type t);
    VectorData(const VectorData&) = default;
    VectorData& operator=(const VectorData&) = default;
    VectorData(VectorData&&) = default;
    VectorData& operator=(VectorData&&) = default;
    virtual ~VectorData();

    void setType(type t);
    type getType() const;
    void setPoints(std::vector<PointData> p);
    std::vector<PointData> getPoints();

    // A deep copy: same kind, the first pointCount points through
    // PointData::clone, colours through their clones, no fill text.
    VectorData clone();

    // Used by VectorDataManager::addFill(std::string) and add(type, std::string, ...).
    void setFillString(std::string s);
    std::string getFillString() const;
    unsigned int getPointCount() const;
};
