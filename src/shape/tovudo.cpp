/*
 * Holds the commands recorded for one cell and tells whether two command lists would record the
 * same state. Lists are moved in, appended or edited in place, while clone copies each command
 * through its own clone. The comparison applies the clone rules to colours, strokes and points, so
 * differences a clone would erase do not count.
 */
#include "shape/tovudo.h"

#include <algorithm>
#include <iterator>
#include <utility>

TovuDo::TovuDo() = default;

TovuDo::TovuDo(unsigned int layer, unsigned int frame) : frameNumber(frame), layerNumber(layer) {}

TovuDo::~TovuDo() = default;

void TovuDo::setVectorData(std::vector<VectorData> data) {
    vectorData = std::move(data);
}

std::vector<VectorData> TovuDo::getVectorData() {
    return vectorData;
}

TovuDo TovuDo::clone() {
    TovuDo c(layerNumber, frameNumber);
    c.vectorData.reserve(vectorData.size());
    for (VectorData& v : vectorData)
        c.vectorData.push_back(v.clone());
    return c;
}

void TovuDo::clear() {
    vectorData.clear();
}

// The parameter is the caller's copy or a moved-in value, so its commands can be moved out, even
// when a snapshot is pushed onto itself.
void TovuDo::push(TovuDo other) {
    vectorData.insert(vectorData.end(), std::make_move_iterator(other.vectorData.begin()),
                      std::make_move_iterator(other.vectorData.end()));
}

void TovuDo::add(VectorData::type t, ColorData fill, StrokeColorData stroke) {
    VectorData v(t);
    v.fillColor = fill;
    v.stroke = stroke;
    vectorData.push_back(std::move(v));
}

bool TovuDo::isEmpty() {
    return vectorData.empty();
}

namespace {

// The points a clone keeps (VectorData::clone).
std::size_t recordedPoints(const VectorData& v) {
    // Taking the smaller number keeps the loop in sameRecorded inside points when the count
    // exceeds the vector.
    return std::min<std::size_t>(v.getPointCount(), v.points.size());
}

bool sameFill(ColorData a, ColorData b) {
    return a.clone().equalTo(b.clone());
}

// Cloning first stores a NaN or negative thickness as 0, so two NaN strokes match; compared raw,
// NaN would equal nothing.
bool sameStroke(StrokeColorData a, StrokeColorData b) {
    a = a.clone();
    b = b.clone();
    return a.equalTo(b) && a.thickness == b.thickness;
}

bool sameRecorded(const VectorData& a, const VectorData& b) {
    const std::size_t n = recordedPoints(a);
    if (a.vectorType != b.vectorType || n != recordedPoints(b) ||
        !sameFill(a.fillColor, b.fillColor) || !sameStroke(a.stroke, b.stroke)) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const PointData& p = a.points[i];
        const PointData& q = b.points[i];
        // For example, 1.5699999999999998 and 1.57 both become 1.57 and match.
        if (PointData::keptToHundredths(p.x) != PointData::keptToHundredths(q.x) ||
            PointData::keptToHundredths(p.y) != PointData::keptToHundredths(q.y)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool TovuDo::alike(const std::vector<VectorData>& a, const std::vector<VectorData>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!sameRecorded(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

// Changes through this reference alter the snapshot itself, unlike those to getVectorData's copy.
std::vector<VectorData>& TovuDo::commands() {
    return vectorData;
}
