#include "io/basicxml.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(c) || c == '_' || c == ':' ||
           c == '-';
}

// Digits with at most one "." anywhere and an optional leading "-"; a lone
// "-" is not a number, the empty text is.
bool isNumericText(std::string_view text) {
    if (text == "-") {
        return false;
    }
    std::size_t dots = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '.') {
            ++dots;
        } else if (!isDigit(c) && !(c == '-' && k == 0)) {
            return false;
        }
    }
    return dots <= 1;
}

const char* const INCOMPLETE = "unable to parse; XML is incomplete...";

void writeLine(const std::string& line) {
    std::cout << line << std::endl;
}

std::uint32_t fail(const char* message) {
    writeLine(message);
    return BasicXml::NO_INDEX;
}

// The lexer's pending name or number: where its bytes lie in the text, or a
// copy of them once a dropped line end or comment has parted them.
class TokenBuffer {
public:
    // Adds text[from, to).
    void add(std::string_view text, std::size_t from, std::size_t to) {
        if (length == 0) {
            start = from;
        } else if (!parted && from != start + length) {
            parted = true;
            copy.assign(text.substr(start, length));
        }
        if (parted) {
            copy.append(text.substr(from, to - from));
        }
        length += to - from;
    }

    // Asked only before a ".", so that the bytes are looked at at most
    // three times: a buffer that is no number never becomes one again.
    bool isNumeric(std::string_view text) const {
        return isNumericText(parted ? std::string_view(copy) : text.substr(start, length));
    }

    // Pushes the buffer as a token when it is not empty, and empties it.
    void pushTo(XmlTokenList& tokens) {
        if (length == 0) {
            return;
        }
        if (parted) {
            tokens.addCopy(copy);
        } else {
            tokens.add(start, length, false);
        }
        *this = TokenBuffer();
    }

private:
    std::size_t start = 0;
    std::size_t length = 0;
    bool parted = false;
    std::string copy;
};

void appendXml(std::string& out, const XmlTag& tag, std::size_t depth) {
    out.append(depth, '\t');
    out += '<';
    out += tag.getName();
    for (const XmlTagProperty& property : tag.getProperties()) {
        out += ' ';
        out += property.toString();
    }
    if (!tag.children.empty()) {
        out += ">\n";
        for (const XmlTag& child : tag.children) {
            appendXml(out, child, depth + 1);
        }
        out.append(depth, '\t');
        out += "</" + tag.getName() + ">";
    } else if (!tag.text.empty()) {
        out += ">" + tag.text + "</" + tag.getName() + ">";
    } else {
        out += "/>";
    }
    out += '\n';
}

void appendListing(std::string& out, const XmlTag& tag, std::size_t depth) {
    out += '\n';
    for (std::size_t k = 0; k < tag.children.size(); ++k) {
        const XmlTag& child = tag.children[k];
        out.append(depth, '\t');
        out += "[" + std::to_string(k) + "]\t" + child.getName() + " -> ";
        for (const XmlTagProperty& property : child.getProperties()) {
            out += property.getName() + "='" + property.getValue() + "' ";
        }
        appendListing(out, child, depth + 1);
    }
}

} // namespace

// The messages of a markup read straight after a tag and of one read after text.
struct BasicXml::MarkupMessages {
    const char* incomplete;
    const char* closingName;
    const char* closingEnd;
    const char* childBlank;
    const char* childFailedEnd;
};

BasicXml::BasicXml() = default;

BasicXml::BasicXml(std::string content) : content(std::move(content)) {}

BasicXml::~BasicXml() = default;

// Tokens of an earlier text keep their values when the text they point into goes.
void BasicXml::setContent(std::string c) {
    tokens.keepValues(content);
    content = std::move(c);
}

const std::string& BasicXml::getContent() const {
    return content;
}

const XmlTag& BasicXml::getRoot() const {
    return root;
}

XmlTag BasicXml::takeRoot() {
    XmlTag taken = std::move(root);
    root = XmlTag();
    return taken;
}

std::size_t BasicXml::getTokenCount() const {
    return tokens.size();
}

std::vector<XmlToken> BasicXml::getTokens() const {
    std::vector<XmlToken> list;
    list.reserve(tokens.size());
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        list.push_back(tokens.token(k, content));
    }
    return list;
}

bool BasicXml::parse(std::string c) {
    setContent(std::move(c));
    return parse();
}

bool BasicXml::parse() {
    if (content.empty()) {
        writeLine("Nothing to parse");
        return false;
    }
    const std::string_view text = std::string_view(content).substr(0, content.find('\0'));
    if (text.size() > XmlTokenList::MAX_TEXT) {
        writeLine("Unable to parse content; text larger than 1 GiB");
        return false;
    }
    // A UTF-8 byte-order mark, which some editors put before the root element.
    std::size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // Project files hold about one token per three bytes; the pages of the
    // reserve that no token reaches are never touched.
    tokens.reserve(tokens.size() + text.size() / 2);
    TokenBuffer buffer;
    while (i < text.size()) {
        const char c = text[i];
        if (isNameCharacter(c)) {
            const std::size_t from = i;
            while (++i < text.size() && isNameCharacter(text[i])) {
            }
            buffer.add(text, from, i);
        } else if (c == '.' && buffer.isNumeric(text)) {
            buffer.add(text, i, i + 1);
            ++i;
        } else if (c == '"' || c == '\'') {
            buffer.pushTo(tokens);
            i = lexQuoted(text, i);
        } else if (c == '\r' || c == '\n') {
            ++i; // a name broken by a line end joins up
        } else if (c == '<' && text.compare(i, 4, "<!--") == 0) {
            const std::size_t end = text.find("-->", i + 4);
            if (end == std::string_view::npos) {
                writeLine("Unable to parse content; incomplete comment-tag");
                return true;
            }
            i = end + 3;
        } else {
            buffer.pushTo(tokens);
            tokens.add(i, 1, false);
            ++i;
        }
    }
    return true; // an unfinished name or number at the very end is dropped
}

// One quoted value from the quote at i; answers where lexing goes on.
std::size_t BasicXml::lexQuoted(std::string_view text, std::size_t i) {
    const char stops[] = {text[i], '\r', '\n'};
    const std::size_t end = text.find_first_of(std::string_view(stops, 3), i + 1);
    if (end == std::string_view::npos) {
        // Unclosed: the value takes the rest, which is then read again as markup.
        tokens.add(i + 1, text.size() - i - 1, true);
        return i + 1;
    }
    tokens.add(i + 1, end - i - 1, true);
    return end + 1;
}

bool BasicXml::isNumeric(const std::string& text) {
    return isNumericText(text);
}

std::string_view BasicXml::tokenText(std::uint32_t index) const {
    return tokens.value(index, content);
}

bool BasicXml::isBlankAt(std::uint32_t index) const {
    return tokens.isBlank(index, content);
}

bool BasicXml::tokenIs(std::uint32_t index, std::string_view text) const {
    return tokenText(index) == text;
}

std::uint32_t BasicXml::skipWhitespace(std::uint32_t index) const {
    for (std::size_t k = index; k < tokens.size(); ++k) {
        if (!isBlankAt(static_cast<std::uint32_t>(k))) {
            return static_cast<std::uint32_t>(k);
        }
    }
    return NO_INDEX;
}

std::uint32_t BasicXml::expectFor(std::uint32_t index, std::string_view text) const {
    if (index >= tokens.size()) {
        return NO_INDEX;
    }
    const std::uint32_t b = skipWhitespace(index);
    return b != NO_INDEX && tokenIs(b, text) ? b : NO_INDEX;
}

std::uint32_t BasicXml::lookFor(std::uint32_t index, std::string_view text) const {
    for (std::uint32_t b = skipWhitespace(index); b != NO_INDEX; b = skipWhitespace(b + 1)) {
        if (tokenIs(b, text)) {
            return b;
        }
    }
    return NO_INDEX;
}

std::uint32_t BasicXml::getPreviousIndex(std::uint32_t index) const {
    return index < tokens.size() && !isBlankAt(index) ? index : NO_INDEX;
}

void BasicXml::debugToken(std::uint32_t n) const {
    for (std::size_t k = 0; k < n && k < tokens.size(); ++k) {
        if (!isBlankAt(static_cast<std::uint32_t>(k))) {
            writeLine(std::to_string(k) + "\t? " +
                      std::string(tokenText(static_cast<std::uint32_t>(k))));
        }
    }
}

bool BasicXml::tokenize() {
    if (tokens.empty()) {
        writeLine("Nothing to tokenize");
        return false;
    }
    // Every top-level element is built into the same root; blanks and tabs
    // after the last one end the text as line ends do.
    std::uint32_t a = 0;
    do {
        const std::uint32_t b = createTag(a, root);
        if (b == NO_INDEX) {
            return false;
        }
        a = b + 1;
    } while (skipWhitespace(a) != NO_INDEX);
    return true;
}

std::uint32_t BasicXml::createTag(std::uint32_t start, XmlTag& tag) {
    return createTag(start, tag, 0);
}

std::uint32_t BasicXml::createTag(std::uint32_t start, XmlTag& tag, unsigned depth) {
    if (depth >= MAX_DEPTH) {
        return fail("unable to parse; XML is nested too deeply.");
    }
    std::uint32_t i = expectFor(start, "<");
    if (i == NO_INDEX) {
        return fail("unable to parse; expecting XML.");
    }
    i = skipWhitespace(i + 1); // blanks between "<" and the name are allowed here
    if (i == NO_INDEX) {
        return fail("unable to parse; XML is incomplete.");
    }
    if (tokenIs(i, "?")) {
        i = skipDeclaration(i);
        if (i == NO_INDEX) {
            return fail("unable to parse; XML declaration is incomplete.");
        }
    }
    tag.setName(std::string(tokenText(i)));
    bool hasBody = true;
    i = readProperties(i, tag, hasBody);
    if (i == NO_INDEX || !hasBody) {
        return i;
    }
    return readContent(i, tag, depth);
}

// Skips "<?…?>" from its "?"; answers the index of the next element's name.
std::uint32_t BasicXml::skipDeclaration(std::uint32_t question) const {
    std::uint32_t i = question;
    for (const char* mark : {"?", ">", "<"}) {
        i = lookFor(i + 1, mark);
        if (i == NO_INDEX) {
            return NO_INDEX;
        }
    }
    return skipWhitespace(i + 1);
}

// Reads the attributes after the name; answers the index of the start tag's ">".
std::uint32_t BasicXml::readProperties(std::uint32_t nameIndex, XmlTag& tag, bool& hasBody) const {
    std::uint32_t i = skipWhitespace(nameIndex + 1);
    if (i == NO_INDEX) {
        return fail("unable to parse; XML TAG is incomplete.");
    }
    std::vector<XmlTagProperty> properties;
    while (!tokenIs(i, ">")) {
        if (tokenIs(i, "/")) {
            hasBody = false; // a "/" anywhere in the start tag makes the element empty
        } else if (tokenIs(i, tag.getName())) {
            return fail("unable to parse; XML TAG is incomplete..");
        } else {
            const std::uint32_t j = expectFor(i + 1, "=");
            if (j == NO_INDEX) {
                debugToken(i + 1);
                return fail("unable to parse; XML TAG property is incomplete.");
            }
            const std::uint32_t k = skipWhitespace(j + 1);
            if (k == NO_INDEX) {
                return fail("unable to parse; XML TAG property is incomplete..");
            }
            properties.emplace_back(std::string(tokenText(i)), std::string(tokenText(k)));
            i = k;
        }
        i = skipWhitespace(i + 1);
        if (i == NO_INDEX) {
            return fail("unable to parse; XML TAG property is incomplete...");
        }
    }
    tag.setProperties(std::move(properties));
    return i;
}

// Reads text and children up to the closing tag; answers the index of its ">".
std::uint32_t BasicXml::readContent(std::uint32_t startEnd, XmlTag& tag, unsigned depth) {
    static const MarkupMessages afterTag = {INCOMPLETE, "unable to parse possibly-malformed XML.",
                                            "unable to parse; expecting XML ..", INCOMPLETE, "\n"};
    static const MarkupMessages afterText = {INCOMPLETE, "unable to parse; expecting XML  .",
                                             "unable to parse; expecting XML  ..",
                                             "unable to parse; XML is incomplete  ...", ""};
    std::uint32_t i = startEnd;
    bool closed = false;
    while (!closed) {
        std::uint32_t f = skipWhitespace(i + 1);
        if (f == NO_INDEX) {
            return fail("unable to parse; XML is incomplete..");
        }
        const MarkupMessages* messages = &afterTag;
        if (!tokenIs(f, "<")) {
            f = readText(f, tag);
            if (f == NO_INDEX) {
                return fail("unable to parse; XML text is incomplete.");
            }
            messages = &afterText;
        }
        i = readMarkup(f, tag, depth, *messages, closed);
        if (i == NO_INDEX) {
            return NO_INDEX;
        }
    }
    return i;
}

// Text replaces any text read before; answers the index of the "<" after it.
std::uint32_t BasicXml::readText(std::uint32_t first, XmlTag& tag) const {
    std::size_t length = 0;
    std::size_t end = first;
    for (; end < tokens.size() && !tokenIs(static_cast<std::uint32_t>(end), "<"); ++end) {
        length += tokenText(static_cast<std::uint32_t>(end)).size();
    }
    if (end == tokens.size()) {
        return NO_INDEX;
    }
    std::string text;
    text.reserve(length);
    for (std::size_t k = first; k < end; ++k) {
        text += tokenText(static_cast<std::uint32_t>(k));
    }
    tag.text = std::move(text);
    return static_cast<std::uint32_t>(end);
}

// A closing tag or a child from the "<" at open; answers the index of its last ">".
std::uint32_t BasicXml::readMarkup(std::uint32_t open, XmlTag& tag, unsigned depth,
                                   const MarkupMessages& messages, bool& closed) {
    const std::uint32_t h = skipWhitespace(open + 1);
    if (h == NO_INDEX) {
        return fail(messages.incomplete);
    }
    if (tokenIs(h, "/")) {
        closed = true;
        return readClosingTag(h, tag, messages);
    }
    return readChild(h, tag, depth, messages);
}

std::uint32_t BasicXml::readClosingTag(std::uint32_t slash, const XmlTag& tag,
                                       const MarkupMessages& messages) const {
    const std::uint32_t i = expectFor(slash + 1, tag.getName());
    if (i == NO_INDEX) {
        return fail(messages.closingName);
    }
    const std::uint32_t end = expectFor(i + 1, ">");
    if (end == NO_INDEX) {
        return fail(messages.closingEnd);
    }
    return end;
}

// The child is built in place in the element's child list.
std::uint32_t BasicXml::readChild(std::uint32_t name, XmlTag& tag, unsigned depth,
                                  const MarkupMessages& messages) {
    if (getPreviousIndex(name - 1) == NO_INDEX) {
        return fail(messages.childBlank); // a child's name must touch its "<"
    }
    tag.children.emplace_back();
    const std::uint32_t end = createTag(name - 1, tag.children.back(), depth + 1);
    if (end == NO_INDEX) {
        std::cout << "unable to create Child Tag for " << tag.getName() << messages.childFailedEnd
                  << std::flush;
    }
    return end;
}

bool BasicXml::setXML(std::string xml) {
    if (!parse(std::move(xml))) {
        std::cout << "BasicXml: unable to parse" << std::flush;
        return false;
    }
    if (!tokenize()) {
        std::cout << "BasicXml: unable to tokenize" << std::flush;
        return false;
    }
    return true;
}

std::string BasicXml::getXML() const {
    std::string out;
    appendXml(out, root, 0);
    return out;
}

void BasicXml::printXML() const {
    std::string out = "[0]\t" + root.getName() + " -> ";
    appendListing(out, root, 1);
    std::cout << out << std::flush;
}

std::string BasicXml::toString() const {
    return "\t" + root.toString() + "\n";
}

// Read in one piece when the file tells its size; the rest of a file that
// grew meanwhile, or all of one without a size (a pipe), is read on to its end.
std::string BasicXml::openXMLFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "";
    }
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(path, error);
    const std::uintmax_t size = regular ? std::filesystem::file_size(path, error) : 0;
    std::string text(error ? 0 : static_cast<std::size_t>(size), '\0');
    in.read(&text[0], static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    in.clear();
    std::ostringstream rest;
    rest << in.rdbuf();
    return text += rest.str();
}
