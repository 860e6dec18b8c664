/*
 * Checks the first step of BasicXml, which cuts text into the tokens that the tree is built from,
 * and isNumeric, which tells numbers from other text. Most tests send a text through readXml and
 * compare the token values in order. Others look at what a reader keeps between texts, where
 * reading stops early, and which texts are refused outright.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "io/basicxml.h"
#include "xml_test_support.h"

namespace {

struct LexCase {
    std::string text;
    std::vector<std::string> tokens;
};

void PrintTo(const LexCase& c, std::ostream* os) {
    *os << caseLabel(c.text);
}

class XmlLexerTokens : public testing::TestWithParam<LexCase> {};

// Only the lexing is checked for success, since texts such as <a b=c> give good tokens but no
// complete element.
TEST_P(XmlLexerTokens, SplitsTextIntoTokens) {
    BasicXml xml;
    const XmlReadResult result = readXml(xml, GetParam().text);
    EXPECT_TRUE(result.parsed);
    EXPECT_EQ(tokenValues(xml), GetParam().tokens);
}

// With 1.2.3. the buffer 1.2 is still numeric and takes the second point, but 1.2.3 is not, so the
// last point stands alone; .5. stays whole because .5 is numeric. Blanks outside quotes are
// tokens, and quotes themselves vanish. A NUL ends the text, so <b/> behind it is not seen. Bytes
// outside ASCII become one token each.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlLexerTokens,
    testing::Values(
        LexCase{"<a b=c>", {"<", "a", " ", "b", "=", "c", ">"}},
        LexCase{"<a b='c d'>", {"<", "a", " ", "b", "=", "c d", ">"}},
        LexCase{"<a b=\"\">", {"<", "a", " ", "b", "=", "", ">"}},
        LexCase{"<a\tb>", {"<", "a", "\t", "b", ">"}}, LexCase{"<x:y-z_1>", {"<", "x:y-z_1", ">"}},
        LexCase{"<a>1.5 -2</a>", {"<", "a", ">", "1.5", " ", "-2", "<", "/", "a", ">"}},
        // A "." joins only an empty or numeric buffer.
        LexCase{"<a.b>", {"<", "a", ".", "b", ">"}}, LexCase{"<.5.>", {"<", ".5.", ">"}},
        LexCase{"<1.2.3.>", {"<", "1.2.3", ".", ">"}}, LexCase{"<-.>", {"<", "-", ".", ">"}},
        // Line ends are dropped, so a name broken by one joins up.
        LexCase{"<ab\r\ncd>", {"<", "abcd", ">"}},
        // A line end inside a quoted value ends it; the next quote opens an
        // unclosed value that takes the rest, which is read again as markup.
        LexCase{"<a b=\"x\ny\">", {"<", "a", " ", "b", "=", "x", "y", ">", ">"}},
        LexCase{"<a b='c>", {"<", "a", " ", "b", "=", "c>", "c", ">"}},
        LexCase{"<a><!-- note --></a>", {"<", "a", ">", "<", "/", "a", ">"}},
        LexCase{"<t>ab<!-- x -->cd</t>", {"<", "t", ">", "abcd", "<", "/", "t", ">"}},
        LexCase{"<a>&amp;</a>", {"<", "a", ">", "&", "amp", ";", "<", "/", "a", ">"}},
        LexCase{std::string("<a/>\0<b/>", 9), {"<", "a", "/", ">"}},
        LexCase{"<\xC3\xA9>", {"<", "\xC3", "\xA9", ">"}},
        // The unfinished buffer at the end is dropped.
        LexCase{"<a>tail", {"<", "a", ">"}}));

TEST(XmlLexer, EmptyTextIsNothingToParse) {
    BasicXml xml;
    const XmlReadResult result = readXml(xml, "");
    EXPECT_FALSE(result.parsed);
    EXPECT_EQ(result.output, "Nothing to parse\n");
    EXPECT_TRUE(xml.getTokens().empty());
}

// The explicit length keeps the NUL in the string. The text is not empty, so parse succeeds, but
// it stops at once and leaves tokenize nothing to work on.
TEST(XmlLexer, TextStartingWithNulHasNoTokens) {
    BasicXml xml;
    const XmlReadResult result = readXml(xml, std::string("\0<a/>", 5));
    EXPECT_TRUE(result.parsed);
    EXPECT_FALSE(result.built);
    EXPECT_EQ(result.output, "Nothing to tokenize\n");
}

// Parse still answers true here, so the caller learns of the failure only from the building step,
// which finds a left open. The pending ab is lost with the comment.
TEST(XmlLexer, UnfinishedCommentKeepsTheTokensBeforeIt) {
    BasicXml xml;
    const XmlReadResult result = readXml(xml, "<a>ab<!-- open <b/>");
    EXPECT_TRUE(result.parsed);
    EXPECT_EQ(result.output, "Unable to parse content; incomplete comment-tag\n"
                             "unable to parse; XML is incomplete..\n");
    EXPECT_EQ(tokenValues(xml), (std::vector<std::string>{"<", "a", ">"}));
}

TEST(XmlLexer, ParseWithTextStoresIt) {
    BasicXml xml;
    readXml(xml, "<a/>");
    EXPECT_EQ(xml.getContent(), "<a/>");
    BasicXml stored("<b/>");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(stored.parse());
    EXPECT_TRUE(stored.tokenize());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(stored.getRoot().getName(), "b");
}

// Tokens point into the text their reader holds; those of an earlier text
// keep their values when a later text replaces it.
TEST(XmlLexer, TokensOfAnEarlierTextKeepTheirValues) {
    // The name cd is broken by a line end, so its value does not exist as one piece in the text.
    const std::string text = "<a b='x y' c=' '><c\nd>";
    const std::vector<std::string> first = {"<", "a", " ", "b", "=", "x y", " ",
                                            "c", "=", " ", ">", "<", "cd",  ">"};
    const std::vector<std::string> second = {"<", "e", "/", ">"};
    BasicXml parsedTwice;
    readXml(parsedTwice, text);
    readXml(parsedTwice, "<e/>");
    BasicXml contentReplaced;
    readXml(contentReplaced, text);
    contentReplaced.setContent("<e/>");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(contentReplaced.parse());
    testing::internal::GetCapturedStdout();
    // Parsing again appends to the token list instead of clearing it: the first text fills indexes
    // 0 to 13 and the second starts at 14.
    std::vector<std::string> both = first;
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_EQ(tokenValues(parsedTwice), both);
    EXPECT_EQ(tokenValues(contentReplaced), both);
    // The first text's blanks are still blanks, its quoted blank still a value.
    EXPECT_EQ(parsedTwice.skipWhitespace(2), 3u);
    EXPECT_EQ(parsedTwice.skipWhitespace(6), 7u);
    // Index 9 holds the same character as index 6, but it was quoted, so it must not be skipped.
    EXPECT_EQ(parsedTwice.skipWhitespace(9), 9u);
}

// One byte over the limit is refused before a token is made; the test itself needs over 1 GiB of
// memory.
TEST(XmlLexer, TextLargerThanOneGibibyteIsRefused) {
    BasicXml xml;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(xml.parse(std::string(XmlTokenList::MAX_TEXT + 1, ' ')));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Unable to parse content; text larger than 1 GiB\n");
    EXPECT_EQ(xml.getTokenCount(), 0u);
}

struct NumericCase {
    std::string text;
    bool numeric;
};

void PrintTo(const NumericCase& c, std::ostream* os) {
    *os << caseLabel(c.text);
}

class XmlIsNumeric : public testing::TestWithParam<NumericCase> {};

TEST_P(XmlIsNumeric, AnswersWhetherTextIsANumber) {
    EXPECT_EQ(BasicXml::isNumeric(GetParam().text), GetParam().numeric) << GetParam().text;
}

// One leading minus and one point are allowed, exponents and blanks are not. Empty text and a lone
// point count as numbers, which fits the lexer's rule that a point may join an empty buffer, as in
// .5; a lone minus does not count.
INSTANTIATE_TEST_SUITE_P(Cases, XmlIsNumeric,
                         testing::Values(NumericCase{"", true}, NumericCase{"0", true},
                                         NumericCase{"1.5", true}, NumericCase{".5", true},
                                         NumericCase{"5.", true}, NumericCase{".", true},
                                         NumericCase{"-5", true}, NumericCase{"-.5", true},
                                         NumericCase{"-", false}, NumericCase{"1.2.3", false},
                                         NumericCase{"5-", false}, NumericCase{"--5", false},
                                         NumericCase{"1e5", false}, NumericCase{" 1", false},
                                         NumericCase{"a", false}));

} // namespace
