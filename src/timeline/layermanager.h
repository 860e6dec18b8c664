#pragma once

#include <gtkmm.h>

#include <memory>
#include <string>
#include <vector>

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

private:
    static constexpr unsigned int NOT_FOUND = static_cast<unsigned int>(-1);

    unsigned int findCurrent();
    void makeCurrent(unsigned int position);
    void clearSelection();
    void swapWithNext(unsigned int position);
    void closeRenameDialog();
    bool redrawChangedHeaders();
    void forgetChangedHeader(TovuLayer* layer);

    Tovu* win;
    unsigned int layerIDCounter = 0;
    std::vector<TovuLayer*> layers;
    unsigned int currentID = 0;
    unsigned int currentIndex = 0;
    std::unique_ptr<LayerRenameDialog> renameDialog;
    std::vector<TovuLayer*> changedHeaders;
    sigc::connection headerCheck;
};
