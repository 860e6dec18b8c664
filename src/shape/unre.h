#pragma once

#include <cstdint>
#include <functional>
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

    // The record at the cursor, or an empty snapshot when there is none.
    TovuDo current();

    // The history holds, for each run of records on one cell, the cell's state
    // before the run's first edit (the run's first record) and then its state
    // after each edit. A run's first record changes nothing that its cell does
    // not already show, so the user's undo and redo step over it: undoEdit
    // goes back to the state before the nearest edit at or before the cursor,
    // redoEdit forward to the nearest edit after it. Each answers an empty
    // snapshot, and leaves the cursor, when there is no such edit.
    TovuDo undoEdit();
    TovuDo redoEdit();

    // Where a timeline command moved a cell: changes the layer and frame
    // numbers in place, or answers false when the cell is gone.
    using CellMove = std::function<bool(unsigned int& layer, unsigned int& frame)>;
    // Renames every record after its cell and drops the records whose cell is
    // gone. The cursor stays on the last kept record at or before it, or on
    // the first kept record when there is none.
    void followCells(const CellMove& move);
    // True when no snapshot is recorded (stackIndex -1).
    bool isEmpty() const;

    // Rewrites every recorded point for a stage zoom (not used by the system).
    void applyZoom(PointData oldOrigin, PointData newOrigin, PointData reference, double ratio);
    PointData applyZoomRatio(PointData reference, double ratio, PointData p);

private:
    bool opensRun(std::size_t i) const;
};
