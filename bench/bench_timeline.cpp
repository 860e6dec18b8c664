// Timeline benchmarks on the real main window: a document of 20 layers by N
// frames (--frames=N, 500 unless told) built as the project reader builds
// one, shown until the window has painted it, then single steps in the
// middle of it: make a frame current (with and without the repaint that
// follows), add a frame before a drawn key frame (every row grows), remove a
// frame (the current row shifts), and add a layer. Each step also reports the
// main loop's time until the window has painted the step (repaint_ms).
// Needs a display (xvfb-run). Peak memory per cell is only meaningful in a
// fresh process, so run one size per process.
#include <benchmark/benchmark.h>

#include <gtkmm/init.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "app/tovu.h"
#include "timeline/frame.h"
#include "timeline/frameset.h"
#include "timeline/framesmanager.h"
#include "timeline/layermanager.h"
#include "window_support.h"

namespace {

using window_support::drainEvents;
using window_support::FramePhases;
using window_support::phases;
using window_support::QuietTrace;
using window_support::statusKiB;
using window_support::waitForPaint;

constexpr unsigned int kLayers = 20;
unsigned int kFrames = 500;

unsigned int middle() {
    return kFrames / 2;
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
        waitForPaint(*w);
        return w;
    }();
    return *instance;
}

// As the project reader rebuilds a document: with the loading flag raised the
// first row is extended to N plain cells, the other layers get rows as long,
// and the top layer draws in every frame, so that a frame added in the middle
// cannot reuse the next cell and every row has to grow. The top layer stays
// current.
void buildDocument() {
    TovuLayerManager& layers = window().m_TovuLayerManager;
    TovuFramesetManager& frames = window().m_TovuFramesetManager;
    frames.removeAllFrames();
    layers.removeAllLayers();
    TovuFramesetManager::LOADING_MODE = true;
    frames.addFrameset(layers.addLayer(""));
    while (frames.frameCount() < kFrames) {
        frames.extendFrame();
    }
    while (layers.layerCount() < kLayers) {
        frames.addFrameset(layers.addLayer(""));
    }
    const VectorDataManager shape = aShape();
    frames.setCurrentLayer(kLayers);
    for (unsigned int f = 1; f <= kFrames; ++f) {
        frames.getFrameAt(f)->addDataToFrame(shape);
    }
    TovuFramesetManager::LOADING_MODE = false;
    frames.setCurrentFrame(1);
}

bool documentBuilt(benchmark::State& state) {
    if (window().m_TovuFramesetManager.frameCount() < kFrames) {
        state.SkipWithError("no document of the asked size");
        return false;
    }
    return true;
}

// The build and the window's first paint of it, per cell: time and the
// memory the process gained at its peak.
void BM_BuildDocument(benchmark::State& state) {
    QuietTrace quiet;
    window();
    const double rssBefore = statusKiB("VmRSS");
    double paintMs = 0;
    double totalMs = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        buildDocument();
        paintMs = waitForPaint(window());
        totalMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count();
    }
    if (!documentBuilt(state)) {
        return;
    }
    const double cells = kLayers * kFrames;
    state.counters["cells"] = cells;
    state.counters["first_paint_ms"] = paintMs;
    state.counters["us_per_cell"] = totalMs * 1000 / cells;
    state.counters["peak_KiB_per_cell"] = (statusKiB("VmHWM") - rssBefore) / cells;
    state.counters["peak_rss_MiB"] = statusKiB("VmHWM") / 1024.0;
}
BENCHMARK(BM_BuildDocument)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Makes frame kMiddle or the one after it current, alternately.
void stepCurrentFrame(unsigned int& frame) {
    frame = frame == middle() ? middle() + 1 : middle();
    window().m_TovuFramesetManager.setCurrentFrame(frame);
}

void BM_SetCurrentFrame(benchmark::State& state) {
    QuietTrace quiet;
    unsigned int frame = middle();
    for (auto _ : state) {
        stepCurrentFrame(frame);
    }
    documentBuilt(state);
}
BENCHMARK(BM_SetCurrentFrame)->Iterations(50)->Unit(benchmark::kMillisecond);

// The same with the redraw and layout the main loop does afterwards.
void BM_SetCurrentFrameAndDraw(benchmark::State& state) {
    QuietTrace quiet;
    unsigned int frame = middle();
    waitForPaint(window());
    const FramePhases start = phases(window());
    for (auto _ : state) {
        stepCurrentFrame(frame);
        if (waitForPaint(window()) < 0) {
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
BENCHMARK(BM_SetCurrentFrameAndDraw)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main loop's time until the window has painted what a step changed, on
// average over the steps, as the counter repaint_ms; the step itself is timed.
class RepaintAfterStep {
public:
    explicit RepaintAfterStep(benchmark::State& state) : state(state) {}
    ~RepaintAfterStep() {
        if (steps > 0) {
            state.counters["repaint_ms"] = totalMs / steps;
        }
    }
    void measure() {
        state.PauseTiming();
        const double ms = waitForPaint(window());
        if (ms >= 0) {
            totalMs += ms;
            ++steps;
        }
        state.ResumeTiming();
    }

private:
    benchmark::State& state;
    double totalMs = 0;
    unsigned int steps = 0;
};

// Runs a window action as its menu item or key does.
void activate(const char* action) {
    window().activate_action(action);
}

// A frame command of the window at the middle frame. Adding grows every row by
// one cell, so 20 iterations keep the document within 4 % of its size;
// removing shifts the current row's later frames left.
void frameCommandInTheMiddle(benchmark::State& state, const char* action) {
    QuietTrace quiet;
    TovuFramesetManager& frames = window().m_TovuFramesetManager;
    RepaintAfterStep repaint(state);
    for (auto _ : state) {
        state.PauseTiming();
        frames.setCurrentFrame(middle());
        waitForPaint(window());
        state.ResumeTiming();
        activate(action);
        repaint.measure();
    }
    documentBuilt(state);
}
BENCHMARK_CAPTURE(frameCommandInTheMiddle, AddFrame, "win.AddFrame")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(frameCommandInTheMiddle, RemoveFrame, "win.RemoveFrame")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A new row of N cells, through the window's add-layer command.
void BM_AddLayer(benchmark::State& state) {
    QuietTrace quiet;
    RepaintAfterStep repaint(state);
    for (auto _ : state) {
        activate("win.LayerAdd");
        repaint.measure();
        state.PauseTiming();
        activate("win.LayerDelete");
        waitForPaint(window());
        state.ResumeTiming();
    }
    documentBuilt(state);
}
BENCHMARK(BM_AddLayer)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// Takes --frames=N out of the arguments.
void readFrameCount(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--frames=", 9) == 0) {
            kFrames = static_cast<unsigned int>(std::atoi(argv[i] + 9));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
}

} // namespace

int main(int argc, char** argv) {
    readFrameCount(argc, argv);
    gtk_init();
    Gtk::init_gtkmm_internals();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
