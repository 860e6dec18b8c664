// The text generators of the Mirelan, HTML5 and SVG exports, without a window.
#include <gtest/gtest.h>

#include "io/drawingstatements.h"
#include "io/exporttext.h"
#include "io/html5writer.h"
#include "io/mirelanwriter.h"
#include "io/svgwriter.h"
#include "test_export_text_support.h"
#include "test_project_support.h"

using namespace project_test;
using namespace export_text_test;

namespace {

using Form = DrawingStatements::Form;

std::string joinedLines(const std::vector<std::string>& lines) {
    return joined(lines);
}

// The colour is taken apart into its channels and the thickness set afterwards. Tests pass a
// thickness of 0 for an outline that the canvas and SVG forms leave out.
StrokeColorData outline(ColorData color, double thickness) {
    StrokeColorData s(color.getR(), color.getG(), color.getB(), color.getA());
    s.setThickness(thickness);
    return s;
}

// A closed square shape with the given colours.
std::vector<VectorData> square(double x, ColorData fillColor, StrokeColorData strokeColor) {
    // The outline is two drawn lines plus the closing edge: (x, 0), (x + 10, 0), (x + 10, 10) and
    // back. The pivot (x + 5, 5) travels in the INIT command. Calls with x of 0, 20 and 40 give
    // shapes that do not touch.
    return {command(VectorData::TYPE_INIT, {PointData(x + 5, 5)}),
            fill(fillColor),
            stroke(strokeColor),
            command(VectorData::TYPE_MOVE, {PointData(x, 0)}),
            command(VectorData::TYPE_LINE, {PointData(x + 10, 0)}),
            command(VectorData::TYPE_LINE, {PointData(x + 10, 10)}),
            command(VectorData::TYPE_CLOSE_PATH),
            command(VectorData::TYPE_ENDFILL)};
}

// Takes the first list by value, so the caller's list stays unchanged and calls can be nested. The
// second list's commands follow the first's, which keeps the drawing order.
std::vector<VectorData> concat(std::vector<VectorData> a, const std::vector<VectorData>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    // The search resumes one character after the start of the last match, so overlapping matches
    // count too: "aa" occurs twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(DrawingStatementsTest, TriangleInBothForms) {
    EXPECT_EQ(DrawingStatements::of(triangle(), Form::Script), kTriangleScript);
    EXPECT_EQ(DrawingStatements::of(triangle(), Form::Canvas), kTriangleCanvas);
    // An empty command list gives no text at all, not even the newline that both triangle
    // constants start with.
    EXPECT_EQ(DrawingStatements::of({}, Form::Script), "");
    EXPECT_EQ(DrawingStatements::of({}, Form::Canvas), "");
}

TEST(DrawingStatementsTest, CanvasColourForms) {
    struct Case {
        unsigned int alpha;
        std::string fillStyle;
    };
    // Only alpha 255 takes the short hex form. Any other alpha is divided by 255 and written with
    // six significant digits: 128 / 255 = 0.50196078 becomes 0.501961. Alpha 0 still states its
    // style instead of dropping it.
    for (const Case& c : {Case{255, "screen.fillStyle = '#0A0B0C';\n"},
                          Case{128, "screen.fillStyle = 'rgba(10,11,12,0.501961)';\n"},
                          Case{0, "screen.fillStyle = 'rgba(10,11,12,0)';\n"}}) {
        // The outline uses other channel values than the fill, so a matching fillStyle can only
        // come from the fill colour.
        const std::string text = DrawingStatements::of(
            square(0, ColorData(10, 11, 12, c.alpha), outline(ColorData(1, 2, 3, c.alpha), 0)),
            Form::Canvas);
        EXPECT_NE(text.find(c.fillStyle), std::string::npos) << c.alpha << "\n" << text;
    }
}

TEST(DrawingStatementsTest, CanvasStatesEachStyleOnlyWhenItChanges) {
    // A canvas keeps its styles from one shape to the next, so repeating an unchanged style would
    // be redundant, while omitting a changed one would paint with the previous shape's style.
    const StrokeColorData thin = outline(ColorData(0, 0, 255, 255), 2);
    const std::string same =
        DrawingStatements::of(concat(square(0, ColorData(255, 0, 0, 255), thin),
                                     square(20, ColorData(255, 0, 0, 255), thin)),
                              Form::Canvas);
    EXPECT_EQ(occurrences(same, "fillStyle"), 1u);
    EXPECT_EQ(occurrences(same, "strokeStyle"), 1u);
    EXPECT_EQ(occurrences(same, "lineWidth"), 1u);
    // Leaving out the styles must not leave out the painting: both shapes are still filled and
    // stroked.
    EXPECT_EQ(occurrences(same, "screen.fill();"), 2u);
    EXPECT_EQ(occurrences(same, "screen.stroke();"), 2u);

    // Red, green, red: each change of fill is stated, and a thicker outline
    // of the same colour states only its width.
    const std::string changing = DrawingStatements::of(
        concat(concat(square(0, ColorData(255, 0, 0, 255), thin),
                      square(20, ColorData(0, 255, 0, 255), outline(ColorData(0, 0, 255, 255), 4))),
               square(40, ColorData(255, 0, 0, 255), thin)),
        Form::Canvas);
    // Red is stated twice because a colour is compared with the last one stated, not with all
    // those used before. Without the second statement the third shape would come out green. The
    // widths run 2, 4, 2 in the same way, while the blue outline colour never changes and is
    // stated once.
    EXPECT_EQ(occurrences(changing, "screen.fillStyle = '#FF0000';"), 2u);
    EXPECT_EQ(occurrences(changing, "screen.fillStyle = '#00FF00';"), 1u);
    EXPECT_EQ(occurrences(changing, "strokeStyle"), 1u);
    EXPECT_EQ(occurrences(changing, "screen.lineWidth = 2;"), 2u);
    EXPECT_EQ(occurrences(changing, "screen.lineWidth = 4;"), 1u);
}

TEST(DrawingStatementsTest, ZeroThicknessStrokesOnlyInTheScriptForm) {
    const auto shape = square(0, ColorData(255, 0, 0, 255), outline(ColorData(0, 0, 255, 255), 0));
    // A canvas ignores a lineWidth of 0 and keeps the earlier width, so a stroke() here would draw
    // a visible line. Searching for the bare word covers both strokeStyle and stroke().
    EXPECT_EQ(DrawingStatements::of(shape, Form::Canvas).find("stroke"), std::string::npos);
    const std::string script = DrawingStatements::of(shape, Form::Script);
    EXPECT_NE(script.find("Draw:LineStyle(0, 0x0000FF, 255, screen)\n"), std::string::npos);
    EXPECT_NE(script.find("Draw:LineTo(10, 0, screen)\n"), std::string::npos);
}

TEST(DrawingStatementsTest, QuadraticStartsAtThePenAndEndFillNeedsAnOpenFill) {
    // The first ENDFILL comes before any fill and the last one after the fill has ended, so
    // neither may write anything. The curve carries a third point, (9, 9), which must not reach
    // the output.
    const std::vector<VectorData> commands = {
        command(VectorData::TYPE_ENDFILL),
        fill(ColorData(0, 0, 0, 255)),
        command(VectorData::TYPE_MOVE, {PointData(1234567, -3.25)}),
        command(VectorData::TYPE_CURVE_QUADRATIC,
                {PointData(5, 6), PointData(7, 8), PointData(9, 9)}),
        command(VectorData::TYPE_ENDFILL),
        command(VectorData::TYPE_ENDFILL)};
    // The curve's first pair repeats the pen position left by the move. Numbers keep six
    // significant digits, so 1234567 is written as 1.23457e+06 and loses its last digits.
    EXPECT_EQ(DrawingStatements::of(commands, Form::Script),
              "\nDraw:BeginFill(0x000000, 255, screen)\n"
              "Draw:MoveTo(1.23457e+06, -3.25, screen)\n"
              "Draw:CurveTo(1.23457e+06, -3.25, 5, 6, 7, 8, screen)\n"
              "Draw:EndFill(screen)\n");
    EXPECT_EQ(occurrences(DrawingStatements::of(commands, Form::Canvas), "screen.fill();"), 1u);
    EXPECT_NE(DrawingStatements::of(commands, Form::Canvas)
                  .find("screen.quadraticCurveTo(1.23457e+06, -3.25, 5, 6, 7, 8);\n"),
              std::string::npos);
}

TEST(MirelanWriterTest, ProgramOfOneFrame) {
    ProjectFileWriter::Stage stage;
    // A width of 0 is expected as "0.0", although ExportText::number(0) gives "0". The
    // background's alpha of 7 appears nowhere in the program.
    stage.width = 0;
    stage.height = 600;
    stage.background = ColorData(1, 20, 255, 7);
    const std::vector<std::string> lines = MirelanWriter::lines(stage, "X");
    // These are list entries, not lines of text: the expected program has sixteen line breaks, so
    // the two counts differ.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(joinedLines(lines), mirelanProgram("0.0, 600", "1, 20,255", "X"));
}

TEST(Html5WriterTest, LoopingAndStillPages) {
    // The expected texts rely on the stage's defaults, 800 by 600 and white. Only the frame rate
    // is changed below.
    ProjectFileWriter::Stage stage;
    const std::string still = "\tscreen.fillStyle = \"rgb(255, 255,255)\";\n"
                              "\tscreen.fillRect(0, 0, 800, 600);\n"
                              "\tmr_f1();\n"
                              "}\n";
    // The loop draws the current frame, then advances, and wraps to 1 once frame passes frameMax.
    // With two frames it draws 1, 2, 1, 2.
    const auto looping = [](const std::string& interval) {
        return "\tsetInterval(ozmira_loop, " + interval +
               ");\n"
               "}\n"
               "function ozmira_screencls() {\n"
               "\tscreen.fillStyle = \"rgb(255, 255,255)\";\n"
               "\tscreen.fillRect(0, 0, 800, 600);\n"
               "}\n"
               "function ozmira_loop() {\n"
               "\tozmira_screencls()\n"
               "\twindow['mr_f' + frame]();\n"
               "\tframe++;\n"
               "\tif (frame > frameMax) { frame = 1; }\n"
               "}\n";
    };
    struct Case {
        unsigned int frames;
        unsigned int fps;
        std::string start;
    };
    // A frame rate of 0 has no interval: the page shows its first frame.
    for (const Case& c :
         {Case{1, 12, still}, Case{2, 12, looping("83")}, Case{3, 2000, looping("0")},
          Case{2, 1, looping("1000")}, Case{2, 0, still}}) {
        // The interval is 1000 divided by the rate, with the fraction dropped: 12 gives 83 and
        // 2000 gives 0. A single frame needs no timer at any rate. The writer itself accepts
        // several frames at rate 0, but the main window refuses to export such a page.
        stage.fps = c.fps;
        EXPECT_EQ(joinedLines(Html5Writer::opening(stage, c.frames)), htmlHead(c.frames) + c.start)
            << c.frames << " frames at " << c.fps;
    }
    // The looping page builds the name 'mr_f' + frame at run time, so this spelling and the one in
    // the loop must change together.
    EXPECT_EQ(Html5Writer::frameOpening(12), "function mr_f12() {");
    EXPECT_EQ(joinedLines(Html5Writer::closing(stage)), kHtmlTail);
}

TEST(SvgWriterTest, ShapesOfATriangle) {
    EXPECT_EQ(SvgWriter::shapes(triangle()), kTriangleSvg);
    // Without commands there is no empty group either; the result is an empty string.
    EXPECT_EQ(SvgWriter::shapes({}), "");
}

TEST(SvgWriterTest, NumbersPivotsAndColours) {
    // Covers the edge values together: a pivot coordinate of 0, a fully transparent fill, an
    // outline of thickness 0, a number too long for six digits, and an INIT without a pivot.
    const std::vector<VectorData> commands = {
        command(VectorData::TYPE_INIT, {PointData(0, 2.5)}),
        fill(ColorData(1, 2, 3, 0)),
        stroke(outline(ColorData(255, 255, 255, 255), 0)),
        command(VectorData::TYPE_MOVE, {PointData(10, 20.5)}),
        command(VectorData::TYPE_LINE, {PointData(0, 1234567)}),
        command(VectorData::TYPE_CURVE_QUADRATIC, {PointData(1, 2), PointData(3, 4)}),
        command(VectorData::TYPE_CLOSE_PATH),
        command(VectorData::TYPE_ENDFILL),
        command(VectorData::TYPE_INIT)};
    // The pivot's 0 is written "0.0" while a 0 in the path stays "0". The transparent fill keeps
    // its colour and gets an opacity of 0, the outline of no thickness adds no stroke attributes,
    // and the INIT without a point opens a group without centre attributes.
    EXPECT_EQ(SvgWriter::shapes(commands),
              "\t<g inkscape:transform-center-x=\"0.0\" inkscape:transform-center-y=\"2.5\">\n"
              "\t\t<path d=\" M 10 20.5 L 0 1.23457e+06 Q 0 1.23457e+06 1 2 3 4 Z\" "
              "fill=\"#010203\" fill-opacity=\"0\" />\n"
              "\t</g>\n"
              "\t<g>\n"
              "\t</g>");
}

// A fill or stroke that is not opaque gets its alpha as an opacity; an
// opaque one leaves SVG's default.
TEST(SvgWriterTest, AlphaBelowOpaqueIsAnOpacity) {
    // The first path has both colours translucent; the second has an opaque fill with an outline
    // of alpha 254, which shows that the two opacities are decided separately and that one step
    // below 255 already counts. Both fills follow a single INIT, so both paths land in one group.
    const std::vector<VectorData> commands = {command(VectorData::TYPE_INIT, {PointData(1, 1)}),
                                              fill(ColorData(10, 20, 30, 128)),
                                              stroke(outline(ColorData(40, 50, 60, 64), 2)),
                                              command(VectorData::TYPE_MOVE, {PointData(0, 0)}),
                                              command(VectorData::TYPE_LINE, {PointData(4, 0)}),
                                              command(VectorData::TYPE_CLOSE_PATH),
                                              command(VectorData::TYPE_ENDFILL),
                                              fill(ColorData(10, 20, 30, 255)),
                                              stroke(outline(ColorData(40, 50, 60, 254), 1)),
                                              command(VectorData::TYPE_MOVE, {PointData(0, 0)}),
                                              command(VectorData::TYPE_CLOSE_PATH),
                                              command(VectorData::TYPE_ENDFILL)};
    // The opacities are alpha / 255 to six significant digits without trailing zeros: 64 gives
    // 0.25098 and 254 gives 0.996078.
    EXPECT_EQ(SvgWriter::shapes(commands),
              "\t<g inkscape:transform-center-x=\"1\" inkscape:transform-center-y=\"1\">\n"
              "\t\t<path d=\" M 0 0 L 4 0 Z\" fill=\"#0A141E\" fill-opacity=\"0.501961\" "
              "stroke=\"#28323C\" stroke-width=\"2\" stroke-linecap=\"round\" "
              "stroke-linejoin=\"miter\" stroke-miterlimit=\"10\" stroke-opacity=\"0.25098\" />\n"
              "\t\t<path d=\" M 0 0 Z\" fill=\"#0A141E\" stroke=\"#28323C\" stroke-width=\"1\" "
              "stroke-linecap=\"round\" stroke-linejoin=\"miter\" stroke-miterlimit=\"10\" "
              "stroke-opacity=\"0.996078\" />\n"
              "\t</g>");
}

// Outlines the drawing tools leave open, and commands outside any path,
// still give closed elements.
TEST(SvgWriterTest, EveryElementIsClosed) {
    // The opening MOVE and CLOSE_PATH come before any INIT or fill, and the line to (7, 7) comes
    // after ENDFILL; all three must leave no trace. The last shape has no ENDFILL at all.
    const std::vector<VectorData> open = {command(VectorData::TYPE_MOVE, {PointData(1, 1)}),
                                          command(VectorData::TYPE_CLOSE_PATH),
                                          command(VectorData::TYPE_INIT, {PointData(5, 5)}),
                                          fill(ColorData(0, 0, 255, 255)),
                                          command(VectorData::TYPE_MOVE, {PointData(0, 0)}),
                                          command(VectorData::TYPE_LINE, {PointData(9, 9)}),
                                          command(VectorData::TYPE_ENDFILL),
                                          command(VectorData::TYPE_LINE, {PointData(7, 7)}),
                                          command(VectorData::TYPE_INIT, {PointData(5, 5)}),
                                          fill(ColorData(0, 255, 0, 255)),
                                          command(VectorData::TYPE_MOVE, {PointData(3, 3)})};
    // Without a CLOSE_PATH the path data has no Z, but the element is still ended. The second INIT
    // closes the first group, and the end of the list closes both the unfinished path and its
    // group.
    EXPECT_EQ(SvgWriter::shapes(open),
              "\t<g inkscape:transform-center-x=\"5\" inkscape:transform-center-y=\"5\">\n"
              "\t\t<path d=\" M 0 0 L 9 9\" fill=\"#0000FF\" />\n"
              "\t</g>\n"
              "\t<g inkscape:transform-center-x=\"5\" inkscape:transform-center-y=\"5\">\n"
              "\t\t<path d=\" M 3 3\" fill=\"#00FF00\" />\n"
              "\t</g>");
}

TEST(SvgWriterTest, LayerGroupEscapesItsLabel) {
    // Empty content still leaves its own blank line before the closing tag.
    EXPECT_EQ(SvgWriter::layerGroup(3, "Layer 1", ""),
              "<g\n\tinkscape:label=\"Layer 1\"\n\tinkscape:groupmode=\"layer\"\n"
              "\tid=\"layer3\">\n\t\t\n\n</g>");
    // The label stands in a double-quoted attribute, so the double quotes are escaped and the
    // apostrophes may stay. The control character \x01 is dropped, because XML 1.0 does not allow
    // it even as a character reference.
    EXPECT_EQ(SvgWriter::layerGroup(1, "a<b> & \"c\" 'd'\x01", "S"),
              "<g\n\tinkscape:label=\"a&lt;b&gt; &amp; &quot;c&quot; 'd'\"\n"
              "\tinkscape:groupmode=\"layer\"\n\tid=\"layer1\">\n\t\t\nS\n</g>");
}

TEST(ExportTextHelpersTest, EndingsAndNumbers) {
    struct Case {
        std::string path, ending, result;
    };
    for (const Case& c : {Case{"a/b", ".html", "a/b.html"}, Case{"a/b.HTML", ".html", "a/b.HTML"},
                          Case{"a/b.htm", ".html", "a/b.htm.html"}, Case{"mr", ".mr", "mr.mr"},
                          Case{"", ".svg", ".svg"}, Case{"x.Svg", ".svg", "x.Svg"}}) {
        // The ending is matched without regard to case and the path keeps its own spelling. A near
        // match such as ".htm" gets the full ending appended, "mr" lacks the dot and becomes
        // "mr.mr", and an empty path turns into the bare ending.
        EXPECT_EQ(ExportText::withEnding(c.path, c.ending), c.result) << c.path;
    }
    EXPECT_EQ(ExportText::number(0), "0");
    EXPECT_EQ(ExportText::number(-0.5), "-0.5");
    EXPECT_EQ(ExportText::number(1e-05), "1e-05");
    // Each channel takes two uppercase hex digits, padded with a zero: 15 gives 0F and 171 gives
    // AB. The alpha of 9 is left out, so callers have to write it separately.
    EXPECT_EQ(ExportText::rrggbb(ColorData(0, 15, 171, 9)), "000FAB");
}
