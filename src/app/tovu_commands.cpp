#include <iostream>

#include "app/about.h"
#include "app/tovu.h"
#include "shape/stringhelper.h"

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
    m_TovuLayerManager.removeAllLayers();
    m_TovuFramesetManager.removeAllFrames();
    m_TovuFramesetManager.addFrameset(m_TovuLayerManager.addLayer(""));
    m_UnRe.clear();
    stackDo();
    refreshUI();
    m_TovuFramesetManager.setCurrentLayer(1);
    m_TovuFramesetManager.setCurrentFrame(1);
    currentTool = toolButtons.front();
    currentTool->set_active(true);
    m_TovuStage.cleanSlate();
    // The new document's stroke thickness is the one the panel shows and the
    // stroke tool applies.
    showStrokeThickness();
    m_EntryStageWid.set_text(StringHelper::doubleToString(m_TovuStage.stageWidth));
    m_EntryStageHgt.set_text(StringHelper::doubleToString(m_TovuStage.stageHeight));
    m_EntryStageFPS.set_text(StringHelper::unsignedIntegerToString(m_TovuStage.fps));
    m_TovuStage.invalidateToRender();
    tvdPath = "Untitled";
    set_title(tvdPath + " - " + TovuAbout::app_title);
    updateStatus("Ready");
}

void Tovu::onDisregardUnsavedWorkResponse(int response) {
    m_MessageDialogUnsaved.hide();
    if (response == Gtk::ResponseType::YES) {
        askedUnsaved = true;
        New_onClick();
    }
}

// Layer commands.

void Tovu::LayerAdd_onClick() {
    m_TovuFramesetManager.addFrameset(m_TovuLayerManager.addLayer(""));
    std::cout << "Layer Count: " << m_TovuLayerManager.layerCount() << "\n";
    refreshUI();
    setCurrentFrame(getCurrentFrame());
    updateStatus("New Layer Added");
}

void Tovu::LayerDel_onClick() {
    if (m_TovuLayerManager.layerCount() > 1) {
        m_TovuFramesetManager.deleteFrameset(getCurrentLayer());
        m_TovuLayerManager.deleteLayer();
        restartUndoHistory();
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
    if ((m_TovuFramesetManager.*rows)() && (m_TovuLayerManager.*headers)()) {
        restartUndoHistory();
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

void Tovu::AddFrame_onClick() {
    m_TovuFramesetManager.addFrame();
    restartUndoHistory();
    refreshUI();
}

void Tovu::ExtendFrame_onClick() {
    m_TovuFramesetManager.extendFrame();
    restartUndoHistory();
    switchToNextFrame();
    refreshUI();
}

void Tovu::DuplicateFrame_onClick() {
    m_TovuFramesetManager.duplicateFrame();
    restartUndoHistory();
    refreshUI();
}

void Tovu::RemoveFrame_onClick() {
    m_TovuFramesetManager.removeFrame();
    restartUndoHistory();
    forceRenderFrames();
    refreshUI();
}

void Tovu::TweenFrame_onClick() {
    m_ComboBoxTweenX.set_active_text("Linear");
    m_ComboBoxTweenY.set_active_text("Linear");
    if (!isLayerLocked() && m_TovuFramesetManager.setTween(11)) {
        propFrameTweenSetVisible(true);
        forceRenderFrames();
    }
}

void Tovu::RemoveTweenFrame_onClick() {
    if (!isLayerLocked() && m_TovuFramesetManager.setTween(0)) {
        propFrameTweenSetVisible(false);
        forceRenderFrames();
    }
}
