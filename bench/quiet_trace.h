#pragma once

#include <iostream>

// Sends standard output nowhere while it lives: the window's trace lines stay
// out of a benchmark's report.
class QuietTrace {
public:
    QuietTrace() : saved(std::cout.rdbuf(nullptr)) {}
    ~QuietTrace() { std::cout.rdbuf(saved); }
    QuietTrace(const QuietTrace&) = delete;
    QuietTrace& operator=(const QuietTrace&) = delete;

private:
    std::streambuf* saved;
};
