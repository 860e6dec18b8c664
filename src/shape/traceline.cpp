/*
 * Gathers pieces in a fixed buffer and writes them to std::cout when the next does not fit or the
 * object is destroyed.
 */
#include "shape/traceline.h"

#include <cstring>
#include <iostream>

TraceLine::~TraceLine() {
    flush();
}

TraceLine& TraceLine::operator<<(std::string_view text) {
    if (text.size() > kCapacity - length) {
        flush();
        // Flushing first keeps an oversized piece behind the earlier text.
        if (text.size() > kCapacity) {
            std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
            return *this;
        }
    }
    std::memcpy(buffer + length, text.data(), text.size());
    length += text.size();
    return *this;
}

void TraceLine::flush() {
    if (length > 0) {
        std::cout.write(buffer, static_cast<std::streamsize>(length));
        length = 0;
    }
}
