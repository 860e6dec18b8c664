/*
 * Checks how BasicXml builds a tree of XmlTag from its tokens, and what it prints when it cannot.
 * Each table case goes through readXml, which reports whether the lexing and the building
 * succeeded and what was printed; describe then flattens the tree into a string to compare.
 * Further tests cover the nesting limit, the partial tree left by a failure, and a whole project
 * text, complete and cut short at each length.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "io/basicxml.h"
#include "test_project_support.h"
#include "xml_test_support.h"

namespace {

// The tree is written as name[attributes]"text"(children), with empty parts left out: a"y"(b) is
// an element a with text y and one child b.
struct TreeCase {
    std::string text;
    std::string tree;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// TreeCase. Without it a failing case would be shown as raw bytes of the struct.
void PrintTo(const TreeCase& c, std::ostream* os) {
    *os << caseLabel(c.text);
}

class XmlBuilderReads : public testing::TestWithParam<TreeCase> {};

TEST_P(XmlBuilderReads, BuildsTheTree) {
    // A reader keeps the tokens of earlier texts, so each case needs a fresh one.
    BasicXml xml;
    const XmlReadResult result = readXml(xml, GetParam().text);
    EXPECT_TRUE(result.built) << result.output;
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(describe(xml.getRoot()), GetParam().tree);
}

// A slash before the attributes still makes the element self-closing. Text after a child replaces
// the text before it, so x<b/>y leaves y, but x stays when only another child follows. Blanks in
// front of text go, while those inside and behind it stay. Entities are kept as written, and
// repeated attributes are all kept in order.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlBuilderReads,
    testing::Values(
        TreeCase{"<a/>", "a"}, TreeCase{"<a />", "a"}, TreeCase{"<a / b='1'>", "a[b=1]"},
        TreeCase{"<a b=c></a>", "a[b=c]"}, TreeCase{"<a b='c'/>", "a[b=c]"},
        TreeCase{"<a b = \"c\" />", "a[b=c]"}, TreeCase{"<a k='1' k='2'/>", "a[k=1,k=2]"},
        // Any token may be a value, even "/".
        TreeCase{"<a b=/></a>", "a[b=/]"}, TreeCase{"<a>x<b/>y</a>", "a\"y\"(b)"},
        TreeCase{"<a>x<b/><c/></a>", "a\"x\"(b,c)"}, TreeCase{"<a>  x  y </a>", "a\"x  y \""},
        TreeCase{"<a>1.5 -2</a>", "a\"1.5 -2\""}, TreeCase{"<a>say \"hi\"</a>", "a\"say hi\""},
        TreeCase{"<?xml version='1.0'?><a/>", "a"},
        TreeCase{"<?xml version=\"1.0\"?>\n<a k='v'>\n</a>\n", "a[k=v]"},
        TreeCase{"<a><!-- note --></a>", "a"}, TreeCase{"<t>ab<!-- x -->cd</t>", "t\"abcd\""},
        TreeCase{"<a v='&amp;'>&amp;</a>", "a[v=&amp;]\"&amp;\""}, TreeCase{"< p/>", "p"},
        TreeCase{"<a>< /a >", "a"}, TreeCase{"<x:y-z_1/>", "x:y-z_1"}, TreeCase{"<a/>\n\r\n", "a"},
        // What editors add around the root: a byte-order mark before it,
        // blanks, tabs and line ends after it.
        TreeCase{"\xEF\xBB\xBF<a/>", "a"}, TreeCase{"<a/> \n", "a"},
        TreeCase{"\xEF\xBB\xBF<a k='1'></a>\t \r\n\t", "a[k=1]"},
        // A quoted value is a value, a quoted blank or tab too.
        TreeCase{"<a b=\" \" c='\t' d=\"\"/>", "a[b= ,c=\t,d=]"},
        TreeCase{"<a b= \" \"><c d=\"\t\"/></a>", "a[b= ](c[d=\t])"},
        // Top-level elements share the root: the last names it, children accumulate.
        TreeCase{"<a x='1'><b/></a><c y='2'><d/></c>", "c[y=2](b,d)"},
        TreeCase{"<layer3 label=\"Top\"><frame1><init>1 2</init></frame1></layer3>",
                 "layer3[label=Top](frame1(init\"1 2\"))"}));

struct FailureCase {
    std::string text;
    std::string output;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << caseLabel(c.text);
}

class XmlBuilderFails : public testing::TestWithParam<FailureCase> {};

// The lexer accepts these texts and only the building fails. Messages are compared to the last
// dot, because the number of dots and blanks tells apart failures with otherwise equal wording.
TEST_P(XmlBuilderFails, ReportsWhyAndAnswersFalse) {
    BasicXml xml;
    const XmlReadResult result = readXml(xml, GetParam().text);
    EXPECT_TRUE(result.parsed);
    EXPECT_FALSE(result.built);
    EXPECT_EQ(result.output, GetParam().output);
}

// An incomplete attribute first lists the tokens read so far with their indexes. For <a b> these
// are 0, 1 and 3, as the blank at index 2 is passed over. A quoted blank is a value and not white
// space, so it fails after the root and in place of an attribute name.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlBuilderFails,
    testing::Values(
        FailureCase{"x<a/>", "unable to parse; expecting XML.\n"},
        FailureCase{" \t ", "unable to parse; expecting XML.\n"},
        FailureCase{"<a/>\xEF\xBB\xBF", "unable to parse; expecting XML.\n"},
        FailureCase{"<a/>\" \"", "unable to parse; expecting XML.\n"},
        FailureCase{"<a \" \"/>",
                    "0\t? <\n1\t? a\n3\t?  \nunable to parse; XML TAG property is incomplete.\n"},
        FailureCase{"<", "unable to parse; XML is incomplete.\n"},
        FailureCase{"<a", "unable to parse; XML is incomplete.\n"},
        FailureCase{"<a/><b", "unable to parse; XML is incomplete.\n"},
        FailureCase{"<a ", "unable to parse; XML TAG is incomplete.\n"},
        FailureCase{"<a a='1'/>", "unable to parse; XML TAG is incomplete..\n"},
        FailureCase{"<a b>",
                    "0\t? <\n1\t? a\n3\t? b\nunable to parse; XML TAG property is incomplete.\n"},
        FailureCase{"<a b=", "unable to parse; XML TAG property is incomplete..\n"},
        FailureCase{"<a b=>", "unable to parse; XML TAG property is incomplete...\n"},
        FailureCase{"<a b='1'", "unable to parse; XML TAG property is incomplete...\n"},
        FailureCase{"<a>", "unable to parse; XML is incomplete..\n"},
        FailureCase{"<a>text", "unable to parse; XML is incomplete..\n"},
        FailureCase{"<a><", "unable to parse; XML is incomplete...\n"},
        FailureCase{"<p>< b/></p>", "unable to parse; XML is incomplete...\n"},
        FailureCase{"<a></b>", "unable to parse possibly-malformed XML.\n"},
        FailureCase{"<a></a", "unable to parse possibly-malformed XML.\n"},
        FailureCase{"<a></a ", "unable to parse; expecting XML ..\n"},
        FailureCase{"<a>text ", "unable to parse; XML text is incomplete.\n"},
        FailureCase{"<a>x<", "unable to parse; XML is incomplete...\n"},
        FailureCase{"<a>x</b>", "unable to parse; expecting XML  .\n"},
        FailureCase{"<a>x</a ", "unable to parse; expecting XML  ..\n"},
        FailureCase{"<a>1 < 2</a>", "unable to parse; XML is incomplete  ...\n"},
        FailureCase{"<a><b></a>",
                    "unable to parse possibly-malformed XML.\nunable to create Child Tag for a\n"},
        // After text, the failed child's report has no line end.
        FailureCase{"<a>x<b></a>",
                    "unable to parse possibly-malformed XML.\nunable to create Child Tag for a"},
        FailureCase{"<?xml version='1.0'", "unable to parse; XML declaration is incomplete.\n"},
        FailureCase{"<?xml?>", "unable to parse; XML declaration is incomplete.\n"},
        FailureCase{"<?xml?><", "unable to parse; XML declaration is incomplete.\n"}));

TEST(XmlBuilder, NoTokensIsNothingToTokenize) {
    BasicXml xml;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(xml.tokenize());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Nothing to tokenize\n");
}

// The tokens of <a/> have indexes 0 to 3 and those of <b>t</b> 4 to 11. The answer is the last
// token used, so the next element starts one after it.
TEST(XmlBuilder, CreateTagAnswersTheIndexOfTheLastAngle) {
    BasicXml xml;
    readXml(xml, "<a/><b>t</b>");
    XmlTag tag;
    EXPECT_EQ(xml.createTag(0, tag), 3u);
    EXPECT_EQ(xml.createTag(4, tag), 11u);
    EXPECT_EQ(describe(tag), "b\"t\"");
}

// The end tag of a does not match c, so the read fails, yet b and the unfinished c stay in the
// tree. A caller must go by the result, not by whether the root has content.
TEST(XmlBuilder, FailedChildKeepsWhatWasBuilt) {
    BasicXml xml;
    const XmlReadResult result = readXml(xml, "<a k='1'><b/><c d='2'></a>");
    EXPECT_FALSE(result.built);
    EXPECT_EQ(describe(xml.getRoot()), "a[k=1](b,c[d=2])");
}

std::string nested(std::size_t depth, bool closed) {
    std::string text;
    for (std::size_t k = 0; k < depth; ++k) {
        text += "<a>";
    }
    for (std::size_t k = 0; closed && k < depth; ++k) {
        text += "</a>";
    }
    return text;
}

// Follows first children only, which is enough for the single chain that nested makes, and uses a
// loop so that depth costs no stack.
std::size_t treeDepth(const XmlTag& tag) {
    std::size_t depth = 1;
    for (const XmlTag* t = &tag; !t->children.empty(); t = &t->children.front()) {
        ++depth;
    }
    return depth;
}

TEST(XmlBuilderNesting, ReadsTheDeepestAllowedTree) {
    BasicXml xml;
    const XmlReadResult result = readXml(xml, nested(BasicXml::MAX_DEPTH, true));
    EXPECT_TRUE(result.built);
    EXPECT_EQ(treeDepth(xml.getRoot()), BasicXml::MAX_DEPTH);
}

TEST(XmlBuilderNesting, FailsOneLevelDeeper) {
    BasicXml xml;
    const XmlReadResult result = readXml(xml, nested(BasicXml::MAX_DEPTH + 1, true));
    EXPECT_FALSE(result.built);
    std::string expected = "unable to parse; XML is nested too deeply.\n";
    // The innermost element is refused and reports first; then each of the MAX_DEPTH elements
    // around it adds its own line as the failure passes outwards.
    for (unsigned k = 0; k < BasicXml::MAX_DEPTH; ++k) {
        expected += "unable to create Child Tag for a\n";
    }
    EXPECT_EQ(result.output, expected);
}

TEST(XmlBuilderNesting, VeryDeepOrUnclosedFilesFailWithoutCrashing) {
    for (const bool closed : {true, false}) {
        BasicXml xml;
        const XmlReadResult result = readXml(xml, nested(200000, closed));
        EXPECT_FALSE(result.built);
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        // The depth error comes first even when the end tags are missing.
        EXPECT_EQ(result.output.rfind("unable to parse; XML is nested too deeply.\n", 0), 0u);
    }
}

// The project file of one layer with a closed triangle in a held span.
const std::string& PROJECT = project_test::workedExampleText();

TEST(XmlBuilderProject, ReadsAProjectFile) {
    BasicXml xml;
    const XmlReadResult result = readXml(xml, PROJECT);
    EXPECT_TRUE(result.built);
    // The writer's test compares its output with this same text, so the two tests together hold
    // writer and reader to one format.
    EXPECT_EQ(describe(xml.getRoot()),
              "Ozmira[version=2020.03.10]("
              "stage[width=800,height=600,background=rgb(255, 255, 255),fps=12,layers=1,frames=2],"
              "layer1[label=Layer 1,visible=true,locked=false]("
              "frame1[extend=start,tween=11](init\"35 25\","
              "fill[color=rgba(239, 41, 41, 255)](stroke[color=rgba(164, 0, 0, 255),thickness=3],"
              "move\"20 10\",curve\"35 10 35 10 50 10\",curve\"42.5 25 42.5 25 35 40\","
              "curve\"27.5 25 27.5 25 20 10\",closepath)),"
              "frame2[extend=end,tween=11]))");
}

// A half-written file must not open as a smaller drawing. Length 0 is included, where already the
// lexing fails.
TEST(XmlBuilderProject, EveryTruncationOfAProjectFileFails) {
    const std::string text = PROJECT;
    for (std::size_t length = 0; length < text.size(); ++length) {
        BasicXml xml;
        const XmlReadResult result = readXml(xml, text.substr(0, length));
        // Only the final line feed may go.
        EXPECT_EQ(result.built, length == text.size() - 1) << length;
    }
}

} // namespace
