/*
 * Checks the token searches of BasicXml, which work by index. The fixture reads one short tag, and
 * the XmlSearch tests query the twelve tokens by position, so the expected numbers depend on the
 * exact text given to readXml. A search answers a token index, or NONE when nothing fits. The last
 * test runs the searches on an object that has parsed nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "io/basicxml.h"
#include "xml_test_support.h"

namespace {

constexpr std::uint32_t NONE = BasicXml::NO_INDEX;

// Tokens: 0 "<", 1 "a", 2 " ", 3 "\t", 4 "b", 5 " ", 6 "=", 7 " ", 8 "c", 9 ">", 10 " ", 11 " ".
class XmlSearch : public testing::Test {
protected:
    void SetUp() override { readXml(xml, "<a \tb = 'c'>  "); }
    BasicXml xml;
};

TEST_F(XmlSearch, SkipWhitespacePassesBlanksAndTabs) {
    ASSERT_EQ(xml.getTokens().size(), 12u);
    // A start that is already non-blank is answered as it stands; from 2 the blank and the tab are
    // passed and "b" at 4 is found.
    EXPECT_EQ(xml.skipWhitespace(0), 0u);
    EXPECT_EQ(xml.skipWhitespace(2), 4u);
    EXPECT_EQ(xml.skipWhitespace(9), 9u);
    EXPECT_EQ(xml.skipWhitespace(10), NONE); // only blanks remain
    EXPECT_EQ(xml.skipWhitespace(12), NONE);
    EXPECT_EQ(xml.skipWhitespace(NONE), NONE);
}

TEST_F(XmlSearch, ExpectForChecksOnlyTheNextNonBlankToken) {
    EXPECT_EQ(xml.expectFor(1, "a"), 1u);
    EXPECT_EQ(xml.expectFor(2, "b"), 4u);
    // "b" at 4 comes before "=", and the check does not go past that first non-blank token.
    EXPECT_EQ(xml.expectFor(2, "="), NONE);
    EXPECT_EQ(xml.expectFor(10, ">"), NONE);
    EXPECT_EQ(xml.expectFor(12, "<"), NONE);
    EXPECT_EQ(xml.expectFor(NONE, "<"), NONE);
}

TEST_F(XmlSearch, LookForFindsTheNextNonBlankMatch) {
    EXPECT_EQ(xml.lookFor(0, "="), 6u);
    EXPECT_EQ(xml.lookFor(7, "c"), 8u);
    EXPECT_EQ(xml.lookFor(0, "zz"), NONE);
    EXPECT_EQ(xml.lookFor(0, " "), NONE); // blank tokens are never compared
    EXPECT_EQ(xml.lookFor(NONE, "<"), NONE);
}

TEST_F(XmlSearch, GetPreviousIndexRejectsBlanksAndMissingTokens) {
    EXPECT_EQ(xml.getPreviousIndex(1), 1u);
    // Token 3 is the tab: the answer is NONE rather than a step back to the "a" at 1.
    EXPECT_EQ(xml.getPreviousIndex(3), NONE);
    EXPECT_EQ(xml.getPreviousIndex(12), NONE);
    EXPECT_EQ(xml.getPreviousIndex(NONE), NONE);
}

TEST_F(XmlSearch, DebugTokenListsNonBlankTokensBelowTheIndex) {
    testing::internal::CaptureStdout();
    // Skipped blanks leave gaps in the printed numbers, since a token keeps its index in the full
    // list.
    xml.debugToken(7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0\t? <\n1\t? a\n4\t? b\n6\t? =\n");
    testing::internal::CaptureStdout();
    xml.debugToken(NONE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "0\t? <\n1\t? a\n4\t? b\n6\t? =\n8\t? c\n9\t? >\n");
}

TEST(XmlSearchEmpty, SearchesOverNoTokensFindNothing) {
    BasicXml xml;
    EXPECT_EQ(xml.skipWhitespace(0), NONE);
    EXPECT_EQ(xml.expectFor(0, "<"), NONE);
    EXPECT_EQ(xml.lookFor(0, "<"), NONE);
    EXPECT_EQ(xml.getPreviousIndex(0), NONE);
    XmlTag tag;
    testing::internal::CaptureStdout();
    EXPECT_EQ(xml.createTag(0, tag), NONE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "unable to parse; expecting XML.\n");
}

} // namespace
