#include <algorithm>
#include <iostream>

#include "app/about.h"
#include "app/tovu.h"
#include "shape/stringhelper.h"
#include "timeline/documentlimits.h"
#include "timeline/frame.h"
#include "timeline/frameset.h"
#include "timeline/layer.h"

// The document commands of the window: New, Quit, the edit, layer, shape and
// frame commands.

namespace {

// The question was answered Yes: the next New goes ahead without asking.
bool askedUnsaved = false;

} // namespace

bool Tovu::hasUnsavedWork() {
    return get_title().raw().rfind('*', 0) == 0;
}

void Tovu::New_onClick() {
    if (hasUnsavedWork() && !askedUnsaved) {
        m_MessageDialogUnsaved.show();
        return;
    }
    askedUnsaved = false;
    // The playback of the document that goes ends with it.
    Stop_onClick();
    m_TovuLayerManager.removeAllLayers();
    m_TovuFramesetManager.removeAllFrames();
    m_TovuFramesetManager.addFrameset(m_TovuLayerManager.addLayer(""));
    restartUndoHistory();
    refreshUI();
    m_TovuFramesetManager.setCurrentLayer(1);
    m_TovuFramesetManager.setCurrentFrame(1);
    currentTool = toolButtons.front();
    currentTool->set_active(true);
    m_TovuStage.cleanSlate();
    // The new document's stroke thickness is the one the panel shows and the
    // stroke tool applies.
    showStrokeThickness();
    showStageSettings();
    m_TovuStage.invalidateToRender();
    tvdPath = "Untitled";
    set_title(tvdPath + " - " + TovuAbout::app_title);
    updateStatus("Ready");
}

// Dismissing the question (Escape, the title bar's close) answers as No does.
void Tovu::onDisregardUnsavedWorkResponse(int response) {
    m_MessageDialogUnsaved.hide();
    const bool quitting = quitAsked;
    quitAsked = false;
    if (response != Gtk::ResponseType::YES) {
        return;
    }
    if (quitting) {
        // The window goes once this answer has been handled: hiding it
        // deletes it, and with it the dialog that is answering.
        Glib::signal_idle().connect_once(sigc::mem_fun(*this, &Tovu::hide));
        return;
    }
    askedUnsaved = true;
    New_onClick();
}

void Tovu::Quit_onClick() {
    if (!hasUnsavedWork()) {
        hide();
        return;
    }
    quitAsked = true;
    m_MessageDialogUnsaved.show();
}

// The title bar's close asks as Quit does; answering true keeps the window.
bool Tovu::onCloseRequest() {
    if (!hasUnsavedWork()) {
        return false;
    }
    Quit_onClick();
    return true;
}

namespace {

// What a save writes of a row: each cell's span state and tween code, and
// the shapes of the key frames from `first` to `last`. A frame or tween
// command that keeps the number of frames changes only these, and marks the
// title only when it changed them. It writes shapes only from `first` to
// `last`; elsewhere its repair of the row's spans (which may close a span
// that a file left unfinished, anywhere in the row) and the spreading of a
// tween code over a span change span states and codes alone.
struct SavedCell {
    TovuFrame::extension span;
    unsigned int tween;
    std::vector<VectorData> shapes;
};

std::vector<SavedCell> savedCells(TovuFrameset* row, unsigned int first, unsigned int last) {
    std::vector<SavedCell> cells;
    for (unsigned int f = 1; row != nullptr && f <= row->getFrameCount(); ++f) {
        TovuFrame* cell = row->getFrameAt(f);
        const bool shapes = f >= first && f <= last && cell->isKeyFrame();
        cells.push_back({cell->getExtension(), cell->getTween(),
                         shapes ? cell->getFrameData().vectorData : std::vector<VectorData>()});
    }
    return cells;
}

// The span states and tween codes of a row, without shapes.
std::vector<SavedCell> savedSpans(TovuFrameset* row) {
    return savedCells(row, 1, 0);
}

bool sameCells(const std::vector<SavedCell>& a, const std::vector<SavedCell>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.span == y.span && x.tween == y.tween && TovuDo::alike(x.shapes, y.shapes);
    });
}

// A cell that a save writes as an empty plain frame.
bool isBlank(TovuFrame* cell) {
    return cell->getExtension() == TovuFrame::EXTENSION_NONE && cell->getTween() == 0 &&
           cell->getFrameData().isEmpty();
}

// Remove Frame at `frame` without deleting a cell shifts the later cells of
// the row onto it and leaves a blank cell at the end: what a save writes of
// those cells stays the same only when every cell from `frame` on is blank,
// and the cell before it keeps its span state (it opens or continues no span).
bool shiftMovesOnlyBlanks(TovuFrameset* row, unsigned int frame) {
    TovuFrame* before = row->getFrameAt(frame - 1);
    if (before != nullptr && (before->getExtension() == TovuFrame::EXTENSION_START ||
                              before->getExtension() == TovuFrame::EXTENSION_MID)) {
        return false;
    }
    for (unsigned int f = frame; f <= row->getFrameCount(); ++f) {
        if (!isBlank(row->getFrameAt(f))) {
            return false;
        }
    }
    return true;
}

} // namespace

// Undo records follow their cells through the layer and frame commands.

std::vector<unsigned int> Tovu::layerOrder() {
    std::vector<unsigned int> ids;
    for (unsigned int n = 1; n <= m_TovuLayerManager.layerCount(); ++n) {
        ids.push_back(m_TovuLayerManager.getLayerAt(n)->getID());
    }
    return ids;
}

// From the layer order `before` (layer IDs by number) to the present one.
void Tovu::followLayers(const std::vector<unsigned int>& before) {
    const std::vector<unsigned int> after = layerOrder();
    followUndoRecords([&](unsigned int& layer, unsigned int&) {
        if (layer < 1 || layer > before.size()) {
            return false;
        }
        const auto at = std::find(after.begin(), after.end(), before[layer - 1]);
        layer = static_cast<unsigned int>(at - after.begin()) + 1;
        return at != after.end();
    });
}

// Through a frame command at frame `at` of layer `layer` (0: of every
// layer): key frames before it stay, the key frame at it stays only when
// `keepAt`, the key frames after it move by `shift`.
void Tovu::followFrames(unsigned int layer, unsigned int at, int shift, bool keepAt) {
    followUndoRecords([=](unsigned int& l, unsigned int& frame) {
        if ((layer != 0 && l != layer) || frame < at) {
            return true;
        }
        if (frame == at) {
            return keepAt;
        }
        frame = static_cast<unsigned int>(static_cast<int>(frame) + shift);
        return true;
    });
}

// A command that would grow the document past what a document holds (and
// so past what Open reads back) changes nothing, and the status bar says why.
bool Tovu::staysWithinLimits(unsigned long layers, unsigned long frames, const std::string& what) {
    const std::string limit = DocumentLimits::exceeded(layers, frames);
    if (limit.empty()) {
        return true;
    }
    updateStatus("Unable to " + what + ": " + limit);
    return false;
}

// Layer commands.

void Tovu::LayerAdd_onClick() {
    if (!staysWithinLimits(m_TovuLayerManager.layerCount() + 1ul,
                           m_TovuFramesetManager.frameCount(), "add a layer")) {
        return;
    }
    m_TovuFramesetManager.addFrameset(m_TovuLayerManager.addLayer(""));
    std::cout << "Layer Count: " << m_TovuLayerManager.layerCount() << "\n";
    markUnsaved();
    refreshUI();
    setCurrentFrame(getCurrentFrame());
    updateStatus("New Layer Added");
}

void Tovu::LayerDel_onClick() {
    if (m_TovuLayerManager.layerCount() > 1) {
        const std::vector<unsigned int> before = layerOrder();
        m_TovuFramesetManager.deleteFrameset(getCurrentLayer());
        m_TovuLayerManager.deleteLayer();
        followLayers(before);
        markUnsaved();
        setCurrentFrame(getCurrentFrame());
    }
    std::cout << "Layer Delete Button clicked.\n";
}

void Tovu::LayerRename_onClick() {
    m_TovuLayerManager.renameLayer();
}

void Tovu::ShowHideLayer_onClick() {
    m_TovuLayerManager.toggleVisibility();
}

void Tovu::LockUnlockLayer_onClick() {
    m_TovuLayerManager.toggleLock();
}

void Tovu::moveLayer(bool (TovuFramesetManager::*rows)(), bool (TovuLayerManager::*headers)()) {
    const std::vector<unsigned int> before = layerOrder();
    if ((m_TovuFramesetManager.*rows)() && (m_TovuLayerManager.*headers)()) {
        followLayers(before);
        markUnsaved();
        updateFrameLabel(); // the current layer has a new number
        forceRenderFrames();
    }
}

void Tovu::LayerMoveUp_onClick() {
    moveLayer(&TovuFramesetManager::moveUp, &TovuLayerManager::moveUp);
}

void Tovu::LayerMoveDown_onClick() {
    moveLayer(&TovuFramesetManager::moveDown, &TovuLayerManager::moveDown);
}

void Tovu::LayerMoveTop_onClick() {
    moveLayer(&TovuFramesetManager::moveToTop, &TovuLayerManager::moveToTop);
}

void Tovu::LayerMoveBottom_onClick() {
    moveLayer(&TovuFramesetManager::moveToBottom, &TovuLayerManager::moveToBottom);
}

// Frame commands.

// Add and duplicate frame: a new key frame after the current frame, in a new
// cell of every row or in the current row's next cell.
void Tovu::insertKeyFrame(bool (TovuFramesetManager::*insert)(), const std::string& what) {
    const unsigned int layer = getCurrentLayer();
    const unsigned int frame = getCurrentFrame();
    const unsigned int frames = m_TovuFramesetManager.frameCount();
    if (m_TovuFramesetManager.insertGrowsRows() &&
        !staysWithinLimits(m_TovuLayerManager.layerCount(), frames + 1ul, what)) {
        return;
    }
    TovuFrameset* row = m_TovuFramesetManager.getFramesetAt(layer);
    const std::vector<SavedCell> before = savedCells(row, frame, frame + 1);
    (m_TovuFramesetManager.*insert)();
    const bool grown = m_TovuFramesetManager.frameCount() > frames;
    if (grown) {
        followFrames(0, frame, 1, true);
    } else {
        followFrames(layer, frame + 1, 0, false);
    }
    if (grown || !sameCells(before, savedCells(row, frame, frame + 1))) {
        markUnsaved();
    }
    refreshUI();
}

void Tovu::AddFrame_onClick() {
    insertKeyFrame(&TovuFramesetManager::addFrame, "add a frame");
}

void Tovu::ExtendFrame_onClick() {
    if (!staysWithinLimits(m_TovuLayerManager.layerCount(),
                           m_TovuFramesetManager.frameCount() + 1ul, "extend the frame")) {
        return;
    }
    const unsigned int frame = getCurrentFrame();
    m_TovuFramesetManager.extendFrame();
    followFrames(0, frame, 1, true);
    markUnsaved();
    switchToNextFrame();
    refreshUI();
}

void Tovu::DuplicateFrame_onClick() {
    insertKeyFrame(&TovuFramesetManager::duplicateFrame, "duplicate the frame");
}

// A row that loses frame f keeps the key frame at f when a held cell of its
// span followed it (the span goes on from f), and moves the later ones back.
void Tovu::RemoveFrame_onClick() {
    const unsigned int current = getCurrentLayer();
    const unsigned int frame = getCurrentFrame();
    const unsigned int frames = m_TovuFramesetManager.frameCount();
    std::vector<bool> heldAfter;
    for (unsigned int layer = 1; layer <= m_TovuFramesetManager.layerCount(); ++layer) {
        TovuFrame* next = m_TovuFramesetManager.getFramesetAt(layer)->getFrameAt(frame + 1);
        heldAfter.push_back(next != nullptr && !next->isKeyFrame());
    }
    TovuFrameset* row = m_TovuFramesetManager.getFramesetAt(current);
    const bool blankShift = row != nullptr && shiftMovesOnlyBlanks(row, frame);
    const std::vector<SavedCell> before = blankShift ? savedSpans(row) : std::vector<SavedCell>();
    m_TovuFramesetManager.removeFrame();
    if (frames == 1) {
        followFrames(current, 1, 0, false); // the only cell was emptied
    } else {
        const bool everyRow = m_TovuFramesetManager.frameCount() < frames;
        for (unsigned int layer = 1; layer <= heldAfter.size(); ++layer) {
            if (everyRow || layer == current) {
                followFrames(layer, frame, -1, heldAfter[layer - 1]);
            }
        }
    }
    if (m_TovuFramesetManager.frameCount() < frames || !blankShift ||
        !sameCells(before, savedSpans(row))) {
        markUnsaved();
    }
    forceRenderFrames();
    refreshUI();
}

// Tween commands mark the document only when a code changed: the code goes
// to every cell of the current frame's span, which may hold other codes than
// the current cell.
bool Tovu::setFrameTween(unsigned int code) {
    TovuFrameset* row = m_TovuFramesetManager.getFramesetAt(getCurrentLayer());
    const std::vector<SavedCell> before = savedSpans(row);
    const bool set = m_TovuFramesetManager.setTween(code);
    if (!sameCells(before, savedSpans(row))) {
        markUnsaved();
    }
    return set;
}

void Tovu::TweenFrame_onClick() {
    m_ComboBoxTweenX.set_active_text("Linear");
    m_ComboBoxTweenY.set_active_text("Linear");
    if (!isLayerLocked() && setFrameTween(11)) {
        propFrameTweenSetVisible(true);
        forceRenderFrames();
    }
}

void Tovu::RemoveTweenFrame_onClick() {
    if (!isLayerLocked() && setFrameTween(0)) {
        propFrameTweenSetVisible(false);
        forceRenderFrames();
    }
}
