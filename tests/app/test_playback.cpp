// Playback in the shown window on its real frame clock: the window's own
// actions start and stop it, and every painted frame is checked against the
// document's frame rate. Also frame stepping.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "timeline/frameset.h"

using testing_support::activate;
using testing_support::captureStdout;
using testing_support::enterText;
using testing_support::statusText;
using testing_support::waitFor;

namespace {

constexpr std::int64_t kSecond = 1000000; // frame-clock times are microseconds

// Lateness the checks of the last frame and the end forgive on top of one
// display refresh: the main loop of a loaded test machine may run a tick a
// little after its time.
constexpr std::int64_t kLoadSlack = 100000;

// One frame the window painted: its frame-clock time, the current frame it
// showed and whether playback was still running after its tick.
struct Sight {
    std::int64_t time;
    unsigned int frame;
    bool playing;
};

// What a watch saw: the clock's time just before and just after the window's
// action, and every frame painted after it.
struct Watch {
    std::int64_t before = 0;
    std::int64_t after = 0;
    std::int64_t refresh = 0;
    unsigned int shownBefore = 0;
    std::vector<Sight> sights;
};

class PlaybackTest : public testing_support::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        captureStdout([&] { window->present(); });
        ASSERT_TRUE(waitFor([&] {
            return window->m_TovuStage.get_width() > 0 && window->get_frame_clock() != nullptr;
        }));
    }

    // A document of `count` frames with its frame rate typed into the FPS entry.
    void makeDocument(unsigned int count, unsigned int fps) {
        for (unsigned int i = 1; i < count; ++i) {
            activate(*window, "win.AddFrame");
        }
        enterText(window->m_EntryStageFPS, std::to_string(fps));
        ASSERT_EQ(window->m_TovuStage.fps, fps);
        ASSERT_EQ(window->m_TovuFramesetManager.frameCount(), count);
        // The window shows the document before anything plays.
        captureStdout([] { testing_support::pumpEvents(200); });
    }

    void showFrame(unsigned int frame) {
        captureStdout([&] { window->setCurrentFrame(frame); });
        ASSERT_EQ(window->getCurrentFrame(), frame);
    }

    // Runs `act`, then the main loop until playback has ended (and a little
    // more) or `seconds` have passed, noting every painted frame.
    Watch watch(const std::function<void()>& act, double seconds) {
        Watch seen;
        auto clock = window->get_frame_clock();
        gint64 presentation = 0;
        clock->get_refresh_info(clock->get_frame_time(), seen.refresh, presentation);
        seen.shownBefore = window->getCurrentFrame();
        // gtkmm wraps no after-paint signal.
        struct Noting {
            Watch& seen;
            Tovu& window;
        } noting{seen, *window};
        const gulong noted = g_signal_connect(
            clock->gobj(), "after-paint", G_CALLBACK(+[](GdkFrameClock* clock, gpointer data) {
                auto& noting = *static_cast<Noting*>(data);
                noting.seen.sights.push_back({gdk_frame_clock_get_frame_time(clock),
                                              noting.window.getCurrentFrame(),
                                              noting.window.isPlaying});
            }),
            &noting);
        // Wakes the loop now and then, whether or not anything is painted.
        auto waker = Glib::signal_timeout().connect([] { return true; }, 20);
        auto context = Glib::MainContext::get_default();
        captureStdout([&] {
            seen.before = g_get_monotonic_time();
            act();
            seen.after = g_get_monotonic_time();
            const std::int64_t end = seen.after + static_cast<std::int64_t>(seconds * kSecond);
            std::int64_t stoppedAt = -1;
            while (g_get_monotonic_time() < end) {
                context->iteration(true);
                if (!window->isPlaying && stoppedAt < 0) {
                    stoppedAt = g_get_monotonic_time();
                }
                if (stoppedAt >= 0 && g_get_monotonic_time() > stoppedAt + 100000) {
                    break;
                }
            }
        });
        waker.disconnect();
        g_signal_handler_disconnect(clock->gobj(), noted);
        return seen;
    }

    // A window action as its menu item or key runs it.
    std::function<void()> play(const char* action) {
        return [this, action] { captureStdout([&] { window->activate_action(action); }); };
    }

    // Runs the main loop until a playback that started on the last frame has
    // come to frame `frame` (or past it: a loaded machine may drop it), but not
    // back to the last.
    void playUntilFrame(unsigned int frame) {
        const unsigned int last = window->m_TovuFramesetManager.frameCount();
        ASSERT_LT(frame, last);
        captureStdout([&] {
            ASSERT_TRUE(waitFor(
                [&] {
                    const unsigned int shown = window->getCurrentFrame();
                    return shown >= frame && shown < last;
                },
                5000));
        });
        ASSERT_TRUE(window->isPlaying);
    }
};

// The time frame `k` of a playback at `fps` is due, k / fps seconds after
// `start`.
std::int64_t due(std::int64_t start, unsigned int k, unsigned int fps) {
    return start + static_cast<std::int64_t>(k) * kSecond / fps;
}

// Checks a watched playback at `fps` whose first advance shows frame
// `base` + 1 and whose last frame is `last`: every painted frame is the one
// whose time has come, neither early nor later than the display and the
// loop's slack allow; the frames never go back; the last frame is shown N / fps
// seconds after the action and playback ends one frame period later. Answers
// the first fault, or "".
std::string pacingFault(const Watch& seen, unsigned int fps, unsigned int base, unsigned int last) {
    const std::int64_t late = seen.refresh + kLoadSlack;
    auto at = [&](const char* what, unsigned int frame, std::int64_t time) {
        return "frame " + std::to_string(frame) + " " + what + " at " + std::to_string(fps) +
               " fps, " + std::to_string((time - seen.before) / 1000) + " ms after the action";
    };
    // While the frame shown before the action still stands, playback has
    // shown nothing yet, or (from the current frame) its first frame.
    bool unchanged = true;
    unsigned int previous = 0;
    std::int64_t lastShown = -1;
    std::int64_t stopped = -1;
    for (const Sight& sight : seen.sights) {
        unchanged = unchanged && sight.frame == seen.shownBefore;
        unsigned int k = seen.shownBefore == base + 1 ? 1 : 0;
        if (!unchanged) {
            if (sight.frame <= base || sight.frame > last || sight.frame < previous) {
                return at("shown out of order", sight.frame, sight.time);
            }
            previous = sight.frame;
            k = sight.frame - base;
            if (sight.time < due(seen.before, k, fps) - seen.refresh) {
                return at("shown early", sight.frame, sight.time);
            }
        }
        // A late tick may end playback at once, on the last frame.
        if (sight.frame == last && (k > 0 || !sight.playing)) {
            lastShown = lastShown < 0 ? sight.time : lastShown;
        } else if (sight.time >= due(seen.after, k + 1, fps) + late) {
            return at("still shown", sight.frame, sight.time);
        }
        if (!sight.playing) {
            stopped = sight.time;
            break;
        }
    }
    const unsigned int frames = last - base;
    if (lastShown < 0) {
        return "the last frame was never shown";
    }
    if (lastShown >= due(seen.after, frames, fps) + late) {
        return at("(the last) shown late", last, lastShown);
    }
    if (stopped < 0) {
        return "playback did not end";
    }
    if (stopped < due(seen.before, frames + 1, fps) - seen.refresh ||
        stopped >= due(seen.after, frames + 1, fps) + late) {
        return "playback ended " + std::to_string((stopped - seen.before) / 1000) +
               " ms after the action at " + std::to_string(fps) + " fps";
    }
    return "";
}

struct Pace {
    unsigned int fps;
    unsigned int frames;
};

void PrintTo(const Pace& pace, std::ostream* out) {
    *out << pace.frames << " frames at " << pace.fps << " fps";
}

class PlaybackPaceTest : public PlaybackTest, public ::testing::WithParamInterface<Pace> {};

} // namespace

// Each rate plays its own pace: 24 fps shows 48 frames in 2 s (not in the
// 1.6 s of 30 fps), 25 fps and 7 fps a second of frames in 1 s, 120 fps and
// 999 fps faster than the display refreshes, dropping the frames it cannot
// show but never the last.
TEST_P(PlaybackPaceTest, PlayShowsEveryFrameAtItsTime) {
    const Pace pace = GetParam();
    makeDocument(pace.frames, pace.fps);
    // The last frame is current, so that the first advance shows.
    showFrame(pace.frames);
    const Watch seen = watch(play("win.Play"), static_cast<double>(pace.frames + 1) / pace.fps + 3);
    EXPECT_EQ(pacingFault(seen, pace.fps, 0, pace.frames), "");
    EXPECT_FALSE(window->isPlaying);
    EXPECT_EQ(window->getCurrentFrame(), pace.frames);
    EXPECT_EQ(std::string(window->m_LabelFrame.get_text()), "L 1 F " + std::to_string(pace.frames));
}

INSTANTIATE_TEST_SUITE_P(Rates, PlaybackPaceTest,
                         ::testing::Values(Pace{24, 48}, Pace{25, 25}, Pace{7, 7}, Pace{120, 60},
                                           Pace{999, 100}, Pace{12, 1}),
                         [](const ::testing::TestParamInfo<Pace>& info) {
                             return std::to_string(info.param.fps) + "fps" +
                                    std::to_string(info.param.frames) + "frames";
                         });

TEST_F(PlaybackTest, PlayFrameStartsAtTheCurrentFrame) {
    makeDocument(4, 12);
    showFrame(2);
    const Watch seen = watch(play("win.PlayFrame"), 3);
    EXPECT_EQ(pacingFault(seen, 12, 1, 4), "");
    EXPECT_EQ(window->getCurrentFrame(), 4u);
}

TEST_F(PlaybackTest, PlayWhilePlayingRestartsFromTheFirstFrame) {
    makeDocument(6, 24);
    play("win.Play")();
    playUntilFrame(3);
    const Watch seen = watch(play("win.Play"), 3);
    EXPECT_EQ(pacingFault(seen, 24, 0, 6), "");
    // Nothing of the first playback is left to move the frame the user picks.
    showFrame(2);
    captureStdout([&] { testing_support::pumpEvents(300); });
    EXPECT_EQ(window->getCurrentFrame(), 2u);
}

// A rate typed while playing paces the frames after the one shown, which
// neither jumps ahead nor goes back.
TEST_F(PlaybackTest, ARateChangedWhilePlayingGoesOnFromTheFrameShown) {
    makeDocument(30, 12);
    showFrame(30);
    play("win.Play")();
    playUntilFrame(4);
    const unsigned int shown = window->getCurrentFrame();
    // Typed, then Enter.
    const Watch seen = watch(
        [&] {
            window->m_EntryStageFPS.set_text("24");
            g_signal_emit_by_name(window->m_EntryStageFPS.gobj(), "activate");
        },
        4);
    EXPECT_EQ(pacingFault(seen, 24, shown, 30), "");
}

TEST_F(PlaybackTest, StopAndDeselectEndPlaybackAtTheFrameShown) {
    makeDocument(8, 24);
    for (const char* action : {"win.Stop", "win.Deselect"}) {
        SCOPED_TRACE(action);
        showFrame(8);
        play("win.Play")();
        playUntilFrame(3);
        activate(*window, action);
        EXPECT_FALSE(window->isPlaying);
        const unsigned int shown = window->getCurrentFrame();
        captureStdout([&] { testing_support::pumpEvents(300); });
        EXPECT_EQ(window->getCurrentFrame(), shown);
    }
}

// Stop while stopped does nothing; a project saved with the frame rate 0
// opens, and Play then refuses.
TEST_F(PlaybackTest, StopWhileStoppedDoesNothingAndZeroFpsRefusesToPlay) {
    activate(*window, "win.Stop");
    EXPECT_FALSE(window->isPlaying);
    const std::string path = testing::TempDir() + "playback_zero_fps.tvd";
    std::ofstream(path) << "<Ozmira version=\"2020.03.10\">\n"
                           "<stage width=\"400\" height=\"300\" background=\"rgb(255, 255, "
                           "255)\" fps=\"0\" layers=\"1\" frames=\"2\" />\n"
                           "<layer1 label=\"Layer 1\" visible=\"true\" locked=\"false\">\n"
                           "<frame1>\n</frame1>\n<frame2>\n</frame2>\n</layer1>\n</Ozmira>\n";
    captureStdout([&] { window = std::make_unique<Tovu>(path); });
    ASSERT_EQ(window->m_TovuFramesetManager.frameCount(), 2u);
    ASSERT_EQ(window->m_TovuStage.fps, 0u);
    for (const char* action : {"win.Play", "win.PlayFrame"}) {
        activate(*window, action);
        EXPECT_FALSE(window->isPlaying) << action;
        EXPECT_EQ(statusText(*window), "Unable to play: the frame rate is 0") << action;
    }
}

TEST_F(PlaybackTest, NextFrameStepsEveryLayerAndTheLabel) {
    captureStdout([&] { window->LayerAdd_onClick(); });
    makeDocument(5, 12);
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
