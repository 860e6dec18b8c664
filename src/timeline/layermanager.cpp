#include "timeline/layermanager.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "app/tovu.h"
#include "timeline/layer.h"
#include "timeline/layerrenamedialog.h"

TovuLayerManager::TovuLayerManager(Tovu* win) : win(win), view(*this), input(*this) {}

TovuLayerManager::~TovuLayerManager() {
    headerCheck.disconnect();
}

void TovuLayerManager::on_map() {
    Gtk::Box::on_map();
    view.attach(nullptr);
}

void TovuLayerManager::on_unmap() {
    view.detach();
    Gtk::Box::on_unmap();
}

// The headers in view; the others are drawn once the view reaches them.
void TovuLayerManager::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
    view.snapshotRowsInView(layers, snapshot);
}

unsigned int TovuLayerManager::addLayer(Glib::ustring label) {
    const unsigned int id = ++layerIDCounter;
    if (label.empty()) {
        // Not through the toolkit's formatting, which groups the digits
        // as the user's locale does ("Layer 1,234").
        label = "Layer " + std::to_string(id);
    }
    std::cout << "TovuLayerManager::addLayer " << label << "\n";
    auto layer = Gtk::make_managed<TovuLayer>(this, id);
    layers.push_back(layer);
    append(*layer);
    layer->setLabel(label);
    layer->set_size_request(100, 23);
    layer->set_focus_on_click(false);
    clearSelection();
    makeCurrent(layers.size() - 1);
    return id;
}

void TovuLayerManager::deleteLayer() {
    const unsigned int position = findCurrent();
    if (position == NOT_FOUND) {
        return;
    }
    TovuLayer* layer = layers[position];
    if (!layer->isSelected()) {
        std::cout << " layer not selected\n";
        return;
    }
    std::cout << " deleting; index " << position << "\n";
    closeRenameDialog();
    forgetChangedHeader(layer);
    remove(*layer);
    layers.erase(layers.begin() + position);
    if (!layers.empty()) {
        makeCurrent(position < layers.size() ? position : layers.size() - 1);
    }
}

void TovuLayerManager::removeAllLayers() {
    closeRenameDialog();
    changedHeaders.clear();
    for (TovuLayer* layer : layers) {
        remove(*layer);
    }
    layers.clear();
    layerIDCounter = 0;
}

unsigned int TovuLayerManager::layerCount() {
    return layers.size();
}

TovuLayer* TovuLayerManager::getLayer() {
    const unsigned int position = findCurrent();
    return position == NOT_FOUND ? nullptr : layers[position];
}

TovuLayer* TovuLayerManager::getLayerAt(unsigned int layer) {
    return layer >= 1 && layer <= layers.size() ? layers[layer - 1] : nullptr;
}

unsigned int TovuLayerManager::getCurrentLayer() {
    const unsigned int position = findCurrent();
    // Without a current header the count stands in, which gives 0 for an empty column.
    return position == NOT_FOUND ? layers.size() : position + 1;
}

bool TovuLayerManager::isLayerVisible() {
    TovuLayer* layer = getLayer();
    return layer == nullptr || layer->isVisible();
}

bool TovuLayerManager::isLayerLocked() {
    TovuLayer* layer = getLayer();
    return layer == nullptr || layer->isLocked();
}

void TovuLayerManager::setCurrentLayer(unsigned int layer) {
    if (layers.empty()) {
        return;
    }
    clearSelection();
    // Clamps to the layers that exist: with three, 0 becomes 1 and 9 becomes 3. An empty list must
    // return earlier, as the lower bound of 1 would index past its end.
    layer = std::max(1u, std::min<unsigned int>(layer, layers.size()));
    makeCurrent(layer - 1);
}

void TovuLayerManager::setCurrentLayerByID(unsigned int id) {
    clearSelection();
    const unsigned int position = findLayer(id);
    if (position != NOT_FOUND) {
        makeCurrent(position);
    }
}

void TovuLayerManager::setSelected(TovuLayer* layer) {
    setCurrentLayerByID(layer->getID());
    win->setCurrentFrame(win->getCurrentFrame());
}

// Ahead of the toolkit's redraw, which runs at a lower priority.
void TovuLayerManager::redrawWhenChanged(TovuLayer* layer) {
    changedHeaders.push_back(layer);
    if (!headerCheck.connected()) {
        headerCheck = Glib::signal_idle().connect(
            sigc::mem_fun(*this, &TovuLayerManager::redrawChangedHeaders),
            Glib::PRIORITY_HIGH_IDLE);
    }
}

bool TovuLayerManager::redrawChangedHeaders() {
    std::vector<TovuLayer*> headers;
    headers.swap(changedHeaders);
    for (TovuLayer* layer : headers) {
        layer->redrawIfChanged();
    }
    return false;
}

void TovuLayerManager::forgetChangedHeader(TovuLayer* layer) {
    changedHeaders.erase(std::remove(changedHeaders.begin(), changedHeaders.end(), layer),
                         changedHeaders.end());
}

void TovuLayerManager::renderStage() {
    Tovu::timestamp_IN();
    std::cout << " TovuLayerManager::renderStage <\n";
    win->forceRenderFrames();
    win->refreshUI();
    Tovu::timestamp_OUT();
}

void TovuLayerManager::renameLayer() {
    TovuLayer* layer = getLayer();
    if (layer == nullptr) {
        return;
    }
    // Closed first because the assignment below would build the new dialog before destroying the
    // old one.
    closeRenameDialog();
    renameDialog = std::make_unique<LayerRenameDialog>(*win, layer);
    // A new label, whichever way the dialog ends, changes what a save writes.
    renameDialog->signal_hide().connect([this, layer, label = layer->getLabel()] {
        if (layer->getLabel() != label) {
            documentChanged();
        }
    });
}

void TovuLayerManager::documentChanged() {
    win->markUnsaved();
}

void TovuLayerManager::renameLayer(TovuLayer* layer) {
    // The layer is made current first, because the overload without a parameter edits the current
    // layer.
    setSelected(layer);
    renameLayer();
}

void TovuLayerManager::setLabel(std::string label) {
    if (TovuLayer* layer = getLayer()) {
        layer->setLabel(std::move(label));
    }
}

std::string TovuLayerManager::getLabel() {
    TovuLayer* layer = getLayer();
    return layer == nullptr ? "(blank)" : layer->getLabel();
}

void TovuLayerManager::toggleVisibility() {
    if (TovuLayer* layer = getLayer()) {
        layer->toggleVisibility();
    }
    renderStage();
}

void TovuLayerManager::toggleLock() {
    if (TovuLayer* layer = getLayer()) {
        layer->toggleLock();
    }
    renderStage();
}

void TovuLayerManager::setVisible(bool visible) {
    if (TovuLayer* layer = getLayer()) {
        layer->setVisible(visible);
    }
    renderStage();
}

void TovuLayerManager::setLock(bool lock) {
    if (TovuLayer* layer = getLayer()) {
        layer->setLock(lock);
    }
    renderStage();
}

bool TovuLayerManager::moveUp() {
    const unsigned int position = findCurrent();
    if (position == NOT_FOUND || position + 1 >= layers.size()) {
        return false;
    }
    swapWithNext(position);
    // The ID moves with the header, so just the cached position needs updating.
    currentIndex = position + 1;
    return true;
}

bool TovuLayerManager::moveDown() {
    const unsigned int position = findCurrent();
    if (position == NOT_FOUND || position == 0) {
        return false;
    }
    swapWithNext(position - 1);
    currentIndex = position - 1;
    return true;
}

bool TovuLayerManager::moveToTop() {
    bool moved = moveUp();
    // With four layers and the current one at position 1, two moves reach position 3, where 3 + 1
    // < 4 fails and the result is true. A header already at the end gives false from the first
    // moveUp.
    while (moved && findCurrent() + 1 < layers.size()) {
        moved = moveUp();
    }
    return moved;
}

bool TovuLayerManager::moveToBottom() {
    bool moved = moveDown();
    while (moved && findCurrent() > 0) {
        moved = moveDown();
    }
    return moved;
}

// The cached position when it still holds the current ID, else a search that
// refreshes the cache; NOT_FOUND when no header carries the current ID.
unsigned int TovuLayerManager::findCurrent() {
    const unsigned int position = findLayer(currentID);
    if (position != NOT_FOUND) {
        currentIndex = position;
    }
    return position;
}

// The position of the layer with that ID. The layer looked for is most often
// the current one, whose position is kept: a frame command looks up its layer
// once or more, and a search goes through thousands of headers.
unsigned int TovuLayerManager::findLayer(unsigned int id) {
    if (currentIndex < layers.size() && layers[currentIndex]->getID() == id) {
        return currentIndex;
    }
    for (unsigned int position = 0; position < layers.size(); ++position) {
        if (layers[position]->getID() == id) {
            return position;
        }
    }
    return NOT_FOUND;
}

void TovuLayerManager::makeCurrent(unsigned int position) {
    currentIndex = position;
    currentID = layers[position]->getID();
    if (quietWalks == 0) {
        layers[position]->setSelected(true);
    }
}

void TovuLayerManager::clearSelection() {
    if (quietWalks > 0) {
        return;
    }
    if (TovuLayer* layer = getLayer()) {
        layer->setSelected(false);
    }
}

// Only the current layer's header is highlighted.
void TovuLayerManager::showCurrentHeader() {
    for (TovuLayer* layer : layers) {
        const bool current = layer->getID() == currentID;
        if (layer->isSelected() != current) {
            layer->setSelected(current);
        }
    }
}

void TovuLayerManager::prefetchAhead(std::size_t position) const {
    constexpr std::size_t kAhead = 8;
    if (position + kAhead < layers.size()) {
        layers[position + kAhead]->prefetchState();
    }
}

TovuLayerManager::QuietWalk::QuietWalk(TovuLayerManager& column)
    : column(column), currentAtStart(column.currentID) {
    ++column.quietWalks;
}

// A walk that ends on the layer it started from (the window's compositing,
// twice a frame command) leaves the headers as they were, with the current
// one highlighted: looking at every header again would cost as much as the
// walk.
TovuLayerManager::QuietWalk::~QuietWalk() {
    if (--column.quietWalks > 0) {
        return;
    }
    const TovuLayer* current = column.getLayer();
    if (column.currentID != currentAtStart || current == nullptr || !current->isSelected()) {
        column.showCurrentHeader();
    }
}

// Swaps the headers at position and position + 1, in the list and in the box.
void TovuLayerManager::swapWithNext(unsigned int position) {
    std::swap(layers[position], layers[position + 1]);
    // After the swap the header that was at position sits at position + 1, so placing it behind
    // its new predecessor gives the box the order of the list.
    reorder_child_after(*layers[position + 1], *layers[position]);
}

// A rename dialog must not outlive the header it edits.
void TovuLayerManager::closeRenameDialog() {
    renameDialog.reset();
}
