#pragma once

#include <cstdint>
#include <string>

// How much memory one export image may take: the least of a fixed ceiling
// and of what the system, the process's address-space limit and the memory
// limits of its control groups leave free, less a reserve for the editor
// itself. An export checks its image against it before making the image, so
// that a picture too large for the machine is refused instead of getting the
// editor killed with the drawing in it.
class MemoryBudget {
public:
    // The most one export image may take however much memory is free: a
    // billion bytes, 250 million pixels (15,811 x 15,811).
    static constexpr std::uint64_t CEILING = 1000000000;
    // Left to the editor, the toolkit and the PNG encoder while the image lives.
    static constexpr std::uint64_t RESERVE = 100000000;

    // Reads the system's files under `root`: /proc and the control-group
    // file systems it names. The empty root is the running system.
    explicit MemoryBudget(std::string root = "");
    virtual ~MemoryBudget();

    // The bytes an image may take now.
    std::uint64_t spare() const;

private:
    // Each answers the bytes still free by its measure, UINT64_MAX when it
    // sets no bound.
    std::uint64_t systemAvailable() const;
    std::uint64_t addressSpaceLeft() const;
    std::uint64_t controlGroupsLeft() const;
    std::uint64_t controlGroupLeft(const std::string& mountInfo, const std::string& line) const;

    std::string contentOf(const std::string& path) const;

    std::string root;
};
