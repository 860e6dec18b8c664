// Timeline benchmarks on the real main window: a document of 20 layers by 500
// frames (10,000 cells) built through the two columns, then single steps in
// the middle of it: make a frame current, add a frame before a drawn key
// frame (every row grows), remove a frame (the current row shifts), and add a
// layer. Needs a display (xvfb-run); run with --benchmark_repetitions=N for
// medians. The trace lines the timeline prints go to a null stream.
#include <benchmark/benchmark.h>

#include <gtkmm/init.h>
#include <sys/resource.h>

#include <chrono>
#include <iostream>
#include <memory>

#include "app/tovu.h"
#include "timeline/framesmanager.h"
#include "timeline/layermanager.h"

namespace {

constexpr unsigned int kLayers = 20;
constexpr unsigned int kFrames = 500;
constexpr unsigned int kMiddle = kFrames / 2;

// Sends standard output nowhere while it lives.
class QuietTrace {
public:
    QuietTrace() : saved(std::cout.rdbuf(nullptr)) {}
    ~QuietTrace() { std::cout.rdbuf(saved); }

private:
    std::streambuf* saved;
};

void drainEvents() {
    auto context = Glib::MainContext::get_default();
    while (context->pending()) {
        context->iteration(false);
    }
}

// Where the main loop's time goes in the frames it paints: from the start of
// a frame to the end of its layout phase, and from there to the end of its
// paint phase (snapshot and rendering). Every handler here is connected after
// the toolkit's own, so it runs when the toolkit's part of the phase is done.
struct FramePhases {
    unsigned int paints = 0;
    std::chrono::steady_clock::time_point start, laidOut;
    double layoutMs = 0;
    double paintMs = 0;
};

FramePhases& phases(Gtk::Window& window) {
    static FramePhases phases;
    static const bool connected = [&] {
        auto clock = window.get_frame_clock();
        using Clock = std::chrono::steady_clock;
        auto since = [](Clock::time_point t) {
            return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
        };
        // gtkmm wraps no before-paint signal.
        g_signal_connect(clock->gobj(), "before-paint",
                         G_CALLBACK(+[](GdkFrameClock*, gpointer) { phases.start = Clock::now(); }),
                         nullptr);
        clock->signal_layout().connect([since] {
            phases.layoutMs += since(phases.start);
            phases.laidOut = Clock::now();
        });
        clock->signal_paint().connect(
            [since] {
                phases.paintMs += since(phases.laidOut);
                ++phases.paints;
            },
            true);
        return true;
    }();
    (void)connected;
    return phases;
}

// Runs the main loop until the window has painted again: the layout, snapshot
// and drawing of what the last step changed (the cells it touched queue their
// own redraw). False when nothing was painted within a second.
bool waitForPaint(Gtk::Window& window) {
    const unsigned int before = phases(window).paints;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    auto context = Glib::MainContext::get_default();
    while (phases(window).paints == before && std::chrono::steady_clock::now() < end) {
        context->iteration(false);
    }
    return phases(window).paints != before;
}

VectorDataManager aShape() {
    VectorDataManager shape;
    shape.addInit(PointData(5, 5));
    shape.addFill(ColorData());
    shape.addMove(PointData(0, 0));
    shape.addCubic(PointData(1, 1), PointData(2, 2), PointData(10, 10));
    return shape;
}

Tovu& window() {
    static std::unique_ptr<Tovu> instance = [] {
        QuietTrace quiet;
        auto w = std::make_unique<Tovu>("");
        w->present();
        drainEvents();
        return w;
    }();
    return *instance;
}

// New document, 20 layers, then frames added at the end as F7 does; the top
// layer draws in every frame, so a frame added in the middle cannot reuse the
// next cell and every row has to grow.
void buildDocument() {
    TovuLayerManager& layers = window().m_TovuLayerManager;
    TovuFramesetManager& frames = window().m_TovuFramesetManager;
    frames.removeAllFrames();
    layers.removeAllLayers();
    for (unsigned int l = 0; l < kLayers; ++l) {
        frames.addFrameset(layers.addLayer(""));
    }
    frames.setCurrentFrame(1);
    while (frames.frameCount() < kFrames) {
        frames.setCurrentFrame(frames.frameCount());
        frames.addFrame();
    }
    const VectorDataManager shape = aShape();
    for (unsigned int f = 1; f <= kFrames; ++f) {
        frames.setCurrentFrame(f);
        frames.setFrameData(shape);
    }
}

// The column reaches the current layer through the window; without it no
// frame can be added.
bool documentBuilt(benchmark::State& state) {
    if (window().m_TovuFramesetManager.frameCount() < kFrames) {
        state.SkipWithError("no document: Tovu::getCurrentLayer does not answer the layer column");
        return false;
    }
    return true;
}

void peakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BuildDocument(benchmark::State& state) {
    QuietTrace quiet;
    for (auto _ : state) {
        buildDocument();
    }
    if (documentBuilt(state)) {
        drainEvents();
        peakMemory(state);
    }
}
BENCHMARK(BM_BuildDocument)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SetCurrentFrame(benchmark::State& state) {
    QuietTrace quiet;
    TovuFramesetManager& frames = window().m_TovuFramesetManager;
    unsigned int frame = kMiddle;
    for (auto _ : state) {
        frame = frame == kMiddle ? kMiddle + 1 : kMiddle;
        frames.setCurrentFrame(frame);
    }
    documentBuilt(state);
}
BENCHMARK(BM_SetCurrentFrame)->Iterations(50)->Unit(benchmark::kMillisecond);

// The same with the redraw and layout the main loop does afterwards.
void BM_SetCurrentFrameAndDraw(benchmark::State& state) {
    QuietTrace quiet;
    TovuFramesetManager& frames = window().m_TovuFramesetManager;
    unsigned int frame = kMiddle;
    waitForPaint(window());
    const FramePhases start = phases(window());
    for (auto _ : state) {
        frame = frame == kMiddle ? kMiddle + 1 : kMiddle;
        frames.setCurrentFrame(frame);
        if (!waitForPaint(window())) {
            state.SkipWithError("the window did not repaint after the step");
            break;
        }
    }
    const FramePhases& end = phases(window());
    const double steps = static_cast<double>(state.iterations());
    state.counters["layout_ms"] = (end.layoutMs - start.layoutMs) / steps;
    state.counters["paint_ms"] = (end.paintMs - start.paintMs) / steps;
    documentBuilt(state);
}
BENCHMARK(BM_SetCurrentFrameAndDraw)->Iterations(20)->Unit(benchmark::kMillisecond);

// A frame command at frame 250. Adding grows every row by one cell, so 20
// iterations keep the document within 4 % of its size; removing shifts the
// current row's later frames left.
void frameCommandInTheMiddle(benchmark::State& state, bool (TovuFramesetManager::*command)()) {
    QuietTrace quiet;
    TovuFramesetManager& frames = window().m_TovuFramesetManager;
    for (auto _ : state) {
        state.PauseTiming();
        frames.setCurrentFrame(kMiddle);
        state.ResumeTiming();
        (frames.*command)();
    }
    documentBuilt(state);
}
BENCHMARK_CAPTURE(frameCommandInTheMiddle, AddFrame, &TovuFramesetManager::addFrame)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frameCommandInTheMiddle, RemoveFrame, &TovuFramesetManager::removeFrame)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// A new row of 500 cells, as the add-layer command makes it.
void BM_AddLayer(benchmark::State& state) {
    QuietTrace quiet;
    TovuLayerManager& layers = window().m_TovuLayerManager;
    TovuFramesetManager& frames = window().m_TovuFramesetManager;
    for (auto _ : state) {
        frames.addFrameset(layers.addLayer(""));
        state.PauseTiming();
        frames.deleteFrameset(layers.getCurrentLayer());
        layers.deleteLayer();
        state.ResumeTiming();
    }
    documentBuilt(state);
    peakMemory(state);
}
BENCHMARK(BM_AddLayer)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    gtk_init();
    Gtk::init_gtkmm_internals();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
