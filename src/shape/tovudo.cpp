/*
 * Keeps an ordered list of VectorData entries with a layer and a frame number. add and push append
 * at the end, so earlier entries keep their order. getVectorData returns a copy, while commands
 * exposes the list itself for editing in place.
 */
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

// The layer and frame numbers are kept.
void TovuDo::clear() {
    vectorData.clear();
}

// Takes only the entries; other's layer and frame numbers are ignored. Since other is a by-value
// parameter, its entries can be moved out, and pushing an object onto itself doubles its list.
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

// Later appends may reallocate the list, so references to its entries must not be held across add
// or push.
std::vector<VectorData>& TovuDo::commands() {
    return vectorData;
}
