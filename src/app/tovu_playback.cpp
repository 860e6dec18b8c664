#include <cmath>
#include <iostream>

#include "app/tovu.h"

// Playback: each frame in turn becomes current, one every 60 / fps ticks of a
// 60 Hz clock. The ticks are counted from the frame clock's frame time, so a
// display refreshing faster or slower than 60 Hz plays at the same pace.

namespace {

constexpr double kMicrosPerTick = 1e6 / 60;

} // namespace

void Tovu::Play_onClick() {
    Stop_onClick();
    if (m_TovuStage.fps == 0) {
        updateStatus("Unable to play: the frame rate is 0");
        return;
    }
    playTickCount = 0;
    playFrame = 0;
    isPlaying = true;
    playStartTime = -1;
    playTicksApplied = 0;
    playTickId = m_TovuStage.add_tick_callback(sigc::mem_fun(*this, &Tovu::on_tick));
}

void Tovu::PlayFrame_onClick() {
    Play_onClick();
    if (!isPlaying) {
        return;
    }
    playTickCount = 0;
    playFrame = getCurrentFrame() - 1;
}

void Tovu::Stop_onClick() {
    if (!isPlaying) {
        return;
    }
    m_TovuStage.remove_tick_callback(playTickId);
    isPlaying = false;
}

bool Tovu::on_tick(const std::shared_ptr<Gdk::FrameClock>& clock) {
    playAdvanceTo(clock->get_frame_time());
    return true;
}

void Tovu::playAdvanceTo(std::int64_t frameTime) {
    // The first tick counts as the first 60 Hz tick.
    if (playStartTime < 0) {
        playStartTime = frameTime - static_cast<std::int64_t>(std::llround(kMicrosPerTick));
    }
    const auto ticks = static_cast<unsigned int>(
        std::llround(static_cast<double>(frameTime - playStartTime) / kMicrosPerTick));
    bool advanced = false;
    while (isPlaying && playTicksApplied < ticks) {
        ++playTicksApplied;
        advanced = playTick() || advanced;
    }
    if (advanced) {
        m_TovuFramesetManager.setCurrentFrame(playFrame);
    }
}

bool Tovu::playTick() {
    if (m_TovuStage.fps == 0) { // the frame rate was cleared while playing
        Stop_onClick();
        return false;
    }
    const unsigned int pace = 60 / m_TovuStage.fps;
    ++playTickCount;
    if (playTickCount < pace) {
        return false;
    }
    playTickCount = 0;
    ++playFrame;
    const unsigned int frames = m_TovuFramesetManager.frameCount();
    if (playFrame > frames) {
        playFrame = frames;
        Stop_onClick();
    }
    return true;
}

void Tovu::switchToPreviousFrame() {
    m_TovuFramesetManager.switchToPreviousFrame();
    updateFrameLabel();
    forceRenderFrames();
    refreshUI();
}

void Tovu::switchToNextFrame() {
    m_TovuFramesetManager.switchToNextFrame();
    updateFrameLabel();
    forceRenderFrames();
    refreshUI();
}
