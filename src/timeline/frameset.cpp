#include "timeline/frameset.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "app/tovu.h"
#include "timeline/framesmanager.h"

namespace {

bool isHeld(TovuFrame::extension e) {
    return e == TovuFrame::EXTENSION_MID || e == TovuFrame::EXTENSION_END;
}

// A tweened held cell shows interpolated shapes, which are never stored.
bool showsInterpolation(TovuFrame* cell) {
    return cell->getTween() != 0 && isHeld(cell->getExtension());
}

} // namespace

TovuFramePadding::TovuFramePadding() {
    set_size_request(8, 20);
}

TovuFramePadding::~TovuFramePadding() {}

TovuFrameset::TovuFrameset(TovuFramesetManager* fsm, unsigned int layerID, unsigned int frameCount)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 0), layerID(layerID), frameIDCounter(0), fsm(fsm),
      currentFrameID(0), currentIndex(0) {
    append(framePadding);
    for (unsigned int i = 0; i < frameCount; ++i) {
        addFrame();
    }
    if (!TovuFramesetManager::LOADING_MODE && frameCount > 1) {
        frames.front()->setExtension(TovuFrame::EXTENSION_START);
        for (unsigned int p = 2; p <= frameCount; ++p) {
            frames[p - 1]->setExtension(TovuFrame::EXTENSION_MID);
        }
        frames.back()->setExtension(TovuFrame::EXTENSION_END);
    }
}

TovuFrameset::~TovuFrameset() {}

// ---- queries ----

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
    currentIndex = p - 1;
    return frames[currentIndex];
}

unsigned int TovuFrameset::getCurrentFrame() {
    return std::max(currentPosition(), 1u);
}

TovuFrame* TovuFrameset::getFrameAt(unsigned int n) {
    return n >= 1 && n <= frames.size() ? frames[n - 1] : nullptr;
}

unsigned int TovuFrameset::getFrameNumberByID(unsigned int id) {
    for (unsigned int i = 0; i < frames.size(); ++i) {
        if (frames[i]->frameID == id) {
            return i + 1;
        }
    }
    return 0;
}

bool TovuFrameset::isCurrentFrame(unsigned int id) {
    return currentIndex < frames.size() && frames[currentIndex]->frameID == id &&
           currentFrameID == id;
}

bool TovuFrameset::canReUseNextFrame() {
    if (currentCell() == nullptr || currentIndex + 1 >= frames.size()) {
        return false;
    }
    TovuFrame* next = frames[currentIndex + 1];
    return next->isEmpty() || !next->isKeyFrame();
}

// ---- current frame and selection ----

void TovuFrameset::setCurrentFrame(unsigned int n) {
    if (TovuFrame* old = getFrameAt(currentPosition())) {
        old->setSelected(false);
        old->setCurrent(false);
    }
    n = std::max(std::min<unsigned int>(n, frames.size()), 1u);
    if (frames.empty()) {
        return;
    }
    currentIndex = n - 1;
    currentFrameID = frames[currentIndex]->frameID;
    frames[currentIndex]->setSelected(true);
    frames[currentIndex]->setCurrent(true);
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

bool TovuFrameset::selectAll(bool value) {
    for (TovuFrame* cell : frames) {
        cell->setSelected(value);
    }
    return true;
}

void TovuFrameset::setSelected(TovuFrame* frame) {
    if (fsm != nullptr) {
        fsm->selectAll(false);
        fsm->setCurrentLayerByID(frame->layerID);
        fsm->setCurrentFrameByID(frame->frameID);
    }
    frame->setSelected(true);
    currentFrameID = frame->frameID;
}

// ---- structure ----

TovuFrame* TovuFrameset::appendCell() {
    ++frameIDCounter;
    TovuFrame* cell = Gtk::make_managed<TovuFrame>(this, layerID, frameIDCounter);
    frames.push_back(cell);
    append(*cell);
    return cell;
}

// The last cell walks left until it stands at `position`.
void TovuFrameset::walkLastCellTo(unsigned int position) {
    for (unsigned int i = frames.size(); i >= position + 1; --i) {
        setCurrentFrame(i);
        moveToLeft();
    }
}

bool TovuFrameset::addFrame() {
    const unsigned int c = getCurrentFrame();
    appendCell()->set_size_request(10, 23);
    if (TovuFramesetManager::LOADING_MODE || c >= frames.size()) {
        return true;
    }
    walkLastCellTo(c + 1);
    TovuFrame* cur = frames[c - 1];
    TovuFrame* added = frames[c];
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
        walkLastCellTo(c + 1);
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
    TovuFrame* prev = frames[p - 2];
    TovuFrame* cur = frames[p - 1];
    TovuFrame* after = getFrameAt(p + 1);
    const TovuFrame::extension opensSpan = after != nullptr && isHeld(after->getExtension())
                                               ? TovuFrame::EXTENSION_START
                                               : TovuFrame::EXTENSION_NONE;
    switch (prev->getExtension()) {
    case TovuFrame::EXTENSION_NONE:
        break;
    case TovuFrame::EXTENSION_START:
        prev->setExtension(TovuFrame::EXTENSION_NONE);
        cur->setExtension(opensSpan);
        break;
    case TovuFrame::EXTENSION_MID:
        prev->setExtension(TovuFrame::EXTENSION_END);
        cur->setExtension(opensSpan);
        break;
    case TovuFrame::EXTENSION_END:
        std::cout << " at END with " << cur->getExtension() << "\n";
        cur->setExtension(TovuFrame::EXTENSION_NONE);
        break;
    }
    setFrameData(std::move(copy));
    switchToPreviousFrame();
    return true;
}

bool TovuFrameset::deleteCell(unsigned int position) {
    if (frames.size() <= 1) {
        std::cout << "last frame? do nothing\n";
        return false;
    }
    TovuFrame* cell = frames[position - 1];
    frames.erase(frames.begin() + (position - 1));
    remove(*cell);
    setCurrentFrame(std::max(position - 1, 1u));
    return true;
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
    TovuFrame* next = frames[position];
    frames[position - 1]->forceSetTween(next->getTween());
    if (!showsInterpolation(next)) {
        setFrameData(std::move(shapes));
    }
    switchToNextFrame();
}

// Removes the content of frame c: the cells after it shift left by one and
// the last cell becomes the null spare.
void TovuFrameset::shiftLeftFrom(unsigned int c) {
    TovuFrame* cur = frames[c - 1];
    const TovuFrame::extension e = frames[c]->getExtension();
    VectorDataManager shapes = nextFrameShapes();
    TovuFrame* prev = getFrameAt(c - 1);
    const TovuFrame::extension before =
        prev != nullptr ? prev->getExtension() : TovuFrame::EXTENSION_NONE;
    if (before == TovuFrame::EXTENSION_START || before == TovuFrame::EXTENSION_MID) {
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
    TovuFrame* last = frames.back();
    last->forceSetTween(0);
    last->setNull(true);
    last->setExtension(TovuFrame::EXTENSION_NONE);
    setCurrentFrame(c);
}

void TovuFrameset::removeAllFrames() {
    for (TovuFrame* cell : frames) {
        remove(*cell);
    }
    frames.clear();
    frameIDCounter = 0;
}

bool TovuFrameset::moveToLeft() {
    const bool cached = cacheValid();
    if (currentCell() == nullptr || currentIndex == 0) {
        return false;
    }
    std::cout << (cached ? "revisit frameset at line 287\n" : "revisit frameset at line 298\n");
    std::swap(frames[currentIndex], frames[currentIndex - 1]);
    Gtk::Widget& before = currentIndex >= 2 ? static_cast<Gtk::Widget&>(*frames[currentIndex - 2])
                                            : static_cast<Gtk::Widget&>(framePadding);
    reorder_child_after(*frames[currentIndex - 1], before);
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
    if (currentCell() == nullptr) {
        std::cout << "getFrameData is returning empty";
        return VectorDataManager();
    }
    return getFrameTweenData(currentIndex);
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
    return p >= 2 ? frames[p - 2] : nullptr;
}

VectorDataManager TovuFrameset::getPreviousFrameData(unsigned int id) {
    TovuFrame* prev = cellBefore(id);
    return prev != nullptr ? prev->getFrameData() : VectorDataManager();
}

bool TovuFrameset::setFrameDataToPreviousFrame(VectorDataManager data, unsigned int id) {
    TovuFrame* prev = cellBefore(id);
    if (prev == nullptr) {
        return false;
    }
    prev->setFrameData(data.clone());
    return true;
}

bool TovuFrameset::addDataToPreviousFrame(VectorDataManager data, unsigned int id) {
    TovuFrame* prev = cellBefore(id);
    if (prev == nullptr) {
        return false;
    }
    prev->addDataToFrame(std::move(data));
    return true;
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
