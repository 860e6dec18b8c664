// The stage's drawing tools: the shapes they hand to the window and their
// previews, drawn with real pointer input in a shown window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stage_window_test.h"

using stagetest::describe;
using stagetest::StageWindowTest;
using testing_support::captureStdout;

namespace {

// Fill and stroke colours of a shape's TYPE_FILL and TYPE_STROKE commands.
void expectShapeColours(const std::vector<VectorData>& list, const ColorData& fill,
                        const StrokeColorData& stroke) {
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[1].fillColor.toString(), fill.toString());
    EXPECT_EQ(list[2].stroke.toString(), stroke.toString());
}

// A pixel as (alpha, red, green, blue).
std::vector<int> argbAt(const Cairo::RefPtr<Cairo::ImageSurface>& surface, int x, int y) {
    const stagetest::Pixel p = stagetest::pixelAt(surface, x, y);
    return {p.a, p.r, p.g, p.b};
}

const std::vector<int> kStageWhite = {255, 255, 255, 255};

// Known current colours, put back afterwards (they are process-wide).
class CurrentColoursTest : public ::testing::Test {
protected:
    void SetUp() override {
        TovuStage::fillColor = ColorData(10, 20, 30, 255);
        TovuStage::stroke = StrokeColorData(40, 50, 60, 200);
        TovuStage::stroke.setThickness(2);
    }

private:
    stagetest::SavedStageState savedState;
};

// A shown window in the given colours.
class DrawToolsTest : public StageWindowTest {
protected:
    void SetUp() override {
        StageWindowTest::SetUp();
        TovuStage::fillColor = ColorData(10, 20, 30, 255);
        TovuStage::stroke = StrokeColorData(40, 50, 60, 200);
        TovuStage::stroke.setThickness(2);
    }

    std::vector<VectorData> inProgress() { return stage()._polyVectors.getVectorData(); }
    // The polygon tool chosen and a click at each point.
    void polygon(const std::vector<PointData>& points) {
        chooseTool(stagetest::POLY);
        clicks(points);
    }
    void clicks(const std::vector<PointData>& points) {
        for (const PointData& p : points) {
            click(p.x, p.y);
        }
    }
    // The pixel of the shown stage under a stage point.
    std::vector<int> shownAt(double x, double y) {
        const PointData p = at(x, y);
        return argbAt(input->picture(), static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

// ---- oval and rectangle ----

struct DragShapeCase {
    const char* name;
    VectorDataManager (*build)(PointData, PointData);
    PointData from, to;
    const char* commands;
};

// Oval control points lie 0.6 of the half-axis from their anchors; rectangle
// edges are cubics with both control points at the edge's middle. A drag up
// and to the left goes through the same formulas.
const DragShapeCase dragShapeCases[] = {
    {"Oval", &TovuStage::ovalShape, PointData(0, 0), PointData(100, 50),
     "INIT 50,25 | FILL | STROKE | MOVE 0,25 | CUBIC 0,10 20,0 50,0 | CUBIC "
     "80,0 100,10 100,25"
     " | CUBIC 100,40 80,50 50,50 | CUBIC 20,50 0,40 0,25 | CLOSE | ENDFILL"},
    {"OvalUpAndLeft", &TovuStage::ovalShape, PointData(100, 50), PointData(0, 0),
     "INIT 50,25 | FILL | STROKE | MOVE 100,25 | CUBIC 100,40 80,50 50,50"
     " | CUBIC 20,50 0,40 0,25 | CUBIC 0,10 20,0 50,0 | CUBIC 80,0 100,10 "
     "100,25 | CLOSE | "
     "ENDFILL"},
    {"Rectangle", &TovuStage::rectShape, PointData(10, 10), PointData(30, 20),
     "INIT 20,15 | FILL | STROKE | MOVE 10,10 | CUBIC 20,10 20,10 30,10 | "
     "CUBIC 30,15 30,15 30,20"
     " | CUBIC 20,20 20,20 10,20 | CUBIC 10,15 10,15 10,10 | CLOSE | ENDFILL"},
    {"RectangleUpAndLeft", &TovuStage::rectShape, PointData(30, 20), PointData(10, 10),
     "INIT 20,15 | FILL | STROKE | MOVE 30,20 | CUBIC 20,20 20,20 10,20 | "
     "CUBIC 10,15 10,15 10,10"
     " | CUBIC 20,10 20,10 30,10 | CUBIC 30,15 30,15 30,20 | CLOSE | ENDFILL"},
};

TEST_F(CurrentColoursTest, DragShapesInTheCurrentColours) {
    for (const DragShapeCase& c : dragShapeCases) {
        SCOPED_TRACE(c.name);
        const std::vector<VectorData> list = c.build(c.from, c.to).getVectorData();
        EXPECT_EQ(describe(list), c.commands);
        expectShapeColours(list, TovuStage::fillColor, TovuStage::stroke);
    }
}

TEST_F(CurrentColoursTest, OvalPointsKeepHundredths) {
    const std::vector<VectorData> list =
        TovuStage::ovalShape(PointData(0, 0), PointData(0.05, 0.05)).getVectorData();
    ASSERT_EQ(list.size(), 10u);
    // The centre 0.025 is kept as 0.02.
    EXPECT_DOUBLE_EQ(list[0].points[0].x, 0.02);
    EXPECT_DOUBLE_EQ(list[3].points[0].y, 0.02);
}

TEST_F(DrawToolsTest, ReleaseCommitsTheOvalOrRectangleOfTheDrag) {
    chooseTool(stagetest::OVAL);
    drag({10, 10}, {{20, 15}, {30, 20}});
    chooseTool(stagetest::RECTANGLE);
    drag({10, 10}, {{30, 20}});
    std::vector<VectorData> expected =
        TovuStage::ovalShape(PointData(10, 10), PointData(30, 20)).getVectorData();
    stagetest::append(expected,
                      TovuStage::rectShape(PointData(10, 10), PointData(30, 20)).getVectorData());
    EXPECT_EQ(describe(frame()), describe(expected));
}

TEST_F(DrawToolsTest, EachFinishedShapeIsOneUndoStep) {
    chooseTool(stagetest::RECTANGLE);
    drag({10, 10}, {{30, 20}});
    const std::string rectangle = describe(frame());
    polygon({{0, 0}, {50, 0}, {2, 2}});
    undo();
    EXPECT_EQ(describe(frame()), rectangle);
    undo();
    EXPECT_TRUE(frame().empty());
}

TEST_F(DrawToolsTest, AClickWithoutMovementMakesNoOvalOrRectangle) {
    for (const stagetest::Tool tool : {stagetest::OVAL, stagetest::RECTANGLE}) {
        chooseTool(tool);
        input->click(at(40, 40));
    }
    EXPECT_TRUE(frame().empty());
}

// ---- polygon ----

struct PolyCase {
    const char* name;
    PointData last;
    const char* frame;
    const char* inProgress;
};

class PolygonLastClick : public DrawToolsTest, public ::testing::WithParamInterface<PolyCase> {};

TEST_P(PolygonLastClick, ClosesEndsOrAddsAPoint) {
    polygon({{0, 0}, {100, 0}, {100, 100}, GetParam().last});
    EXPECT_EQ(describe(frame()), GetParam().frame);
    EXPECT_EQ(describe(inProgress()), GetParam().inProgress);
}

INSTANTIATE_TEST_SUITE_P(
    DrawTools, PolygonLastClick,
    ::testing::Values(PolyCase{"NearTheFirstPointCloses", PointData(3, -4),
                               "INIT 50,50 | FILL | STROKE | MOVE 0,0 | CUBIC 50,0 50,0 100,0"
                               " | CUBIC 100,50 100,50 100,100 | CUBIC 50,50 50,50 0,0 | "
                               "CLOSE | ENDFILL",
                               ""},
                      PolyCase{"NearTheLastPointEndsOpen", PointData(102, 97),
                               "INIT 50,50 | FILL | STROKE | MOVE 0,0 | CUBIC 50,0 50,0 100,0"
                               " | CUBIC 100,50 100,50 100,100 | ENDFILL",
                               ""},
                      PolyCase{"ElsewhereAddsAPoint", PointData(0, 6), "",
                               "INIT 0,0 | FILL | STROKE | MOVE 0,0 | CUBIC 50,0 50,0 100,0"
                               " | CUBIC 100,50 100,50 100,100 | CUBIC 50,53 50,53 0,6"}),
    [](const ::testing::TestParamInfo<PolyCase>& info) { return info.param.name; });

// A point is placed where the button went down, wherever it comes up.
TEST_F(DrawToolsTest, APolygonPointGoesWhereTheButtonWentDown) {
    polygon({{0, 0}});
    drag({100, 0}, {{150, 50}, {200, 100}});
    drag({100, 100}, {{3, -4}});
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(describe(inProgress()), "INIT 0,0 | FILL | STROKE | MOVE 0,0 | CUBIC 50,0 50,0 100,0"
                                      " | CUBIC 100,50 100,50 100,100");
}

TEST_F(DrawToolsTest, PolygonOfOnePointClosesWithAZeroLengthEdge) {
    polygon({{10, 10}, {12, 13}});
    EXPECT_EQ(describe(frame()), "INIT 10,10 | FILL | STROKE | MOVE 10,10"
                                 " | CUBIC 10,10 10,10 10,10 | CLOSE | ENDFILL");
    EXPECT_EQ(stage().polyCount, 0u);
    // Finishing a polygon switches to the select tool.
    EXPECT_EQ(TovuStage::toolMode, MODE_SELECT);
}

TEST_F(DrawToolsTest, PolygonKeepsTheColoursCurrentWhenItWasStarted) {
    const ColorData fill = TovuStage::fillColor;
    const StrokeColorData stroke = TovuStage::stroke;
    polygon({{0, 0}});
    testing_support::enterText(window->m_EntryFillRGBA, "01020304");
    testing_support::enterText(window->m_EntryStrokeRGBA, "05060708");
    ASSERT_EQ(TovuStage::fillColor.toString(), ColorData(1, 2, 3, 4).toString());
    clicks({{50, 0}, {1, 1}});
    expectShapeColours(frame(), fill, stroke);
}

TEST_F(DrawToolsTest, EachFinishedPolygonIsANewShape) {
    polygon({{0, 0}, {20, 0}, {21, 1}});
    polygon({{100, 100}, {100, 120}, {100, 100}});
    EXPECT_EQ(describe(frame()), "INIT 10,0 | FILL | STROKE | MOVE 0,0 | CUBIC 10,0 10,0 20,0"
                                 " | ENDFILL | INIT 100,110 | FILL | STROKE | MOVE 100,100"
                                 " | CUBIC 100,110 100,110 100,120 | CUBIC 100,110 100,110 100,100"
                                 " | CLOSE | ENDFILL");
}

TEST_F(DrawToolsTest, DeselectDiscardsTheUnfinishedPolygon) {
    polygon({{0, 0}, {50, 50}});
    action("Deselect");
    EXPECT_TRUE(inProgress().empty());
    EXPECT_EQ(stage().polyCount, 0u);
    clicks({{200, 200}, {202, 202}});
    EXPECT_EQ(describe(frame()), "INIT 200,200 | FILL | STROKE | MOVE 200,200"
                                 " | CUBIC 200,200 200,200 200,200 | CLOSE | ENDFILL");
}

struct SnapCase {
    double dx, dy, degrees;
};

// With Control held (only the stage's own key handler sets it), the point a
// drag places lies on the nearest multiple of 15 degrees toward zero from
// the press point, at the drag's length.
TEST_F(DrawToolsTest, HeldControlSnapsThePlacedPointToFifteenDegrees) {
    const SnapCase cases[] = {{10, 10, 45}, {10, 9, 30}, {-10, 1, 180}, {10, -9, -30}, {0, 20, 90}};
    chooseTool(stagetest::POLY);
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.dx << ", " << c.dy);
        action("Deselect");
        click(100, 100);
        pressKey(GDK_KEY_Control_L);
        drag({100, 100}, {{100 + c.dx, 100 + c.dy}});
        releaseKey(GDK_KEY_Control_L);
        const std::vector<VectorData> list = inProgress();
        ASSERT_EQ(list.size(), 5u);
        const double length = std::hypot(c.dx, c.dy);
        const double rad = c.degrees * M_PI / 180;
        // The placed point is kept to hundredths, truncated toward zero.
        const double hundredth = 0.01 + 1e-9;
        EXPECT_NEAR(list[4].points[2].x, 100 + length * std::cos(rad), hundredth);
        EXPECT_NEAR(list[4].points[2].y, 100 + length * std::sin(rad), hundredth);
    }
}

// ---- pencil ----

TEST_F(DrawToolsTest, PencilTurnsEachThreeSamplesIntoACubic) {
    chooseTool(stagetest::PENCIL);
    press(10, 10);
    for (const PointData& p :
         {PointData(20, 10), PointData(30, 10), PointData(40, 20), PointData(40, 30),
          PointData(30, 40), PointData(20, 40), PointData(15, 25)}) {
        moveTo(p.x, p.y);
    }
    EXPECT_EQ(describe(inProgress()), "INIT 0,0 | FILL | STROKE | MOVE 10,10"
                                      " | CUBIC 20,10 30,10 40,20 | CUBIC 40,30 30,40 20,40");
    expectShapeColours(inProgress(), TovuStage::fillColor, TovuStage::stroke);
    release();
}

// A secondary-button press ends the press: the motions after it are no samples.
TEST_F(DrawToolsTest, PencilSamplesCountOnlyWhileTheButtonIsDown) {
    chooseTool(stagetest::PENCIL);
    press(0, 0);
    input->secondaryPress(at(0, 0));
    for (double x : {10, 20, 30}) {
        moveTo(x, 0);
    }
    EXPECT_EQ(describe(inProgress()), "INIT 0,0 | FILL | STROKE | MOVE 0,0");
    release();
}

// A switch to the pencil by its key in the middle of a drag leaves the
// polygon's point count behind; the pencil's samples then start a fresh
// triple.
TEST_F(DrawToolsTest, PencilSamplesAfterAPolygonCountFromAFreshTriple) {
    polygon({{0, 0}, {50, 0}, {100, 0}});
    press(150, 0);
    chooseTool(stagetest::PENCIL);
    for (double x : {160, 170, 180}) {
        moveTo(x, 10);
    }
    const std::vector<VectorData> list = inProgress();
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(describe({list.back()}), "CUBIC 160,10 170,10 180,10");
    release();
}

struct PencilCase {
    const char* name;
    PointData seventh; // the release happens there
    const char* frame;
};

class PencilRelease : public DrawToolsTest, public ::testing::WithParamInterface<PencilCase> {};

// Press at (10, 10); six samples make two cubics.
TEST_P(PencilRelease, CommitsTheCubicsAndDropsTheSamplesAfterThem) {
    chooseTool(stagetest::PENCIL);
    drag({10, 10},
         {{20, 10}, {30, 10}, {40, 20}, {40, 30}, {30, 40}, {20, 40}, GetParam().seventh});
    EXPECT_EQ(describe(frame()), GetParam().frame);
    EXPECT_TRUE(inProgress().empty());
}

INSTANTIATE_TEST_SUITE_P(
    DrawTools, PencilRelease,
    ::testing::Values(PencilCase{"FarFromTheStartEndsOpen", PointData(15, 25),
                                 "INIT 25,25 | FILL | STROKE | MOVE 10,10 | CUBIC 20,10 30,10 40,20"
                                 " | CUBIC 40,30 30,40 20,40 | ENDFILL"},
                      PencilCase{"NearTheStartCloses", PointData(14, 5),
                                 "INIT 25,25 | FILL | STROKE | MOVE 10,10 | CUBIC 20,10 30,10 40,20"
                                 " | CUBIC 40,30 30,40 20,40 | CUBIC 15,25 15,25 10,10 | CLOSE | "
                                 "ENDFILL"}),
    [](const ::testing::TestParamInfo<PencilCase>& info) { return info.param.name; });

TEST_F(DrawToolsTest, ShortPencilStrokeMakesNoShapeAndLeavesNoPolygonBehind) {
    chooseTool(stagetest::PENCIL);
    drag({0, 0}, {{10, 10}, {20, 20}});
    EXPECT_TRUE(frame().empty());
    // The polygon tool shares the list and the counter: its first click
    // starts a polygon of its own.
    polygon({{0, 0}, {100, 0}, {101, 1}});
    EXPECT_EQ(describe(frame()),
              "INIT 50,0 | FILL | STROKE | MOVE 0,0 | CUBIC 50,0 50,0 100,0 | ENDFILL");
}

// ---- locked and hidden layers ----

TEST_F(DrawToolsTest, ALockedLayerTakesNoShapeAndShowsNoPreview) {
    polygon({{0, 0}, {50, 0}});
    action("LockUnlockLayer");

    click(50, 50);
    EXPECT_EQ(stage().polyCount, 2u);
    action("Deselect");
    EXPECT_EQ(inProgress().size(), 5u);
    for (const stagetest::Tool tool : {stagetest::OVAL, stagetest::RECTANGLE}) {
        chooseTool(tool);
        press(100, 100);
        moveTo(160, 140);
        EXPECT_EQ(shownAt(130, 120), kStageWhite);
        release();
    }
    EXPECT_TRUE(frame().empty());

    // The pencil's press still starts its list; the release keeps it there.
    chooseTool(stagetest::PENCIL);
    drag({0, 0}, {{10, 0}, {20, 5}, {30, 0}});
    EXPECT_EQ(inProgress().size(), 5u);
    EXPECT_TRUE(frame().empty());
}

TEST_F(DrawToolsTest, AHiddenLayerStillTakesTheShape) {
    action("ShowHideLayer");
    chooseTool(stagetest::RECTANGLE);
    drag({10, 10}, {{30, 20}});
    EXPECT_EQ(frame().size(), 10u);
}

// ---- previews, as the stage shows them while the button is held ----

TEST_F(DrawToolsTest, RectanglePreviewFillsAndOutlinesTheDraggedBox) {
    TovuStage::stroke = StrokeColorData(40, 50, 60, 255);
    TovuStage::stroke.setThickness(4);
    chooseTool(stagetest::RECTANGLE);
    press(10, 10);
    moveTo(60, 40);
    EXPECT_EQ(shownAt(35, 25), (std::vector<int>{255, 10, 20, 30}));
    EXPECT_EQ(shownAt(60, 25), (std::vector<int>{255, 40, 50, 60}));
    EXPECT_EQ(shownAt(70, 50), kStageWhite);
    release();
}

TEST_F(DrawToolsTest, OvalPreviewPaintsTheOvalNotItsBox) {
    TovuStage::stroke.setThickness(0);
    chooseTool(stagetest::OVAL);
    press(10, 10);
    moveTo(110, 60);
    EXPECT_EQ(shownAt(60, 35), (std::vector<int>{255, 10, 20, 30}));
    EXPECT_EQ(shownAt(13, 13), kStageWhite);
    release();
}

struct MarkerCase {
    const char* name;
    int points;
    PointData press;
    std::vector<PointData> pointer; // motions while the button is held
    bool red;
};

class PolygonPreviewMarker : public DrawToolsTest,
                             public ::testing::WithParamInterface<MarkerCase> {};

// The start marker is red while the release would close the polygon: when
// the press point lies within 5 of the first point, wherever the pointer is.
TEST_P(PolygonPreviewMarker, StartMarkerIsRedWhenTheReleaseWouldClose) {
    const MarkerCase& c = GetParam();
    polygon(c.points > 1 ? std::vector<PointData>{{0, 0}, {60, 0}}
                         : std::vector<PointData>{{0, 0}});
    press(c.press.x, c.press.y);
    for (const PointData& p : c.pointer) {
        moveTo(p.x, p.y);
    }
    const std::vector<int> red = {255, 255, 0, 0};
    EXPECT_EQ(shownAt(0, 0), c.red ? red : kStageWhite);
    release();
    EXPECT_EQ(frame().empty(), !c.red);
}

INSTANTIATE_TEST_SUITE_P(
    DrawTools, PolygonPreviewMarker,
    ::testing::Values(MarkerCase{"PressFarWhite", 2, PointData(80, 60), {}, false},
                      MarkerCase{"PressNearRed", 2, PointData(3, 3), {}, true},
                      MarkerCase{"PressFarPointerNearWhite", 2, PointData(80, 60), {{3, 3}}, false},
                      MarkerCase{"PressNearPointerFarRed", 2, PointData(3, 3), {{80, 60}}, true},
                      MarkerCase{"OnePointPressFarWhite", 1, PointData(80, 60), {{3, 3}}, false}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return info.param.name; });

TEST_F(DrawToolsTest, PolygonPreviewStrokesTheEdgesAndTheRubberBand) {
    TovuStage::stroke.setThickness(4);
    polygon({{0, 0}, {60, 0}});
    press(60, 0);
    moveTo(60, 60);
    const PointData edge = at(30, 0);
    const auto shown = input->picture();
    // The edge from (0, 0) to (60, 0), half the stroke thickness wide.
    EXPECT_EQ(argbAt(shown, static_cast<int>(edge.x), static_cast<int>(edge.y)),
              (std::vector<int>{255, 191, 255, 191}));
    EXPECT_EQ(argbAt(shown, static_cast<int>(edge.x), static_cast<int>(edge.y) + 3), kStageWhite);
    // The thin red rubber band down from the press point.
    const PointData band = at(60, 30);
    const std::vector<int> pixel =
        argbAt(shown, static_cast<int>(band.x), static_cast<int>(band.y));
    EXPECT_GT(pixel[1], pixel[2]);
    EXPECT_EQ(pixel[2], pixel[3]);
    release();
}

TEST_F(DrawToolsTest, PencilPreviewRunsFromTheLastEndToThePointer) {
    TovuStage::stroke.setThickness(4);
    chooseTool(stagetest::PENCIL);
    press(10, 10);
    for (double x : {20, 30, 40, 100}) {
        moveTo(x, 10);
    }
    EXPECT_EQ(shownAt(70, 10), (std::vector<int>{255, 136, 138, 133}));
    EXPECT_EQ(shownAt(10, 10), kStageWhite); // the start marker
    release();
}

} // namespace
