// What the benchmarks on the shown main window share: a quiet trace, the
// main loop run until the window has painted, and the process's memory.
#pragma once

#include <gtkmm.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace window_support {

// Sends standard output nowhere while it lives.
class QuietTrace {
public:
    QuietTrace() : saved(std::cout.rdbuf(nullptr)) {}
    ~QuietTrace() { std::cout.rdbuf(saved); }

private:
    std::streambuf* saved;
};

inline void drainEvents() {
    auto context = Glib::MainContext::get_default();
    while (context->pending()) {
        context->iteration(false);
    }
}

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM").
inline double statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(prefix, 0) == 0) {
            return std::atof(line.c_str() + prefix.size());
        }
    }
    return 0;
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

inline FramePhases& phases(Gtk::Window& window) {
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
// and drawing of what the last step changed. Answers the milliseconds it took,
// or a negative number when nothing was painted within the time allowed.
inline double waitForPaint(Gtk::Window& window, int allowedSeconds = 5) {
    const auto begin = std::chrono::steady_clock::now();
    const unsigned int before = phases(window).paints;
    // The loop waits for its sources as the editor's own does; the timeout
    // ends the wait.
    bool late = false;
    sigc::connection timeout = Glib::signal_timeout().connect_seconds(
        [&late] {
            late = true;
            return false;
        },
        allowedSeconds);
    auto context = Glib::MainContext::get_default();
    while (phases(window).paints == before && !late) {
        context->iteration(true);
    }
    timeout.disconnect();
    if (phases(window).paints == before) {
        return -1;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
        .count();
}

} // namespace window_support
