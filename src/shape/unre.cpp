/*
 * Keeps a linear history of cell snapshots in stack, with stackIndex as the cursor on the current
 * record. stackDo appends a record and moves the cursor onto it; undo and redo step by one record,
 * while undoEdit and redoEdit step by edits and use opensRun to see where the records change cell.
 * followCells and applyZoom rewrite what is already recorded. The methods keep the cursor at -1
 * while the stack is empty and on a valid index otherwise, which the indexing relies on.
 */
#include "shape/unre.h"

#include <algorithm>
#include <iostream>
#include <utility>

UnRe::UnRe() {
    clear();
}

UnRe::~UnRe() {
    clear();
}

void UnRe::clear() {
    stack.clear();
    stackIndex = -1;
}

void UnRe::stackDo(unsigned int layer, unsigned int frame, std::vector<VectorData> commands) {
    TovuDo d(layer, frame);
    d.setVectorData(std::move(commands));
    const int32_t size = static_cast<int32_t>(stack.size());
    // Recording after an undo discards the records ahead: with four records and the cursor at 1,
    // the stack shrinks to two, the new record gets index 2 and the cursor follows it.
    if (stackIndex >= 0 && stackIndex < size - 1)
        stack.resize(static_cast<std::size_t>(stackIndex) + 1);
    stack.push_back(d.clone());
    std::cout << "UNDO SIZE: " << stack.size() << std::endl;
    stackIndex += 1;
}

TovuDo UnRe::undo() {
    // Record 0 has no earlier state, so the cursor stays there and the caller gets an empty
    // snapshot.
    if (stackIndex > 0) {
        stackIndex -= 1;
        return stack[static_cast<std::size_t>(stackIndex)].clone();
    }
    return TovuDo();
}

TovuDo UnRe::redo() {
    const int32_t size = static_cast<int32_t>(stack.size());
    if (stackIndex >= 0 && stackIndex < size - 1) {
        stackIndex += 1;
        return stack[static_cast<std::size_t>(stackIndex)].clone();
    }
    return TovuDo();
}

TovuDo UnRe::previewUndo() {
    if (stackIndex > 0)
        return stack[static_cast<std::size_t>(stackIndex)].clone();
    return TovuDo();
}

namespace {

bool sameCell(const TovuDo& a, const TovuDo& b) {
    return a.layerNumber == b.layerNumber && a.frameNumber == b.frameNumber;
}

} // namespace

TovuDo UnRe::current() {
    return stackIndex >= 0 ? stack[static_cast<std::size_t>(stackIndex)].clone() : TovuDo();
}

bool UnRe::opensRun(std::size_t i) const {
    return i == 0 || !sameCell(stack[i - 1], stack[i]);
}

TovuDo UnRe::undoEdit() {
    if (stackIndex < 0) {
        return TovuDo();
    }
    std::size_t edit = static_cast<std::size_t>(stackIndex);
    // With records A0 A1 B0 B1 and the cursor on B1, the first call lands on B0; the next skips B0
    // as a run opener, takes A1 as the edit and lands on A0.
    while (edit > 0 && opensRun(edit)) {
        --edit;
    }
    if (edit == 0) {
        return TovuDo();
    }
    stackIndex = static_cast<int32_t>(edit) - 1;
    return stack[edit - 1].clone();
}

TovuDo UnRe::redoEdit() {
    std::size_t edit = static_cast<std::size_t>(stackIndex + 1);
    // From A0 in that same history, two calls land on A1 and then on B1, passing over B0.
    while (edit < stack.size() && opensRun(edit)) {
        ++edit;
    }
    if (edit >= stack.size()) {
        return TovuDo();
    }
    stackIndex = static_cast<int32_t>(edit);
    return stack[edit].clone();
}

void UnRe::followCells(const CellMove& move) {
    std::vector<TovuDo> kept;
    int32_t cursor = -1;
    for (std::size_t i = 0; i < stack.size(); ++i) {
        TovuDo& d = stack[i];
        if (!move(d.layerNumber, d.frameNumber)) {
            continue;
        }
        kept.push_back(std::move(d));
        // Dropped records shift the indices, so the cursor is recounted in kept: at 2 with only
        // record 2 dropped, it ends at 1.
        if (static_cast<int32_t>(i) <= stackIndex) {
            cursor = static_cast<int32_t>(kept.size()) - 1;
        }
    }
    stack = std::move(kept);
    stackIndex = stack.empty() ? -1 : std::max(cursor, 0);
}

bool UnRe::isEmpty() const {
    return stack.empty();
}

namespace {
// Both branches amount to c + (v - c) * ratio: c 10, v 4 and ratio 2 give -2.
double zoomCoord(double c, double v, double ratio) {
    if (v < c)
        return c - (c - v) * ratio;
    if (v > c)
        return c + (v - c) * ratio;
    return v;
}
} // namespace

PointData UnRe::applyZoomRatio(PointData reference, double ratio, PointData p) {
    // Scaling by zero would collapse every point onto the reference, so the point is returned as
    // it is.
    if (ratio == 0)
        return p;
    PointData r;
    r.x = zoomCoord(reference.x, p.x, ratio);
    r.y = zoomCoord(reference.y, p.y, ratio);
    return r.clone();
}

void UnRe::applyZoom(PointData oldOrigin, PointData newOrigin, PointData reference, double ratio) {
    for (TovuDo& d : stack) {
        for (VectorData& v : d.commands()) {
            std::size_t count = 0;
            switch (v.vectorType) {
            case VectorData::TYPE_MOVE:
            case VectorData::TYPE_LINE:
                count = 1;
                break;
            case VectorData::TYPE_CURVE_CUBIC:
            case VectorData::TYPE_CURVE_QUADRATIC:
                count = 3;
                break;
            default:
                break;
            }
            count = std::min(count, v.points.size());
            for (std::size_t k = 0; k < count; ++k) {
                PointData q;
                // The old origin is added before scaling and the new one taken off after: with old
                // origin 5, reference 0, ratio 2 and new origin 20, a coordinate 10 goes to 15, 30
                // and back to 10.
                q.x = v.points[k].x + oldOrigin.x;
                q.y = v.points[k].y + oldOrigin.y;
                const PointData z = applyZoomRatio(reference, ratio, q);
                v.points[k].x = z.x - newOrigin.x;
                v.points[k].y = z.y - newOrigin.y;
            }
        }
    }
}
