#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/xmltag.h"
#include "io/xmltoken.h"
#include "io/xmltokenlist.h"

// A small reader of the project file's XML: the lexer (parse) turns the text
// into a flat token list and the element builder (tokenize) turns the tokens
// into one element tree. No entities, CDATA, namespaces or document types;
// problems are reported as lines on standard output. One reader serves one
// text: its tokens point into the text it holds, and the tree is built from
// them in place.
class BasicXml {
public:
    // The token index that names no token.
    static constexpr std::uint32_t NO_INDEX = 0xFFFFFFFFu;
    // Elements nested deeper than this make the builder fail instead of
    // exhausting the stack.
    static constexpr unsigned MAX_DEPTH = 1000;

    BasicXml();
    explicit BasicXml(std::string content);
    virtual ~BasicXml();

    void setContent(std::string content);
    const std::string& getContent() const;

    // Stores the text and runs the lexer over it.
    bool parse(std::string content);
    // The lexer over the stored content.
    bool parse();
    // Builds the root element from the tokens.
    bool tokenize();
    const XmlTag& getRoot() const;
    // Moves the tree out of the reader, which is left with an empty root.
    XmlTag takeRoot();
    std::size_t getTokenCount() const;
    // Copies of the tokens, in order.
    std::vector<XmlToken> getTokens() const;

    // parse and tokenize; reports a failure without a line end.
    bool setXML(std::string xml);
    // The tree as XML text, one element per line, indented by tabs.
    std::string getXML() const;
    // Writes an indented listing of the tree's names and attributes.
    void printXML() const;
    std::string toString() const;

    // The file's whole content, byte for byte; empty when it cannot be opened.
    static std::string openXMLFile(const std::string& path);
    // Digits with at most one "." anywhere and an optional leading "-"
    // (a lone "-" is not a number; the empty text is).
    static bool isNumeric(const std::string& text);

    // The first index at or after index whose token is not a blank or a tab.
    std::uint32_t skipWhitespace(std::uint32_t index) const;
    // The next non-blank token's index when that token is text.
    std::uint32_t expectFor(std::uint32_t index, std::string_view text) const;
    // The index of the next non-blank token that is text.
    std::uint32_t lookFor(std::uint32_t index, std::string_view text) const;
    // The index itself when its token is not a blank or a tab.
    std::uint32_t getPreviousIndex(std::uint32_t index) const;
    // Builds one element from the "<" at or after start; answers the index
    // of its last ">" token.
    std::uint32_t createTag(std::uint32_t start, XmlTag& tag);
    // Lists the non-blank tokens before index n.
    void debugToken(std::uint32_t n) const;

private:
    struct MarkupMessages;

    XmlTokenList tokens;
    std::string content;
    XmlTag root;

    std::size_t lexQuoted(std::string_view text, std::size_t i);
    std::string_view tokenText(std::uint32_t index) const;
    bool isBlankAt(std::uint32_t index) const;
    bool tokenIs(std::uint32_t index, std::string_view text) const;

    std::uint32_t createTag(std::uint32_t start, XmlTag& tag, unsigned depth);
    std::uint32_t skipDeclaration(std::uint32_t question) const;
    std::uint32_t readProperties(std::uint32_t nameIndex, XmlTag& tag, bool& hasBody) const;
    std::uint32_t readContent(std::uint32_t startEnd, XmlTag& tag, unsigned depth);
    std::uint32_t readText(std::uint32_t first, XmlTag& tag) const;
    std::uint32_t readMarkup(std::uint32_t open, XmlTag& tag, unsigned depth,
                             const MarkupMessages& messages, bool& closed);
    std::uint32_t readClosingTag(std::uint32_t slash, const XmlTag& tag,
                                 const MarkupMessages& messages) const;
    std::uint32_t readChild(std::uint32_t name, XmlTag& tag, unsigned depth,
                            const MarkupMessages& messages);
};
