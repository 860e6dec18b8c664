#pragma once

#include <charconv>
#include <cstddef>
#include <string_view>
#include <type_traits>

// One line of the trace on standard output, built in place and handed to the
// stream in one write. The stream's own formatting costs a call or more per
// piece, and the passes over every layer write lines for each layer: at
// thousands of layers that was a good part of a frame command. The bytes are
// those the stream writes for the same pieces.
class TraceLine {
public:
    TraceLine() = default;
    TraceLine(const TraceLine&) = delete;
    TraceLine& operator=(const TraceLine&) = delete;
    ~TraceLine();

    TraceLine& operator<<(std::string_view text);

    template <typename Integer, typename = std::enable_if_t<std::is_integral_v<Integer> &&
                                                            !std::is_same_v<Integer, bool> &&
                                                            !std::is_same_v<Integer, char>>>
    TraceLine& operator<<(Integer value) {
        if (kCapacity - length < kLongestInteger) {
            flush();
        }
        length = std::to_chars(buffer + length, buffer + kCapacity, value).ptr - buffer;
        return *this;
    }

private:
    static constexpr std::size_t kCapacity = 160;
    static constexpr std::size_t kLongestInteger = 21;

    void flush();

    char buffer[kCapacity];
    std::size_t length = 0;
};
