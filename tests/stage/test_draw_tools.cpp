// The stage's drawing tools: the shapes they hand to the window and their
// previews.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/tovu.h"
#include "stage/stage.h"
#include "stage/stage_test_support.h"
#include "support/gtk_support.h"

using testing_support::captureStdout;
using testing_support::ensureGtk;

namespace {

// One line per list: each command's kind and points, "|" between commands.
std::string describe(const std::vector<VectorData>& list) {
    static const char* const names[] = {"INIT", "FILL", "CLOSE", "ENDFILL", "STROKE", "MOVE",
                                        "LINE", "QUAD", "CUBIC", "TEXT",    "IMAGE"};
    std::ostringstream out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        out << (i ? " | " : "") << names[list[i].vectorType];
        for (const PointData& p : list[i].points) {
            out << " " << p.x << "," << p.y;
        }
    }
    return out.str();
}

// Fill and stroke colours of a shape's TYPE_FILL and TYPE_STROKE commands.
void expectShapeColours(const std::vector<VectorData>& list, const ColorData& fill,
                        const StrokeColorData& stroke) {
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[1].fillColor.toString(), fill.toString());
    EXPECT_EQ(list[2].stroke.toString(), stroke.toString());
}

// A pixel as (alpha, red, green, blue).
std::vector<int> argbAt(const std::shared_ptr<Cairo::ImageSurface>& surface, int x, int y) {
    const stagetest::Pixel p = stagetest::pixelAt(surface, x, y);
    return {p.a, p.r, p.g, p.b};
}

// Known current colours, put back afterwards (they are process-wide).
class CurrentColoursTest : public ::testing::Test {
protected:
    void SetUp() override {
        TovuStage::fillColor = ColorData(10, 20, 30, 255);
        TovuStage::stroke = StrokeColorData(40, 50, 60, 200);
        TovuStage::stroke.setThickness(2);
    }
    void TearDown() override {}

private:
    stagetest::SavedStageState savedState;
};

// A window with one layer and one frame, the stage origin at (0, 0).
class DrawToolsTest : public CurrentColoursTest {
protected:
    void SetUp() override {
        CurrentColoursTest::SetUp();
        ensureGtk();
        captureStdout([&] { window = std::make_unique<Tovu>(""); });
        stage = &window->m_TovuStage;
        stage->origin = PointData(0, 0);
    }
    void TearDown() override {
        window.reset();
        CurrentColoursTest::TearDown();
    }

    std::vector<VectorData> frame() { return window->getFrameData(true).getVectorData(); }
    std::vector<VectorData> inProgress() { return stage->_polyVectors.getVectorData(); }

    // A polygon click as the drag end hands it over: draw1 in stage coordinates.
    void click(double x, double y) {
        stage->draw1 = PointData(x, y);
        stage->handleDrawPolyMouseUp();
    }

    // A pencil stroke: press, drag samples and release, in widget coordinates.
    void pencilStroke(PointData press, const std::vector<PointData>& samples) {
        stage->mouseDown = true;
        stage->handleDrawPencilMouseDown(press);
        for (const PointData& p : samples) {
            stage->draw2 = p;
            stage->handleDrawPencilMouseMove(p);
        }
        stage->mouseDown = false;
        const PointData last = samples.empty() ? press : samples.back();
        stage->draw2 = PointData(last.x - stage->origin.x, last.y - stage->origin.y);
        stage->handleDrawPencilMouseUp();
    }

    void paintOn(int width, int height) {
        surface = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, width, height);
        stage->cr = Cairo::Context::create(surface);
    }

    // The polygon preview with origin (20, 10), stroke thickness 4 and the
    // points (0, 0) and, for two points, (60, 0), while the pointer drags
    // from the last point at widget (80, 10) to `pointer`.
    void previewPolygon(int points, PointData pointer) {
        stage->origin = PointData(20, 10);
        TovuStage::stroke.setThickness(4);
        paintOn(120, 80);
        click(0, 0);
        if (points > 1) {
            click(60, 0);
        }
        stage->draw1 = PointData(80, 10);
        stage->draw2 = pointer;
        stage->handlePoly();
    }

    std::unique_ptr<Tovu> window;
    TovuStage* stage = nullptr;
    std::shared_ptr<Cairo::ImageSurface> surface;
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
    stage->draw1 = PointData(10, 10);
    stage->draw2 = PointData(30, 20);
    stage->handleDrawOvalMouseUp();
    stage->handleDrawRectMouseUp();
    std::vector<VectorData> expected =
        TovuStage::ovalShape(PointData(10, 10), PointData(30, 20)).getVectorData();
    stagetest::append(expected,
                      TovuStage::rectShape(PointData(10, 10), PointData(30, 20)).getVectorData());
    EXPECT_EQ(describe(frame()), describe(expected));
}

TEST_F(DrawToolsTest, EachFinishedShapeIsOneUndoStep) {
    stage->draw1 = PointData(10, 10);
    stage->draw2 = PointData(30, 20);
    stage->handleDrawRectMouseUp();
    const std::string rectangle = describe(frame());
    click(0, 0);
    click(50, 0);
    click(2, 2);
    window->Undo_onClick();
    EXPECT_EQ(describe(frame()), rectangle);
    window->Undo_onClick();
    EXPECT_TRUE(frame().empty());
}

TEST_F(DrawToolsTest, AClickWithoutMovementMakesNoOvalOrRectangle) {
    stage->draw1 = PointData(40, 40);
    stage->draw2 = PointData(40, 40);
    stage->handleDrawOvalMouseUp();
    stage->handleDrawRectMouseUp();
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
    click(0, 0);
    click(100, 0);
    click(100, 100);
    click(GetParam().last.x, GetParam().last.y);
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

TEST_F(DrawToolsTest, PolygonOfOnePointClosesWithAZeroLengthEdge) {
    TovuStage::toolMode = MODE_DRAW_POLY;
    click(10, 10);
    click(12, 13);
    EXPECT_EQ(describe(frame()), "INIT 10,10 | FILL | STROKE | MOVE 10,10"
                                 " | CUBIC 10,10 10,10 10,10 | CLOSE | ENDFILL");
    EXPECT_EQ(stage->polyCount, 0u);
    // Finishing a polygon switches to the select tool.
    EXPECT_EQ(TovuStage::toolMode, MODE_SELECT);
}

TEST_F(DrawToolsTest, PolygonKeepsTheColoursCurrentWhenItWasStarted) {
    const ColorData fill = TovuStage::fillColor;
    const StrokeColorData stroke = TovuStage::stroke;
    click(0, 0);
    TovuStage::fillColor = ColorData(1, 2, 3, 4);
    TovuStage::stroke = StrokeColorData(5, 6, 7, 8);
    click(50, 0);
    click(1, 1);
    expectShapeColours(frame(), fill, stroke);
}

TEST_F(DrawToolsTest, EachFinishedPolygonIsANewShape) {
    click(0, 0);
    click(20, 0);
    click(21, 1);
    click(100, 100);
    click(100, 120);
    click(100, 100);
    EXPECT_EQ(describe(frame()), "INIT 10,0 | FILL | STROKE | MOVE 0,0 | CUBIC 10,0 10,0 20,0"
                                 " | ENDFILL | INIT 100,110 | FILL | STROKE | MOVE 100,100"
                                 " | CUBIC 100,110 100,110 100,120 | CUBIC 100,110 100,110 100,100"
                                 " | CLOSE | ENDFILL");
}

TEST_F(DrawToolsTest, CancellingDiscardsTheUnfinishedPolygon) {
    click(0, 0);
    click(50, 50);
    EXPECT_TRUE(stage->cancelDrawingPoly());
    EXPECT_TRUE(inProgress().empty());
    EXPECT_EQ(stage->polyCount, 0u);
    click(200, 200);
    click(202, 202);
    EXPECT_EQ(describe(frame()), "INIT 200,200 | FILL | STROKE | MOVE 200,200"
                                 " | CUBIC 200,200 200,200 200,200 | CLOSE | ENDFILL");
}

struct SnapCase {
    double dx, dy, degrees;
};

// With Control held, the point a drag places lies on the nearest multiple of
// 15 degrees toward zero from the press point, at the drag's length.
TEST_F(DrawToolsTest, HeldControlSnapsThePlacedPointToFifteenDegrees) {
    const SnapCase cases[] = {{10, 10, 45}, {10, 9, 30}, {-10, 1, 180}, {10, -9, -30}, {0, 20, 90}};
    TovuStage::toolMode = MODE_DRAW_POLY;
    stage->origin = PointData(50, 50);
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.dx << ", " << c.dy);
        stage->cancelDrawingPoly();
        stage->keyCtrlPressed = false;
        stage->beginDrag(150, 150, false);
        stage->endDrag(0, 0, false);
        stage->keyCtrlPressed = true;
        stage->beginDrag(150, 150, false);
        stage->updateDrag(c.dx, c.dy, false);
        stage->endDrag(c.dx, c.dy, false);
        const std::vector<VectorData> list = inProgress();
        ASSERT_EQ(list.size(), 5u);
        const double length = std::hypot(c.dx, c.dy);
        const double rad = c.degrees * M_PI / 180;
        EXPECT_NEAR(list[4].points[2].x, 100 + length * std::cos(rad), 1e-4);
        EXPECT_NEAR(list[4].points[2].y, 100 + length * std::sin(rad), 1e-4);
    }
    stage->keyCtrlPressed = false;
}

// ---- pencil ----

TEST_F(DrawToolsTest, PencilTurnsEachThreeSamplesIntoACubic) {
    stage->origin = PointData(50, 50);
    stage->mouseDown = true;
    stage->handleDrawPencilMouseDown(PointData(60, 60));
    for (const PointData& p :
         {PointData(70, 60), PointData(80, 60), PointData(90, 70), PointData(90, 80),
          PointData(80, 90), PointData(70, 90), PointData(65, 75)}) {
        stage->handleDrawPencilMouseMove(p);
    }
    EXPECT_EQ(describe(inProgress()), "INIT 0,0 | FILL | STROKE | MOVE 10,10"
                                      " | CUBIC 20,10 30,10 40,20 | CUBIC 40,30 30,40 20,40");
    expectShapeColours(inProgress(), TovuStage::fillColor, TovuStage::stroke);
}

TEST_F(DrawToolsTest, PencilSamplesCountOnlyWhileTheButtonIsDown) {
    stage->mouseDown = true;
    stage->handleDrawPencilMouseDown(PointData(0, 0));
    stage->mouseDown = false;
    for (double x : {10, 20, 30}) {
        stage->handleDrawPencilMouseMove(PointData(x, 0));
    }
    EXPECT_EQ(describe(inProgress()), "INIT 0,0 | FILL | STROKE | MOVE 0,0");
}

// A switch to the pencil in the middle of a drag leaves the polygon's point
// count behind; the pencil's samples then start a fresh triple.
TEST_F(DrawToolsTest, PencilSamplesAfterAPolygonCountFromAFreshTriple) {
    for (double x : {0, 50, 100, 150}) {
        click(x, 0);
    }
    stage->mouseDown = true;
    for (double x : {160, 170, 180}) {
        stage->handleDrawPencilMouseMove(PointData(x, 10));
    }
    const std::vector<VectorData> list = inProgress();
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(describe({list.back()}), "CUBIC 160,10 170,10 180,10");
}

struct PencilCase {
    const char* name;
    PointData seventh; // widget coordinates; the release happens there
    const char* frame;
};

class PencilRelease : public DrawToolsTest, public ::testing::WithParamInterface<PencilCase> {};

// Origin (50, 50): press at stage (10, 10), six samples make two cubics.
TEST_P(PencilRelease, CommitsTheCubicsAndDropsTheSamplesAfterThem) {
    stage->origin = PointData(50, 50);
    pencilStroke(PointData(60, 60),
                 {PointData(70, 60), PointData(80, 60), PointData(90, 70), PointData(90, 80),
                  PointData(80, 90), PointData(70, 90), GetParam().seventh});
    EXPECT_EQ(describe(frame()), GetParam().frame);
    EXPECT_TRUE(inProgress().empty());
}

INSTANTIATE_TEST_SUITE_P(
    DrawTools, PencilRelease,
    ::testing::Values(PencilCase{"FarFromTheStartEndsOpen", PointData(65, 75),
                                 "INIT 25,25 | FILL | STROKE | MOVE 10,10 | CUBIC 20,10 30,10 40,20"
                                 " | CUBIC 40,30 30,40 20,40 | ENDFILL"},
                      PencilCase{"NearTheStartCloses", PointData(64, 55),
                                 "INIT 25,25 | FILL | STROKE | MOVE 10,10 | CUBIC 20,10 30,10 40,20"
                                 " | CUBIC 40,30 30,40 20,40 | CUBIC 15,25 15,25 10,10 | CLOSE | "
                                 "ENDFILL"}),
    [](const ::testing::TestParamInfo<PencilCase>& info) { return info.param.name; });

TEST_F(DrawToolsTest, ShortPencilStrokeMakesNoShapeAndLeavesNoPolygonBehind) {
    pencilStroke(PointData(0, 0), {PointData(10, 10), PointData(20, 20)});
    EXPECT_TRUE(frame().empty());
    // The polygon tool shares the list and the counter: its first click
    // starts a polygon of its own.
    click(0, 0);
    click(100, 0);
    click(101, 1);
    EXPECT_EQ(describe(frame()),
              "INIT 50,0 | FILL | STROKE | MOVE 0,0 | CUBIC 50,0 50,0 100,0 | ENDFILL");
}

// ---- locked and hidden layers ----

TEST_F(DrawToolsTest, ALockedLayerTakesNoShapeAndShowsNoPreview) {
    click(0, 0);
    click(50, 0);
    window->m_TovuLayerManager.setLock(true);
    paintOn(80, 60);

    click(50, 50);
    EXPECT_EQ(stage->polyCount, 2u);
    EXPECT_FALSE(stage->cancelDrawingPoly());
    EXPECT_EQ(inProgress().size(), 5u);
    stage->draw1 = PointData(10, 10);
    stage->draw2 = PointData(60, 40);
    stage->handleDrawOvalMouseUp();
    stage->handleDrawRectMouseUp();
    stage->mouseDown = true;
    stage->handlePoly();
    stage->handleOval();
    captureStdout([&] { stage->handleRect(); });
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(argbAt(surface, 30, 20)[0], 0);
    EXPECT_EQ(argbAt(surface, 0, 0)[0], 0);

    // The pencil's press still starts its list; the release keeps it there.
    pencilStroke(PointData(0, 0), {PointData(10, 0), PointData(20, 5), PointData(30, 0)});
    EXPECT_EQ(inProgress().size(), 5u);
    EXPECT_TRUE(frame().empty());
}

TEST_F(DrawToolsTest, AHiddenLayerStillTakesTheShape) {
    window->m_TovuLayerManager.setVisible(false);
    stage->draw1 = PointData(10, 10);
    stage->draw2 = PointData(30, 20);
    stage->handleDrawRectMouseUp();
    EXPECT_EQ(frame().size(), 10u);
}

// ---- previews ----

TEST_F(DrawToolsTest, RectanglePreviewFillsAndOutlinesTheDraggedBox) {
    TovuStage::stroke = StrokeColorData(40, 50, 60, 255);
    TovuStage::stroke.setThickness(4);
    paintOn(80, 60);
    stage->draw1 = PointData(10, 10);
    stage->draw2 = PointData(60, 40);
    captureStdout([&] { stage->handleRect(); });
    EXPECT_EQ(argbAt(surface, 35, 25), (std::vector<int>{255, 10, 20, 30}));
    EXPECT_EQ(argbAt(surface, 60, 25), (std::vector<int>{255, 40, 50, 60}));
    EXPECT_EQ(argbAt(surface, 70, 50)[0], 0);
}

TEST_F(DrawToolsTest, OvalPreviewPaintsTheOvalNotItsBox) {
    TovuStage::stroke.setThickness(0);
    paintOn(120, 70);
    stage->draw1 = PointData(10, 10);
    stage->draw2 = PointData(110, 60);
    stage->handleOval();
    EXPECT_EQ(argbAt(surface, 60, 35), (std::vector<int>{255, 10, 20, 30}));
    EXPECT_EQ(argbAt(surface, 13, 13)[0], 0);
}

struct MarkerCase {
    const char* name;
    int points;
    PointData pointer;
    int r, g, b;
};

class PolygonPreviewMarker : public DrawToolsTest,
                             public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(PolygonPreviewMarker, StartMarkerTurnsRedWhenThePointerCanClose) {
    previewPolygon(GetParam().points, GetParam().pointer);
    EXPECT_EQ(argbAt(surface, 20, 10),
              (std::vector<int>{255, GetParam().r, GetParam().g, GetParam().b}));
}

INSTANTIATE_TEST_SUITE_P(
    DrawTools, PolygonPreviewMarker,
    ::testing::Values(MarkerCase{"FarPointerWhite", 2, PointData(80, 60), 255, 255, 255},
                      MarkerCase{"NearPointerRed", 2, PointData(23, 13), 255, 0, 0},
                      MarkerCase{"NearPointerOnFirstPointWhite", 1, PointData(23, 13), 255, 255,
                                 255}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return info.param.name; });

TEST_F(DrawToolsTest, PolygonPreviewStrokesTheEdgesAndTheRubberBand) {
    previewPolygon(2, PointData(80, 70));
    // The edge from (20, 10) to (80, 10), half the stroke thickness wide.
    EXPECT_EQ(argbAt(surface, 50, 10), (std::vector<int>{255, 191, 255, 191}));
    EXPECT_EQ(argbAt(surface, 50, 12)[0], 0);
    // The thin red rubber band down from the last point.
    const std::vector<int> band = argbAt(surface, 80, 40);
    EXPECT_GT(band[0], 0);
    EXPECT_EQ(band, (std::vector<int>{band[0], band[0], 0, 0}));
}

TEST_F(DrawToolsTest, PencilPreviewRunsFromTheLastEndToThePointer) {
    TovuStage::stroke.setThickness(4);
    paintOn(120, 40);
    stage->mouseDown = true;
    stage->handleDrawPencilMouseDown(PointData(10, 10));
    for (double x : {20, 30, 40}) {
        stage->handleDrawPencilMouseMove(PointData(x, 10));
    }
    stage->draw2 = PointData(100, 10);
    stage->handlePencil();
    EXPECT_EQ(argbAt(surface, 70, 10), (std::vector<int>{255, 136, 138, 133}));
    EXPECT_EQ(argbAt(surface, 10, 10), (std::vector<int>{255, 255, 255, 255}));
}

} // namespace
