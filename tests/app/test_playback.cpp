// Playback paced by the frame clock's time, and frame stepping.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "timeline/frameset.h"

using testing_support::captureStdout;
using testing_support::ensureGtk;
using testing_support::statusText;

namespace {

// Drives playback with made-up clock times instead of a real display, so the expected frame at
// each tick is exact. A test builds its frames, starts playback through the window's click
// handlers, then lets run() feed ticks and record the current frame after each; framesAt() picks
// out the ticks worth checking. The window and its playback state carry over between run() calls
// within one test, so a later call must pass a start time that fits the earlier one.
class PlaybackTest : public testing_support::WindowFixture {
protected:
    void makeFrames(unsigned int count) {
        captureStdout([&] {
            // Counts from 1 because the new document already has a frame: makeFrames(3) adds two.
            for (unsigned int i = 1; i < count; ++i) {
                window->AddFrame_onClick();
            }
            window->setCurrentFrame(1);
        });
    }
    // Feeds ticks of a display refreshing `hz` times a second, from time 0;
    // answers the current frame after each tick.
    std::vector<unsigned int> run(unsigned int ticks, double hz, std::int64_t start = 1000000) {
        std::vector<unsigned int> frames;
        captureStdout([&] {
            for (unsigned int k = 0; k < ticks; ++k) {
                // Each time is computed from k, so rounding never adds up: at 60 Hz ticks 1, 2 and
                // 3 come 0, 16667 and 33333 microseconds after start.
                const auto time = start + static_cast<std::int64_t>(std::llround(k * 1e6 / hz));
                // Ticks go on being recorded after playback has stopped, so the result holds one
                // entry per tick.
                if (window->isPlaying) {
                    window->playAdvanceTo(time);
                }
                frames.push_back(window->getCurrentFrame());
            }
        });
        return frames;
    }
};

std::vector<unsigned int> framesAt(const std::vector<unsigned int>& frames,
                                   std::initializer_list<unsigned int> ticks) {
    std::vector<unsigned int> out;
    for (unsigned int t : ticks) {
        // Ticks are numbered from 1; a tick of 0 would wrap round to a huge index.
        out.push_back(frames[t - 1]);
    }
    return out;
}

} // namespace

TEST_F(PlaybackTest, ThreeFramesAtTwelveFpsAdvanceEveryFifthTickAndStop) {
    makeFrames(3);
    // Leaves frame 3 showing, so the 3 at tick 4 and the 1 at tick 5 prove that Play starts over
    // from the first frame.
    captureStdout([&] { window->m_TovuFramesetManager.setCurrentFrame(3); });
    captureStdout([&] { window->Play_onClick(); });
    ASSERT_TRUE(window->isPlaying);
    // At 12 fps a frame lasts 5 ticks of 60 Hz. Three frames fill 15 ticks and the last one stays
    // for 5 more, so tick 19 is still playing.
    auto frames = run(19, 60);
    EXPECT_EQ(framesAt(frames, {4, 5, 9, 10, 14, 15, 19}),
              (std::vector<unsigned int>{3, 1, 1, 2, 2, 3, 3}));
    EXPECT_TRUE(window->isPlaying);
    // Tick 20, timed at 19/60 s after the start so that the clock runs on without a gap.
    run(1, 60, 1000000 + std::llround(19 * 1e6 / 60));
    EXPECT_FALSE(window->isPlaying);
    EXPECT_EQ(window->getCurrentFrame(), 3u);
}

TEST_F(PlaybackTest, OneFrameShowsOnTheFifthTickAndStopsOnTheTenth) {
    captureStdout([&] { window->Play_onClick(); });
    auto frames = run(10, 60);
    EXPECT_EQ(frames[4], 1u);
    EXPECT_EQ(window->playFrame, 1u);
    EXPECT_FALSE(window->isPlaying);
}

TEST_F(PlaybackTest, PlayFrameStartsAtTheCurrentFrame) {
    makeFrames(4);
    captureStdout([&] {
        window->setCurrentFrame(2);
        window->PlayFrame_onClick();
    });
    auto frames = run(20, 60);
    EXPECT_EQ(framesAt(frames, {5, 10, 15}), (std::vector<unsigned int>{2, 3, 4}));
    EXPECT_FALSE(window->isPlaying);
}

TEST_F(PlaybackTest, AFasterDisplayPlaysNoFaster) {
    makeFrames(5);
    captureStdout([&] { window->Play_onClick(); });
    // 0.44 s on a 144 Hz display: 12 fps shows frames 1 to 5 by then (one
    // every 1/12 s), and not further.
    auto frames = run(64, 144);
    EXPECT_EQ(frames.back(), 5u);
    EXPECT_TRUE(window->isPlaying);
    // The extra millisecond keeps the cast from truncating to the tick before: 1/12 s becomes
    // 12.14, hence tick 12, index 11.
    auto at = [&](double seconds) { return frames[static_cast<size_t>(seconds * 144) - 1]; };
    EXPECT_EQ(at(1.0 / 12 + 0.001), 1u);
    EXPECT_EQ(at(2.0 / 12 + 0.001), 2u);
    EXPECT_EQ(at(3.0 / 12 + 0.001), 3u);
}

TEST_F(PlaybackTest, PlayWhilePlayingRestartsWithOneCallback) {
    makeFrames(3);
    captureStdout([&] { window->Play_onClick(); });
    run(12, 60);
    EXPECT_EQ(window->getCurrentFrame(), 2u);
    const unsigned int first = window->playTickId;
    captureStdout([&] { window->Play_onClick(); });
    EXPECT_TRUE(window->isPlaying);
    EXPECT_EQ(window->playFrame, 0u);
    EXPECT_NE(window->playTickId, first);
    // The clock jumps ahead by seconds, yet frame 1 is due on the fifth tick again, so no time
    // from the first run may count.
    auto frames = run(5, 60, 5000000);
    EXPECT_EQ(frames[4], 1u);
}

TEST_F(PlaybackTest, StopWhileStoppedDoesNothingAndZeroFpsRefusesToPlay) {
    captureStdout([&] { window->Stop_onClick(); });
    EXPECT_FALSE(window->isPlaying);
    window->m_TovuStage.fps = 0;
    captureStdout([&] { window->Play_onClick(); });
    EXPECT_FALSE(window->isPlaying);
    EXPECT_EQ(statusText(*window), "Unable to play: the frame rate is 0");
}

TEST_F(PlaybackTest, NextFrameStepsEveryLayerAndTheLabel) {
    captureStdout([&] { window->LayerAdd_onClick(); });
    makeFrames(5);
    captureStdout([&] {
        window->setCurrentFrame(3);
        window->switchToNextFrame();
    });
    EXPECT_EQ(window->getCurrentFrame(), 4u);
    EXPECT_EQ(window->m_TovuFramesetManager.getFramesetAt(1)->getCurrentFrame(), 4u);
    EXPECT_EQ(window->m_TovuFramesetManager.getFramesetAt(2)->getCurrentFrame(), 4u);
    EXPECT_EQ(window->m_LabelFrame.get_text(), "L 2 F 4");
    captureStdout([&] { window->switchToPreviousFrame(); });
    EXPECT_EQ(window->getCurrentFrame(), 3u);
}
