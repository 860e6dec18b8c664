// Speed and memory of the XML reader on a large project file: 20 layers of
// 500 frames with 5 closed shapes each (about 20 MB), in the writer's format.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "io/basicxml.h"

namespace {

constexpr int LAYERS = 20;
constexpr int FRAMES = 500;
constexpr int SHAPES = 5;

// Takes a coordinate in hundredths, so that all the geometry here can stay in integers; 4321
// becomes 43.21.
std::string number(int hundredths) {
    return std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100);
}

std::string point(int x, int y) {
    return number(x) + " " + number(y);
}

// The seed moves the square and sets its red value, so neighbouring shapes differ. Coordinates are
// in hundredths: seed 52504 gives x = 1000 + 2504 = 3504 and y = 2000 + 22504 = 24504. The
// remainders keep x below 51000 and y below 32000.
void appendShape(std::string& out, int seed) {
    const int x = 1000 + seed % 50000;
    const int y = 2000 + seed % 30000;
    const int w = 4321;
    out += "<init>" + point(x + w / 2, y + w / 2) + "</init>\n";
    out += "<fill color=\"rgba(" + std::to_string(seed % 256) + ", 41, 41, 255)\">\n";
    out += "\t<stroke color=\"rgba(164, 0, 0, 255)\" thickness=\"3\"/>\n";
    out += "\t<move>" + point(x, y) + "</move>\n";
    // The first corner is repeated at the end, so that the pairs k - 1 and k in the loop cover all
    // four sides.
    const int corners[5][2] = {{x, y}, {x + w, y}, {x + w, y + w}, {x, y + w}, {x, y}};
    for (int k = 1; k < 5; ++k) {
        // Both control points of the curve are the middle of the side, which makes it a straight
        // line.
        const std::string mid =
            point((corners[k - 1][0] + corners[k][0]) / 2, (corners[k - 1][1] + corners[k][1]) / 2);
        out += "\t<curve>" + mid + " " + mid + " " + point(corners[k][0], corners[k][1]) +
               "</curve>\n";
    }
    out += "\t<closepath/>\n</fill>\n";
}

std::string projectText() {
    std::string out = "<Ozmira version=\"2020.03.10\">\n";
    out += "<stage width=\"800\" height=\"600\" background=\"rgb(255, 255, 255)\" fps=\"12\" "
           "layers=\"" +
           std::to_string(LAYERS) + "\" frames=\"" + std::to_string(FRAMES) + "\" />\n";
    for (int i = 1; i <= LAYERS; ++i) {
        const std::string layer = "layer" + std::to_string(i);
        out += "<" + layer + " label=\"Layer " + std::to_string(i) +
               "\" visible=\"true\" locked=\"false\">\n";
        for (int j = 1; j <= FRAMES; ++j) {
            const std::string frame = "frame" + std::to_string(j);
            // Frames 1, 11, 21 and so on up to 491 carry a tween, 50 in each layer.
            out += "<" + frame + (j % 10 == 1 ? " tween=\"11\"" : "") + ">\n";
            for (int k = 0; k < SHAPES; ++k) {
                // Seeds run without gaps from (1 * 500 + 1) * 5 = 2505 to (20 * 500 + 500) * 5 + 4
                // = 52504, so no two shapes share one.
                appendShape(out, (i * FRAMES + j) * SHAPES + k);
            }
            out += "</" + frame + ">\n";
        }
        out += "</" + layer + ">\n";
    }
    return out + "</Ozmira>\n";
}

// Written once; left in place so that other readers can be timed on it.
const std::string& projectPath() {
    // The initializer runs at the first call only, so both benchmarks and their repetitions share
    // one file.
    static const std::string path = [] {
        const std::string p =
            (std::filesystem::temp_directory_path() / "ozmira_bench_project.tvd").string();
        // The stream is a temporary that closes at the end of this statement, so the size read
        // next counts everything written.
        std::ofstream(p, std::ios::binary) << projectText();
        std::cerr << "project file: " << p << " (" << std::filesystem::file_size(p) << " bytes)\n";
        return p;
    }();
    return path;
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is the peak of the whole process and never falls, so
    // a later benchmark's figure includes what earlier ones used.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Lexes and builds one text; answers the token count, 0 when it did not read.
std::size_t readText(const std::string& text) {
    BasicXml xml;
    // The tree is built only from text that parsed, and a failure of either step gives the 0 that
    // report() turns into an error.
    return xml.parse(text) && xml.tokenize() ? xml.getTokenCount() : 0;
}

void report(benchmark::State& state, std::size_t bytes, std::size_t tokens) {
    if (tokens == 0) {
        state.SkipWithError("the project file did not read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["tokens"] = static_cast<double>(tokens);
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

// Reading the file as the project reader does: the whole file, then the tree.
void BM_ReadProjectFile(benchmark::State& state) {
    // Fetched before the timed loop, so that writing the file is not measured.
    const std::string& path = projectPath();
    std::size_t bytes = 0;
    std::size_t tokens = 0;
    for (auto _ : state) {
        const std::string text = BasicXml::openXMLFile(path);
        bytes = text.size();
        tokens = readText(text);
        benchmark::DoNotOptimize(tokens);
    }
    report(state, bytes, tokens);
}

// The lexer and the element builder alone, from text in memory.
void BM_ParseProjectText(benchmark::State& state) {
    // Loaded once and kept, because the library calls this function several times.
    static const std::string text = BasicXml::openXMLFile(projectPath());
    std::size_t tokens = 0;
    for (auto _ : state) {
        tokens = readText(text);
        benchmark::DoNotOptimize(tokens);
    }
    report(state, text.size(), tokens);
}

} // namespace

BENCHMARK(BM_ReadProjectFile)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_ParseProjectText)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

BENCHMARK_MAIN();
