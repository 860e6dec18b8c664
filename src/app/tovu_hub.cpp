#include <iostream>

#include "app/about.h"
#include "app/tovu.h"
#include "timeline/frame.h"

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

ShownShapes Tovu::shownFrameData(bool force, std::vector<VectorData>& scratch, bool resolveTweens) {
    if (!force && !m_TovuLayerManager.isLayerVisible()) {
        return ShownShapes::none();
    }
    return m_TovuFramesetManager.shownShapes(scratch, resolveTweens);
}

VectorDataManager Tovu::getFrameDataAt(unsigned int frame) {
    if (!m_TovuLayerManager.isLayerVisible()) {
        return VectorDataManager();
    }
    return m_TovuFramesetManager.getFrameDataAt(frame);
}

void Tovu::setFrameData(VectorDataManager data, bool force) {
    if (force || beginEdit()) {
        m_TovuFramesetManager.setFrameData(data);
    }
}

void Tovu::setFrameData(VectorDataManager data) {
    setFrameData(data, false);
}

void Tovu::addDataToFrame(VectorDataManager data, bool force) {
    if (force || beginEdit()) {
        m_TovuFramesetManager.addDataToFrame(data);
    }
}

// A tweened in-between frame shows shapes computed from its key frames on
// every read. Writing such a read back would put the in-between's shapes
// into the key frame and move every shape of the tween's first frame, so the
// in-between takes no edit: the key frames are where a tween is changed.
bool Tovu::isInBetweenCurrent() {
    TovuFrame* cell = m_TovuFramesetManager.getFrameAt(getCurrentFrame());
    return cell != nullptr && cell->isInBetween();
}

bool Tovu::refusesEdits() {
    if (isLayerLocked()) {
        return true;
    }
    if (isInBetweenCurrent()) {
        updateStatus("Frame " + std::to_string(getCurrentFrame()) +
                     " is a tweened in-between: edit key frame " +
                     std::to_string(currentKeyFrame()));
        return true;
    }
    return false;
}

// An edit of the user's may go ahead; the cell's state before its first edit
// is the undo base, taken here when no compositing pass has taken it yet.
bool Tovu::beginEdit() {
    if (refusesEdits()) {
        return false;
    }
    if (!isUndoBaseCurrent()) {
        takeUndoBase();
    }
    return true;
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

// The layer first: making the frame current then highlights its cell in that
// layer's row and names both in the frame label.
void Tovu::returnTo(unsigned int layer, unsigned int frame) {
    setCurrentLayer(layer);
    setCurrentFrame(frame);
}

// Undo records name the cell that owns the shapes: the key frame that the
// current frame shows, so that every frame of a held span is one cell and a
// tweened frame records its key frame's own shapes, not the interpolation.
unsigned int Tovu::currentKeyFrame() {
    return m_TovuFramesetManager.keyFramePosition(getCurrentLayer(), getCurrentFrame());
}

std::vector<VectorData> Tovu::keyFrameData() {
    return m_TovuFramesetManager.getFrameDataAt(currentKeyFrame()).getVectorData();
}

bool Tovu::isUndoBaseCurrent() {
    return undoBaseLayer == getCurrentLayer() && undoBaseFrame == currentKeyFrame();
}

void Tovu::takeUndoBase() {
    undoBase = keyFrameData();
    undoBaseLayer = getCurrentLayer();
    undoBaseFrame = currentKeyFrame();
}

void Tovu::markUnsaved() {
    set_title("*" + tvdPath + " - " + TovuAbout::app_title);
}

// An in-between frame took no edit, so there is nothing to record; nor is
// there when the edit left the cell as it was (a click held on a node, a
// paste of what the frame already holds): every step recorded is one that
// undo visibly takes back.
void Tovu::stackDo() {
    if (!isInBetweenCurrent() && recordUndoStep()) {
        markUnsaved();
    }
}

// An empty history (a new or opened document, or one whose records all went
// with their cells) starts from the base that the first edit took. The
// cell's state before the edit is the record at the cursor when that names
// the cell, else the undo base; a cell that still holds it records nothing.
// A base taken only now holds the edited state, which tells nothing.
bool Tovu::recordUndoStep() {
    const bool baseKnown = isUndoBaseCurrent();
    if (m_UnRe.isEmpty() && !baseKnown) {
        takeUndoBase();
    }
    const unsigned int layer = getCurrentLayer();
    const unsigned int frame = currentKeyFrame();
    const std::vector<VectorData> commands = keyFrameData();
    TovuDo last = m_UnRe.current();
    const bool otherCell = last.layerNumber != layer || last.frameNumber != frame;
    const bool unchanged = otherCell ? baseKnown && TovuDo::alike(undoBase, commands)
                                     : TovuDo::alike(last.commands(), commands);
    if (unchanged) {
        return false;
    }
    if (otherCell && isUndoBaseCurrent()) {
        m_UnRe.stackDo(layer, frame, undoBase);
    }
    m_UnRe.stackDo(layer, frame, commands);
    return true;
}

// A new or loaded document starts its history from the current cell as it
// stands: one record, the state before the first edit.
void Tovu::restartUndoHistory() {
    m_UnRe.clear();
    takeUndoBase();
    m_UnRe.stackDo(undoBaseLayer, undoBaseFrame, undoBase);
}

// Layer and frame commands record nothing, but they insert, remove and move
// cells: every record, and the undo base, follows its cell, and a record
// whose cell is gone is dropped, so that no record is ever written into a
// cell that merely has its old numbers.
void Tovu::followUndoRecords(const UnRe::CellMove& move) {
    m_UnRe.followCells(move);
    if (undoBaseLayer != kNoCell && !move(undoBaseLayer, undoBaseFrame)) {
        undoBaseLayer = kNoCell;
        undoBaseFrame = kNoCell;
    }
}

// The recorded cell becomes current unless the current frame already shows
// it (a held frame of its span stays current); the record is written into the
// key frame through it. Taking back or bringing back an edit changes the
// document as the edit did, so it marks the title.
void Tovu::applyUndoRecord(TovuDo record) {
    if (record.layerNumber == TovuDo::NONE || record.frameNumber == TovuDo::NONE) {
        return;
    }
    m_TovuFramesetManager.setCurrentLayer(record.layerNumber);
    const bool shown = currentKeyFrame() == record.frameNumber;
    m_TovuFramesetManager.setCurrentFrame(shown ? getCurrentFrame() : record.frameNumber);
    const bool changes = !TovuDo::alike(keyFrameData(), record.getVectorData());
    setFrameData(VectorDataManager(record.getVectorData()), true);
    takeUndoBase();
    if (changes) {
        markUnsaved();
    }
    forceRenderFrames();
    m_TovuStage.grab_focus();
}

void Tovu::Undo_onClick() {
    applyUndoRecord(m_UnRe.undoEdit());
}

void Tovu::Redo_onClick() {
    applyUndoRecord(m_UnRe.redoEdit());
}

void Tovu::stackDoZoom(PointData oldOrigin, PointData newOrigin, PointData reference,
                       double ratio) {
    m_UnRe.applyZoom(oldOrigin, newOrigin, reference, ratio);
}
