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
    renderFrames();
    timestamp_OUT();
}

void Tovu::renderFrames() {
    timestamp_IN();
    std::cout << " Tovu::renderFrames\n";
    if (!isUndoBaseCurrent()) {
        takeUndoBase();
    }
    auto cr = m_TovuStage.cr;
    if (cr) {
        m_TovuStage.clearScreen(cr);
        if (m_ToggleButtonOnion.get_active()) {
            renderOnionFrames();
        } else {
            const unsigned int current = getCurrentLayer();
            const unsigned int layers = m_TovuLayerManager.layerCount();
            for (unsigned int layer = 1; layer <= layers; ++layer) {
                m_TovuFramesetManager.setCurrentLayer(layer);
                m_TovuStage.renderFrame(cr, false);
            }
            setCurrentLayer(current);
        }
    }
    timestamp_OUT();
}

void Tovu::renderOnionFrames() {
    timestamp_IN();
    std::cout << " Tovu::renderOnionFrames\n";
    auto cr = m_TovuStage.cr;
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
                m_TovuStage.renderFrame(cr, false);
            } else {
                m_TovuStage.renderOnionFrame(cr, getFrameDataAt(f).getVectorData(),
                                             onionAlpha(f - frame));
            }
        }
    }
    setCurrentLayer(current);
    timestamp_OUT();
}

void Tovu::renderLayerWhileDrawing() {
    auto cr = m_TovuStage.cr;
    if (m_ToggleButtonOnionLayer.get_active()) {
        m_TovuStage.renderOnionFrame(cr, getFrameData(false).getVectorData(), kFadedLayerAlpha);
    } else {
        m_TovuStage.renderFrame(cr, false);
    }
}

void Tovu::renderFramesBelowCurrentLayer() {
    timestamp_IN();
    std::cout << " Tovu::renderFramesBelowCurrentLayer\n";
    auto cr = m_TovuStage.cr;
    if (cr) {
        m_TovuStage.clearScreen(cr);
        if (m_ToggleButtonOnion.get_active()) {
            renderOnionFrames();
        } else {
            const unsigned int current = getCurrentLayer();
            for (unsigned int layer = 1; layer < current; ++layer) {
                m_TovuFramesetManager.setCurrentLayer(layer);
                renderLayerWhileDrawing();
            }
            setCurrentLayer(current);
        }
    }
    timestamp_OUT();
}

void Tovu::renderFramesAboveCurrentLayer() {
    timestamp_IN();
    std::cout << " Tovu::renderFramesAboveCurrentLayer\n";
    if (m_TovuStage.cr) {
        const unsigned int current = getCurrentLayer();
        const unsigned int layers = m_TovuLayerManager.layerCount();
        for (unsigned int layer = current + 1; layer <= layers; ++layer) {
            m_TovuFramesetManager.setCurrentLayer(layer);
            renderLayerWhileDrawing();
        }
        setCurrentLayer(current);
    }
    timestamp_OUT();
}

void Tovu::ToggleOnion_onClick() {
    std::cout << "ToggleOnion_onClick \n";
    forceRenderFrames();
}
