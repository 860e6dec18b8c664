// Trace lines written in one piece: the bytes are those the stream writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "shape/traceline.h"

namespace {

// Standard output, caught while the object lives.
class CaughtOutput {
public:
    // Members are built in the order declared, so caught exists before its buffer goes to
    // std::cout; declaring saved first would break this. The call returns the buffer it replaces.
    CaughtOutput() : saved(std::cout.rdbuf(caught.rdbuf())) {}
    // Runs before caught is destroyed, so std::cout never points at a dead buffer.
    ~CaughtOutput() { std::cout.rdbuf(saved); }
    std::string text() const { return caught.str(); }

private:
    std::ostringstream caught;
    std::streambuf* saved;
};

// Both callables of a row must write the same pieces in the same order, or the comparison means
// nothing.
struct LineCase {
    const char* name;
    std::function<void(TraceLine&)> traceLine;
    std::function<void(std::ostream&)> stream;
};

// The text is copied out before output is destroyed. Whatever write prints must have reached
// std::cout by the time it returns.
std::string through(const std::function<void()>& write) {
    CaughtOutput output;
    write();
    return output.text();
}

TEST(TraceLine, WritesWhatTheStreamWritesForTheSamePieces) {
    const std::string longText(500, 'x');
    const std::vector<LineCase> cases = {
        {"text and counts",
         [](TraceLine& l) { l << " TovuStage::renderFrame v " << std::size_t{12} << " \n"; },
         [](std::ostream& o) { o << " TovuStage::renderFrame v " << std::size_t{12} << " \n"; }},
        {"zero, negative and extreme integers",
         [](TraceLine& l) {
             // The smallest long long has no positive counterpart, so a writer that simply negates
             // it would overflow.
             l << 0 << " " << -7 << " " << std::numeric_limits<long long>::min() << " "
               << std::numeric_limits<std::uint64_t>::max() << "\n";
         },
         [](std::ostream& o) {
             o << 0 << " " << -7 << " " << std::numeric_limits<long long>::min() << " "
               << std::numeric_limits<std::uint64_t>::max() << "\n";
         }},
        {"a text longer than the line's room",
         [&](TraceLine& l) { l << "a" << longText << 5u << "\n"; },
         [&](std::ostream& o) { o << "a" << longText << 5u << "\n"; }},
        {"more numbers than the line has room for",
         [](TraceLine& l) {
             // Numbers grow from one digit to eight (39 gives 39000117), 345 characters in all
             // with blanks and line end.
             for (unsigned int i = 0; i < 40; ++i) {
                 l << " " << i * 1000003u;
             }
             l << "\n";
         },
         [](std::ostream& o) {
             for (unsigned int i = 0; i < 40; ++i) {
                 o << " " << i * 1000003u;
             }
             o << "\n";
         }},
    };
    for (const LineCase& c : cases) {
        const std::string expected = through([&] { c.stream(std::cout); });
        const std::string got = through([&] {
            // Local to the lambda, so the line ends, and is written, before through reads the
            // text.
            TraceLine line;
            c.traceLine(line);
        });
        EXPECT_EQ(got, expected) << c.name;
    }
}

// A line reaches the stream when it ends, in the order of the statements
// that wrote to the stream.
TEST(TraceLine, KeepsItsPlaceAmongTheStreamsOtherLines) {
    const std::string got = through([] {
        std::cout << "before\n";
        // The unnamed object dies at the semicolon, which puts its line ahead of "between"; a
        // named one would last until the lambda's end and come too late.
        TraceLine() << "line " << 1 << "\n";
        std::cout << "between\n";
        TraceLine() << "line " << 2 << "\n";
    });
    EXPECT_EQ(got, "before\nline 1\nbetween\nline 2\n");
}

} // namespace
