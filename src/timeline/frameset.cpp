#include "timeline/frameset.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "app/tovu.h"
#include "timeline/framesmanager.h"

namespace {

bool isHeld(TovuFrame::extension e) {
    return e == TovuFrame::EXTENSION_MID || e == TovuFrame::EXTENSION_END;
}

bool opensSpan(TovuFrame::extension e) {
    return e == TovuFrame::EXTENSION_START || e == TovuFrame::EXTENSION_MID;
}

// moveToLeft's trace for a cell found through the cache; a cell placed
// directly prints it once for every place it passes.
const char kRevisitCached[] = "revisit frameset at line 287\n";

// Prints kRevisitCached `count` times; a new row prints it about n * n / 2
// times, so long runs go out in blocks.
void traceCachedRevisits(std::size_t count) {
    constexpr std::size_t kLength = sizeof kRevisitCached - 1;
    constexpr std::size_t kBlock = 256;
    static const std::string block = [] {
        std::string text;
        for (std::size_t i = 0; i < kBlock; ++i) {
            text += kRevisitCached;
        }
        return text;
    }();
    while (count > 0) {
        const std::size_t n = std::min(count, kBlock);
        std::cout.write(block.data(), static_cast<std::streamsize>(n * kLength));
        count -= n;
    }
}

// Two command lists look the same on the stage: the same commands and
// colours, the points within the hundredths that the document keeps.
bool showsAlike(const VectorDataManager& a, const VectorDataManager& b) {
    constexpr double kHundredth = 0.01 + 1e-9;
    const auto near = [](double u, double v) { return std::abs(u - v) <= kHundredth; };
    const auto sameColour = [](const ColorData& u, const ColorData& v) {
        return u.r == v.r && u.g == v.g && u.b == v.b && u.a == v.a;
    };
    if (a.vectorData.size() != b.vectorData.size()) {
        return false;
    }
    for (size_t i = 0; i < a.vectorData.size(); ++i) {
        const VectorData& u = a.vectorData[i];
        const VectorData& v = b.vectorData[i];
        if (u.vectorType != v.vectorType || u.points.size() != v.points.size() ||
            !sameColour(u.fillColor, v.fillColor) || !sameColour(u.stroke, v.stroke) ||
            !near(u.stroke.thickness, v.stroke.thickness)) {
            return false;
        }
        for (size_t k = 0; k < u.points.size(); ++k) {
            if (!near(u.points[k].x, v.points[k].x) || !near(u.points[k].y, v.points[k].y)) {
                return false;
            }
        }
    }
    return true;
}

unsigned int distance(unsigned int from, unsigned int to) {
    return from < to ? to - from : from - to;
}

} // namespace

TovuFramePadding::TovuFramePadding() {
    set_size_request(WIDTH, 20);
}

TovuFramePadding::~TovuFramePadding() {}

TovuFrameset::TovuFrameset(TovuFramesetManager* fsm, unsigned int layerID, unsigned int frameCount)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 0), layerID(layerID), frameIDCounter(0),
      cellStrip(this), fsm(fsm), currentFrameID(0), currentIndex(0) {
    append(framePadding);
    append(cellStrip);
    cellStrip.takeInputFrom(fsm != nullptr ? &fsm->rowInput() : nullptr);
    if (TovuFramesetManager::LOADING_MODE || frameCount <= 1) {
        for (unsigned int i = 0; i < frameCount; ++i) {
            addFrame();
        }
        return;
    }
    buildHeldSpan(frameCount);
}

// A new row of n cells is one held span, current at frame 1. Adding its cells
// one by one after frame 1 would walk each new cell from the row's end to
// frame 2, n * n / 2 places in all, each traced: hours of output for a long
// row. The cells are made in the places that walk leaves them instead (frame 1
// has ID 1, frame p ID n + 2 - p), passing no place.
void TovuFrameset::buildHeldSpan(unsigned int n) {
    appendCell();
    for (unsigned int id = n; id >= 2; --id) {
        frames.push_back(std::make_unique<TovuFrame>(this, layerID, id));
    }
    frameIDCounter = n;
    positionsStale = true;
    cellStrip.cellsChanged();
    setCurrentFrame(1);
    frames.front()->setExtension(TovuFrame::EXTENSION_START);
    for (unsigned int p = 2; p < n; ++p) {
        frames[p - 1]->setExtension(TovuFrame::EXTENSION_MID);
    }
    frames.back()->setExtension(TovuFrame::EXTENSION_END);
}

TovuFrameset::~TovuFrameset() {}

// ---- queries ----

int TovuFrameset::cellsWidth() {
    return static_cast<int>(frames.size()) * TovuFrame::WIDTH;
}

unsigned int TovuFrameset::getID() {
    return layerID;
}

TovuFramesetManager* TovuFrameset::getFsm() {
    return fsm;
}

unsigned int TovuFrameset::getFrameCount() {
    return frames.size();
}

bool TovuFrameset::cacheValid() {
    return currentIndex < frames.size() && frames[currentIndex]->frameID == currentFrameID;
}

// The position of the current cell, from the cache when it is valid; 0 when
// no cell carries the current frame ID.
unsigned int TovuFrameset::currentPosition() {
    return cacheValid() ? currentIndex + 1 : getFrameNumberByID(currentFrameID);
}

// The current cell; a cell found by the search has its position cached.
TovuFrame* TovuFrameset::currentCell() {
    const unsigned int p = currentPosition();
    if (p == 0) {
        return nullptr;
    }
    TovuFrame* before = shownCurrent();
    currentIndex = p - 1;
    redrawIfCurrentMoved(before);
    return frames[currentIndex].get();
}

// The cell that draws as the current frame (see isCurrentFrame).
TovuFrame* TovuFrameset::shownCurrent() {
    return cacheValid() ? frames[currentIndex].get() : nullptr;
}

// Cells redraw when their own state changes; a cell that started or stopped
// drawing as the current frame since `before` changed none.
void TovuFrameset::redrawIfCurrentMoved(TovuFrame* before) {
    if (shownCurrent() != before) {
        redrawCells();
    }
}

unsigned int TovuFrameset::getCurrentFrame() {
    return std::max(currentPosition(), 1u);
}

TovuFrame* TovuFrameset::getFrameAt(unsigned int n) {
    return n >= 1 && n <= frames.size() ? frames[n - 1].get() : nullptr;
}

unsigned int TovuFrameset::getFrameNumberByID(unsigned int id) {
    if (positionsStale) {
        indexPositions();
    }
    return id < positions.size() ? positions[id] : 0;
}

void TovuFrameset::indexPositions() {
    positions.assign(frameIDCounter + 1, 0);
    for (unsigned int i = 0; i < frames.size(); ++i) {
        positions[frames[i]->frameID] = i + 1;
    }
    positionsStale = false;
}

bool TovuFrameset::isCurrentFrame(unsigned int id) {
    return currentIndex < frames.size() && frames[currentIndex]->frameID == id &&
           currentFrameID == id;
}

bool TovuFrameset::canReUseNextFrame() {
    if (currentCell() == nullptr || currentIndex + 1 >= frames.size()) {
        return false;
    }
    TovuFrame* next = frames[currentIndex + 1].get();
    return next->isEmpty() || !next->isKeyFrame();
}

// ---- looking ahead in walks over the rows ----

void TovuFrameset::prefetchState() const {
    __builtin_prefetch(&frames);
    __builtin_prefetch(&currentIndex);
    __builtin_prefetch(&selectedCells);
}

void TovuFrameset::prefetchCellList() const {
    if (currentIndex < frames.size()) {
        __builtin_prefetch(&frames[currentIndex]);
    }
    __builtin_prefetch(positions.data());
}

void TovuFrameset::prefetchCurrentCell() const {
    if (currentIndex < frames.size()) {
        __builtin_prefetch(frames[currentIndex].get());
    }
}

// ---- current frame and selection ----

void TovuFrameset::setCurrentFrame(unsigned int n) {
    n = std::max(std::min<unsigned int>(n, frames.size()), 1u);
    // A row already at that frame (every row but the first, when a command
    // sets the frame of all rows after stepping them) only has its cell
    // selected and made current again; the round through "not current"
    // changes nothing but costs each of thousands of rows.
    if (!frames.empty() && cacheValid() && currentIndex + 1 == n) {
        frames[currentIndex]->setSelected(true);
        frames[currentIndex]->setCurrent(true);
        return;
    }
    TovuFrame* before = shownCurrent();
    if (TovuFrame* old = getFrameAt(currentPosition())) {
        old->setSelected(false);
        old->setCurrent(false);
    }
    if (frames.empty()) {
        return;
    }
    currentIndex = n - 1;
    currentFrameID = frames[currentIndex]->frameID;
    frames[currentIndex]->setSelected(true);
    frames[currentIndex]->setCurrent(true);
    redrawIfCurrentMoved(before);
}

bool TovuFrameset::switchToNextFrame() {
    return switchToNextFrame(currentFrameID);
}

bool TovuFrameset::switchToPreviousFrame() {
    return switchToPreviousFrame(currentFrameID);
}

bool TovuFrameset::switchToNextFrame(unsigned int id) {
    const unsigned int p = getFrameNumberByID(id);
    if (p == 0) {
        return false;
    }
    setCurrentFrame(p + 1);
    focusFrame(p + 1);
    return true;
}

bool TovuFrameset::switchToPreviousFrame(unsigned int id) {
    const unsigned int p = getFrameNumberByID(id);
    if (p < 2) {
        return false;
    }
    setCurrentFrame(p - 1);
    focusFrame(p - 1);
    return true;
}

void TovuFrameset::focusFrame(unsigned int n) {
    if (TovuFrame* cell = getFrameAt(n)) {
        cell->setFocus();
    }
}

// A frame command makes a cell current in every row, and each change of the
// keyboard focus costs the toolkit a walk over all the rows: with every row
// taking it in turn, a step through thousands of layers took seconds.
void TovuFrameset::focusCell(TovuFrame* frame) {
    cellStrip.focusCell(frame, fsm == nullptr || fsm->isCurrentRow(this));
}

bool TovuFrameset::selectAll(bool value) {
    if (value) {
        for (const auto& cell : frames) {
            cell->setSelected(true);
        }
        return true;
    }
    // The count is never below the cells selected: a row that holds none is
    // passed over without looking at its cells.
    if (selectedCells == 0) {
        return true;
    }
    // The selected cell of a row is most often its current one.
    if (TovuFrame* current = getFrameAt(currentPosition())) {
        current->setSelected(false);
    }
    for (auto cell = frames.begin(); cell != frames.end() && selectedCells > 0; ++cell) {
        (*cell)->setSelected(false);
    }
    selectedCells = 0;
    return true;
}

void TovuFrameset::cellSelectionChanged(bool selected) {
    if (selected) {
        ++selectedCells;
    } else if (selectedCells > 0) {
        --selectedCells;
    }
}

void TovuFrameset::setSelected(TovuFrame* frame) {
    if (fsm != nullptr) {
        fsm->selectAll(false);
        fsm->setCurrentLayerByID(frame->layerID);
        fsm->setCurrentFrameByID(frame->frameID);
    }
    frame->setSelected(true);
    TovuFrame* before = shownCurrent();
    currentFrameID = frame->frameID;
    redrawIfCurrentMoved(before);
}

// ---- structure ----

TovuFrame* TovuFrameset::appendCell() {
    ++frameIDCounter;
    frames.push_back(std::make_unique<TovuFrame>(this, layerID, frameIDCounter));
    if (!positionsStale) {
        positions.resize(frameIDCounter + 1, 0);
        positions[frameIDCounter] = frames.size();
    }
    cellStrip.cellsChanged();
    return frames.back().get();
}

// The newest cell, appended last, is put at `position` in one step. The rows
// once walked it there one place at a time, and the trace still tells each
// place it passes.
void TovuFrameset::moveLastCellTo(unsigned int position) {
    traceCachedRevisits(frames.size() - position);
    std::unique_ptr<TovuFrame> cell = std::move(frames.back());
    frames.pop_back();
    frames.insert(frames.begin() + (position - 1), std::move(cell));
    positionsStale = true;
    redrawCells();
}

bool TovuFrameset::addFrame() {
    const unsigned int c = getCurrentFrame();
    // Every cell keeps its own width, so the frame columns of all rows line up.
    appendCell();
    if (TovuFramesetManager::LOADING_MODE || c >= frames.size()) {
        return true;
    }
    moveLastCellTo(c + 1);
    TovuFrame* cur = frames[c - 1].get();
    TovuFrame* added = frames[c].get();
    TovuFrame* after = getFrameAt(c + 2);
    const TovuFrame::extension e = cur->getExtension();
    if (e == TovuFrame::EXTENSION_START || e == TovuFrame::EXTENSION_MID) {
        cur->setExtension(e == TovuFrame::EXTENSION_START ? TovuFrame::EXTENSION_NONE
                                                          : TovuFrame::EXTENSION_END);
        if (after != nullptr && isHeld(after->getExtension())) {
            added->setExtension(TovuFrame::EXTENSION_START);
        }
    }
    setCurrentFrame(c);
    return true;
}

bool TovuFrameset::extendFrame() {
    const unsigned int c = getCurrentFrame();
    const unsigned int m = frames.size();
    TovuFrame* added = appendCell();
    TovuFrame* cur = getFrameAt(c);
    if (TovuFramesetManager::LOADING_MODE || cur == nullptr) {
        return true;
    }
    if (c < m) {
        moveLastCellTo(c + 1);
    }
    added->forceSetTween(cur->getTween());
    TovuFrame* after = getFrameAt(c + 2);
    switch (cur->getExtension()) {
    case TovuFrame::EXTENSION_NONE:
        cur->setExtension(TovuFrame::EXTENSION_START);
        added->setExtension(TovuFrame::EXTENSION_END);
        break;
    case TovuFrame::EXTENSION_START:
    case TovuFrame::EXTENSION_MID:
        added->setExtension(after != nullptr && isHeld(after->getExtension())
                                ? TovuFrame::EXTENSION_MID
                                : TovuFrame::EXTENSION_END);
        break;
    case TovuFrame::EXTENSION_END:
        cur->setExtension(TovuFrame::EXTENSION_MID);
        added->setExtension(TovuFrame::EXTENSION_END);
        break;
    }
    if (c < m) {
        setCurrentFrame(c);
    }
    repairSpans();
    return true;
}

bool TovuFrameset::duplicateFrame() {
    if (TovuFramesetManager::LOADING_MODE) {
        return false;
    }
    // Without a next cell the copy would land on the current cell itself.
    if (currentCell() == nullptr || currentIndex + 1 >= frames.size()) {
        return false;
    }
    VectorDataManager copy = getFrameData().clone();
    switchToNextFrame();
    const unsigned int p = getCurrentFrame();
    TovuFrame* prev = frames[p - 2].get();
    TovuFrame* cur = frames[p - 1].get();
    TovuFrame* after = getFrameAt(p + 1);
    // The copy is a key frame of its own; it opens a span when held cells
    // follow it (after an END cell too, or they would read through it from
    // the frame before).
    const TovuFrame::extension copyExtension = after != nullptr && isHeld(after->getExtension())
                                                   ? TovuFrame::EXTENSION_START
                                                   : TovuFrame::EXTENSION_NONE;
    switch (prev->getExtension()) {
    case TovuFrame::EXTENSION_NONE:
        break;
    case TovuFrame::EXTENSION_START:
        prev->setExtension(TovuFrame::EXTENSION_NONE);
        cur->setExtension(copyExtension);
        break;
    case TovuFrame::EXTENSION_MID:
        prev->setExtension(TovuFrame::EXTENSION_END);
        cur->setExtension(copyExtension);
        break;
    case TovuFrame::EXTENSION_END:
        std::cout << " at END with " << cur->getExtension() << "\n";
        cur->setExtension(copyExtension);
        break;
    }
    setFrameData(std::move(copy));
    switchToPreviousFrame();
    repairSpans();
    return true;
}

bool TovuFrameset::deleteCell(unsigned int position) {
    if (frames.size() <= 1) {
        std::cout << "last frame? do nothing\n";
        return false;
    }
    frames.erase(frames.begin() + (position - 1));
    positionsStale = true;
    cellStrip.cellsChanged();
    setCurrentFrame(std::max(position - 1, 1u));
    repairSpans();
    return true;
}

bool TovuFrameset::deleteCurrentFrame() {
    return currentCell() != nullptr && deleteCell(currentIndex + 1);
}

bool TovuFrameset::removeFrame() {
    const unsigned int c = getCurrentFrame();
    TovuFrame* cur = getFrameAt(c);
    if (cur == nullptr) {
        return false;
    }
    if (cur->isNull() || (c == frames.size() && c > 1)) {
        return deleteCell(c);
    }
    if (frames.size() == 1) {
        setFrameData(VectorDataManager());
        return false;
    }
    // The shift walks the current frame along the row.
    if (currentCell() == nullptr) {
        return false;
    }
    shiftLeftFrom(c);
    return false;
}

VectorDataManager TovuFrameset::nextFrameShapes() {
    switchToNextFrame();
    VectorDataManager shapes = getFrameData().clone();
    switchToPreviousFrame();
    return shapes;
}

// The cell at `position` (current) takes the tween code and the shapes of the
// cell after it, then the current frame steps to that next cell.
void TovuFrameset::takeNextContent(unsigned int position, VectorDataManager shapes) {
    TovuFrame* next = frames[position].get();
    frames[position - 1]->forceSetTween(next->getTween());
    if (!next->isInBetween()) {
        setFrameData(std::move(shapes));
    }
    switchToNextFrame();
}

// Removes the content of frame c: the cells after it shift left by one and
// the last cell becomes the null spare.
void TovuFrameset::shiftLeftFrom(unsigned int c) {
    TovuFrame* cur = frames[c - 1].get();
    const TovuFrame::extension e = frames[c]->getExtension();
    VectorDataManager shapes = nextFrameShapes();
    TovuFrame* prev = getFrameAt(c - 1);
    const TovuFrame::extension before =
        prev != nullptr ? prev->getExtension() : TovuFrame::EXTENSION_NONE;
    if (opensSpan(before)) {
        if (!isHeld(e)) {
            prev->setExtension(before == TovuFrame::EXTENSION_START ? TovuFrame::EXTENSION_NONE
                                                                    : TovuFrame::EXTENSION_END);
        }
        cur->setExtension(e);
    } else {
        const bool spanGoesOn = e == TovuFrame::EXTENSION_START || e == TovuFrame::EXTENSION_MID;
        cur->setExtension(spanGoesOn ? TovuFrame::EXTENSION_START : TovuFrame::EXTENSION_NONE);
    }
    takeNextContent(c, std::move(shapes));
    for (unsigned int j = c + 1; j + 1 <= frames.size(); ++j) {
        frames[j - 1]->setExtension(frames[j]->getExtension());
        takeNextContent(j, nextFrameShapes());
    }
    TovuFrame* last = frames.back().get();
    last->forceSetTween(0);
    last->setNull(true);
    last->setExtension(TovuFrame::EXTENSION_NONE);
    setCurrentFrame(c);
    repairSpans();
}

// Keeps every span well formed after a frame command without changing what
// any cell shows: a held cell continues the span of the cell before it (a
// plain key frame before it opens the span, an END before it goes on), a
// held cell in the first place, which shows nothing, becomes a blank key
// frame, and an opener or inner cell with no held cell after it closes.
// Held cells are never null: they show their key frame.
void TovuFrameset::repairSpans() {
    for (unsigned int p = 1; p <= frames.size(); ++p) {
        TovuFrame* cell = frames[p - 1].get();
        if (!isHeld(cell->getExtension())) {
            continue;
        }
        cell->setNull(false);
        TovuFrame* before = getFrameAt(p - 1);
        if (before == nullptr) {
            cell->setExtension(TovuFrame::EXTENSION_NONE);
            cell->setFrameData(VectorDataManager());
        } else if (before->getExtension() == TovuFrame::EXTENSION_NONE) {
            before->setExtension(TovuFrame::EXTENSION_START);
        } else if (before->getExtension() == TovuFrame::EXTENSION_END) {
            before->setExtension(TovuFrame::EXTENSION_MID);
        }
    }
    for (unsigned int p = 1; p <= frames.size(); ++p) {
        TovuFrame* cell = frames[p - 1].get();
        TovuFrame* after = getFrameAt(p + 1);
        const TovuFrame::extension e = cell->getExtension();
        if (opensSpan(e) && (after == nullptr || !isHeld(after->getExtension()))) {
            cell->setExtension(e == TovuFrame::EXTENSION_START ? TovuFrame::EXTENSION_NONE
                                                               : TovuFrame::EXTENSION_END);
        }
    }
}

TovuFrameset::ShownCells TovuFrameset::inBetweensOfSpan(unsigned int n) {
    ShownCells shown;
    if (n < 1 || n > frames.size()) {
        return shown;
    }
    for (unsigned int p = keyFramePosition(n) + 1;
         p <= frames.size() && !frames[p - 1]->isKeyFrame(); ++p) {
        if (frames[p - 1]->isInBetween()) {
            shown.emplace_back(p, getFrameTweenData(p - 1));
        }
    }
    return shown;
}

// A tween's in-betweens are computed from its key frames, so a new key frame
// or a longer span moves them. Making the nearest changed in-between a key
// frame of what it showed splits the tween there, which keeps a linear tween
// on both sides as it was; other curves may need more of their cells kept.
void TovuFrameset::keepShown(const ShownCells& shown, unsigned int n) {
    ShownCells nearestFirst = shown;
    std::stable_sort(nearestFirst.begin(), nearestFirst.end(), [n](const auto& a, const auto& b) {
        return distance(a.first, n) < distance(b.first, n);
    });
    bool changed = true;
    while (changed) {
        changed = false;
        for (const auto& [position, shapes] : nearestFirst) {
            TovuFrame* cell = getFrameAt(position);
            if (cell != nullptr && cell->isInBetween() &&
                !showsAlike(getFrameTweenData(position - 1), shapes)) {
                makeKeyFrame(position, shapes);
                changed = true;
            }
        }
    }
}

// The held cell at `position` becomes a key frame of its own holding
// `shapes`; the span before it ends there and the held cells after it go on
// from it, still tweened with its code.
void TovuFrameset::makeKeyFrame(unsigned int position, const VectorDataManager& shapes) {
    TovuFrame* cell = frames[position - 1].get();
    cell->setExtension(TovuFrame::EXTENSION_NONE);
    cell->setFrameData(VectorDataManager(shapes).clone());
    repairSpans();
}

unsigned int TovuFrameset::keyFramePosition(unsigned int n) {
    for (unsigned int p = std::min<unsigned int>(n, frames.size()); p >= 1; --p) {
        if (frames[p - 1]->isKeyFrame()) {
            return p;
        }
    }
    return n;
}

void TovuFrameset::removeAllFrames() {
    frames.clear();
    cellStrip.cellsChanged();
    frameIDCounter = 0;
    positions.clear();
    positionsStale = false;
}

bool TovuFrameset::moveToLeft() {
    const bool cached = cacheValid();
    if (currentCell() == nullptr || currentIndex == 0) {
        return false;
    }
    std::cout << (cached ? kRevisitCached : "revisit frameset at line 298\n");
    std::swap(frames[currentIndex], frames[currentIndex - 1]);
    positionsStale = true;
    redrawCells();
    --currentIndex;
    return true;
}

bool TovuFrameset::moveToLeftAt(unsigned int n) {
    if (currentCell() == nullptr) {
        return false;
    }
    bool moved = false;
    while (currentIndex > n) {
        moved = moveToLeft();
    }
    return moved;
}

bool TovuFrameset::moveToLeftMost() {
    return moveToLeftAt(0);
}

void TovuFrameset::setFrameExtension(TovuFrame::extension value) {
    if (TovuFrame* cell = currentCell()) {
        cell->setExtension(value);
    }
}

// ---- shapes of the current cell ----

VectorDataManager TovuFrameset::getFrameData() {
    std::vector<VectorData> scratch;
    return VectorDataManager(shownShapes(scratch, true).commands);
}

ShownShapes TovuFrameset::shownShapes(std::vector<VectorData>& scratch, bool resolveTweens) {
    if (currentCell() == nullptr) {
        std::cout << "getFrameData is returning empty";
        return ShownShapes::none();
    }
    return shownTweenShapes(currentIndex, scratch, resolveTweens);
}

VectorDataManager TovuFrameset::getFrameDataAt(unsigned int n) {
    TovuFrame* cell = getFrameAt(n);
    return cell != nullptr ? cell->getFrameData() : VectorDataManager();
}

bool TovuFrameset::setFrameData(VectorDataManager data) {
    TovuFrame* cell = currentCell();
    if (cell == nullptr) {
        return false;
    }
    cell->setFrameData(data.clone());
    return true;
}

bool TovuFrameset::addDataToFrame(VectorDataManager data) {
    TovuFrame* cell = currentCell();
    if (cell == nullptr) {
        return false;
    }
    cell->addDataToFrame(std::move(data));
    return true;
}

template <typename Result>
Result TovuFrameset::forwardToCurrent(Result (TovuFrame::*operation)(std::vector<unsigned int>),
                                      std::vector<unsigned int> sel) {
    TovuFrame* cell = currentCell();
    return cell != nullptr ? (cell->*operation)(std::move(sel)) : Result();
}

std::vector<unsigned int> TovuFrameset::raiseSelectedShape(std::vector<unsigned int> sel) {
    return forwardToCurrent(&TovuFrame::raiseSelectedShape, std::move(sel));
}

std::vector<unsigned int> TovuFrameset::lowerSelectedShape(std::vector<unsigned int> sel) {
    return forwardToCurrent(&TovuFrame::lowerSelectedShape, std::move(sel));
}

std::vector<unsigned int> TovuFrameset::raiseToTopSelectedShape(std::vector<unsigned int> sel) {
    return forwardToCurrent(&TovuFrame::raiseToTopSelectedShape, std::move(sel));
}

std::vector<unsigned int> TovuFrameset::lowerToBottomSelectedShape(std::vector<unsigned int> sel) {
    return forwardToCurrent(&TovuFrame::lowerToBottomSelectedShape, std::move(sel));
}

std::vector<unsigned int> TovuFrameset::groupSelectedShapes(std::vector<unsigned int> sel) {
    return forwardToCurrent(&TovuFrame::groupSelectedShapes, std::move(sel));
}

std::vector<unsigned int> TovuFrameset::ungroupSelectedShapes(std::vector<unsigned int> sel) {
    return forwardToCurrent(&TovuFrame::ungroupSelectedShapes, std::move(sel));
}

std::vector<unsigned int> TovuFrameset::duplicateShapes(std::vector<unsigned int> sel) {
    return forwardToCurrent(&TovuFrame::duplicateShapes, std::move(sel));
}

bool TovuFrameset::flipHorizontalSelectedShape(std::vector<unsigned int> sel) {
    return forwardToCurrent(&TovuFrame::flipHorizontalSelectedShape, std::move(sel));
}

bool TovuFrameset::recenterRotationPoint(std::vector<unsigned int> sel) {
    return forwardToCurrent(&TovuFrame::recenterRotationPoint, std::move(sel));
}

// Flips on the nearest key frame at or before the current cell.
bool TovuFrameset::flipVerticalSelectedShape(std::vector<unsigned int> sel) {
    if (currentCell() == nullptr) {
        return false;
    }
    for (unsigned int i = currentIndex + 1; i-- > 0;) {
        if (frames[i]->isKeyFrame()) {
            return frames[i]->flipVerticalSelectedShape(std::move(sel));
        }
    }
    return false;
}

// ---- write-through for held cells ----

TovuFrame* TovuFrameset::cellBefore(unsigned int id) {
    const unsigned int p = getFrameNumberByID(id);
    return p >= 2 ? frames[p - 2].get() : nullptr;
}

// Held cells pass reads and writes on to the cell before them; the chains
// below walk the positions back in one go to where that passing ends.

TovuFrame* TovuFrameset::heldSource(unsigned int id) {
    for (unsigned int p = getFrameNumberByID(id); p >= 2; --p) {
        TovuFrame* cell = frames[p - 2].get();
        if (cell->isKeyFrame() || cell->isNull()) {
            return cell;
        }
    }
    return nullptr;
}

// The nearest key frame before `position`; a write passing through a null
// held cell makes it a normal cell again, an append does not.
TovuFrame* TovuFrameset::keyFrameBefore(unsigned int position, bool wakeNullCells) {
    for (unsigned int p = position; p >= 2; --p) {
        TovuFrame* cell = frames[p - 2].get();
        if (cell->isKeyFrame()) {
            return cell;
        }
        if (wakeNullCells) {
            cell->setNull(false);
        }
    }
    return nullptr;
}

VectorDataManager TovuFrameset::getPreviousFrameData(unsigned int id) {
    TovuFrame* source = heldSource(id);
    return source != nullptr ? source->getFrameData() : VectorDataManager();
}

bool TovuFrameset::setFrameDataToPreviousFrame(VectorDataManager data, unsigned int id) {
    const unsigned int p = getFrameNumberByID(id);
    if (p < 2) {
        return false;
    }
    if (TovuFrame* key = keyFrameBefore(p, true)) {
        key->setFrameData(data.clone());
    }
    return true;
}

bool TovuFrameset::addDataToPreviousFrame(VectorDataManager data, unsigned int id) {
    const unsigned int p = getFrameNumberByID(id);
    if (p < 2) {
        return false;
    }
    if (TovuFrame* key = keyFrameBefore(p, false)) {
        key->addDataToFrame(std::move(data));
    }
    return true;
}

void TovuFrameset::redrawCells() {
    cellStrip.redraw();
}

// ---- tweens ----

bool TovuFrameset::forceSetTween(unsigned int code) {
    std::cout << " TovuFrameset::forceSetTween() \n";
    TovuFrame* cell = currentCell();
    if (cell == nullptr) {
        return false;
    }
    cell->forceSetTween(code);
    return true;
}

bool TovuFrameset::setTween(unsigned int code) {
    std::cout << " TovuFrameset::setTween() \n";
    TovuFrame* cell = currentCell();
    if (cell == nullptr) {
        return false;
    }
    cell->setTween(code);
    return true;
}

unsigned int TovuFrameset::getTween() {
    Tovu::timestamp_IN();
    std::cout << " TovuFrameset::getTween() \n";
    Tovu::timestamp_OUT();
    TovuFrame* cell = currentCell();
    return cell != nullptr ? cell->getTween() : 0;
}

bool TovuFrameset::setExtendedFrameTween(unsigned int id, unsigned int code) {
    std::cout << " TovuFrameset::setExtendedFrameTween() " << id << "\n";
    const unsigned int p = getFrameNumberByID(id);
    if (p == 0) {
        return false;
    }
    for (unsigned int i = p; i < frames.size(); ++i) {
        frames[i]->forceSetTween(code);
        if (frames[i]->getExtension() == TovuFrame::EXTENSION_END) {
            break;
        }
    }
    return true;
}

bool TovuFrameset::setPreviousFrameTween(unsigned int id, unsigned int code) {
    std::cout << " TovuFrameset::setPreviousFrameTween() " << id << "\n";
    TovuFrame* prev = cellBefore(id);
    if (prev == nullptr) {
        return false;
    }
    prev->setTween(code);
    return true;
}
