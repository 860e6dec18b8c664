/*
 * Keeps the runs disjoint and never adjacent, so one map lookup finds the run of a frame.
 */
#include "io/heldruns.h"

HeldRuns::HeldRuns() = default;

HeldRuns::~HeldRuns() = default;

std::map<unsigned int, unsigned int>::const_iterator
HeldRuns::runHolding(unsigned int frame) const {
    // Finds the first run starting after the frame; only the run before that one can hold it.
    auto run = runs.upper_bound(frame);
    if (run == runs.begin())
        return runs.end();
    --run;
    return frame <= run->second ? run : runs.end();
}

unsigned int HeldRuns::keyFrameOf(unsigned int frame) const {
    const auto run = runHolding(frame);
    return run == runs.end() ? frame : run->first - 1;
}

void HeldRuns::setHeld(unsigned int frame, bool held) {
    const auto run = runHolding(frame);
    if (held == (run != runs.end()))
        return;
    if (!held) {
        // Split the run around the frame.
        const unsigned int first = run->first;
        // Both ends are copied because erase invalidates the iterator.
        const unsigned int last = run->second;
        runs.erase(run);
        if (first < frame)
            runs[first] = frame - 1;
        if (frame < last)
            runs[frame + 1] = last;
        return;
    }
    // Join the runs that end just before and start just after the frame.
    unsigned int first = frame;
    unsigned int last = frame;
    const auto after = runs.find(frame + 1);
    if (after != runs.end()) {
        last = after->second;
        runs.erase(after);
    }
    // For frame 1 this looks up 0, which no run holds. With runs 3-4 and 6-6, holding 5 leaves the
    // single run 3-6.
    const auto before = runHolding(frame - 1);
    if (before != runs.end()) {
        first = before->first;
        runs.erase(before);
    }
    runs[first] = last;
}
