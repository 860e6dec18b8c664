#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "shape/vectordata.h"
#include "shape/vectordatamanager.h"

namespace shapetest {

// A command carrying a tag in the red channel of its fill colour (clamped to
// 255) and in its stroke thickness (unclamped).
inline VectorData tagged(VectorData::type t, unsigned int tag, std::vector<PointData> pts = {}) {
    VectorData v(t);
    v.fillColor = ColorData(tag, 0, 0, 255);
    v.stroke = StrokeColorData(tag, 0, 0, 255);
    v.stroke.setThickness(tag); // the tag again, unclamped
    v.setPoints(std::move(pts));
    return v;
}

// A shape of seven commands as the drawing tools write it, every command
// tagged; the outline spans x from x0 to x0 + 20 and y from y0 to y0 + 20.
inline std::vector<VectorData> sevenCommandShape(unsigned int tag, double x0, double y0) {
    return {
        tagged(VectorData::TYPE_INIT, tag, {PointData(0, 0)}),
        tagged(VectorData::TYPE_FILL, tag),
        tagged(VectorData::TYPE_STROKE, tag),
        tagged(VectorData::TYPE_MOVE, tag, {PointData(x0, y0)}),
        tagged(
            VectorData::TYPE_CURVE_CUBIC, tag,
            {PointData(x0 + 10, y0 + 5), PointData(x0 + 15, y0 + 10), PointData(x0 + 20, y0 + 20)}),
        tagged(VectorData::TYPE_CLOSE_PATH, tag),
        tagged(VectorData::TYPE_ENDFILL, tag),
    };
}

// Sa (tag 'a') at 0, Sb ('b') at 7, Sc ('c') at 14.
inline VectorDataManager threeShapes() {
    VectorDataManager m;
    for (unsigned int tag : {unsigned('a'), unsigned('b'), unsigned('c')}) {
        auto s = sevenCommandShape(tag, (tag - 'a') * 100.0, 0);
        m.vectorData.insert(m.vectorData.end(), s.begin(), s.end());
    }
    return m;
}

// One letter per command: its tag, or 'N' for a new white TYPE_INIT,
// upper-case for TYPE_INIT commands ("Aaaaaaa" is Sa).
inline std::string order(const std::vector<VectorData>& v) {
    std::string s;
    for (const VectorData& c : v) {
        char ch = c.fillColor.r == 255 ? 'N' : static_cast<char>(c.fillColor.r);
        if (c.vectorType == VectorData::TYPE_INIT && ch != 'N')
            ch = static_cast<char>(ch - 'a' + 'A');
        s += ch;
    }
    return s;
}

inline std::vector<unsigned int> range(unsigned int from, unsigned int to) {
    std::vector<unsigned int> r;
    for (unsigned int i = from; i <= to; ++i)
        r.push_back(i);
    return r;
}

inline bool samePoint(const PointData& a, const PointData& b) {
    return std::memcmp(&a.x, &b.x, sizeof(double)) == 0 &&
           std::memcmp(&a.y, &b.y, sizeof(double)) == 0;
}

inline bool sameCommand(const VectorData& a, const VectorData& b) {
    if (a.vectorType != b.vectorType || a.points.size() != b.points.size())
        return false;
    for (std::size_t i = 0; i < a.points.size(); ++i)
        if (!samePoint(a.points[i], b.points[i]))
            return false;
    ColorData fa = a.fillColor, fb = b.fillColor;
    StrokeColorData sa = a.stroke, sb = b.stroke;
    return fa.equalTo(fb) && sa.equalTo(sb) && sa.getThickness() == sb.getThickness() &&
           a.getFillString() == b.getFillString();
}

} // namespace shapetest
