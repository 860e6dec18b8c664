#include "shape/tovudo.h"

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

bool sameColour(const ColorData& a, const ColorData& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool sameRecorded(VectorData a, VectorData b) {
    a = a.clone();
    b = b.clone();
    if (a.vectorType != b.vectorType || a.points.size() != b.points.size() ||
        !sameColour(a.fillColor, b.fillColor) || !sameColour(a.stroke, b.stroke) ||
        a.stroke.thickness != b.stroke.thickness) {
        return false;
    }
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        if (a.points[i].x != b.points[i].x || a.points[i].y != b.points[i].y) {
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

std::vector<VectorData>& TovuDo::commands() {
    return vectorData;
}
