/*
 * Pins down, character for character, the text that ProjectFileWriter makes of a drawing and the
 * file name that ProjectPath gives it. The checks go from single stage, layer and frame lines
 * through the body of a command list to the joined lines of whole documents. One test changes the
 * locale of the whole program and has to put it back before it ends, since later tests may run in
 * the same process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "io/projectfilewriter.h"
#include "io/projectpath.h"
#include "test_project_support.h"

using namespace project_test;

TEST(ProjectWriter, WorkedExampleIsWrittenByteForByte) {
    EXPECT_EQ(joined(ProjectFileWriter::lines(workedExample())), workedExampleText());
    const std::string text = workedExampleText();
    // Counts the reference text, not the writer's output, so a line gained or lost there is
    // noticed even when the writer was changed to match.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 17);
}

// Width, height and frame rate as whole numbers within their ranges, so
// that the next open reads what was written; the background without alpha.
TEST(ProjectWriter, StageLineWritesWholeNumbersInRangeAndDropsAlpha) {
    struct Case {
        double width;
        unsigned int fps;
        ColorData background;
        std::string expected;
    };
    // Width is held between 1 and 32767: 1280.5 gives 1280, 0 and -5 give 1, and 4294967291 gives
    // 32767. The frame rate stops at 999, but 0 stays 0. An unset background comes out as white.
    const Case cases[] = {
        {800, 24, ColorData(1, 2, 3, 4),
         "<stage width=\"800\" height=\"600\" background=\"rgb(1, 2, 3)\" fps=\"24\" layers=\"3\" "
         "frames=\"7\" />"},
        {1280.5, 1, ColorData(255, 255, 255, 0),
         "<stage width=\"1280\" height=\"600\" background=\"rgb(255, 255, 255)\" fps=\"1\" "
         "layers=\"3\" frames=\"7\" />"},
        {4294967291.0, 4294967295u, ColorData(),
         "<stage width=\"32767\" height=\"600\" background=\"rgb(255, 255, 255)\" "
         "fps=\"999\" layers=\"3\" frames=\"7\" />"},
        {0, 0, ColorData(),
         "<stage width=\"1\" height=\"600\" background=\"rgb(255, 255, 255)\" fps=\"0\" "
         "layers=\"3\" frames=\"7\" />"},
        {-5, 1000, ColorData(),
         "<stage width=\"1\" height=\"600\" background=\"rgb(255, 255, 255)\" fps=\"999\" "
         "layers=\"3\" frames=\"7\" />"},
    };
    for (const Case& c : cases) {
        ProjectFileWriter::Stage stage;
        stage.width = c.width;
        stage.background = c.background;
        stage.fps = c.fps;
        EXPECT_EQ(ProjectFileWriter::stageLine(stage, 3, 7), c.expected) << c.width;
    }
}

// The label stands between double quotes, so one inside it would end the value early. An entity
// would not help, because the reader hands entities back undecoded.
TEST(ProjectWriter, LayerLineShowsFlagsAndReplacesDoubleQuotes) {
    EXPECT_EQ(ProjectFileWriter::layerOpening(2, "Sky", false, false),
              "<layer2 label=\"Sky\" visible=\"false\" locked=\"false\">");
    EXPECT_EQ(ProjectFileWriter::layerOpening(12, "Ink", true, true),
              "<layer12 label=\"Ink\" visible=\"true\" locked=\"true\">");
    EXPECT_EQ(ProjectFileWriter::layerOpening(1, "say \"hi\"", true, false),
              "<layer1 label=\"say 'hi'\" visible=\"true\" locked=\"false\">");
    EXPECT_EQ(ProjectFileWriter::layerClosing(12), "</layer12>");
}

// None and Start give an opening tag that needs a closing tag later, while Mid and End close
// themselves. A tween of 0 leaves the attribute out, and a state outside the enumeration, such as
// 7, gives an empty string.
TEST(ProjectWriter, FrameLineByExtensionAndTween) {
    struct Case {
        SpanState span;
        unsigned int tween;
        std::string expected;
    };
    const Case cases[] = {
        {SpanState::None, 0, "<frame3>"},
        {SpanState::None, 23, "<frame3 tween=\"23\">"},
        {SpanState::Start, 0, "<frame3 extend=\"start\">"},
        {SpanState::Start, 11, "<frame3 extend=\"start\" tween=\"11\">"},
        {SpanState::Mid, 0, "<frame3 extend=\"mid\" />"},
        {SpanState::Mid, 32, "<frame3 extend=\"mid\" tween=\"32\" />"},
        {SpanState::End, 0, "<frame3 extend=\"end\" />"},
        {SpanState::End, 11, "<frame3 extend=\"end\" tween=\"11\" />"},
        {static_cast<SpanState>(7), 11, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProjectFileWriter::frameLine(3, c.span, c.tween), c.expected)
            << static_cast<unsigned>(c.span) << " " << c.tween;
    }
}

TEST(ProjectWriter, BodyLinePerCommandKind) {
    StrokeColorData thin(1, 2, 3, 4);
    struct Case {
        VectorData command;
        std::string expected;
    };
    // An init needs exactly one point; with none or two it becomes an empty element. Coordinates
    // keep six significant digits, so 1234567 turns into 1.23457e+06, while 0.00001 becomes plain
    // 0. Text and image commands write nothing.
    const Case cases[] = {
        {command(VectorData::TYPE_INIT, {PointData(0, -3.25)}), "<init>0 -3.25</init>\n"},
        {command(VectorData::TYPE_INIT), "<init/>\n"},
        {command(VectorData::TYPE_INIT, {PointData(1, 1), PointData(2, 2)}), "<init/>\n"},
        {fill(ColorData(0, 0, 0, 0)), "<fill color=\"rgba(0, 0, 0, 0)\">\n</fill>\n"},
        {stroke(thin), "\t<stroke color=\"rgba(1, 2, 3, 4)\" thickness=\"0.0\"/>\n"},
        {command(VectorData::TYPE_MOVE, {PointData(1234567, 0.00001)}),
         "\t<move>1.23457e+06 0</move>\n"},
        {command(VectorData::TYPE_LINE, {PointData(12.5, 7)}), "\t<line>12.5 7</line>\n"},
        {command(VectorData::TYPE_CURVE_QUADRATIC,
                 {PointData(1, 2), PointData(3, 4), PointData(5, 6)}),
         "\t<curve>1 2 3 4 5 6</curve>\n"},
        {command(VectorData::TYPE_CLOSE_PATH), "\t<closepath/>\n"},
        {command(VectorData::TYPE_TEXT), ""},
        {command(VectorData::TYPE_IMAGE), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProjectFileWriter::body({c.command}), c.expected) << c.expected;
    }
}

TEST(ProjectWriter, EmptyKeyFrameClosesOnTheNextLine) {
    ProjectDocument document;
    document.frameCount = 2;
    document.layers[0].cells[2].span = SpanState::Start;
    const std::string text = joined(ProjectFileWriter::lines(document));
    // A key frame without commands still gets an opening and a closing tag, not the short form of
    // Mid and End.
    EXPECT_NE(text.find("<frame1>\n</frame1>\n<frame2 extend=\"start\">\n</frame2>\n"),
              std::string::npos)
        << text;
}

// Visibility and lock only change attributes of the layer line; skipping such layers would lose
// their shapes on saving.
TEST(ProjectWriter, HiddenAndLockedLayersKeepTheirShapes) {
    ProjectDocument document;
    document.layers.resize(2);
    document.layers[0].visible = false;
    document.layers[0].cells[1].commands = triangle();
    document.layers[1].locked = true;
    document.layers[1].cells[1].commands = triangle();
    const std::string text = joined(ProjectFileWriter::lines(document));
    EXPECT_NE(text.find("<layer1 label=\"Layer 1\" visible=\"false\" locked=\"false\">\n<frame1>\n"
                        "<init>35 25</init>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<layer2 label=\"Layer 2\" visible=\"true\" locked=\"true\">\n<frame1>\n"
                        "<init>35 25</init>"),
              std::string::npos)
        << text;
}

// The check for the extension ignores case and leaves the path as typed. Another extension is
// kept, not replaced, so a/b.xml becomes a/b.xml.tvd.
TEST(ProjectPath, ExtensionRule) {
    const std::pair<std::string, std::string> cases[] = {
        {"drawing", "drawing.tvd"},
        {"a/b.TVD", "a/b.TVD"},
        {"a/b.tvd", "a/b.tvd"},
        {"a/b.xml", "a/b.xml.tvd"},
        {"x", "x.tvd"},
        {"", ".tvd"},
        {".tvd", ".tvd"},
        {"scene.Tvd", "scene.Tvd"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(ProjectPath::withExtension(path), expected) << path;
    }
}

namespace {
// A number format with a decimal comma and digit grouping, as a user's
// locale may set for the whole program.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character's numeric value is the group size, so this means groups of three digits; the
    // digit "3" would not.
    std::string do_grouping() const override { return "\3"; }
};
} // namespace

TEST(ProjectWriter, NumbersIgnoreTheProgramLocale) {
    // Streams take the global locale when constructed, so a plain one would now write 4321.5 as
    // 4.321,5. The locale owns the facet and deletes it.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    const std::string line =
        ProjectFileWriter::body({command(VectorData::TYPE_MOVE, {PointData(4321.5, -0.25)})});
    std::locale::global(previous);
    EXPECT_EQ(line, "\t<move>4321.5 -0.25</move>\n");
}

TEST(ProjectWriter, UnbalancedFillsStillMakeAReadableBody) {
    const VectorData open = fill(ColorData(1, 2, 3, 4));
    const VectorData end = command(VectorData::TYPE_ENDFILL);
    const VectorData move = command(VectorData::TYPE_MOVE, {PointData(1, 2)});
    const std::string fillLine = "<fill color=\"rgba(1, 2, 3, 4)\">\n";
    // Body closes the fills still open at its end and ignores an end that has no fill. In the
    // third case two fills open and one end arrives, so the second closing tag is added; without
    // it the tags would not pair up.
    const std::pair<std::vector<VectorData>, std::string> cases[] = {
        {{open, move}, fillLine + "\t<move>1 2</move>\n</fill>\n"},
        {{end, move}, "\t<move>1 2</move>\n"},
        {{open, open, end}, fillLine + fillLine + "</fill>\n</fill>\n"},
        {{open, end, end}, fillLine + "</fill>\n"},
    };
    for (const auto& [commands, expected] : cases) {
        EXPECT_EQ(ProjectFileWriter::body(commands), expected) << expected;
    }
}
