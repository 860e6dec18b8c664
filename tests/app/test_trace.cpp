// The trace protocol: nesting depth and the time-stamp prefix.
#include <gtest/gtest.h>

#include <regex>

#include "app/tovu.h"
#include "support/gtk_support.h"

using testing_support::captureStdout;

namespace {

// Checks the nesting depth in the static Tovu::TAB_COUNT, which timestamp_IN raises and
// timestamp_OUT lowers to no less than 0, and the prefix timestamp prints from it. The whole
// process shares the count, so each test holds a DepthGuard, whose destructor resets it even when
// an ASSERT returns early.
struct DepthGuard {
    ~DepthGuard() { Tovu::TAB_COUNT = 0; }
};

} // namespace

TEST(Trace, DepthNeverGoesBelowZero) {
    DepthGuard guard;
    Tovu::TAB_COUNT = 0;
    Tovu::timestamp_OUT();
    EXPECT_EQ(Tovu::TAB_COUNT, 0);
    Tovu::timestamp_IN();
    EXPECT_EQ(Tovu::TAB_COUNT, 1);
    Tovu::timestamp_IN();
    Tovu::timestamp_OUT();
    Tovu::timestamp_OUT();
    Tovu::timestamp_OUT();
    EXPECT_EQ(Tovu::TAB_COUNT, 0);
}

TEST(Trace, TimestampIsClockMillisecondsAndFourBlanksPerLevel) {
    DepthGuard guard;
    const struct {
        // One blank follows the clock at any depth tested, plus four per level: depth 2 gives 1 +
        // 2 * 4 = 9.
        int depth;
        size_t blanks;
    } cases[] = {{0, 1}, {2, 9}, {3, 13}};
    const std::regex clock("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]\\.[0-9]{3}( *)");
    for (const auto& c : cases) {
        Tovu::TAB_COUNT = c.depth;
        const std::string out = captureStdout([] { Tovu::timestamp(); });
        std::smatch match;
        ASSERT_TRUE(std::regex_match(out, match, clock)) << "'" << out << "'";
        EXPECT_EQ(match[2].length(), static_cast<long>(c.blanks)) << c.depth;
        EXPECT_EQ(out.find('\n'), std::string::npos);
    }
}
