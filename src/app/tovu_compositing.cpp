#include <iostream>

#include "app/tovu.h"

// Layer compositing: the window makes each layer current in turn and has the
// stage paint that layer's current frame onto the stage's drawing context.

namespace {

// Alpha of an onion-skin frame by its offset from the current frame.
double onionAlpha(int offset) {
    return (offset == 1 || offset == -1) ? 0.12 : 0.07;
}

constexpr double kFadedLayerAlpha = 0.25;

} // namespace

void Tovu::forceRenderFrames() {
    timestamp_IN();
    std::cout << " Tovu::forceRenderFrames \n";
    m_TovuStage.invalidateToRender();
    // The queued redraw paints the stage; this pass keeps the undo base and
    // the pointer's hit test up to date. While a project loads, the layer
    // flags it reads ask for a pass each, over every layer: with thousands of
    // hidden or locked layers that cost minutes, and the load's own end
    // takes the undo base and queues the redraw that tests the pointer.
    if (!TovuFramesetManager::LOADING_MODE) {
        m_TovuStage.hitTestPointer();
    }
    // Every change of the current cell, and every command that changes its
    // shapes, ends here.
    m_TovuStage.followCurrentCell();
    timestamp_OUT();
}

// Makes the layers from first up to (not including) end current in turn,
// paints each, and makes the layer that was current before current again.
// The stage paints the layers below and above the one it picks from as runs
// (`onWorkArea`: the walk starts on the bare work area).
void Tovu::paintLayers(unsigned int first, unsigned int end, void (Tovu::*paint)(),
                       bool onWorkArea) {
    const TovuLayerManager::QuietWalk quiet(m_TovuLayerManager);
    const unsigned int current = getCurrentLayer();
    m_TovuStage.beginLayerRuns(onWorkArea);
    for (unsigned int layer = first; layer < end; ++layer) {
        m_TovuLayerManager.prefetchAhead(layer - 1);
        m_TovuFramesetManager.prefetchAhead(layer - 1);
        m_TovuFramesetManager.setCurrentLayer(layer);
        (this->*paint)();
    }
    m_TovuStage.endLayerRuns(m_TovuStage.cr);
    setCurrentLayer(current);
}

void Tovu::renderCurrentLayer() {
    m_TovuStage.renderFrame(m_TovuStage.cr, false);
}

void Tovu::renderLayerWhileDrawing() {
    if (m_ToggleButtonOnionLayer.get_active()) {
        m_TovuStage.renderFadedLayer(m_TovuStage.cr, kFadedLayerAlpha);
    } else {
        renderCurrentLayer();
    }
}

void Tovu::renderFrames() {
    timestamp_IN();
    std::cout << " Tovu::renderFrames\n";
    if (!isUndoBaseCurrent()) {
        takeUndoBase();
    }
    if (m_TovuStage.cr) {
        m_TovuStage.clearScreen(m_TovuStage.cr);
        if (m_ToggleButtonOnion.get_active()) {
            renderOnionFrames();
        } else {
            paintLayers(1, m_TovuLayerManager.layerCount() + 1, &Tovu::renderCurrentLayer, true);
        }
    }
    timestamp_OUT();
}

void Tovu::renderOnionFrames() {
    timestamp_IN();
    std::cout << " Tovu::renderOnionFrames\n";
    const TovuLayerManager::QuietWalk quiet(m_TovuLayerManager);
    const unsigned int current = getCurrentLayer();
    const int frame = static_cast<int>(getCurrentFrame());
    const int frames = static_cast<int>(m_TovuFramesetManager.frameCount());
    const unsigned int layers = m_TovuLayerManager.layerCount();
    for (int f = frame - 2; f <= frame + 2; ++f) {
        if (f < 1 || f > frames) {
            continue;
        }
        for (unsigned int layer = 1; layer <= layers; ++layer) {
            m_TovuFramesetManager.setCurrentLayer(layer);
            if (f == frame) {
                renderCurrentLayer();
            } else {
                m_TovuStage.renderOnionFrame(m_TovuStage.cr, getFrameDataAt(f).getVectorData(),
                                             onionAlpha(f - frame));
            }
        }
    }
    setCurrentLayer(current);
    timestamp_OUT();
}

void Tovu::renderFramesBelowCurrentLayer() {
    timestamp_IN();
    std::cout << " Tovu::renderFramesBelowCurrentLayer\n";
    if (m_TovuStage.cr) {
        m_TovuStage.clearScreen(m_TovuStage.cr);
        if (m_ToggleButtonOnion.get_active()) {
            renderOnionFrames();
        } else {
            paintLayers(1, getCurrentLayer(), &Tovu::renderLayerWhileDrawing, true);
        }
    }
    timestamp_OUT();
}

void Tovu::renderFramesAboveCurrentLayer() {
    timestamp_IN();
    std::cout << " Tovu::renderFramesAboveCurrentLayer\n";
    if (m_TovuStage.cr) {
        paintLayers(getCurrentLayer() + 1, m_TovuLayerManager.layerCount() + 1,
                    &Tovu::renderLayerWhileDrawing, false);
    }
    timestamp_OUT();
}

void Tovu::ToggleOnion_onClick() {
    std::cout << "ToggleOnion_onClick \n";
    forceRenderFrames();
}
