/*
 * Runs the edit, clipboard and arrange commands on the stage's selection, passing each to the
 * stage or the frameset manager. A call that reports no change, by false or by an empty selection,
 * ends its command without an undo step or a redraw here. Where a command records its own step,
 * stackDo comes before forceRenderFrames: a compositing pass takes the undo base when it is stale,
 * and a base that already held the edit would make the step look unchanged. The arrange and
 * transform commands differ just in the manager method they hand to one of two shared helpers.
 */
#include <iostream>

#include "app/tovu.h"
#include "timeline/frame.h"

// The edit and shape commands: they act on the stage's selection in the
// current cell.

namespace {

void trace(const std::string& line) {
    Tovu::timestamp_IN();
    std::cout << line << "\n";
    Tovu::timestamp_OUT();
}

} // namespace

void Tovu::Cut_onClick() {
    trace(" Tovu::Cut_onClick " + std::to_string(TovuFrame::_gotFocus));
    if (m_TovuStage.cutSelectedShapes()) {
        stackDo();
        forceRenderFrames();
    }
}

void Tovu::Copy_onClick() {
    trace(" Tovu::Copy_onClick " + std::to_string(TovuFrame::_gotFocus));
    if (m_TovuStage.copySelectedShapes()) {
        forceRenderFrames();
    }
}

void Tovu::Paste_onClick() {
    trace(" Tovu::Paste_onClick " + std::to_string(TovuFrame::_gotFocus));
    if (m_TovuStage.pasteSelectedShapes()) {
        forceRenderFrames();
    }
}

void Tovu::Delete_onClick() {
    // The active tool decides what is deleted, whole shapes or single nodes; with another tool the
    // key does nothing and logs nothing.
    if (TovuStage::toolMode == MODE_SELECT) {
        trace(" Tovu::Delete_onClick SHAPE");
        if (m_TovuStage.deleteSelectedShapes()) {
            stackDo();
            forceRenderFrames();
        }
    } else if (TovuStage::toolMode == MODE_NODE) {
        trace(" Tovu::Delete_onClick NODE");
        if (m_TovuStage.deleteSelectedNodes()) {
            forceRenderFrames();
        }
    }
}

bool Tovu::canEditShapes() {
    // The tool is tested first, so that with another tool refusesEdits is not run and its
    // in-between notice does not appear in the status line.
    return TovuStage::toolMode == MODE_SELECT && !refusesEdits();
}

void Tovu::Duplicate_onClick() {
    trace(" Tovu::Duplicate_onClick");
    if (!canEditShapes()) {
        return;
    }
    // The result is the selection to show afterwards; empty means nothing was duplicated, and the
    // old selection then stays.
    auto selection = m_TovuFramesetManager.duplicateShapes(m_TovuStage.getSelectedShapes());
    if (!selection.empty()) {
        m_TovuStage.setSelectedShapes(selection);
        stackDo();
        forceRenderFrames();
    }
}

void Tovu::SelectAll_onClick() {
    trace(" Tovu::SelectAll_onClick");
    // The tool changes before the selection is made, so the selection belongs to the select tool.
    if (TovuStage::toolMode != MODE_SELECT) {
        ToolSelect_onClick();
    }
    if (m_TovuStage.selectAllShapes()) {
        forceRenderFrames();
    }
}

void Tovu::Deselect_onClick() {
    trace(" Tovu::Deselect_onClick");
    // During playback the command just stops it and keeps the selection; a second call then
    // deselects.
    if (isPlaying) {
        Stop_onClick();
        return;
    }
    bool changed = false;
    switch (TovuStage::toolMode) {
    case MODE_SELECT:
        changed = m_TovuStage.deselectSelectedShapes();
        break;
    case MODE_NODE:
        changed = m_TovuStage.deselectSelectedNodes();
        break;
    case MODE_DRAW_POLY:
        changed = m_TovuStage.cancelDrawingPoly();
        break;
    default:
        break;
    }
    if (changed) {
        forceRenderFrames();
    }
}

// Shape commands: select tool only, on an unlocked layer.

void Tovu::reorderShapes(
    const char* name,
    std::vector<unsigned int> (TovuFramesetManager::*operation)(std::vector<unsigned int>),
    bool recenter) {
    trace(std::string(" Tovu::") + name);
    if (!canEditShapes()) {
        return;
    }
    // The operation may move shapes to other places, so it returns the selection that fits the new
    // order. The old numbers must not be used after this call.
    auto selection = (m_TovuFramesetManager.*operation)(m_TovuStage.getSelectedShapes());
    if (selection.empty()) {
        return;
    }
    m_TovuStage.setSelectedShapes(selection);
    // Recentring works on the returned selection and comes before stackDo, so one undo step takes
    // back both the grouping and the moved rotation point.
    if (recenter) {
        m_TovuFramesetManager.recenterRotationPoint(selection);
    }
    stackDo();
    forceRenderFrames();
}

void Tovu::transformShapes(const char* name,
                           bool (TovuFramesetManager::*operation)(std::vector<unsigned int>)) {
    trace(std::string(" Tovu::") + name);
    // The operation runs only when editing is allowed, and the selection is kept because these
    // operations return no new one.
    if (canEditShapes() && (m_TovuFramesetManager.*operation)(m_TovuStage.getSelectedShapes())) {
        stackDo();
        forceRenderFrames();
    }
}

void Tovu::Raise_onClick() {
    reorderShapes("Raise_onClick", &TovuFramesetManager::raiseSelectedShape, false);
}

void Tovu::Lower_onClick() {
    reorderShapes("Lower_onClick", &TovuFramesetManager::lowerSelectedShape, false);
}

void Tovu::RaiseToTop_onClick() {
    reorderShapes("RaiseToTop_onClick", &TovuFramesetManager::raiseToTopSelectedShape, false);
}

void Tovu::LowerToBottom_onClick() {
    reorderShapes("LowerToBottom_onClick", &TovuFramesetManager::lowerToBottomSelectedShape, false);
}

void Tovu::ShapeGroup_onClick() {
    reorderShapes("ShapeGroup_onClick", &TovuFramesetManager::groupSelectedShapes, true);
}

void Tovu::ShapeUngroup_onClick() {
    reorderShapes("ShapeUngroup_onClick", &TovuFramesetManager::ungroupSelectedShapes, true);
}

void Tovu::FlipHorizontal_onClick() {
    transformShapes("FlipHorizontal_onClick", &TovuFramesetManager::flipHorizontalSelectedShape);
}

void Tovu::FlipVertical_onClick() {
    transformShapes("FlipVertical_onClick", &TovuFramesetManager::flipVerticalSelectedShape);
}

void Tovu::RecenterRotationPoint_onClick() {
    transformShapes("RecenterRotationPoint_onClick", &TovuFramesetManager::recenterRotationPoint);
}

void Tovu::CutFrame_onClick() {
    // With no shapes to select, the cut is not tried.
    if (m_TovuStage.selectAllShapes() && m_TovuStage.cutSelectedShapes()) {
        stackDo();
        forceRenderFrames();
    }
}

void Tovu::CopyFrame_onClick() {
    // Copying leaves the shapes alone, so no undo step is recorded; the redraw shows the new
    // selection.
    if (m_TovuStage.selectAllShapes() && m_TovuStage.copySelectedShapes()) {
        forceRenderFrames();
    }
}

// With nothing to paste the frame keeps its shapes; a paste is one step.
void Tovu::PasteFrame_onClick() {
    if (m_TovuStage.pasteFrameShapes()) {
        forceRenderFrames();
    }
}

void Tovu::DeleteFrame_onClick() {
    if (doDeleteFrame()) {
        stackDo();
        forceRenderFrames();
    }
}

// Returns whether shapes were removed and leaves the undo step and the redraw to the caller.
bool Tovu::doDeleteFrame() {
    return m_TovuStage.selectAllShapes() && m_TovuStage.deleteSelectedShapes();
}
