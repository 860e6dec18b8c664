// Opening and stepping through many layers, side by side with xmllint.
//
// For every L of --layers=A,B,... (1,1000,10000 unless told) a project of L
// layers by 5 frames is written, each cell a key frame with S closed squares
// (--shapes=S, 1 unless told). Each of the rounds (--rounds=N, 5 unless told)
// runs, for every file, `xmllint --noout` on it and a process of this
// program's own, xmllint first in one round and second in the next. That
// process shows the main window, opens the file through the window (Open)
// and runs the main loop until the window has painted the document; then it
// steps as the keys do, each step timed to the window's next painted frame:
// F7 (Add Frame at the last frame, so that every row grows), "," and "."
// (Previous and Next Frame). It prints the medians of the times and of the
// peak memory, the ratio of Open to xmllint and each step's time beyond the
// same step on the first file (one layer unless told otherwise). With
// OZMIRA_BENCH_PHASES set, each step also writes to standard error the time
// of its action and of the layout and paint phases of the frame it painted.
//
// Needs a display: run it under xvfb-run.
#include <fcntl.h>
#include <gtkmm/init.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/tovu.h"
#include "documents.h"
#include "io/projectfilewriter.h"
#include "side_by_side.h"
#include "timeline/framesmanager.h"
#include "window_support.h"

namespace {

using side_by_side::Clock;
using side_by_side::median;
using side_by_side::secondsSince;

constexpr unsigned int kFrames = 5;
constexpr int kSteps = 5;
// The first paint of a large document may take longer than a step's.
constexpr int kAllowedPaintSeconds = 120;

struct Settings {
    std::vector<unsigned int> layers{1, 1000, 10000};
    unsigned int shapes = 1;
    int rounds = 5;
};

std::string projectPath(unsigned int layers) {
    return "/tmp/ozmira-bench-layers-" + std::to_string(getpid()) + "-" + std::to_string(layers) +
           ".tvd";
}

void writeProject(const std::string& path, unsigned int layers, unsigned int shapes) {
    ProjectDocument document;
    document.layers.resize(layers);
    document.frameCount = kFrames;
    for (unsigned int i = 0; i < layers; ++i) {
        for (unsigned int j = 1; j <= kFrames; ++j) {
            ProjectCell& cell = document.layers[i].cells[j];
            for (unsigned int s = 0; s < shapes; ++s)
                documents::appendShape(cell.commands, i * 7919 + j * 31 + s);
        }
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    for (const std::string& line : ProjectFileWriter::lines(document)) {
        std::fputs(line.c_str(), file);
        std::fputc('\n', file);
    }
    std::fclose(file);
}

// One step as its key runs it, to the window's next painted frame, in ms.
double stepToPaint(Tovu& window, const char* action) {
    const Clock::time_point start = Clock::now();
    window.activate_action(action);
    const double acted = secondsSince(start) * 1000;
    const window_support::FramePhases before = window_support::phases(window);
    if (window_support::waitForPaint(window, kAllowedPaintSeconds) < 0)
        return -1;
    const window_support::FramePhases& after = window_support::phases(window);
    if (std::getenv("OZMIRA_BENCH_PHASES") != nullptr)
        std::fprintf(stderr, "%s: action %.1f layout %.1f paint %.1f\n", action, acted,
                     after.layoutMs - before.layoutMs, after.paintMs - before.paintMs);
    return secondsSince(start) * 1000;
}

// The child: prints "open paint f7 comma period" in ms (the steps' medians).
int openAndStep(const std::string& path) {
    // The trace goes through the program's own stream to where a user's goes
    // when standard output is a file; the answer goes to the parent's pipe.
    const int answer = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
    gtk_init();
    Gtk::init_gtkmm_internals();
    std::unique_ptr<Tovu> window;
    double open = 0;
    double painted = 0;
    std::vector<double> steps[3];
    {
        window = std::make_unique<Tovu>("");
        window->present();
        window_support::drainEvents();
        window_support::waitForPaint(*window);
        const Clock::time_point start = Clock::now();
        window->tvdPath = path;
        window->doOpen();
        open = secondsSince(start) * 1000;
        if (window_support::waitForPaint(*window, kAllowedPaintSeconds) < 0)
            return 1;
        painted = secondsSince(start) * 1000;
        const char* const actions[] = {"win.AddFrame", "win.PreviousFrame", "win.NextFrame"};
        for (int round = 0; round < kSteps; ++round) {
            for (int k = 0; k < 3; ++k)
                steps[k].push_back(stepToPaint(*window, actions[k]));
        }
    }
    const bool grew = window->m_TovuFramesetManager.frameCount() == kFrames + kSteps;
    std::fflush(stdout);
    dprintf(answer, "%f %f %f %f %f\n", open, painted, median(steps[0]), median(steps[1]),
            median(steps[2]));
    return grew ? 0 : 1;
}

struct Run {
    double xmllint = 0;
    double xmllintPeak = 0;
    double open = 0;
    double painted = 0;
    double peak = 0;
    double f7 = 0;
    double comma = 0;
    double period = 0;
};

void ownRun(const std::string& path, Run& run) {
    std::string out;
    const side_by_side::Run child =
        side_by_side::spawnAndWait({"/proc/self/exe", "--open-and-step=" + path}, out);
    run.peak = child.peak;
    std::istringstream(out) >> run.open >> run.painted >> run.f7 >> run.comma >> run.period;
}

void xmllintRun(const std::string& path, Run& run) {
    const side_by_side::Run lint = side_by_side::xmllintRun(path);
    run.xmllint = lint.seconds * 1000;
    run.xmllintPeak = lint.peak;
}

double fileMegabytes(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::fseek(file, 0, SEEK_END);
    const double size = static_cast<double>(std::ftell(file)) / (1024.0 * 1024.0);
    std::fclose(file);
    return size;
}

int sideBySide(const Settings& settings) {
    const std::size_t files = settings.layers.size();
    std::vector<std::vector<Run>> runs(files);
    // Each file is written by a child of its own: a child's peak counts the
    // memory of this process at the time it was started.
    for (std::size_t i = 0; i < files; ++i) {
        std::string out;
        side_by_side::spawnAndWait({"/proc/self/exe", "--write=" + projectPath(settings.layers[i]),
                                    std::to_string(settings.layers[i]),
                                    std::to_string(settings.shapes)},
                                   out);
    }
    for (int round = 0; round < settings.rounds; ++round) {
        for (std::size_t i = 0; i < files; ++i) {
            const std::string path = projectPath(settings.layers[i]);
            Run run;
            if (round % 2 == 0)
                xmllintRun(path, run);
            ownRun(path, run);
            if (round % 2 == 1)
                xmllintRun(path, run);
            runs[i].push_back(run);
        }
    }
    std::printf("%u frames, %u squares per cell, %d rounds, medians (ms, MB); steps to the "
                "painted frame, beyond the first file's in brackets\n",
                kFrames, settings.shapes, settings.rounds);
    std::printf("%7s %7s %8s %8s %6s %9s %8s %8s %16s %16s %16s\n", "layers", "file", "xmllint",
                "Open", "ratio", "painted", "peak", "xmllint", "F7", ",", ".");
    using side_by_side::medianOf;
    const std::vector<Run>& first = runs.front();
    for (std::size_t i = 0; i < files; ++i) {
        const std::vector<Run>& r = runs[i];
        const double lint = medianOf(r, &Run::xmllint);
        const double open = medianOf(r, &Run::open);
        auto step = [&](double Run::*field) {
            char text[32];
            std::snprintf(text, sizeof text, "%.1f (%+.1f)", medianOf(r, field),
                          medianOf(r, field) - medianOf(first, field));
            return std::string(text);
        };
        std::printf("%7u %7.1f %8.0f %8.0f %6.2f %9.0f %8.1f %8.1f %16s %16s %16s\n",
                    settings.layers[i], fileMegabytes(projectPath(settings.layers[i])), lint, open,
                    open / lint, medianOf(r, &Run::painted), medianOf(r, &Run::peak),
                    medianOf(r, &Run::xmllintPeak), step(&Run::f7).c_str(),
                    step(&Run::comma).c_str(), step(&Run::period).c_str());
        std::remove(projectPath(settings.layers[i]).c_str());
    }
    return 0;
}

Settings readSettings(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--layers=", 9) == 0) {
            settings.layers.clear();
            std::istringstream list(argv[i] + 9);
            for (std::string item; std::getline(list, item, ',');)
                settings.layers.push_back(static_cast<unsigned int>(std::atoi(item.c_str())));
        } else if (std::strncmp(argv[i], "--shapes=", 9) == 0) {
            settings.shapes = static_cast<unsigned int>(std::atoi(argv[i] + 9));
        } else if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
            settings.rounds = std::atoi(argv[i] + 9);
        }
    }
    return settings;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strncmp(argv[1], "--open-and-step=", 16) == 0)
        return openAndStep(argv[1] + 16);
    if (argc == 4 && std::strncmp(argv[1], "--write=", 8) == 0) {
        writeProject(argv[1] + 8, static_cast<unsigned int>(std::atoi(argv[2])),
                     static_cast<unsigned int>(std::atoi(argv[3])));
        return 0;
    }
    return sideBySide(readSettings(argc, argv));
}
