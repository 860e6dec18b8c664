#pragma once

#include <gtkmm.h>

#include <vector>

#include "shape/vectordatamanager.h"
#include "timeline/columnview.h"
#include "timeline/frame.h"
#include "timeline/rowinput.h"

class Tovu;
class TovuFrameset;

// The column of frameset rows, one per layer in the layer column's order: row
// n - 1 belongs to layer number n. Every row shows the same current frame;
// frame commands and shape operations go to the current layer's row, which is
// the row of the window's current layer number.
class TovuFramesetManager : public Gtk::Box {
public:
    explicit TovuFramesetManager(Tovu* win);
    virtual ~TovuFramesetManager();

    // Raised by the project reader while it rebuilds layers and frames: rows
    // then append plain cells without repairing held spans.
    static bool LOADING_MODE;

    // ---- column and document shape ----
    unsigned int layerCount();
    unsigned int frameCount();
    unsigned int getCurrentFrame();
    unsigned int getCurrentLayer();
    void addFrameset(unsigned int layerID);
    void deleteFrameset(unsigned int layer);
    void removeAllFrames();
    TovuFrameset* getFramesetAt(unsigned int layer);
    // A row's cells changed; all rows hold as many. The column is as wide as
    // the filler and that many cells, and gives every row its width.
    void cellsChanged(unsigned int cells);
    // Whether the row is the current layer's: of all the rows that a command
    // steps, only its cells take the keyboard focus.
    bool isCurrentRow(TovuFrameset* row);
    // The controllers of every row of the column.
    RowInput& rowInput() { return input; }
    // A walk over the rows at `position` (from 0) asks for the rows it
    // reaches next (TovuFrameset::prefetchState).
    void prefetchAhead(std::size_t position) const;

    // ---- current layer and frame ----
    void setCurrentLayer(unsigned int layer);
    void setCurrentLayerByID(unsigned int id);
    void setCurrentFrame(unsigned int frame);
    void setCurrentFrameByID(unsigned int id);
    void selectAll(bool value);
    void switchToNextFrame();
    void switchToPreviousFrame();
    void switchToNextFrame(unsigned int id);
    void switchToPreviousFrame(unsigned int id);
    void renderStage();
    TovuFrame* getFrameAt(unsigned int frame);
    // The frame number of the key frame whose shapes that cell shows.
    unsigned int keyFramePosition(unsigned int layer, unsigned int frame);

    // ---- frame commands ----
    // Whether add frame and duplicate frame grow every row by a cell: the
    // current row's next cell cannot take the new key frame.
    bool insertGrowsRows();
    bool addFrame();
    bool duplicateFrame();
    bool extendFrame();
    bool removeFrame();

    // ---- shapes, tweens and extensions of the current row's current frame ----
    VectorDataManager getFrameData();
    // What getFrameData() answers, without the copy (TovuFrameset::shownShapes).
    ShownShapes shownShapes(std::vector<VectorData>& scratch, bool resolveTweens);
    VectorDataManager getFrameDataAt(unsigned int frame);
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
    bool setTween(unsigned int code);
    bool forceSetTween(unsigned int code);
    unsigned int getTween();
    void setFrameExtension(TovuFrame::extension value);

    // ---- layer order ----
    bool moveUp();
    bool moveDown();
    bool moveToTop();
    bool moveToBottom();

protected:
    void on_map() override;
    void on_unmap() override;
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
    static constexpr unsigned int NOT_FOUND = static_cast<unsigned int>(-1);

    // Only the rows the view reaches are told: each row's strip paints its
    // cells in view, and the others redraw once the view reaches them.
    void viewChanged();

    unsigned int currentPosition();
    TovuFrameset* currentRow();
    // Runs `step` on every row in order, looking ahead.
    template <typename Step> void eachRow(Step step);
    void insertFrameAfterCurrent(bool keepShapes);
    void selectOnly(TovuFrame* cell);
    void refreshWindow();
    void swapWithNext(unsigned int position);
    template <typename Result>
    Result forward(Result (TovuFrameset::*operation)(std::vector<unsigned int>),
                   std::vector<unsigned int> sel);

    Tovu* win;
    std::vector<TovuFrameset*> framesets;
    ColumnView view;
    RowInput input;
    // The cells the column's width was last asked for: each of thousands of
    // rows tells the column of every cell it gains.
    int widthInCells = -1;
};
