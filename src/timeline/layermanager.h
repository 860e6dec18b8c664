#pragma once

#include <gtkmm.h>

#include <memory>
#include <string>
#include <vector>

#include "timeline/columnview.h"
#include "timeline/rowinput.h"

class Tovu;
class TovuLayer;
class LayerRenameDialog;

// The column of layer headers; holds the current layer. Layer number n is
// position n - 1 of the list: layer 1 is the bottom of the drawing order and
// the first header of the column.
class TovuLayerManager : public Gtk::Box {
public:
    explicit TovuLayerManager(Tovu* win);
    virtual ~TovuLayerManager();

    unsigned int addLayer(Glib::ustring label);
    void deleteLayer();
    void removeAllLayers();
    unsigned int layerCount();
    TovuLayer* getLayer();
    TovuLayer* getLayerAt(unsigned int layer);
    unsigned int getCurrentLayer();
    bool isLayerVisible();
    bool isLayerLocked();
    void setCurrentLayer(unsigned int layer);
    void setCurrentLayerByID(unsigned int id);
    void setSelected(TovuLayer* layer);
    void renderStage();
    void renameLayer();
    void renameLayer(TovuLayer* layer);
    // A header changed what a save writes: the window marks the document.
    void documentChanged();
    // A header's state changed: it is redrawn once the command in progress
    // is done, and only when its picture differs by then. The compositing
    // and the file walks make every layer current in turn and the first one
    // current again, which would otherwise redraw every header at every
    // paint of the stage.
    void redrawWhenChanged(TovuLayer* layer);
    // The controllers of every header of the column.
    RowInput& rowInput() { return input; }
    void setLabel(std::string label);
    std::string getLabel();
    void toggleVisibility();
    void toggleLock();
    void setVisible(bool visible);
    void setLock(bool lock);
    bool moveUp();
    bool moveDown();
    bool moveToTop();
    bool moveToBottom();

    // A walk over the layers at `position` (from 0) asks for the headers it
    // reaches next.
    void prefetchAhead(std::size_t position) const;

    // While it lives, making a layer current leaves the headers as they are;
    // at its end they show the layer that is current then. The window walks
    // every layer this way while it composites, from inside the stage's draw,
    // where a header's request for a redraw would be lost: the toolkit would
    // keep the header marked as waiting for a draw and skip its next requests,
    // so a header renamed afterwards would show its old label until something
    // else repainted the window.
    class QuietWalk {
    public:
        explicit QuietWalk(TovuLayerManager& column);
        ~QuietWalk();
        QuietWalk(const QuietWalk&) = delete;
        QuietWalk& operator=(const QuietWalk&) = delete;

    private:
        TovuLayerManager& column;
        unsigned int currentAtStart;
    };

protected:
    void on_map() override;
    void on_unmap() override;
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
    static constexpr unsigned int NOT_FOUND = static_cast<unsigned int>(-1);

    unsigned int findCurrent();
    unsigned int findLayer(unsigned int id);
    void makeCurrent(unsigned int position);
    void clearSelection();
    void swapWithNext(unsigned int position);
    void closeRenameDialog();
    void showCurrentHeader();
    bool redrawChangedHeaders();
    void forgetChangedHeader(TovuLayer* layer);

    Tovu* win;
    unsigned int layerIDCounter = 0;
    std::vector<TovuLayer*> layers;
    unsigned int currentID = 0;
    unsigned int currentIndex = 0;
    std::unique_ptr<LayerRenameDialog> renameDialog;
    unsigned int quietWalks = 0;
    std::vector<TovuLayer*> changedHeaders;
    sigc::connection headerCheck;
    ColumnView view;
    RowInput input;
};
