#include <iostream>

#include "app/about.h"
#include "app/tovu.h"

// The document hub: the only way into the current cell's shapes, and the undo
// protocol around it.

namespace {

constexpr unsigned int kNoCell = 0xFFFFFFFF;

} // namespace

VectorDataManager Tovu::getFrameData(bool force) {
    if (!force && !m_TovuLayerManager.isLayerVisible()) {
        return VectorDataManager();
    }
    return m_TovuFramesetManager.getFrameData();
}

VectorDataManager Tovu::getFrameDataAt(unsigned int frame) {
    if (!m_TovuLayerManager.isLayerVisible()) {
        return VectorDataManager();
    }
    return m_TovuFramesetManager.getFrameDataAt(frame);
}

void Tovu::setFrameData(VectorDataManager data, bool force) {
    if (!force && isLayerLocked()) {
        return;
    }
    m_TovuFramesetManager.setFrameData(data);
}

void Tovu::setFrameData(VectorDataManager data) {
    setFrameData(data, false);
}

void Tovu::addDataToFrame(VectorDataManager data, bool force) {
    if (!force && isLayerLocked()) {
        return;
    }
    m_TovuFramesetManager.addDataToFrame(data);
}

bool Tovu::isLayerLocked() {
    return m_TovuLayerManager.isLayerLocked();
}

unsigned int Tovu::getCurrentLayer() {
    return m_TovuLayerManager.getCurrentLayer();
}

unsigned int Tovu::getCurrentFrame() {
    return m_TovuFramesetManager.getCurrentFrame();
}

void Tovu::setCurrentLayer(unsigned int layer) {
    if (layer == getCurrentLayer()) {
        timestamp_IN();
        std::cout << "same layer!\n";
        timestamp_OUT();
        return;
    }
    m_TovuLayerManager.setCurrentLayer(layer);
}

void Tovu::setCurrentLayerByID(unsigned int id) {
    m_TovuLayerManager.setCurrentLayerByID(id);
}

void Tovu::setCurrentFrame(unsigned int frame) {
    m_TovuFramesetManager.setCurrentFrame(frame);
}

bool Tovu::isUndoBaseCurrent() {
    return undoBaseLayer == getCurrentLayer() && undoBaseFrame == getCurrentFrame();
}

void Tovu::takeUndoBase() {
    undoBase = getFrameData(true).getVectorData();
    undoBaseLayer = getCurrentLayer();
    undoBaseFrame = getCurrentFrame();
}

void Tovu::stackDo() {
    recordUndoStep();
    set_title("*" + tvdPath + " - " + TovuAbout::app_title);
}

void Tovu::recordUndoStep() {
    if (m_UnRe.isEmpty()) {
        takeUndoBase();
    }
    const unsigned int layer = getCurrentLayer();
    const unsigned int frame = getCurrentFrame();
    TovuDo last = m_UnRe.previewUndo();
    const bool otherCell = last.layerNumber != layer || last.frameNumber != frame;
    if (otherCell && isUndoBaseCurrent()) {
        m_UnRe.stackDo(layer, frame, undoBase);
    }
    m_UnRe.stackDo(layer, frame, getFrameData(true).getVectorData());
}

// Records name cells by number, so a command that renumbers cells (deleting,
// inserting or moving layers and frames) starts the history again from the
// document as it stands: an older record would otherwise be written into
// whichever cell now has its numbers.
void Tovu::restartUndoHistory() {
    m_UnRe.clear();
    undoBaseLayer = kNoCell;
    undoBaseFrame = kNoCell;
    recordUndoStep();
}

void Tovu::applyUndoRecord(TovuDo record) {
    if (record.layerNumber == TovuDo::NONE || record.frameNumber == TovuDo::NONE) {
        return;
    }
    m_TovuFramesetManager.setCurrentLayer(record.layerNumber);
    m_TovuFramesetManager.setCurrentFrame(record.frameNumber);
    setFrameData(VectorDataManager(record.getVectorData()), true);
    takeUndoBase();
    forceRenderFrames();
    m_TovuStage.grab_focus();
}

void Tovu::Undo_onClick() {
    applyUndoRecord(m_UnRe.undo());
}

void Tovu::Redo_onClick() {
    applyUndoRecord(m_UnRe.redo());
}

void Tovu::stackDoZoom(PointData oldOrigin, PointData newOrigin, PointData reference,
                       double ratio) {
    m_UnRe.applyZoom(oldOrigin, newOrigin, reference, ratio);
}
