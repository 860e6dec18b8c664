#pragma once

#include <vector>

#include "shape/colordata.h"
#include "shape/strokecolordata.h"
#include "shape/vectordata.h"

// One undo snapshot: a cell named by layer and frame number and a deep copy
// of its commands.
class TovuDo {
public:
    static constexpr unsigned int NONE = 0xFFFFFFFF;

    unsigned int frameNumber = NONE;
    unsigned int layerNumber = NONE;

private:
    std::vector<VectorData> vectorData;

public:
    // An empty snapshot: both numbers with all bits set, no commands.
    TovuDo();
    // The first argument is the layer, the second the frame.
    TovuDo(unsigned int layer, unsigned int frame);
    TovuDo(const TovuDo&) = default;
    TovuDo& operator=(const TovuDo&) = default;
    TovuDo(TovuDo&&) = default;
    TovuDo& operator=(TovuDo&&) = default;
    virtual ~TovuDo();

    void setVectorData(std::vector<VectorData> data);
    std::vector<VectorData> getVectorData();
    // Same numbers, every command through VectorData::clone.
    TovuDo clone();

    void clear();
    void push(TovuDo other);
    void add(VectorData::type t, ColorData fill, StrokeColorData stroke);
    bool isEmpty();

    // Whether snapshots of the two command lists hold the same commands:
    // each command compared as a clone keeps it (points to hundredths).
    static bool alike(const std::vector<VectorData>& a, const std::vector<VectorData>& b);

    // For UnRe::applyZoom: the commands in place.
    std::vector<VectorData>& commands();
};
