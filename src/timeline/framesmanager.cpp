/*
 * Keeps the timeline's rows in a list that mirrors the children of this box, and routes work to
 * them in two ways. Stepping to a frame, selecting and changing the length walk the whole list, so
 * that the rows stay on one frame and at one length. Shape, data and tween calls go to a single
 * row, looked up afresh from the window's current layer number, and fall back to an empty or false
 * result when that number has no row. The list holds plain pointers while the box owns the
 * widgets, so adding, deleting and reordering must change both together.
 */
#include "timeline/framesmanager.h"

#include <algorithm>
#include <iostream>

#include "app/tovu.h"
#include "timeline/frameset.h"

bool TovuFramesetManager::LOADING_MODE = false;

// The view and the input controllers receive this object while it is still being built; the row
// list is declared before them and therefore already exists, empty.
TovuFramesetManager::TovuFramesetManager(Tovu* win) : win(win), view(*this), input(*this) {}

TovuFramesetManager::~TovuFramesetManager() {}

// Only a speed hint, with no effect on results. Row 12, for example, has its state requested at
// position 0, its cell list at 6 and its current cell at 9, before the walk reaches it at 12; the
// three distances must keep that descending order.
void TovuFramesetManager::prefetchAhead(std::size_t position) const {
    // Each step reads what the step before, some rows earlier, brought in.
    constexpr std::size_t kStateAhead = 12;
    constexpr std::size_t kCellListAhead = 6;
    constexpr std::size_t kCellAhead = 3;
    const std::size_t rows = framesets.size();
    // The distance is added to the position rather than taken from the row count, which is
    // unsigned and would wrap with fewer than 12 rows.
    if (position + kStateAhead < rows) {
        framesets[position + kStateAhead]->prefetchState();
    }
    if (position + kCellListAhead < rows) {
        framesets[position + kCellListAhead]->prefetchCellList();
    }
    if (position + kCellAhead < rows) {
        framesets[position + kCellAhead]->prefetchCurrentCell();
    }
}

// Visits rows from layer 1 upwards by index. A step may change its row but must not add, remove or
// reorder rows, or the walk would skip or repeat some.
template <typename Step> void TovuFramesetManager::eachRow(Step step) {
    for (std::size_t i = 0; i < framesets.size(); ++i) {
        prefetchAhead(i);
        step(*framesets[i]);
    }
}

void TovuFramesetManager::on_map() {
    // The base call comes first so that the box is mapped before the view attaches; on_unmap()
    // undoes the two in reverse order.
    Gtk::Box::on_map();
    view.attach(sigc::mem_fun(*this, &TovuFramesetManager::viewChanged));
}

void TovuFramesetManager::on_unmap() {
    view.detach();
    Gtk::Box::on_unmap();
}

// The base class is deliberately not called: the box's children reach the screen only through the
// view, which is handed the whole list and picks the rows to draw.
void TovuFramesetManager::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
    view.snapshotRowsInView(framesets, snapshot);
}

void TovuFramesetManager::viewChanged() {
    // The range is half open: the row at `end` is not told, and equal bounds mean that no row is.
    const auto [first, end] = view.rowsInView(framesets);
    for (std::size_t i = first; i < end; ++i) {
        framesets[i]->cellStrip.viewChanged();
    }
}

unsigned int TovuFramesetManager::layerCount() {
    return framesets.size();
}

// Any row could answer, since all hold the same number of cells. The 1 for an empty column is what
// addFrameset() passes to the very first row.
unsigned int TovuFramesetManager::frameCount() {
    return framesets.empty() ? 1 : framesets.back()->getFrameCount();
}

// Frame numbers start at 1, so 0 can only mean that there are no rows.
unsigned int TovuFramesetManager::getCurrentFrame() {
    return framesets.empty() ? 0 : framesets.front()->getCurrentFrame();
}

unsigned int TovuFramesetManager::getCurrentLayer() {
    return win->getCurrentLayer();
}

void TovuFramesetManager::addFrameset(unsigned int layerID) {
    // The length is read before the new row joins the list, so it is that of the existing rows.
    // The widget is managed: append() hands it to the box, and the list keeps a plain pointer.
    auto row = Gtk::make_managed<TovuFrameset>(this, layerID, frameCount());
    row->set_orientation(Gtk::Orientation::HORIZONTAL);
    row->set_size_request(100, 23);
    append(*row);
    framesets.push_back(row);
}

void TovuFramesetManager::deleteFrameset(unsigned int layer) {
    TovuFrameset* row = getFramesetAt(layer);
    if (row == nullptr) {
        return;
    }
    // The cells go while the row is still alive; remove() makes the box drop its reference, after
    // which the row must not be touched. The erase needs only the number, and rows after it move
    // down one layer number.
    row->removeAllFrames();
    remove(*row);
    framesets.erase(framesets.begin() + (layer - 1));
}

void TovuFramesetManager::removeAllFrames() {
    for (TovuFrameset* row : framesets) {
        row->removeAllFrames();
        remove(*row);
    }
    // Cleared right after the loop, because the list would otherwise keep pointers to rows the box
    // has let go.
    framesets.clear();
}

TovuFrameset* TovuFramesetManager::getFramesetAt(unsigned int layer) {
    // Layer 1 is index 0. Testing for at least 1 first keeps layer 0 from wrapping round in the
    // subtraction.
    return layer >= 1 && layer <= framesets.size() ? framesets[layer - 1] : nullptr;
}

void TovuFramesetManager::cellsChanged(unsigned int cells) {
    if (widthInCells == static_cast<int>(cells)) {
        return;
    }
    widthInCells = static_cast<int>(cells);
    // A height of -1 sets no request, leaving the height to the rows. The early return above
    // cannot swallow the first call, because the remembered width starts at -1.
    set_size_request(TovuFramePadding::WIDTH + widthInCells * TovuFrame::WIDTH, -1);
}

bool TovuFramesetManager::isCurrentRow(TovuFrameset* row) {
    // Without the null test a null row would count as current whenever no current row exists.
    return row != nullptr && row == currentRow();
}

void TovuFramesetManager::setCurrentLayer(unsigned int layer) {
    // The upper limit is applied before the lower one: with three rows, 5 becomes 3 and 0 becomes
    // 1, and with no rows the result is 1 rather than 0.
    layer = std::max(1u, std::min<unsigned int>(layer, framesets.size()));
    win->setCurrentLayer(layer);
}

void TovuFramesetManager::setCurrentLayerByID(unsigned int id) {
    win->setCurrentLayerByID(id);
}

void TovuFramesetManager::setCurrentFrame(unsigned int frame) {
    if (framesets.empty()) {
        return;
    }
    // Clamped against the first row, whose length stands for all: with 10 frames, 14 becomes 10
    // and 0 becomes 1.
    frame = std::max(1u, std::min(frame, framesets.front()->getFrameCount()));
    eachRow([frame](TovuFrameset& row) { row.setCurrentFrame(frame); });
    TovuFrameset* row = currentRow();
    selectOnly(row == nullptr ? nullptr : row->getFrameAt(frame));
    refreshWindow();
}

void TovuFramesetManager::setCurrentFrameByID(unsigned int id) {
    if (framesets.empty()) {
        return;
    }
    if (TovuFrameset* row = currentRow()) {
        // The id is looked up in the current layer's row alone; the number found there then moves
        // every row.
        const unsigned int frame = row->getFrameNumberByID(id);
        eachRow([frame](TovuFrameset& each) { each.setCurrentFrame(frame); });
        selectOnly(row->getFrameAt(frame));
    }
    refreshWindow();
}

void TovuFramesetManager::selectAll(bool value) {
    eachRow([value](TovuFrameset& row) { row.selectAll(value); });
}

void TovuFramesetManager::switchToNextFrame() {
    eachRow([](TovuFrameset& row) { row.switchToNextFrame(); });
}

void TovuFramesetManager::switchToPreviousFrame() {
    eachRow([](TovuFrameset& row) { row.switchToPreviousFrame(); });
}

// The target is counted from the cell with this id, while the rows step from their own current
// frame, so the id should be that of the current cell. The target is found before the step, and a
// null one just leaves nothing selected.
void TovuFramesetManager::switchToNextFrame(unsigned int id) {
    if (TovuFrameset* row = currentRow()) {
        TovuFrame* target = row->getFrameAt(row->getFrameNumberByID(id) + 1);
        switchToNextFrame();
        selectOnly(target);
        if (target != nullptr) {
            target->setCurrent(true);
        }
    }
    refreshWindow();
}

void TovuFramesetManager::switchToPreviousFrame(unsigned int id) {
    if (TovuFrameset* row = currentRow()) {
        const unsigned int frame = row->getFrameNumberByID(id);
        // Frame 1 has no cell before it, and the guard also keeps a 0 from wrapping round.
        TovuFrame* target = frame > 1 ? row->getFrameAt(frame - 1) : nullptr;
        switchToPreviousFrame();
        selectOnly(target);
        if (target != nullptr) {
            target->setCurrent(true);
        }
    }
    refreshWindow();
}

// Redraws the stage and the interface but, unlike refreshWindow(), leaves the frame label alone.
void TovuFramesetManager::renderStage() {
    std::cout << " TovuFramesetManager::renderStage <\n";
    win->forceRenderFrames();
    win->refreshUI();
}

TovuFrame* TovuFramesetManager::getFrameAt(unsigned int frame) {
    TovuFrameset* row = currentRow();
    return row == nullptr ? nullptr : row->getFrameAt(frame);
}

unsigned int TovuFramesetManager::keyFramePosition(unsigned int layer, unsigned int frame) {
    TovuFrameset* row = getFramesetAt(layer);
    // For a layer without a row the frame number comes back unchanged.
    return row == nullptr ? frame : row->keyFramePosition(frame);
}

bool TovuFramesetManager::addFrame() {
    insertFrameAfterCurrent(false);
    return true;
}

bool TovuFramesetManager::duplicateFrame() {
    insertFrameAfterCurrent(true);
    return true;
}

bool TovuFramesetManager::extendFrame() {
    eachRow([](TovuFrameset& row) { row.extendFrame(); });
    return true;
}

bool TovuFramesetManager::removeFrame() {
    TovuFrameset* current = currentRow();
    // The current row decides: if it refuses, no other row is touched. The return value is true in
    // either case, so it does not tell whether a cell went.
    if (current == nullptr || !current->removeFrame()) {
        return true;
    }
    // The current row lost a cell: the others lose the cell at the same place
    // so that all keep one length (by their own rule a row would shift its
    // cells instead when that cell is neither null nor its last).
    eachRow([current](TovuFrameset& row) {
        // The current row has already lost its cell and must not lose a second one.
        if (&row != current) {
            row.deleteCurrentFrame();
        }
    });
    return true;
}

VectorDataManager TovuFramesetManager::getFrameData() {
    TovuFrameset* row = currentRow();
    return row == nullptr ? VectorDataManager() : row->getFrameData();
}

// A tweened cell's shapes are built in `scratch`, so the caller keeps it alive and unchanged for
// as long as it uses the result.
ShownShapes TovuFramesetManager::shownShapes(std::vector<VectorData>& scratch, bool resolveTweens) {
    TovuFrameset* row = currentRow();
    return row == nullptr ? ShownShapes::none() : row->shownShapes(scratch, resolveTweens);
}

VectorDataManager TovuFramesetManager::getFrameDataAt(unsigned int frame) {
    TovuFrameset* row = currentRow();
    return row == nullptr ? VectorDataManager() : row->getFrameDataAt(frame);
}

bool TovuFramesetManager::setFrameData(VectorDataManager data) {
    TovuFrameset* row = currentRow();
    return row != nullptr && row->setFrameData(data);
}

bool TovuFramesetManager::addDataToFrame(VectorDataManager data) {
    TovuFrameset* row = currentRow();
    return row != nullptr && row->addDataToFrame(data);
}

std::vector<unsigned int> TovuFramesetManager::raiseSelectedShape(std::vector<unsigned int> sel) {
    return forward(&TovuFrameset::raiseSelectedShape, sel);
}

std::vector<unsigned int> TovuFramesetManager::lowerSelectedShape(std::vector<unsigned int> sel) {
    return forward(&TovuFrameset::lowerSelectedShape, sel);
}

std::vector<unsigned int>
TovuFramesetManager::raiseToTopSelectedShape(std::vector<unsigned int> sel) {
    return forward(&TovuFrameset::raiseToTopSelectedShape, sel);
}

std::vector<unsigned int>
TovuFramesetManager::lowerToBottomSelectedShape(std::vector<unsigned int> sel) {
    return forward(&TovuFrameset::lowerToBottomSelectedShape, sel);
}

std::vector<unsigned int> TovuFramesetManager::groupSelectedShapes(std::vector<unsigned int> sel) {
    return forward(&TovuFrameset::groupSelectedShapes, sel);
}

std::vector<unsigned int>
TovuFramesetManager::ungroupSelectedShapes(std::vector<unsigned int> sel) {
    return forward(&TovuFrameset::ungroupSelectedShapes, sel);
}

std::vector<unsigned int> TovuFramesetManager::duplicateShapes(std::vector<unsigned int> sel) {
    return forward(&TovuFrameset::duplicateShapes, sel);
}

bool TovuFramesetManager::flipHorizontalSelectedShape(std::vector<unsigned int> sel) {
    return forward(&TovuFrameset::flipHorizontalSelectedShape, sel);
}

bool TovuFramesetManager::flipVerticalSelectedShape(std::vector<unsigned int> sel) {
    return forward(&TovuFrameset::flipVerticalSelectedShape, sel);
}

bool TovuFramesetManager::recenterRotationPoint(std::vector<unsigned int> sel) {
    return forward(&TovuFrameset::recenterRotationPoint, sel);
}

// The tens digit of the code eases the X axis, colours and thickness, the ones digit the Y axis:
// 13 gives 13 / 10 = 1 for X and 13 - 10 = 3 for Y. A code of 0 means no tween.
bool TovuFramesetManager::setTween(unsigned int code) {
    std::cout << " TovuFramesetManager::setTween() \n";
    TovuFrameset* row = currentRow();
    return row != nullptr && row->setTween(code);
}

bool TovuFramesetManager::forceSetTween(unsigned int code) {
    std::cout << " TovuFramesetManager::setTween() \n";
    TovuFrameset* row = currentRow();
    return row != nullptr && row->forceSetTween(code);
}

unsigned int TovuFramesetManager::getTween() {
    Tovu::timestamp_IN();
    std::cout << " TovuFramesetManager::getTween() \n";
    TovuFrameset* row = currentRow();
    // Held in a variable so that the closing timestamp runs on every path; 0 stands both for no
    // row and for no tween.
    const unsigned int code = row == nullptr ? 0 : row->getTween();
    Tovu::timestamp_OUT();
    return code;
}

void TovuFramesetManager::setFrameExtension(TovuFrame::extension value) {
    if (TovuFrameset* row = currentRow()) {
        row->setFrameExtension(value);
    } else {
        std::cout << "TovuFramesetManager::setFrameExtension FAILED\n";
    }
}

bool TovuFramesetManager::moveUp() {
    const unsigned int position = currentPosition();
    // Up means towards the end of the list, where the highest layer number is. NOT_FOUND is tested
    // first because adding 1 to it wraps to 0.
    if (position == NOT_FOUND || position + 1 == framesets.size()) {
        return false;
    }
    swapWithNext(position);
    return true;
}

bool TovuFramesetManager::moveDown() {
    const unsigned int position = currentPosition();
    if (position == NOT_FOUND || position == 0) {
        return false;
    }
    // Moving down is the same swap seen from the lower neighbour: the row at position 2 trades
    // places through swapWithNext(1).
    swapWithNext(position - 1);
    return true;
}

// The window's current layer number follows only when the layer column has
// made the same move, so the walk keeps its own position.
bool TovuFramesetManager::moveToTop() {
    unsigned int position = currentPosition();
    if (position == NOT_FOUND || position + 1 == framesets.size()) {
        return false;
    }
    // Neighbour swaps keep the order of the other rows: from A B C D, moving B gives A C B D and
    // then A C D B, where one swap with the last row would give A D C B.
    for (; position + 1 < framesets.size(); ++position) {
        swapWithNext(position);
    }
    return true;
}

bool TovuFramesetManager::moveToBottom() {
    unsigned int position = currentPosition();
    if (position == NOT_FOUND || position == 0) {
        return false;
    }
    for (; position > 0; --position) {
        swapWithNext(position - 1);
    }
    return true;
}

// The list position of the window's current layer; NOT_FOUND when the
// number names no row.
unsigned int TovuFramesetManager::currentPosition() {
    const unsigned int layer = win->getCurrentLayer();
    return layer >= 1 && layer <= framesets.size() ? layer - 1 : NOT_FOUND;
}

TovuFrameset* TovuFramesetManager::currentRow() {
    const unsigned int position = currentPosition();
    return position == NOT_FOUND ? nullptr : framesets[position];
}

namespace {

// The cells listed before a new key frame went in after `frame`: in a row
// that grew, the later ones stand one place further on; in a row that
// reused its next cell, that cell is the new frame.
TovuFrameset::ShownCells afterInsert(TovuFrameset::ShownCells cells, unsigned int frame,
                                     bool grown) {
    // With frame 3 and a grown row, positions 2 and 5 become 2 and 6. Without growth, positions 2,
    // 4 and 5 become 2 and 5, as cell 4 is now the new frame. The shapes are moved, so the list
    // passed in is used up.
    TovuFrameset::ShownCells moved;
    for (auto& [position, shapes] : cells) {
        if (position <= frame || grown) {
            moved.emplace_back(position <= frame ? position : position + 1, std::move(shapes));
        } else if (position != frame + 1) {
            moved.emplace_back(position, std::move(shapes));
        }
    }
    return moved;
}

} // namespace

// Add frame and duplicate frame: when the current row's next cell cannot take
// a new key frame, every row grows by one cell; the next cell becomes a key
// frame and every row steps onto it. It holds what the stage showed (a
// duplicate) or nothing: the shapes are set in the row itself, so neither a
// hidden layer (which reads as empty) nor a locked one changes that. Every
// other frame of every row goes on showing what it showed.
void TovuFramesetManager::insertFrameAfterCurrent(bool keepShapes) {
    TovuFrameset* row = currentRow();
    if (row == nullptr) {
        return;
    }
    // Remembered before the rows step on, since every later position is counted from this frame.
    const unsigned int frame = row->getCurrentFrame();
    // Read before the rows grow, which would move a tween's in-betweens.
    const VectorDataManager shown = keepShapes ? row->getFrameData() : VectorDataManager();
    // Asked before extendFrame(), which changes the cells that the answer depends on.
    const bool grows = insertGrowsRows();
    std::vector<TovuFrameset::ShownCells> before;
    eachRow([&](TovuFrameset& each) {
        // Each row adds an entry, even an empty one, so that before[i] belongs to framesets[i]
        // further down. Rows other than the current one need their cells recorded only when they
        // are about to grow.
        before.push_back(grows || &each == row ? each.inBetweensOfSpan(frame)
                                               : TovuFrameset::ShownCells());
    });
    if (grows) {
        extendFrame();
    }
    // Runs for a plain new frame too; the setFrameData() call below then puts in the shapes read
    // earlier, or none.
    row->duplicateFrame();
    switchToNextFrame();
    TovuFrame* cell = row->getFrameAt(row->getCurrentFrame());
    if (cell == nullptr) {
        return;
    }
    row->setFrameData(shown);
    for (size_t i = 0; i < framesets.size(); ++i) {
        // Comes after the new frame has its shapes, at position frame + 1, and uses up each
        // recorded list once.
        framesets[i]->keepShown(afterInsert(std::move(before[i]), frame, grows), frame + 1);
    }
    row->setSelected(cell);
}

bool TovuFramesetManager::insertGrowsRows() {
    TovuFrameset* row = currentRow();
    return row != nullptr && !row->canReUseNextFrame();
}

// Clears the selection of every cell and selects the given one, if any.
void TovuFramesetManager::selectOnly(TovuFrame* cell) {
    // Clearing has to come first, as it would otherwise deselect the given cell as well.
    selectAll(false);
    if (cell != nullptr) {
        cell->setSelected(true);
    }
}

void TovuFramesetManager::refreshWindow() {
    win->updateFrameLabel();
    win->forceRenderFrames();
    win->refreshUI();
}

// Swaps the rows at position and position + 1, in the list and in the box.
void TovuFramesetManager::swapWithNext(unsigned int position) {
    // After the swap, position + 1 holds the row that was lower, and the box places it behind its
    // new predecessor: A B becomes B A, then A goes after B. The box call depends on the list
    // being swapped first, and callers make sure that position + 1 exists.
    std::swap(framesets[position], framesets[position + 1]);
    reorder_child_after(*framesets[position + 1], *framesets[position]);
}

template <typename Result>
Result TovuFramesetManager::forward(Result (TovuFrameset::*operation)(std::vector<unsigned int>),
                                    std::vector<unsigned int> sel) {
    TovuFrameset* row = currentRow();
    // Result() is an empty list for operations that return a selection and false for those that
    // return a bool.
    return row == nullptr ? Result() : (row->*operation)(sel);
}
