// The drawings the project benchmarks are made of.
#pragma once

#include <vector>

#include "shape/pointdata.h"
#include "shape/vectordata.h"

namespace documents {

inline VectorData command(VectorData::type type, std::vector<PointData> points = {}) {
    VectorData v(type);
    v.setPoints(std::move(points));
    return v;
}

// A closed square drawn the way the drawing tools draw it.
inline void appendShape(std::vector<VectorData>& out, unsigned int seed) {
    // The seed alone sets the place, so equal seeds give equal squares: seed 730 gives x = 10 +
    // 230 = 240 and y = 20 + 130 = 150.
    const double x = 10 + seed % 500;
    const double y = 20 + seed % 300;
    const double w = 43.25;
    // The init point is the square's centre, (31.625, 41.625) for seed 0, while the path itself
    // starts at the corner (x, y).
    out.push_back(command(VectorData::TYPE_INIT, {PointData(x + w / 2, y + w / 2)}));
    VectorData fill(VectorData::TYPE_FILL);
    fill.fillColor = ColorData(seed % 256, 41, 41, 255);
    out.push_back(fill);
    VectorData stroke(VectorData::TYPE_STROKE);
    stroke.stroke = StrokeColorData(164, 0, 0, 255);
    stroke.stroke.setThickness(3);
    out.push_back(stroke);
    out.push_back(command(VectorData::TYPE_MOVE, {PointData(x, y)}));
    const double corners[5][2] = {{x, y}, {x + w, y}, {x + w, y + w}, {x, y + w}, {x, y}};
    for (int k = 1; k < 5; ++k) {
        // With both control points on the side's midpoint, the cubic traces a straight line.
        const PointData mid((corners[k - 1][0] + corners[k][0]) / 2,
                            (corners[k - 1][1] + corners[k][1]) / 2);
        out.push_back(command(VectorData::TYPE_CURVE_CUBIC,
                              {mid, mid, PointData(corners[k][0], corners[k][1])}));
    }
    out.push_back(command(VectorData::TYPE_CLOSE_PATH));
    // Ends the run of ten commands that each call appends after whatever out already holds.
    out.push_back(command(VectorData::TYPE_ENDFILL));
}

} // namespace documents
