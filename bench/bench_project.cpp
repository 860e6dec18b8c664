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
//
// With --save-side-by-side[=ROUNDS] it opens the file in the window and then,
// ROUNDS times (9 unless given), saves it over an existing file and writes the
// same bytes the plain way: one write of the whole text to a new file beside
// the old one, fsync, and a rename over the old one. The save is followed by
// an fsync of the file it left, so both sides reach the disk. It prints the
// medians of both, their ratio and the peak memory each step added.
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
#include "documents.h"
#include "io/basicxml.h"
#include "io/projectfilewriter.h"
#include "io/projectinterpreter.h"
#include "side_by_side.h"
#include "window_support.h"

namespace {

using documents::appendShape;
using side_by_side::Clock;
using side_by_side::medianOf;
using side_by_side::peakMegabytes;
using side_by_side::secondsSince;
using side_by_side::spawnAndWait;

constexpr unsigned int LAYERS = 20;
constexpr unsigned int FRAMES = 500;
constexpr unsigned int SHAPES = 5;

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

// An opening's time, its peak, the peak before it began and what it holds
// once it has ended.
struct Run {
    double seconds = 0;
    double peak = 0;
    double base = 0;
    double resident = 0;
};

Run xmllintRun(const std::string& path) {
    const side_by_side::Run run = side_by_side::xmllintRun(path);
    return {run.seconds, run.peak};
}

// The opening's own time is the one it measured: the toolkit's start-up in
// the process is not part of it.
Run ownRun(const std::string& way, const std::string& path) {
    std::string out;
    const side_by_side::Run child =
        side_by_side::spawnAndWait({"/proc/self/exe", "--open-once=" + way, path}, out);
    Run run{child.seconds, child.peak};
    std::istringstream(out) >> run.seconds >> run.base >> run.resident;
    return run;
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

// Save against the plain write.

namespace {

using window_support::statusKiB;

// Runs the step and answers its time; peakMB takes the memory the process
// gained at its peak during the step (the peak is reset before it).
template <typename Step> double timedStep(Step step, double& peakMB) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = statusKiB("VmRSS");
    const Clock::time_point start = Clock::now();
    step();
    const double seconds = secondsSince(start);
    peakMB = (statusKiB("VmHWM") - before) / 1024.0;
    return seconds;
}

bool syncFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY);
    const bool synced = fd >= 0 && fsync(fd) == 0;
    if (fd >= 0)
        close(fd);
    return synced;
}

// One write of the whole text to a new file, fsync, rename over the target.
bool plainWrite(const std::string& text, const std::string& target) {
    const std::string temporary = target + ".new";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const bool synced = fsync(fd) == 0;
    return close(fd) == 0 && written && synced && rename(temporary.c_str(), target.c_str()) == 0;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

struct SaveRound {
    double save = 0;
    double plain = 0;
    double savePeak = 0;
    double plainPeak = 0;
};

int saveSideBySide(int rounds) {
    gtk_init();
    Gtk::init_gtkmm_internals();
    Tovu& w = window();
    {
        QuietTrace quiet;
        w.New_onClick();
        w.tvdPath = largeFile();
        w.doOpen();
    }
    const std::string saved = "/tmp/ozmira-bench-save-" + std::to_string(getpid()) + ".tvd";
    const std::string plain = "/tmp/ozmira-bench-plain-" + std::to_string(getpid()) + ".tvd";
    {
        QuietTrace quiet;
        w.doSave(saved);
    }
    const std::string text = fileText(saved);
    bool ok = text == largeText() && plainWrite(text, plain);
    std::vector<SaveRound> runs(static_cast<std::size_t>(rounds));
    for (SaveRound& run : runs) {
        QuietTrace quiet;
        run.save = timedStep(
            [&] {
                w.doSave(saved);
                ok = syncFile(saved) && ok;
            },
            run.savePeak);
        quiet.drop();
        run.plain = timedStep([&] { ok = plainWrite(text, plain) && ok; }, run.plainPeak);
    }
    ok = ok && fileText(saved) == text && fileText(plain) == text;
    const double save = medianOf(runs, &SaveRound::save) * 1000;
    const double written = medianOf(runs, &SaveRound::plain) * 1000;
    std::printf("file %.1f MB, %d rounds, medians; the same bytes: %s\n",
                static_cast<double>(text.size()) / (1024.0 * 1024.0), rounds, ok ? "yes" : "NO");
    std::printf("%-30s %9s %14s\n", "way", "time ms", "peak added MB");
    std::printf("%-30s %9.1f %14.1f\n", "Save, then fsync", save,
                medianOf(runs, &SaveRound::savePeak));
    std::printf("%-30s %9.1f %14.1f\n", "one write, fsync, rename", written,
                medianOf(runs, &SaveRound::plainPeak));
    std::printf("ratio %.2f; process peak %.1f MB\n", save / written, peakMegabytes());
    std::remove(saved.c_str());
    std::remove(plain.c_str());
    return ok ? 0 : 1;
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
    if (argc == 2 && std::strncmp(argv[1], "--save-side-by-side", 19) == 0)
        return saveSideBySide(argv[1][19] == '=' ? std::atoi(argv[1] + 20) : 9);
    gtk_init();
    Gtk::init_gtkmm_internals();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
