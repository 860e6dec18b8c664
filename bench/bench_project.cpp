// Speed and memory of saving and opening a large project: 20 layers of 500
// key frames with 5 closed shapes each, against xmllint parsing the same file.
// Needs a display (the window benchmarks build a main window): run it under
// xvfb-run.
#include <benchmark/benchmark.h>
#include <gtkmm/init.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/tovu.h"
#include "io/basicxml.h"
#include "io/projectfilewriter.h"
#include "io/projectinterpreter.h"

namespace {

constexpr unsigned int LAYERS = 20;
constexpr unsigned int FRAMES = 500;
constexpr unsigned int SHAPES = 5;

VectorData command(VectorData::type type, std::vector<PointData> points = {}) {
    VectorData v(type);
    v.setPoints(std::move(points));
    return v;
}

// A closed square drawn the way the drawing tools draw it.
void appendShape(std::vector<VectorData>& out, unsigned int seed) {
    const double x = 10 + seed % 500;
    const double y = 20 + seed % 300;
    const double w = 43.25;
    out.push_back(command(VectorData::TYPE_INIT, {PointData(x + w / 2, y + w / 2)}));
    VectorData fill(VectorData::TYPE_FILL);
    fill.fillColor = ColorData(seed % 256, 41, 41, 255);
    out.push_back(fill);
    VectorData stroke(VectorData::TYPE_STROKE);
    stroke.stroke = StrokeColorData(164, 0, 0, 255);
    stroke.stroke.setThickness(3);
    out.push_back(stroke);
    out.push_back(command(VectorData::TYPE_MOVE, {PointData(x, y)}));
    const double corners[5][2] = {{x, y}, {x + w, y}, {x + w, y + w}, {x, y + w}, {x, y}};
    for (int k = 1; k < 5; ++k) {
        const PointData mid((corners[k - 1][0] + corners[k][0]) / 2,
                            (corners[k - 1][1] + corners[k][1]) / 2);
        out.push_back(command(VectorData::TYPE_CURVE_CUBIC,
                              {mid, mid, PointData(corners[k][0], corners[k][1])}));
    }
    out.push_back(command(VectorData::TYPE_CLOSE_PATH));
    out.push_back(command(VectorData::TYPE_ENDFILL));
}

ProjectDocument largeDocument() {
    ProjectDocument document;
    document.layers.resize(LAYERS);
    document.frameCount = FRAMES;
    for (unsigned int i = 0; i < LAYERS; ++i) {
        for (unsigned int j = 1; j <= FRAMES; ++j) {
            ProjectCell& cell = document.layers[i].cells[j];
            for (unsigned int s = 0; s < SHAPES; ++s)
                appendShape(cell.commands, i * 7919 + j * 31 + s);
        }
    }
    return document;
}

const std::string& largeText() {
    static const std::string text = [] {
        std::string out;
        for (const std::string& line : ProjectFileWriter::lines(largeDocument()))
            out += line + "\n";
        return out;
    }();
    return text;
}

const std::string& largeFile() {
    static const std::string path = [] {
        const std::string p = "/tmp/ozmira-bench-project.tvd";
        std::ofstream(p, std::ios::binary) << largeText();
        return p;
    }();
    return path;
}

void reportMemory(benchmark::State& state) {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["file_MB"] = static_cast<double>(largeText().size()) / (1024.0 * 1024.0);
}

// The trace of the window goes nowhere while a benchmark runs.
struct QuietTrace {
    std::ostringstream sink;
    std::streambuf* saved = std::cout.rdbuf(sink.rdbuf());
    ~QuietTrace() { std::cout.rdbuf(saved); }
    void drop() { sink.str(std::string()); }
};

Tovu& window() {
    static std::unique_ptr<Tovu> w = [] {
        QuietTrace quiet;
        return std::make_unique<Tovu>("");
    }();
    return *w;
}

void BM_XmllintParse(benchmark::State& state) {
    const std::string command = "xmllint --noout '" + largeFile() + "'";
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::system(command.c_str()));
    }
    reportMemory(state);
}

// The XML reader's share of the reading: lexer, element builder, release.
void BM_XmlReaderOnly(benchmark::State& state) {
    const std::string& text = largeText();
    for (auto _ : state) {
        BasicXml xml;
        benchmark::DoNotOptimize(xml.parse(text) && xml.tokenize());
    }
    reportMemory(state);
}

void BM_ReadDescription(benchmark::State& state) {
    const std::string& text = largeText();
    std::ostringstream trace;
    for (auto _ : state) {
        ProjectInterpreter interpreter(trace);
        benchmark::DoNotOptimize(interpreter.read(text));
        trace.str(std::string());
    }
    reportMemory(state);
}

void BM_WriteDescription(benchmark::State& state) {
    const ProjectDocument document = largeDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectFileWriter::lines(document));
    reportMemory(state);
}

// The whole Open: file read, parse, description, timeline rebuilt.
void BM_WindowOpen(benchmark::State& state) {
    Tovu& w = window();
    QuietTrace quiet;
    for (auto _ : state) {
        state.PauseTiming();
        w.New_onClick();
        quiet.drop();
        state.ResumeTiming();
        w.tvdPath = largeFile();
        w.doOpen();
    }
    reportMemory(state);
}

// The whole Save of the loaded document: timeline walk, lines, replace.
void BM_WindowSave(benchmark::State& state) {
    Tovu& w = window();
    QuietTrace quiet;
    w.New_onClick();
    w.tvdPath = largeFile();
    w.doOpen();
    const std::string out = "/tmp/ozmira-bench-saved.tvd";
    for (auto _ : state) {
        w.doSave(out);
        quiet.drop();
    }
    std::ifstream saved(out, std::ios::binary);
    std::ostringstream content;
    content << saved.rdbuf();
    state.counters["same_bytes"] = content.str() == largeText() ? 1 : 0;
    reportMemory(state);
}

} // namespace

BENCHMARK(BM_XmllintParse)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_XmlReaderOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_ReadDescription)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_WriteDescription)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_WindowOpen)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_WindowSave)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

int main(int argc, char** argv) {
    gtk_init();
    Gtk::init_gtkmm_internals();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
