#pragma once

#include <gtkmm.h>

#include <memory>
#include <utility>
#include <vector>

#include "shape/vectordatamanager.h"
#include "timeline/frame.h"
#include "timeline/framestrip.h"

class TovuFramesetManager;

// The empty filler at the head of every frameset row.
class TovuFramePadding : public Gtk::DrawingArea {
public:
    TovuFramePadding();
    virtual ~TovuFramePadding();
    static constexpr int WIDTH = 8;
};

// One layer's row of frame cells. Position p (from 1) is frame number p. The
// row keeps its current cell, builds and edits its cells (add, extend,
// duplicate, remove) while keeping held spans consistent, and forwards shape
// reads, writes and shape operations to the current cell. It owns its cells;
// its strip shows them after the filler.
class TovuFrameset : public Gtk::Box {
public:
    TovuFrameset(TovuFramesetManager* fsm, unsigned int layerID, unsigned int frameCount);
    virtual ~TovuFrameset();

    // ---- queries ----
    // The width of the row's cells side by side.
    int cellsWidth();
    unsigned int getID();
    TovuFramesetManager* getFsm();
    unsigned int getFrameCount();
    unsigned int getCurrentFrame();
    TovuFrame* getFrameAt(unsigned int n);
    unsigned int getFrameNumberByID(unsigned int id);
    bool isCurrentFrame(unsigned int id);
    bool canReUseNextFrame();

    // ---- current frame and selection ----
    void setCurrentFrame(unsigned int n);
    bool switchToNextFrame();
    bool switchToPreviousFrame();
    bool switchToNextFrame(unsigned int id);
    bool switchToPreviousFrame(unsigned int id);
    void focusFrame(unsigned int n);
    // The keyboard focus goes to the row for that cell when the row is the
    // current layer's (or stands in no column); any other row only notes
    // the cell that the keys it gets go to.
    void focusCell(TovuFrame* frame);
    bool selectAll(bool value);
    void setSelected(TovuFrame* frame);
    // From a cell whose selection changed.
    void cellSelectionChanged(bool selected);

    // ---- structure ----
    bool addFrame();
    bool extendFrame();
    bool duplicateFrame();
    bool removeFrame();
    // Takes the current cell out of the row, as removeFrame does with a last
    // or null cell; false when the row keeps its only cell.
    bool deleteCurrentFrame();
    void removeAllFrames();
    bool moveToLeft();
    bool moveToLeftAt(unsigned int n);
    bool moveToLeftMost();
    void setFrameExtension(TovuFrame::extension value);
    // What the tweened in-betweens of the span that holds frame n show, by
    // position.
    using ShownCells = std::vector<std::pair<unsigned int, VectorDataManager>>;
    ShownCells inBetweensOfSpan(unsigned int n);
    // Every listed cell that no longer shows its shapes becomes a key frame
    // holding them, the cells nearest frame n first, until each listed cell
    // shows what it did.
    void keepShown(const ShownCells& shown, unsigned int n);

    // ---- shapes of the current cell ----
    VectorDataManager getFrameData();
    // What getFrameData() answers, without a copy where no tween is
    // interpolated (an in-between is worked out in `scratch`). Without
    // resolveTweens an in-between answers its span's key frame, which has
    // as many commands.
    ShownShapes shownShapes(std::vector<VectorData>& scratch, bool resolveTweens);
    VectorDataManager getFrameDataAt(unsigned int n);
    bool setFrameData(VectorDataManager data);
    bool addDataToFrame(VectorDataManager data);
    std::vector<unsigned int> raiseSelectedShape(std::vector<unsigned int> sel);
    std::vector<unsigned int> lowerSelectedShape(std::vector<unsigned int> sel);
    std::vector<unsigned int> raiseToTopSelectedShape(std::vector<unsigned int> sel);
    std::vector<unsigned int> lowerToBottomSelectedShape(std::vector<unsigned int> sel);
    std::vector<unsigned int> groupSelectedShapes(std::vector<unsigned int> sel);
    std::vector<unsigned int> ungroupSelectedShapes(std::vector<unsigned int> sel);
    std::vector<unsigned int> duplicateShapes(std::vector<unsigned int> sel);
    bool flipHorizontalSelectedShape(std::vector<unsigned int> sel);
    bool flipVerticalSelectedShape(std::vector<unsigned int> sel);
    bool recenterRotationPoint(std::vector<unsigned int> sel);

    // ---- write-through for held cells, given the asking cell's frame ID ----
    // The cell whose list a held cell reads: the nearest cell before it that
    // is a key frame or null; none at the start of the row.
    TovuFrame* heldSource(unsigned int id);
    // The position of the key frame whose list the cell at position n shows
    // (n itself for a key frame); n when no key frame stands before it.
    unsigned int keyFramePosition(unsigned int n);
    VectorDataManager getPreviousFrameData(unsigned int id);
    bool setFrameDataToPreviousFrame(VectorDataManager data, unsigned int id);
    bool addDataToPreviousFrame(VectorDataManager data, unsigned int id);
    // Asks for a redraw of the cells: a cell's picture follows its own state,
    // the row's current frame and the cells it reads through.
    void redrawCells();

    // ---- tweens ----
    bool forceSetTween(unsigned int code);
    bool setTween(unsigned int code);
    unsigned int getTween();
    bool setExtendedFrameTween(unsigned int id, unsigned int code);
    bool setPreviousFrameTween(unsigned int id, unsigned int code);
    // The resolved shapes of the cell at `index` (from 0) in `frames`.
    VectorDataManager getFrameTweenData(unsigned int index);
    ShownShapes shownTweenShapes(unsigned int index, std::vector<VectorData>& scratch,
                                 bool resolveTweens);

    // A walk over thousands of rows waits on memory at each row: the row, its
    // list of cells and its current cell lie apart on the heap. A walk asks
    // for them some rows ahead, in three steps, each reading what the one
    // before brought in (TovuFramesetManager::prefetchAhead).
    void prefetchState() const;
    void prefetchCellList() const;
    void prefetchCurrentCell() const;

    // The row's cells in frame order.
    using Cells = std::vector<std::unique_ptr<TovuFrame>>;

    // Fields, in order.
    unsigned int layerID;
    unsigned int frameIDCounter;
    Cells frames;
    TovuFramePadding framePadding;
    TovuFrameStrip cellStrip;
    TovuFramesetManager* fsm;
    unsigned int currentFrameID;
    unsigned int currentIndex;

private:
    bool cacheValid();
    unsigned int currentPosition();
    TovuFrame* currentCell();
    TovuFrame* shownCurrent();
    void redrawIfCurrentMoved(TovuFrame* before);
    void indexPositions();
    TovuFrame* cellBefore(unsigned int id);
    TovuFrame* keyFrameBefore(unsigned int position, bool wakeNullCells);
    TovuFrame* appendCell();
    void buildHeldSpan(unsigned int n);
    void moveLastCellTo(unsigned int position);
    bool deleteCell(unsigned int position);
    void shiftLeftFrom(unsigned int position);
    void repairSpans();
    void makeKeyFrame(unsigned int position, const VectorDataManager& shapes);
    void takeNextContent(unsigned int position, VectorDataManager shapes);
    VectorDataManager nextFrameShapes();
    template <typename Result>
    Result forwardToCurrent(Result (TovuFrame::*operation)(std::vector<unsigned int>),
                            std::vector<unsigned int> sel);

    // Frame ID -> position (from 1), 0 for none; rebuilt on the first lookup
    // after cells were inserted or deleted.
    std::vector<unsigned int> positions;
    bool positionsStale = false;
    // At least the number of selected cells: a cell taken out while selected
    // leaves it high until the next clearing walk. Clearing a row that holds
    // none, as every frame command does with each of thousands of rows, then
    // walks no cells.
    unsigned int selectedCells = 0;
};
