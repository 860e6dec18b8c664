/*
 * Records tokens as spans, either into the caller's text or into the list's own store, with flags
 * in the top bits of each length. keepValues turns the first kind into the second, after which
 * lookups no longer read the text.
 */
#include "io/xmltokenlist.h"

#include <stdexcept>

// Both numbers must be at most MAX_TEXT: a longer length would run into the flag bits.
void XmlTokenList::add(std::size_t start, std::size_t length, bool quoted) {
    spans.push_back({static_cast<std::uint32_t>(start),
                     static_cast<std::uint32_t>(length) | (quoted ? QUOTED : 0)});
}

void XmlTokenList::addCopy(std::string_view value) {
    spans.push_back({store(value), static_cast<std::uint32_t>(value.size()) | COPIED});
}

void XmlTokenList::keepValues(std::string_view text) {
    for (std::size_t k = 0; k < spans.size(); ++k) {
        Span& span = spans[k];
        if ((span.length & COPIED) != 0)
            continue;
        // store runs before the span changes, so if it throws, this span still points into the
        // text. Setting COPIED by OR keeps QUOTED.
        span.start = store(text.substr(span.start, span.length & LENGTH));
        span.length |= COPIED;
    }
}

std::uint32_t XmlTokenList::store(std::string_view bytes) {
    // Offsets into the store are 32-bit, so it must not outgrow them.
    if (copies.size() + bytes.size() > MAX_COPIES)
        throw std::length_error("XML token store is full");
    const auto start = static_cast<std::uint32_t>(copies.size());
    copies += bytes;
    return start;
}

void XmlTokenList::reserve(std::size_t count) {
    spans.reserve(count);
}

XmlToken XmlTokenList::token(std::size_t index, std::string_view text) const {
    return XmlToken(std::string(value(index, text)));
}
