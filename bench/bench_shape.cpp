// Shape model benchmarks (Parts 1.103 to 1.105): every shape operation and
// UnRe::stackDo on a frame of 10,000 commands (1,428 shapes of seven commands
// plus four loose ones). Run with --benchmark_repetitions=N to get medians.
// The copy of the frame that each iteration starts from is not timed, so the
// iteration counts are fixed.
#include <benchmark/benchmark.h>

#include <iostream>
#include <sstream>
#include <vector>

#include "shape/unre.h"
#include "shape/vectordatamanager.h"

namespace {

constexpr std::size_t kShapes = 1428;

VectorDataManager frame() {
    VectorDataManager m;
    m.vectorData.reserve(10000);
    for (std::size_t s = 0; s < kShapes; ++s) {
        const double x = static_cast<double>(s % 40) * 20, y = static_cast<double>(s / 40) * 15;
        m.addInit(PointData(x, y));
        m.addFill(ColorData(static_cast<unsigned>(s % 256), 41, 41, 255));
        StrokeColorData st(164, 0, 0, 255);
        st.setThickness(1);
        m.addLineStyle(st);
        m.addMove(PointData(x, y));
        m.addCubic(PointData(x + 5, y), PointData(x + 10, y + 5), PointData(x + 10, y + 10));
        m.addClosePath();
        m.addEndFill();
    }
    while (m.vectorData.size() < 10000)
        m.addCubic(PointData(1, 1), PointData(2, 2), PointData(3, 3));
    return m;
}

// Every `step`-th shape's TYPE_INIT index (step 1: all shapes).
std::vector<unsigned int> selection(std::size_t step) {
    std::vector<unsigned int> sel;
    for (std::size_t s = 0; s < kShapes; s += step)
        sel.push_back(static_cast<unsigned int>(s * 7));
    return sel;
}

template <typename Op> void runOp(benchmark::State& state, Op op) {
    const VectorDataManager base = frame();
    const std::vector<unsigned int> sel = selection(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        VectorDataManager m = base;
        state.ResumeTiming();
        benchmark::DoNotOptimize(op(m, sel));
        state.PauseTiming();
        m = VectorDataManager(); // the destruction is not timed
        state.ResumeTiming();
    }
    state.counters["commands"] = static_cast<double>(base.vectorData.size());
    state.counters["selected"] = static_cast<double>(sel.size());
}

#define SHAPE_BENCH(NAME, EXPR)                                                                    \
    void BM_##NAME(benchmark::State& state) {                                                      \
        runOp(state,                                                                               \
              [](VectorDataManager& m, const std::vector<unsigned int>& sel) { return EXPR; });    \
    }                                                                                              \
    BENCHMARK(BM_##NAME)->Arg(1)->Arg(10)->Arg(kShapes)->Iterations(300)->Unit(                    \
        benchmark::kMicrosecond)

SHAPE_BENCH(copySelectedShapes, m.copySelectedShapes(sel).size());
SHAPE_BENCH(pasteSelectedShapes, m.pasteSelectedShapes(m.copySelectedShapes(sel)).size());
SHAPE_BENCH(deleteSelectedShapes, m.deleteSelectedShapes(sel));
SHAPE_BENCH(raiseSelectedShape, m.raiseSelectedShape(sel).size());
SHAPE_BENCH(lowerSelectedShape, m.lowerSelectedShape(sel).size());
SHAPE_BENCH(raiseToTopSelectedShape, m.raiseToTopSelectedShape(sel).size());
SHAPE_BENCH(lowerToBottomSelectedShape, m.lowerToBottomSelectedShape(sel).size());
SHAPE_BENCH(groupSelectedShapes, m.groupSelectedShapes(sel).size());
SHAPE_BENCH(ungroupSelectedShapes, m.ungroupSelectedShapes(sel).size());
SHAPE_BENCH(duplicateShapes, m.duplicateShapes(sel).size());
SHAPE_BENCH(flipHorizontalSelectedShape, m.flipHorizontalSelectedShape(sel));
SHAPE_BENCH(flipVerticalSelectedShape, m.flipVerticalSelectedShape(sel));
SHAPE_BENCH(recenterRotationPoint, m.recenterRotationPoint(sel));

// Ungrouping a group of every shape: 1,428 fill runs after one TYPE_INIT.
void BM_ungroupWholeGroup(benchmark::State& state) {
    VectorDataManager grouped = frame();
    std::vector<unsigned int> g = grouped.groupSelectedShapes(selection(1));
    const std::vector<unsigned int> sel{g.front()};
    for (auto _ : state) {
        state.PauseTiming();
        VectorDataManager m = grouped;
        state.ResumeTiming();
        benchmark::DoNotOptimize(m.ungroupSelectedShapes(sel).size());
        state.PauseTiming();
        m = VectorDataManager();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ungroupWholeGroup)->Iterations(300)->Unit(benchmark::kMicrosecond);

// VectorDataManager::clone of the frame (what the timeline and setFrameData use).
void BM_cloneFrame(benchmark::State& state) {
    VectorDataManager base = frame();
    for (auto _ : state)
        benchmark::DoNotOptimize(base.clone().vectorData.size());
}
BENCHMARK(BM_cloneFrame)->Unit(benchmark::kMicrosecond);

// UnRe::stackDo of the 10,000-command frame. Each iteration records on a
// history whose cursor stands one before the newest snapshot, so the redo
// branch (one snapshot) is dropped and the history stays at two snapshots.
void BM_stackDo(benchmark::State& state) {
    const std::vector<VectorData> cmds = frame().getVectorData();
    std::ostringstream sink;
    std::streambuf* saved = std::cout.rdbuf(sink.rdbuf());
    UnRe history;
    history.stackDo(1, 1, cmds);
    history.stackDo(1, 1, cmds);
    for (auto _ : state) {
        state.PauseTiming();
        history.undo();
        sink.str(std::string());
        state.ResumeTiming();
        history.stackDo(1, 1, cmds);
    }
    std::cout.rdbuf(saved);
}
BENCHMARK(BM_stackDo)->Iterations(300)->Unit(benchmark::kMicrosecond);

// stackDo on an empty redo branch (cursor on the newest snapshot): the
// history grows, so the run is bounded.
void BM_stackDoGrowing(benchmark::State& state) {
    const std::vector<VectorData> cmds = frame().getVectorData();
    std::ostringstream sink;
    std::streambuf* saved = std::cout.rdbuf(sink.rdbuf());
    UnRe history;
    for (auto _ : state) {
        history.stackDo(1, 1, cmds);
        state.PauseTiming();
        sink.str(std::string());
        if (history.stack.size() >= 64)
            history.clear();
        state.ResumeTiming();
    }
    std::cout.rdbuf(saved);
}
BENCHMARK(BM_stackDoGrowing)->Unit(benchmark::kMicrosecond)->Iterations(256);

// Scaling check: raise and delete with every shape selected, on frames of
// 2,500 to 40,000 commands; the time per command must stay flat.
void BM_raiseAllScaling(benchmark::State& state) {
    VectorDataManager base;
    const std::size_t shapes = static_cast<std::size_t>(state.range(0)) / 7;
    for (std::size_t s = 0; s < shapes; ++s) {
        base.addInit(PointData(0, 0));
        base.addFill(ColorData());
        base.addLineStyle(StrokeColorData(1.0));
        base.addMove(PointData(1, 1));
        base.addCubic(PointData(1, 1), PointData(2, 2), PointData(3, 3));
        base.addClosePath();
        base.addEndFill();
    }
    std::vector<unsigned int> sel;
    for (std::size_t s = 0; s < shapes; ++s)
        sel.push_back(static_cast<unsigned int>(s * 7));
    for (auto _ : state) {
        state.PauseTiming();
        VectorDataManager m = base;
        state.ResumeTiming();
        benchmark::DoNotOptimize(m.raiseSelectedShape(sel).size());
        benchmark::DoNotOptimize(m.lowerSelectedShape(sel).size());
        benchmark::DoNotOptimize(m.deleteSelectedShapes(sel));
        state.PauseTiming();
        m = VectorDataManager();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_raiseAllScaling)
    ->RangeMultiplier(2)
    ->Range(2500, 40000)
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
