// The limits a document keeps to, which Open and every command that grows a
// document share.
#include <gtest/gtest.h>

#include "timeline/documentlimits.h"

TEST(DocumentLimits, EachLimitIsReachedAndNotPassed) {
    // Each limit is tried at its last allowed value and one step past it. The cell limit also
    // bites when both single limits hold: 10 x 100000 is exactly 1000000 and passes, while 11 x
    // 100000 and 10000 x 101 (1010000) are refused.
    const struct {
        unsigned long layers, frames;
        const char* exceeded;
    } cases[] = {
        {1, 100000, ""},
        {1, 100001, "a document holds at most 100000 frames"},
        {10000, 1, ""},
        {10001, 1, "a document holds at most 10000 layers"},
        {10, 100000, ""},
        {11, 100000, "a document holds at most 1000000 cells (layers times frames)"},
        {10000, 100, ""},
        {10000, 101, "a document holds at most 1000000 cells (layers times frames)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.layers) + " x " + std::to_string(c.frames));
        EXPECT_EQ(DocumentLimits::exceeded(c.layers, c.frames), c.exceeded);
        // An empty message means the document fits, so both functions must agree.
        EXPECT_EQ(DocumentLimits::fits(c.layers, c.frames), *c.exceeded == '\0');
    }
}
