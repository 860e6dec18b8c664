#include "app/tovu.h"

// Playback: frame k of a playback is shown once k / fps seconds have passed
// since Play, on the stage's frame clock, whatever the display's refresh
// rate. A tick that comes late shows the frame that is due and drops the ones
// in between; the last frame is always shown.

namespace {

constexpr std::int64_t kMicrosPerSecond = 1000000;

// How many frames are due `elapsed` microseconds into a playback at `fps`.
std::int64_t framesDue(std::int64_t elapsed, unsigned int fps) {
    return elapsed > 0 ? elapsed * fps / kMicrosPerSecond : 0;
}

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
    playTickId = m_TovuStage.add_tick_callback(sigc::mem_fun(*this, &Tovu::on_tick));
    // Frame times are on the monotonic clock; between frames the frame clock
    // may still answer the time of the last frame it painted.
    playPaceFrom(g_get_monotonic_time());
}

void Tovu::PlayFrame_onClick() {
    Play_onClick();
    if (!isPlaying) {
        return;
    }
    playTickCount = 0;
    playFrame = getCurrentFrame() - 1;
    playStartFrame = playFrame;
}

void Tovu::Stop_onClick() {
    if (!isPlaying) {
        return;
    }
    m_TovuStage.remove_tick_callback(playTickId);
    isPlaying = false;
}

void Tovu::playPaceFrom(std::int64_t frameTime) {
    playStartTime = frameTime;
    playStartFrame = playFrame;
    playRate = m_TovuStage.fps;
}

bool Tovu::on_tick(const std::shared_ptr<Gdk::FrameClock>& clock) {
    if (m_TovuStage.fps == 0) { // the frame rate was cleared while playing
        Stop_onClick();
        return true;
    }
    const std::int64_t now = clock->get_frame_time();
    if (m_TovuStage.fps != playRate) {
        // A new rate paces the frames after the one shown.
        playPaceFrom(now);
    }
    ++playTickCount;
    const std::int64_t due = playStartFrame + framesDue(now - playStartTime, playRate);
    if (due <= playFrame) {
        return true;
    }
    playTickCount = 0;
    const unsigned int frames = m_TovuFramesetManager.frameCount();
    if (due > frames) {
        playFrame = frames;
        Stop_onClick();
    } else {
        playFrame = static_cast<unsigned int>(due);
    }
    m_TovuFramesetManager.setCurrentFrame(playFrame);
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
