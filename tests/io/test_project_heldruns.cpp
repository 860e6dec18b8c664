/*
 * Checks HeldRuns, which takes held marks per frame and names the key frame a frame belongs to.
 * One test uses spans worked out by hand; the other gives HeldRuns and a plain vector the same
 * pseudo-random marks and compares the answers with walkBack after each step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "io/heldruns.h"

namespace {

// The key frame a held cell reaches, found by walking back cell by cell.
unsigned int walkBack(const std::vector<bool>& held, unsigned int frame) {
    while (frame > 0 && held[frame])
        --frame;
    return frame;
}

} // namespace

TEST(ProjectHeldRuns, KeyFrameOfSpans) {
    HeldRuns runs;
    for (unsigned int frame : {2u, 3u, 4u, 7u})
        runs.setHeld(frame, true);
    const std::pair<unsigned int, unsigned int> cases[] = {
        {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 5}, {6, 6}, {7, 6}, {8, 8},
    };
    for (const auto& [frame, key] : cases)
        EXPECT_EQ(runs.keyFrameOf(frame), key) << frame;

    // Clearing 3 splits the run 2 to 4, so 4 stops at 3. Marking 1 then lengthens the run of 2
    // down to 0.
    runs.setHeld(3, false);
    EXPECT_EQ(runs.keyFrameOf(4), 3u);
    EXPECT_EQ(runs.keyFrameOf(2), 1u);
    runs.setHeld(1, true);
    EXPECT_EQ(runs.keyFrameOf(2), 0u);
}

// Random marks over a short row, each answer checked against the walk.
TEST(ProjectHeldRuns, AgreesWithTheCellByCellWalk) {
    constexpr unsigned int frames = 40;
    HeldRuns runs;
    // Index frames + 1 is asked about but never marked.
    std::vector<bool> held(frames + 2, false);
    unsigned long seed = 7;
    for (int step = 0; step < 5000; ++step) {
        seed = seed * 6364136223846793005ul + 1442695040888963407ul;
        const unsigned int frame = 1 + static_cast<unsigned int>((seed >> 33) % frames);
        const bool mark = ((seed >> 20) & 1) != 0;
        runs.setHeld(frame, mark);
        held[frame] = mark;
        for (unsigned int f = 1; f <= frames + 1; ++f) {
            ASSERT_EQ(runs.keyFrameOf(f), walkBack(held, f)) << "step " << step << " frame " << f;
        }
    }
}
