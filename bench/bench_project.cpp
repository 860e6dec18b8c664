// Speed and memory of saving and opening a large project: 20 layers of 500
// key frames with 5 closed shapes each, against xmllint parsing the same file.
// Needs a display (the window benchmarks build a main window): run it under
// xvfb-run.
//
// With --side-by-side[=ROUNDS] it runs no benchmark but opens the file in
// three ways, each in a process of its own so that peaks do not mix, right
// after `xmllint --noout` on the same file, ROUNDS times (5 unless given):
// the XML reader alone, the reading into the project description, and Open
// through the window. It prints the medians of time and peak memory with
// their ratios to xmllint's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <gtkmm/init.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

// One file per run, so that runs at the same time do not write each other's.
std::string largeFilePath() {
    return "/tmp/ozmira-bench-project-" + std::to_string(getpid()) + ".tvd";
}

void writeLargeFile(const std::string& path) {
    std::ofstream(path, std::ios::binary) << largeText();
}

struct LargeFile {
    const std::string path = largeFilePath();
    LargeFile() { writeLargeFile(path); }
    ~LargeFile() { std::remove(path.c_str()); }
};

const std::string& largeFile() {
    static const LargeFile file;
    return file.path;
}

// The peak memory of this process, or of the largest child it waited for.
double peakMegabytes(int who = RUSAGE_SELF) {
    rusage usage;
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void reportMemory(benchmark::State& state, int who = RUSAGE_SELF) {
    state.counters["peak_rss_MB"] = peakMegabytes(who);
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
    reportMemory(state, RUSAGE_CHILDREN);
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

// Side by side with xmllint.

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double residentMegabytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// One way of opening, in this process; prints "seconds base resident": the
// time, the peak memory before the opening began, and the memory held once
// it has ended (the description or the timeline that stays).
int openOnce(const std::string& way, const std::string& path) {
    QuietTrace quiet;
    std::unique_ptr<Tovu> w;
    if (way == "window") {
        gtk_init();
        Gtk::init_gtkmm_internals();
        w = std::make_unique<Tovu>("");
        w->New_onClick();
        quiet.drop();
    }
    const double base = peakMegabytes();
    const Clock::time_point start = Clock::now();
    std::ostringstream trace;
    ProjectInterpreter interpreter(trace);
    bool opened = true;
    if (way == "xml") {
        BasicXml xml;
        opened = xml.parse(BasicXml::openXMLFile(path)) && xml.tokenize();
    } else if (way == "description") {
        opened =
            interpreter.read(BasicXml::openXMLFile(path)) == ProjectInterpreter::Outcome::Loaded;
    } else {
        w->tvdPath = path;
        w->doOpen();
        opened = w->m_TovuFramesetManager.frameCount() == FRAMES;
    }
    const double seconds = secondsSince(start);
    malloc_trim(0); // what the heap keeps but no longer holds is not counted
    const double resident = residentMegabytes();
    quiet.drop();
    std::cout.rdbuf(quiet.saved);
    std::cout << seconds << ' ' << base << ' ' << resident << std::endl;
    return opened ? 0 : 1;
}

struct Run {
    double seconds = 0;
    double peak = 0;
    double base = 0;
    double resident = 0;
};

// Runs the program to its end with its standard output read into out;
// answers its peak memory and wall time.
Run spawnAndWait(std::vector<std::string> args, std::string& out) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    char chunk[4096];
    for (ssize_t n; spawned == 0 && (n = read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
        out.append(chunk, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    Run run;
    rusage usage{};
    int status = 0;
    if (spawned != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::cerr << args[0] << " failed\n";
        return run;
    }
    run.seconds = secondsSince(start);
    run.peak = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

Run xmllintRun(const std::string& path) {
    std::string out;
    return spawnAndWait({"xmllint", "--noout", path}, out);
}

// The opening's own time is the one it measured: the toolkit's start-up in
// the process is not part of it.
Run ownRun(const std::string& way, const std::string& path) {
    std::string out;
    Run run = spawnAndWait({"/proc/self/exe", "--open-once=" + way, path}, out);
    std::istringstream(out) >> run.seconds >> run.base >> run.resident;
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename Field> double medianOf(const std::vector<Run>& runs, Field field) {
    std::vector<double> values;
    for (const Run& run : runs)
        values.push_back(run.*field);
    return median(values);
}

// The file is written by a child of its own: a child's peak counts the
// memory of this process at the time it was started.
int sideBySide(int rounds) {
    const std::string path = largeFilePath();
    std::string out;
    spawnAndWait({"/proc/self/exe", "--write-file=" + path}, out);
    const char* const ways[] = {"xml", "description", "window"};
    std::vector<Run> own[3];
    std::vector<Run> lint[3];
    // The pairs interleaved, xmllint first in one round and second in the next.
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < 3; ++k) {
            if (round % 2 == 0)
                lint[k].push_back(xmllintRun(path));
            own[k].push_back(ownRun(ways[k], path));
            if (round % 2 == 1)
                lint[k].push_back(xmllintRun(path));
        }
    }
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::printf("file %.1f MB, %d rounds, medians\n",
                static_cast<double>(file.tellg()) / (1024.0 * 1024.0), rounds);
    std::printf("%-12s %9s %9s %6s %9s %9s %6s %9s %9s\n", "way", "time ms", "xmllint", "ratio",
                "peak MB", "xmllint", "ratio", "base MB", "after MB");
    for (int k = 0; k < 3; ++k) {
        const double t = medianOf(own[k], &Run::seconds) * 1000;
        const double tl = medianOf(lint[k], &Run::seconds) * 1000;
        const double m = medianOf(own[k], &Run::peak);
        const double ml = medianOf(lint[k], &Run::peak);
        std::printf("%-12s %9.0f %9.0f %6.2f %9.1f %9.1f %6.2f %9.1f %9.1f\n", ways[k], t, tl,
                    t / tl, m, ml, m / ml, medianOf(own[k], &Run::base),
                    medianOf(own[k], &Run::resident));
    }
    std::printf("base: peak before the opening; after: memory held once it has ended\n");
    std::printf("window peak %.1f MB: %.1f MB before Open, the reader's share %.1f MB (the "
                "description's peak above its base), the timeline's %.1f MB (held after Open)\n",
                medianOf(own[2], &Run::peak), medianOf(own[2], &Run::base),
                medianOf(own[1], &Run::peak) - medianOf(own[1], &Run::base),
                medianOf(own[2], &Run::resident) - medianOf(own[2], &Run::base));
    std::remove(path.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strncmp(argv[1], "--open-once=", 12) == 0)
        return openOnce(argv[1] + 12, argv[2]);
    if (argc == 2 && std::strncmp(argv[1], "--write-file=", 13) == 0) {
        writeLargeFile(argv[1] + 13);
        return 0;
    }
    if (argc == 2 && std::strncmp(argv[1], "--side-by-side", 14) == 0)
        return sideBySide(argv[1][14] == '=' ? std::atoi(argv[1] + 15) : 5);
    gtk_init();
    Gtk::init_gtkmm_internals();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
