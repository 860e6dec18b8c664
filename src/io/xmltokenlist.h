#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/xmltoken.h"

// The XML reader's tokens in order. A token is where its bytes lie in the
// text being read, eight bytes whatever its length; the few tokens whose
// bytes the text does not hold in one piece (a name broken by a line end or
// by a comment) keep a copy in the list's own store. The list does not hold
// the text: every lookup is given it.
class XmlTokenList {
public:
    // The longest text the list can point into, and so the longest token.
    static constexpr std::size_t MAX_TEXT = (std::size_t(1) << 30) - 1;
    // The most bytes the list's own store holds.
    static constexpr std::size_t MAX_COPIES = 0xFFFFFFFFu;

    // The token text[start, start + length); quoted when it is a quoted value.
    void add(std::size_t start, std::size_t length, bool quoted);
    // A token whose bytes the list keeps.
    void addCopy(std::string_view value);
    // Makes every token keep its own bytes, before the text they lie in goes.
    void keepValues(std::string_view text);
    void reserve(std::size_t count);

    std::size_t size() const { return spans.size(); }
    bool empty() const { return spans.empty(); }
    std::string_view value(std::size_t index, std::string_view text) const {
        const Span& span = spans[index];
        const char* from = (span.length & COPIED) != 0 ? copies.data() : text.data();
        return std::string_view(from + span.start, span.length & LENGTH);
    }
    // A blank or a tab between names; a quoted one is a value.
    bool isBlank(std::size_t index, std::string_view text) const {
        if ((spans[index].length & QUOTED) != 0)
            return false;
        const std::string_view v = value(index, text);
        return v.size() == 1 && (v[0] == ' ' || v[0] == '\t');
    }
    XmlToken token(std::size_t index, std::string_view text) const;

private:
    static constexpr std::uint32_t QUOTED = 1u << 31;
    static constexpr std::uint32_t COPIED = 1u << 30;
    static constexpr std::uint32_t LENGTH = COPIED - 1;

    // The length's two top bits tell a quoted value and a copied token.
    struct Span {
        std::uint32_t start;
        std::uint32_t length;
    };

    std::vector<Span> spans;
    std::string copies;

    // Appends the bytes to the store; answers where they start.
    std::uint32_t store(std::string_view bytes);
};
