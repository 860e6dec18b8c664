/*
 * Stores one drawing command with its kind, colours, fill text and points, and makes deep copies
 * of it. setPoints keeps pointCount in step with points, and clone reads both.
 */
#include "shape/vectordata.h"

#include <algorithm>

VectorData::VectorData() = default;

VectorData::VectorData(type t) : vectorType(t) {}

VectorData::~VectorData() = default;

void VectorData::setType(type t) {
    vectorType = t;
}

VectorData::type VectorData::getType() const {
    return vectorType;
}

void VectorData::setPoints(std::vector<PointData> p) {
    points = std::move(p);
    // Counted from the member, because p has already been moved from.
    pointCount = static_cast<unsigned int>(points.size());
}

std::vector<PointData> VectorData::getPoints() {
    return points;
}

VectorData VectorData::clone() {
    VectorData c(vectorType);
    // The points field is public, so a caller may have resized it behind
    // setPoints' back; never read past its end.
    const std::size_t n = std::min<std::size_t>(pointCount, points.size());
    // If three points were set and the vector was later cut to one, one point is copied; if it
    // grew to four, still only three are.
    std::vector<PointData> p;
    p.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        p.push_back(points[i].clone());
    c.setPoints(std::move(p));
    c.stroke = stroke.clone();
    c.fillColor = fillColor.clone();
    return c;
}

void VectorData::setFillString(std::string s) {
    fillString = std::move(s);
}

std::string VectorData::getFillString() const {
    return fillString;
}

unsigned int VectorData::getPointCount() const {
    return pointCount;
}
