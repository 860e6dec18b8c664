#pragma once

#include <cstdint>
#include <vector>

#include "shape/pointdata.h"
#include "shape/tovudo.h"
#include "shape/vectordata.h"

// The unbounded undo history: snapshots with a cursor. Every
// snapshot handed in or out is a deep copy (TovuDo::clone).
class UnRe {
public:
    int32_t stackIndex = -1;
    std::vector<TovuDo> stack;

    UnRe();
    UnRe(const UnRe&) = default;
    UnRe& operator=(const UnRe&) = default;
    UnRe(UnRe&&) = default;
    UnRe& operator=(UnRe&&) = default;
    virtual ~UnRe();

    void clear();
    // Records a snapshot; drops the redo branch; prints "UNDO SIZE: " + size.
    void stackDo(unsigned int layer, unsigned int frame, std::vector<VectorData> commands);
    TovuDo undo();
    TovuDo redo();
    TovuDo previewUndo();
    // True when no snapshot is recorded (stackIndex -1).
    bool isEmpty() const;

    // Rewrites every recorded point for a stage zoom (not used by the system).
    void applyZoom(PointData oldOrigin, PointData newOrigin, PointData reference, double ratio);
    PointData applyZoomRatio(PointData reference, double ratio, PointData p);
};
