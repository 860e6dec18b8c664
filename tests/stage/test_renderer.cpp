// The command-list renderer: pixels on cairo image surfaces and the hit test.
#include <gtest/gtest.h>

#include <memory>

#include "stage/commandrenderer.h"
#include "stage/stage.h"
#include "stage_test_support.h"
#include "support/gtk_support.h"

using namespace stagetest;
using testing_support::captureStdout;

namespace {

const ColorData kRed(255, 0, 0, 255);
const StrokeColorData kBlack3 = strokeOf(0, 0, 0, 255, 3);
const StrokeColorData kNoOutline = strokeOf(0, 0, 0, 255, 0);

// Each test gets a fresh stage, surface and context. A test draws through `render` and then reads
// single pixels back, so expected coordinates are surface pixels, not the stored points of the
// commands.
class RendererTest : public ::testing::Test {
protected:
    // With the origin at (50, 50), a stored rectangle (0, 0)-(100, 60) lands on surface pixels 50
    // to 149 across and 50 to 109 down. The pixel numbers in the tests build on this shift. GTK is
    // made ready before the stage is constructed.
    void SetUp() override {
        testing_support::ensureGtk();
        stage = std::make_unique<TovuStage>(nullptr);
        stage->origin = PointData(50, 50);
        useSurface(300, 200);
    }
    // A cairo context draws on the surface it was created for, so the two are replaced together.
    // Anything drawn earlier is gone, so a test that needs another size calls this before it
    // renders.
    void useSurface(int w, int h) {
        surface = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, w, h);
        cr = Cairo::Context::create(surface);
    }
    // The frame goes to `surface`; the return value is only what the renderer printed to standard
    // output while drawing.
    std::string render(const std::vector<VectorData>& v, double alpha = 1) {
        return captureStdout([&] { stage->renderFrame(cr, v, alpha); });
    }
    // Pixel x covers the span from x to x + 1, so an edge at x = 50 runs between pixels 49 and 50,
    // and an outline centred on it colours both.
    Pixel at(int x, int y) { return pixelAt(surface, x, y); }

    std::unique_ptr<TovuStage> stage;
    Cairo::RefPtr<Cairo::ImageSurface> surface;
    Cairo::RefPtr<Cairo::Context> cr;
};

struct OutlineCase {
    const char* name;
    double zoomValue;
    bool pixel52Black; // the outline at x = 50 reaches 1.5 or 3 units inward
};

class RectangleOutline : public RendererTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(RectangleOutline, FilledRedOutlinedBlackAtTheOrigin) {
    // Zoom multiplies the outline's width but leaves the rectangle where it was. Width 3 covers x
    // from 48.5 to 51.5 and misses pixel 52; at zoom 2 it is 6 wide, covers 47 to 53 and fills
    // that pixel. Pixel 44 stays outside both.
    stage->zoomValue = GetParam().zoomValue;
    const std::string trace = render(rectangleShape(0, 0, 100, 60, kRed, kBlack3));
    // The trace is compared in full, spaces included; 10 is the number of commands
    // `rectangleShape` produces.
    EXPECT_EQ(trace, " TovuStage::renderFrame v 10 \n");
    expectPixel(at(10, 10), 0, 0, 0, 0);      // the stored points are not where it is drawn
    expectPixel(at(100, 80), 255, 255, 0, 0); // inside
    expectPixel(at(49, 80), 255, 0, 0, 0);    // the left edge at x = 50
    expectPixel(at(50, 80), 255, 0, 0, 0);
    expectPixel(at(100, 110), 255, 0, 0, 0); // the bottom edge at y = 110
    expectPixel(at(44, 80), 0, 0, 0, 0);     // outside the outline
    if (GetParam().pixel52Black) {
        expectPixel(at(52, 80), 255, 0, 0, 0);
    } else {
        expectPixel(at(52, 80), 255, 255, 0, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, RectangleOutline,
                         ::testing::Values(OutlineCase{"width3", 1, false},
                                           OutlineCase{"width6", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, AlphaFactorScalesEveryChannel) {
    // The factor multiplies the colour channels as well as alpha, and premultiplying then applies
    // the halved alpha a second time. Green goes from 100 to 50 to 25, while alpha is halved just
    // once, 255 to about 128.
    render(rectangleShape(0, 0, 100, 60, ColorData(200, 100, 0, 255), kNoOutline), 0.5);
    // Source (0.392, 0.196, 0, 0.5), stored premultiplied: red 200 * 0.5 * 0.5.
    expectPixel(at(100, 80), 128, 50, 25, 0, 1);
}

TEST_F(RendererTest, ThicknessZeroFillsWithoutOutline) {
    render(rectangleShape(0, 0, 100, 60, kRed, kNoOutline));
    expectPixel(at(50, 80), 255, 255, 0, 0);
    // cairo strokes are centred on the path, so even a thin outline would leave some colour in
    // this pixel just outside the edge. Full transparency shows that nothing was stroked.
    expectPixel(at(49, 80), 0, 0, 0, 0);
    expectPixel(at(100, 110), 0, 0, 0, 0);
    // The outline's path stays on the context for whoever draws next.
    EXPECT_TRUE(cr->has_current_point());
}

struct FillCountCase {
    const char* name;
    int fills;
    // Painting the same half-transparent black twice leaves a quarter of the background: 1 - 0.5 *
    // 0.5 = 0.75, and 0.75 * 255 is about 192.
    int alpha; // of a half-transparent black filled that many times over
};

class FillCounter : public RendererTest, public ::testing::WithParamInterface<FillCountCase> {};

// The fills are queued before the path and followed by two end-fills whatever their number. With
// one fill the second end-fill paints nothing (128); with two, both paint the same path (192), so
// the path must outlive the first end-fill.
TEST_P(FillCounter, EachEndFillUsesOnePendingFill) {
    std::vector<VectorData> v;
    for (int i = 0; i < GetParam().fills; ++i) {
        VectorData fill(VectorData::TYPE_FILL);
        fill.fillColor = ColorData(0, 0, 0, 128);
        v.push_back(fill);
    }
    std::vector<VectorData> outline = rectangleShape(0, 0, 100, 60, kRed, kNoOutline);
    // Dropping the first three commands and the last one removes the rectangle's own fill, line
    // style and end-fill. Left in, they would add a fill and an end-fill to the counts under test.
    v.insert(v.end(), outline.begin() + 3, outline.end() - 1); // move .. close
    v.push_back(VectorData(VectorData::TYPE_ENDFILL));
    v.push_back(VectorData(VectorData::TYPE_ENDFILL));
    render(v);
    EXPECT_NEAR(at(100, 80).a, GetParam().alpha, 1);
}

INSTANTIATE_TEST_SUITE_P(Counts, FillCounter,
                         ::testing::Values(FillCountCase{"none", 0, 0},
                                           FillCountCase{"oneFillsOnce", 1, 128},
                                           FillCountCase{"twoFillTwice", 2, 192}),
                         [](const auto& info) { return std::string(info.param.name); });

// The path the renderer left on the context (no end-fill), as cairo holds it.
std::vector<double> pathNumbers(const Cairo::RefPtr<Cairo::Context>& cr) {
    // `copy_path` hands over a newly allocated path that the caller must delete, hence the
    // unique_ptr.
    std::unique_ptr<Cairo::Path> path(cr->copy_path());
    const cairo_path_t* p = path->cobj();
    std::vector<double> out;
    // A header's length counts itself plus the points after it, so adding it lands on the next
    // header. A curve has length 4 and gives seven numbers: its type and three x, y pairs.
    for (int i = 0; i < p->num_data; i += p->data[i].header.length) {
        out.push_back(p->data[i].header.type);
        for (int j = 1; j < p->data[i].header.length; ++j) {
            out.push_back(p->data[i + j].point.x);
            out.push_back(p->data[i + j].point.y);
        }
    }
    return out;
}

VectorData command(VectorData::type t, std::vector<PointData> points) {
    VectorData v(t);
    v.setPoints(std::move(points));
    return v;
}

TEST_F(RendererTest, QuadraticBecomesCubicFromTheCurrentPoint) {
    const VectorData move = command(VectorData::TYPE_MOVE, {PointData(0, 0)});
    const VectorData quad = command(VectorData::TYPE_CURVE_QUADRATIC,
                                    {PointData(30, 30), PointData(60, 0), PointData(0, 0)});
    const VectorData cubic = command(VectorData::TYPE_CURVE_CUBIC,
                                     {PointData(5, 5), PointData(8, 8), PointData(100, 100)});
    // A control point of the cubic lies two thirds of the way from an end to the quadratic's
    // control point. With the origin added, start (50, 50), control (80, 80) and end (110, 50)
    // give 50 + 20 = 70 and 110 - 20 = 90, both at y = 70. The quadratic's third stored point has
    // no effect.
    const std::vector<double> expectedQuad = {CAIRO_PATH_CURVE_TO, 70, 70, 90, 70, 110, 50};

    render({move, quad});
    std::vector<double> expected = {CAIRO_PATH_MOVE_TO, 50, 50};
    expected.insert(expected.end(), expectedQuad.begin(), expectedQuad.end());
    // cairo stores path coordinates in fixed point, which holds whole numbers exactly, so the
    // doubles can be compared without a tolerance.
    EXPECT_EQ(pathNumbers(cr), expected);

    // After a cubic the conversion still starts from the move, not the cubic's end.
    cr->begin_new_path();
    render({move, cubic, quad});
    expected = {CAIRO_PATH_MOVE_TO, 50, 50, CAIRO_PATH_CURVE_TO, 55, 55, 58, 58, 150, 150};
    expected.insert(expected.end(), expectedQuad.begin(), expectedQuad.end());
    EXPECT_EQ(pathNumbers(cr), expected);
}

// The quadratic has one point where it needs two, so a command with too few points must be skipped
// as a whole rather than add part of a segment.
TEST_F(RendererTest, CommandsMissingTheirPointsDrawNothing) {
    render({VectorData(VectorData::TYPE_MOVE), VectorData(VectorData::TYPE_CURVE_CUBIC),
            command(VectorData::TYPE_CURVE_QUADRATIC, {PointData(1, 1)})});
    EXPECT_TRUE(pathNumbers(cr).empty());
}

// Blue pixels in the box, the colour of the sample text.
int bluePixels(const Cairo::RefPtr<Cairo::ImageSurface>& s, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) {
            const Pixel p = pixelAt(s, x, y);
            // Glyph edges are antialiased, so a partly covered blue pixel has a lower blue value
            // but still no red or green. The threshold keeps most of these and rejects the red
            // fill and the black outline.
            n += (p.b > 100 && p.r == 0 && p.g == 0) ? 1 : 0;
        }
    }
    return n;
}

TEST_F(RendererTest, OffsetShiftsShapesAndSampleText) {
    // The default 300 pixels are too narrow: origin 50 plus offset 800 puts the rectangle at x =
    // 850 to 950, and the text starts at 810.
    useSurface(1100, 200);
    std::vector<VectorData> v = rectangleShape(0, 0, 100, 60, kRed, kBlack3);
    v.push_back(VectorData(VectorData::TYPE_TEXT));
    const std::string trace = captureStdout([&] { stage->renderFrameOffset(cr, v, 1, 800, 0); });
    EXPECT_EQ(trace, " TovuStage::renderFrame v 11 \n");
    expectPixel(at(900, 80), 255, 255, 0, 0);
    expectPixel(at(849, 80), 255, 0, 0, 0);
    expectPixel(at(100, 80), 0, 0, 0, 0);
    // The text's baseline is at (810, 50): the origin is not added to it.
    EXPECT_GT(bluePixels(surface, 810, 20, 1100, 52), 0);
    EXPECT_EQ(bluePixels(surface, 0, 0, 800, 200), 0);
    // If the origin were added to the text, its baseline would be at y = 100 and its pixels would
    // be counted in this box.
    EXPECT_EQ(bluePixels(surface, 800, 60, 1100, 200), 0);
}

TEST_F(RendererTest, OnionFrameTracesAndAppliesItsFactor) {
    const std::string trace = captureStdout(
        [&] { stage->renderOnionFrame(cr, rectangleShape(0, 0, 100, 60, kRed, kNoOutline), 0.5); });
    EXPECT_EQ(trace, " TovuStage::renderOnionFrame v 10\n");
    expectPixel(at(100, 80), 128, 64, 0, 0, 1);
}

// ---- hit test ----

struct Figure {
    enum Kind { SQUARE, LINE } kind;
    double x1, y1, x2, y2; // square: corner and size; line: the two ends
    double thickness;
};

struct HitCase {
    const char* name;
    std::vector<Figure> figures;
    double px, py; // pointer, stage coordinates
    // This counts figures, not commands; the test turns it into a command index through the list
    // `build` returns.
    int expected;  // index of the figure hit, -1 for none
};

// The figures as one command list; answers the TYPE_INIT index of each.
std::vector<unsigned int> build(const std::vector<Figure>& figures, std::vector<VectorData>& v) {
    std::vector<unsigned int> inits;
    for (const Figure& f : figures) {
        // The size before appending is the index at which the figure's first command, its
        // TYPE_INIT, will sit. For two squares of ten commands each the result is 0 and 10.
        inits.push_back(static_cast<unsigned int>(v.size()));
        const StrokeColorData line = strokeOf(0, 0, 0, 255, f.thickness);
        if (f.kind == Figure::SQUARE) {
            append(v, rectangleShape(f.x1, f.y1, f.x2, f.y2, kRed, line));
        } else {
            // A line figure is given no fill, so only its outline can be hit.
            VectorDataManager m;
            m.addInit(PointData(0, 0));
            m.addLineStyle(line);
            m.addMove(PointData(f.x1, f.y1));
            m.addLine(PointData(f.x2, f.y2));
            m.addEndFill();
            append(v, m.vectorData);
        }
    }
    return inits;
}

// The hit test of one pass over the figures, pointer in stage coordinates
// (drawn at the origin (50, 50)); `paint` false is the pass that runs
// between draws.
unsigned int hitOf(const std::vector<VectorData>& v, double px, double py, bool paint,
                   unsigned int before = TovuStage::_NO_SELECTION) {
    auto surface = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, 300, 300);
    CommandRenderer::Settings settings;
    settings.originX = settings.originY = 50;
    // The renderer compares the pointer with shapes as drawn, so it needs the same origin shift:
    // stage x = 75 becomes 125.
    settings.pointerX = px + 50;
    settings.pointerY = py + 50;
    settings.paint = paint;
    // `hit` is both input and output: `render` overwrites it on a hit and leaves it alone on a
    // miss, which is why it must be set beforehand.
    unsigned int hit = before;
    CommandRenderer(Cairo::Context::create(surface), settings).render(v, hit);
    return hit;
}

class HitTest : public ::testing::TestWithParam<HitCase> {};

// The painting pass and the one between draws find the same shape.
TEST_P(HitTest, NamesTheShapeUnderThePointer) {
    const HitCase& c = GetParam();
    std::vector<VectorData> v;
    const std::vector<unsigned int> inits = build(c.figures, v);
    const unsigned int expected = c.expected < 0 ? TovuStage::_NO_SELECTION : inits[c.expected];
    for (const bool paint : {true, false}) {
        EXPECT_EQ(hitOf(v, c.px, c.py, paint), expected) << (paint ? "painting" : "between draws");
    }
}

const Figure kSquareA{Figure::SQUARE, 0, 0, 100, 100, 2};
const Figure kSquareB{Figure::SQUARE, 50, 50, 100, 100, 2};

// A later fill beats both an earlier fill and an earlier outline; between outlines alone the first
// one wins. Square A's right outline covers x from 99 to 101, so (100, 75) lies on it and also
// inside B, which wins. In the pen cases, x = 92 is 8 from the second square's edge: a pen 20 wide
// would reach 10 and hit, its own reaches 0.5. The point (-8, 10) is outside the first square's
// fill but within the 10 its outline reaches.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitTest,
    ::testing::Values(
        HitCase{"laterFillWins", {kSquareA, kSquareB}, 75, 75, 1},
        HitCase{"laterFillBeatsEarlierOutline", {kSquareA, kSquareB}, 100, 75, 1},
        HitCase{"fillOfOnlyShape", {kSquareA, kSquareB}, 25, 25, 0},
        HitCase{"firstOutlineWinsWithoutFill",
                {{Figure::LINE, 0, 50, 100, 50, 4}, {Figure::LINE, 50, 0, 50, 100, 4}},
                51,
                50.5,
                0},
        // Each outline is tested with its own pen: the first square's is 20
        // wide, the second's 1 and the third has none.
        HitCase{"thinOutlineNotReachedByTheThickPenBeforeIt",
                {{Figure::SQUARE, 0, 0, 20, 20, 20}, {Figure::SQUARE, 100, 100, 50, 50, 1}},
                92,
                120,
                -1},
        HitCase{"thickOutlineOutsideItsFill",
                {{Figure::SQUARE, 0, 0, 20, 20, 20}, {Figure::SQUARE, 100, 100, 50, 50, 1}},
                -8,
                10,
                0},
        HitCase{"noOutlineToHit",
                {{Figure::SQUARE, 0, 0, 20, 20, 20}, {Figure::SQUARE, 100, 100, 50, 50, 0}},
                99,
                120,
                -1},
        HitCase{"nothingUnderThePointer", {kSquareA, kSquareB}, 180, 20, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HitTestAcrossCalls, AMissLeavesThePreviousHit) {
    // The list's only shape starts at index 0, so a result of 7 can only be the value passed in.
    EXPECT_EQ(hitOf(rectangleShape(0, 0, 100, 60, kRed, kBlack3), 180, 20, true, 7), 7u);
}

TEST(HitTestAcrossCalls, AHitStaysUntilReset) {
    const std::vector<VectorData> first = rectangleShape(0, 0, 100, 60, kRed, kBlack3);
    // The extra TYPE_INIT moves the second list's square to index 1, so a hit on it could not be
    // mistaken for the 0 carried over from the first call.
    std::vector<VectorData> second = {VectorData(VectorData::TYPE_INIT)};
    append(second, rectangleShape(200, 0, 20, 20, kRed, kBlack3));
    const unsigned int hit = hitOf(first, 50, 30, true);
    ASSERT_EQ(hit, 0u);
    EXPECT_EQ(hitOf(second, 50, 30, true, hit), 0u); // misses: the first call's hit stays
}

} // namespace
