/*
 * Checks what leaves BasicXml, as markup from getXML, as listings from printXML and toString, and
 * as messages from setXML, and how openXMLFile brings a file in as bytes. The remaining tests
 * cover the small value types under the tree: how XmlTag, XmlTagProperty and XmlToken compare,
 * copy and change.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <type_traits>

#include "io/basicxml.h"
#include "xml_test_support.h"

namespace {

// Values come out in double quotes whichever way they were quoted on reading. The entity passes
// through unchanged, because it was not decoded on the way in.
TEST(XmlSerializer, WritesOneElementPerLineIndentedByTabs) {
    BasicXml xml;
    readXml(xml, "<a x='1' y=\"2\"><b>t &amp; u</b><c><d/></c><e k=v/></a>");
    EXPECT_EQ(xml.getXML(), "<a x=\"1\" y=\"2\">\n"
                            "\t<b>t &amp; u</b>\n"
                            "\t<c>\n"
                            "\t\t<d/>\n"
                            "\t</c>\n"
                            "\t<e k=\"v\"/>\n"
                            "</a>\n");
}

// The tree holds both the text y and the child b, but only the child is written, so mixed content
// does not survive a round trip.
TEST(XmlSerializer, ChildrenHideTheText) {
    BasicXml xml;
    readXml(xml, "<a>x<b/>y</a>");
    EXPECT_EQ(xml.getXML(), "<a>\n\t<b/>\n</a>\n");
}

TEST(XmlSerializer, OutputReadsBackToTheSameTree) {
    BasicXml first;
    readXml(first, "<r v='1'><a k='x'>some text</a><b><c d='e'/></b></r>");
    BasicXml second;
    const XmlReadResult result = readXml(second, first.getXML());
    EXPECT_TRUE(result.built);
    EXPECT_EQ(describe(second.getRoot()), describe(first.getRoot()));
}

TEST(XmlListing, PrintsNamesAndAttributesByDepth) {
    BasicXml xml;
    readXml(xml, "<r v='1'><a k='x' m='y'><b/></a><c/></r>");
    testing::internal::CaptureStdout();
    xml.printXML();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[0]\tr -> \n\t[0]\ta -> k='x' m='y' \n\t\t[0]\tb -> \n\t[1]\tc -> \n");
}

TEST(XmlListing, ToStringListsEachElementAfterATab) {
    BasicXml xml;
    readXml(xml, "<a k='1'><b><c/></b></a>");
    // Each element ends its own line, and each child is put after one tab and followed by a
    // further line end, whatever its depth. That makes three line ends after c here, and the
    // reader's toString adds a tab in front and a fourth.
    EXPECT_EQ(xml.getRoot().toString(), "a k=\"1\" \n\tb \n\tc \n\n\n");
    EXPECT_EQ(xml.toString(), "\ta k=\"1\" \n\tb \n\tc \n\n\n\n");
}

// The reader's own message comes first, then the one of setXML, which names the step that failed.
TEST(XmlSetXml, ReportsFailuresWithoutALineEnd) {
    struct Case {
        std::string text;
        bool ok;
        std::string output;
    };
    const Case cases[] = {
        {"<a/>", true, ""},
        {"", false, "Nothing to parse\nBasicXml: unable to parse"},
        {"<a", false, "unable to parse; XML is incomplete.\nBasicXml: unable to tokenize"},
    };
    for (const Case& c : cases) {
        BasicXml xml;
        testing::internal::CaptureStdout();
        EXPECT_EQ(xml.setXML(c.text), c.ok) << c.text;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output) << c.text;
    }
}

TEST(XmlOpenFile, ReadsEveryByte) {
    const std::string path = testing::TempDir() + "ozmira_xml_open.tvd";
    const std::string bytes("<a>\r\n\0\xff</a>\n", 12);
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // they are read.
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(BasicXml::openXMLFile(path), bytes);
    std::remove(path.c_str());
    EXPECT_EQ(BasicXml::openXMLFile(path), "");
    // A directory gives an empty string just as a missing file does, so callers cannot tell either
    // from an empty file.
    EXPECT_EQ(BasicXml::openXMLFile(testing::TempDir()), "");
}

// A file that does not tell its size is read to its end all the same.
TEST(XmlOpenFile, ReadsAFileWithoutASize) {
    std::ifstream status("/proc/self/status");
    std::string firstLine;
    std::getline(status, firstLine);
    ASSERT_EQ(firstLine.rfind("Name:", 0), 0u);
    const std::string text = BasicXml::openXMLFile("/proc/self/status");
    EXPECT_EQ(text.substr(0, firstLine.size() + 1), firstLine + "\n");
    // This entry lies well behind the first line, so finding it shows that reading went on. Other
    // lines may change between two reads and are not compared.
    EXPECT_NE(text.find("VmHWM:"), std::string::npos);
}

// Growing a child list must move subtrees, not copy them.
static_assert(std::is_nothrow_move_constructible<XmlTag>::value, "XmlTag moves");
// A growing std::vector copies its copyable elements unless their move constructor is declared not
// to throw.
static_assert(std::is_nothrow_move_constructible<XmlToken>::value, "XmlToken moves");

TEST(XmlTagValue, EqualToComparesNameAndAttributesInOrder) {
    const XmlTag tag("a", {XmlTagProperty("k", "1"), XmlTagProperty("m", "2")});
    struct Case {
        XmlTag other;
        bool equal;
    };
    const Case cases[] = {
        {XmlTag("a", {XmlTagProperty("k", "1"), XmlTagProperty("m", "2")}), true},
        {XmlTag("b", {XmlTagProperty("k", "1"), XmlTagProperty("m", "2")}), false},
        {XmlTag("a", {XmlTagProperty("m", "2"), XmlTagProperty("k", "1")}), false},
        {XmlTag("a", {XmlTagProperty("k", "1"), XmlTagProperty("m", "3")}), false},
        {XmlTag("a", {XmlTagProperty("k", "1")}), false},
        {XmlTag("a"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tag.equalTo(c.other), c.equal) << describe(c.other);
    }
}

// Copying replaces the target's name and attributes but leaves its text, so kept survives. The
// answer of addChild is the new number of children.
TEST(XmlTagValue, CloneAndCopyTakeNameAndAttributesOnly) {
    XmlTag tag("a", {XmlTagProperty("k", "1")});
    tag.text = "t";
    EXPECT_EQ(tag.addChild(XmlTag("b")), 1u);
    EXPECT_EQ(tag.addChild(XmlTag("c")), 2u);
    EXPECT_EQ(describe(tag.clone()), "a[k=1]");
    XmlTag target("z");
    target.text = "kept";
    target.copy(tag);
    EXPECT_EQ(describe(target), "a[k=1]\"kept\"");
    EXPECT_EQ(tag.getChild(1).getName(), "c");
    // An index past the last child gives an empty tag.
    EXPECT_EQ(describe(tag.getChild(2)), "");
    tag.setName("n");
    tag.setProperties({XmlTagProperty("p", "q")});
    EXPECT_EQ(describe(tag), "n[p=q]\"t\"(b,c)");
}

TEST(XmlTagPropertyValue, ComparesCopiesAndPrints) {
    XmlTagProperty property("k", "v w");
    EXPECT_EQ(property.toString(), "k=\"v w\"");
    EXPECT_TRUE(property.equalTo(property.clone()));
    EXPECT_FALSE(property.equalTo(XmlTagProperty("k", "v")));
    EXPECT_FALSE(property.equalTo(XmlTagProperty("K", "v w")));
    XmlTagProperty other;
    other.copy(property);
    EXPECT_EQ(other.toString(), "k=\"v w\"");
    other.setName("n");
    other.setValue("x");
    EXPECT_EQ(other.toString(), "n=\"x\"");
}

TEST(XmlTokenValue, HoldsItsValue) {
    XmlToken token;
    EXPECT_EQ(token.getValue(), "");
    token.setValue("<");
    EXPECT_EQ(token.getValue(), "<");
    EXPECT_EQ(XmlToken("abc").getValue(), "abc");
}

} // namespace
