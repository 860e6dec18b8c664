// Playback pace on the real main window and its frame clock: a document of
// 5 s of frames at 12, 24, 25 and 60 fps, one square per frame, is played with
// the window's Play action, and every frame the window paints is noted.
// Counters: shown_per_s, the frames painted per second of playback (from Play
// to the first paint of the last frame), and ratio, that against the
// document's rate (1 when every frame is shown at its time); pace_ratio, the
// animation's frames per second of playback against the rate (1 when the
// last frame comes N / fps seconds after Play, whatever was dropped);
// dropped, the frames never painted; seconds, the playback's length.
// Needs a display (xvfb-run).
#include <benchmark/benchmark.h>

#include <gtkmm/init.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "app/tovu.h"
#include "shape/vectordatamanager.h"
#include "timeline/framesmanager.h"
#include "window_support.h"

namespace {

using window_support::QuietTrace;

constexpr unsigned int kSeconds = 5;

// Runs the main loop for `ms` milliseconds.
void runLoop(int ms) {
    auto context = Glib::MainContext::get_default();
    const std::int64_t end = g_get_monotonic_time() + ms * 1000;
    auto waker = Glib::signal_timeout().connect([] { return true; }, 10);
    while (g_get_monotonic_time() < end) {
        context->iteration(true);
    }
    waker.disconnect();
}

VectorDataManager squareAt(double x) {
    VectorDataManager square;
    square.addInit(PointData(x + 10, 110));
    square.addFill(ColorData(17, 201, 93, 255));
    square.addMove(PointData(x, 100));
    square.addCubic(PointData(x + 10, 100), PointData(x + 10, 100), PointData(x + 20, 100));
    square.addCubic(PointData(x + 20, 110), PointData(x + 20, 110), PointData(x + 20, 120));
    square.addCubic(PointData(x + 10, 120), PointData(x + 10, 120), PointData(x, 120));
    square.addCubic(PointData(x, 110), PointData(x, 110), PointData(x, 100));
    square.addClosePath();
    square.addEndFill();
    return square;
}

// A shown window with `frames` frames at `fps`, each drawing a square further
// right, that has painted it; the last frame is current.
std::unique_ptr<Tovu> showDocument(unsigned int frames, unsigned int fps) {
    static const bool started = [] {
        gtk_init();
        Gtk::init_gtkmm_internals();
        return true;
    }();
    (void)started;
    auto window = std::make_unique<Tovu>("");
    window->present();
    for (unsigned int f = 1; f <= frames; ++f) {
        if (f > 1) {
            window->activate_action("win.AddFrame");
        }
        window->addDataToFrame(squareAt(f * 700.0 / frames), true);
    }
    window->m_EntryStageFPS.set_text(std::to_string(fps));
    g_signal_emit_by_name(window->m_EntryStageFPS.gobj(), "activate");
    window->m_TovuFramesetManager.setCurrentFrame(frames);
    runLoop(500);
    return window;
}

struct Playback {
    std::set<unsigned int> painted; // frames painted after the first advance
    std::int64_t play = 0;          // when Play ran
    std::int64_t last = -1;         // the first paint of the last frame
    bool advanced = false;
};

// Plays the shown document once and notes every frame the window paints.
Playback play(Tovu& window) {
    Playback seen;
    struct Noting {
        Playback& seen;
        Tovu& window;
        unsigned int frames;
    } noting{seen, window, window.m_TovuFramesetManager.frameCount()};
    auto clock = window.get_frame_clock();
    // gtkmm wraps no after-paint signal.
    const gulong noted = g_signal_connect(
        clock->gobj(), "after-paint", G_CALLBACK(+[](GdkFrameClock* clock, gpointer data) {
            auto& noting = *static_cast<Noting*>(data);
            const unsigned int frame = noting.window.getCurrentFrame();
            noting.seen.advanced = noting.seen.advanced || frame != noting.frames;
            if (!noting.seen.advanced) {
                return;
            }
            noting.seen.painted.insert(frame);
            if (frame == noting.frames && noting.seen.last < 0) {
                noting.seen.last = gdk_frame_clock_get_frame_time(clock);
            }
        }),
        &noting);
    seen.play = g_get_monotonic_time();
    window.activate_action("win.Play");
    auto context = Glib::MainContext::get_default();
    const std::int64_t end = seen.play + (kSeconds + 5) * 1000000;
    while (window.isPlaying && g_get_monotonic_time() < end) {
        context->iteration(true);
    }
    g_signal_handler_disconnect(clock->gobj(), noted);
    return seen;
}

void BM_PlaybackPace(benchmark::State& state) {
    QuietTrace quiet;
    const auto fps = static_cast<unsigned int>(state.range(0));
    const unsigned int frames = fps * kSeconds;
    std::unique_ptr<Tovu> window = showDocument(frames, fps);
    Playback seen;
    for (auto _ : state) {
        seen = play(*window);
    }
    if (seen.last < 0) {
        state.SkipWithError("the last frame was never painted");
        return;
    }
    const double seconds = static_cast<double>(seen.last - seen.play) / 1e6;
    const double shown = static_cast<double>(seen.painted.size()) / seconds;
    state.counters["seconds"] = seconds;
    state.counters["shown_per_s"] = shown;
    state.counters["ratio"] = shown / fps;
    state.counters["pace_ratio"] = frames / seconds / fps;
    state.counters["dropped"] = frames - static_cast<double>(seen.painted.size());
    window.reset();
}
BENCHMARK(BM_PlaybackPace)
    ->Arg(12)
    ->Arg(24)
    ->Arg(25)
    ->Arg(60)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
