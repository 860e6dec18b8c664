// The select tool through the stage's drag steps in a real window: click and
// box selection, the selection box, and the move, scale and rotate drags.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/tovu.h"
#include "stage/stage.h"
#include "stage_test_support.h"
#include "support/document_support.h"
#include "support/gtk_support.h"

using testing_support::captureStdout;
using testing_support::ensureGtk;

namespace {

constexpr int kWidth = 400, kHeight = 300;
const ColorData kRed(239, 41, 41, 255);
constexpr double kPi = 3.14159265358979323846;

struct Point {
    double x, y;
};

// A window in the select tool whose stage draws onto an image; the stage
// origin is (50, 40), so a stage point (x, y) is at widget (x + 50, y + 40).
class SelectToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGtk();
        captureStdout([&] { window = std::make_unique<Tovu>(""); });
        TovuStage::toolMode = MODE_SELECT;
        stage = &window->m_TovuStage;
        surface = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, kWidth, kHeight);
        stage->widgetWidth = kWidth;
        stage->widgetHeight = kHeight;
        stage->origin = PointData(50, 40);
        redraw();
    }
    void TearDown() override {
        captureStdout([&] { window.reset(); });
    }

    template <typename F> void quietly(F&& f) { captureStdout(f); }

    // Shapes in stage coordinates, added as a drawing tool adds them.
    void draw(const VectorDataManager& shape) {
        quietly([&] { testing_support::drawShape(*window, shape); });
    }
    void drawRect(double x, double y, double w, double h) {
        draw(testing_support::rectangleShape(x, y, w, h, kRed));
    }
    std::vector<VectorData> frame() { return window->getFrameData(true).vectorData; }

    void redraw() {
        quietly([&] { stage->on_draw(Cairo::Context::create(surface), kWidth, kHeight); });
    }

    // A drag in widget coordinates: press, one redraw per pointer position,
    // release at the last one.
    void press(Point at) {
        pressed = at;
        last = at;
        quietly([&] { stage->beginDrag(at.x, at.y, false); });
        redraw();
    }
    void moveTo(Point to) {
        last = to;
        quietly([&] { stage->updateDrag(to.x - pressed.x, to.y - pressed.y, false); });
        redraw();
    }
    void release() {
        quietly([&] { stage->endDrag(last.x - pressed.x, last.y - pressed.y, false); });
        redraw();
    }
    void drag(Point from, const std::vector<Point>& path) {
        press(from);
        for (const Point& p : path) {
            moveTo(p);
        }
        release();
    }
    // A click as the toolkit delivers it: the pointer's last draw found the
    // shape under it, then a press and a release with no draw in between.
    void click(Point at) {
        stage->mouseXY = PointData(at.x, at.y);
        redraw();
        quietly([&] {
            stage->beginDrag(at.x, at.y, false);
            stage->endDrag(0, 0, false);
        });
        redraw();
    }

    void undo() {
        quietly([&] { window->Undo_onClick(); });
    }

    // The stored point k of command i.
    PointData pointOf(std::size_t i, std::size_t k) { return frame().at(i).points.at(k); }

    std::unique_ptr<Tovu> window;
    TovuStage* stage = nullptr;
    std::shared_ptr<Cairo::ImageSurface> surface;
    Point pressed{0, 0}, last{0, 0};
    stagetest::SavedStageState savedState;
};

using Selection = std::vector<unsigned int>;

// Command 3 of a rectangle is its TYPE_MOVE (the start corner), command 5
// the end of its second edge (the corner opposite the start).
constexpr std::size_t kMove = 3, kFarCorner = 5, kPivot = 0;

// An open outline along y = 0 from x 0 through each end in turn, each
// segment a cubic with the given control points.
struct Segment {
    double control1, control2, end;
};
VectorDataManager openOutline(const std::vector<Segment>& segments) {
    VectorDataManager m;
    m.addInit(PointData(50, 0));
    m.addFill(kRed);
    m.addLineStyle(StrokeColorData(0, 0, 0, 255));
    m.addMove(PointData(0, 0));
    for (const Segment& s : segments) {
        m.addCubic(PointData(s.control1, 0), PointData(s.control2, 0), PointData(s.end, 0));
    }
    m.addEndFill();
    return m;
}

void expectPoint(const PointData& p, double x, double y, double tolerance = 1e-6) {
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
}

} // namespace

// ---- click and box selection ----

TEST_F(SelectToolTest, ClickSelectsTheTopShapeUnderThePointer) {
    drawRect(0, 0, 100, 100);   // commands 0 to 9
    drawRect(50, 50, 100, 100); // commands 10 to 19, on top
    const struct {
        Point widget;
        Selection expected;
    } cases[] = {
        {{125, 115}, {10}}, // the overlap: the upper shape
        {{75, 65}, {0}},
        {{175, 165}, {10}},
        {{350, 250}, {}}, // empty stage clears the selection
    };
    for (const auto& c : cases) {
        click(c.widget);
        EXPECT_EQ(stage->getSelectedShapes(), c.expected) << c.widget.x << "," << c.widget.y;
    }
}

TEST_F(SelectToolTest, AClickMakesTheShapesFillCurrent) {
    draw(testing_support::rectangleShape(0, 0, 100, 100, ColorData(1, 2, 3, 255)));
    TovuStage::fillColor = kRed;
    click({100, 90});
    EXPECT_EQ(TovuStage::fillColor.toString(), ColorData(1, 2, 3, 255).toString());
}

TEST_F(SelectToolTest, AReleaseWithinFivePixelsIsAClickSixIsABox) {
    drawRect(0, 0, 100, 100);
    // Inside the shape, away from its points: a box there takes nothing.
    const struct {
        Point release;
        Selection expected;
    } cases[] = {
        {{95, 85}, {0}}, // (5, 5) from the press
        {{96, 80}, {}},  // 6 on x
        {{90, 86}, {}},  // 6 on y
    };
    for (const auto& c : cases) {
        quietly([&] { stage->initNodeTool(); });
        drag({90, 80}, {c.release});
        EXPECT_EQ(stage->getSelectedShapes(), c.expected) << c.release.x << "," << c.release.y;
    }
}

TEST_F(SelectToolTest, ClickingTheSelectedShapeTogglesRotateModeAndEmptyStageKeepsIt) {
    drawRect(0, 0, 100, 100);
    drawRect(200, 0, 50, 50);
    click({100, 90});
    EXPECT_EQ(stage->getSelectedShapes(), Selection{0});
    EXPECT_FALSE(stage->rotateMode);
    click({100, 90});
    EXPECT_TRUE(stage->rotateMode);
    click({100, 90});
    EXPECT_FALSE(stage->rotateMode);
    click({100, 90});
    click({275, 65}); // the other shape: selected alone, scale icons
    EXPECT_EQ(stage->getSelectedShapes(), Selection{10});
    EXPECT_FALSE(stage->rotateMode);
    click({275, 65});
    click({350, 250});
    EXPECT_TRUE(stage->getSelectedShapes().empty());
    EXPECT_TRUE(stage->rotateMode);
}

TEST_F(SelectToolTest, ABoxTakesAShapeByACubicPointButNotByItsStartPoint) {
    draw(openOutline({{20, 40, 60}, {80, 100, 120}}));
    const struct {
        double stageX;
        Selection expected;
    } cases[] = {
        {0, {}},   // the start point only
        {20, {}},  // the first segment's leaving control point: no node before it
        {40, {0}}, // its entering control point
        {80, {0}}, // the second segment's leaving control point
    };
    for (const auto& c : cases) {
        quietly([&] { stage->initNodeTool(); });
        const double x = c.stageX + 50;
        drag({x - 5, 30}, {{x + 5, 50}});
        EXPECT_EQ(stage->getSelectedShapes(), c.expected) << c.stageX;
    }
}

TEST_F(SelectToolTest, ABoxOverTwoShapesSelectsBothInCommandOrder) {
    drawRect(0, 0, 100, 100);
    drawRect(150, 0, 100, 100);
    drag({320, 20}, {{30, 160}});
    EXPECT_EQ(stage->getSelectedShapes(), (Selection{0, 10}));
}

// ---- the selection box ----

TEST_F(SelectToolTest, TheBoxSpansTheSelectedShapesInWidgetCoordinates) {
    drawRect(0, 0, 100, 100);
    drawRect(150, 20, 50, 50);
    quietly([&] { stage->setSelectedShapes({0, 10}); });
    redraw();
    expectPoint(stage->bboxUL, 50, 40);
    expectPoint(stage->bboxLR, 250, 140);
    expectPoint(stage->pivot, 150, 90);
}

TEST_F(SelectToolTest, TheBoxStartsFromFiniteCorners) {
    drawRect(200000, 0, 100, 100);
    quietly([&] { stage->setSelectedShapes({0}); });
    redraw();
    EXPECT_EQ(stage->bboxUL.x, 100000);
    EXPECT_EQ(stage->bboxLR.x, 200150);
}

// ---- scale ----

// A rectangle (0, 0)-(100, 100): its box runs from widget (50, 40) to
// (150, 140), its centre is (100, 90).
TEST_F(SelectToolTest, DraggingAHandleScalesAboutTheOppositeEdge) {
    const struct {
        const char* name;
        Point handle;
        std::vector<Point> path;
        Point start, far; // the rectangle's start and far corners afterwards
    } cases[] = {
        {"N", {100, 33}, {{100, 10}, {100, -10}}, {0, -50}, {100, 100}},
        {"N past the bottom", {100, 33}, {{100, 190}}, {0, 150}, {100, 100}},
        {"S", {100, 147}, {{100, 160}, {100, 190}}, {0, 0}, {100, 150}},
        {"E", {157, 90}, {{250, 90}}, {0, 0}, {200, 100}},
        {"W", {43, 90}, {{0, 90}}, {-50, 0}, {100, 100}},
        {"SE", {157, 147}, {{250, 190}}, {0, 0}, {200, 150}},
        {"NW", {43, 33}, {{0, 15}}, {-50, -25}, {100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        quietly([&] { window->setFrameData(VectorDataManager(), true); });
        drawRect(0, 0, 100, 100);
        quietly([&] { stage->setSelectedShapes({0}); });
        redraw();
        drag(c.handle, c.path);
        expectPoint(pointOf(kMove, 0), c.start.x, c.start.y);
        expectPoint(pointOf(kFarCorner, 2), c.far.x, c.far.y);
    }
}

TEST_F(SelectToolTest, AScaleDragScalesPivotAndControlPointsAndIsOneUndoStep) {
    drawRect(0, 0, 100, 100);
    const std::vector<VectorData> before = frame();
    click({100, 90});
    drag({100, 33}, {{100, 20}, {100, 0}, {100, -10}});
    // y := 100 - 1.5 (100 - y) about the bottom edge.
    // Each stored step keeps hundredths only.
    expectPoint(pointOf(kPivot, 0), 50, 25, 0.05);
    expectPoint(pointOf(4, 0), 50, -50, 0.05); // the top edge's control point
    expectPoint(pointOf(5, 0), 100, 25, 0.05); // the right edge's control point
    undo();
    EXPECT_EQ(pointOf(kPivot, 0).y, before[kPivot].points[0].y);
    EXPECT_EQ(pointOf(kMove, 0).y, before[kMove].points[0].y);
}

TEST_F(SelectToolTest, TheScaleStepsChangeNothingOnALockedLayer) {
    drawRect(0, 0, 100, 100);
    click({100, 90});
    quietly([&] { window->LockUnlockLayer_onClick(); });
    drag({100, 33}, {{100, -10}});
    expectPoint(pointOf(kMove, 0), 0, 0);
    expectPoint(pointOf(kFarCorner, 2), 100, 100);
}

TEST_F(SelectToolTest, AFlatBoxIsLeftUnscaledOnItsFlatAxis) {
    draw(openOutline({{50, 50, 100}}));
    quietly([&] { stage->setSelectedShapes({0}); });
    redraw();
    // The box is (50, 40)-(150, 40): the N handle at (100, 33).
    drag({100, 33}, {{100, 0}});
    for (const VectorData& c : frame()) {
        for (const PointData& p : c.points) {
            EXPECT_TRUE(std::isfinite(p.y));
            EXPECT_EQ(p.y, 0);
        }
    }
}

// ---- move ----

TEST_F(SelectToolTest, AMoveBringsTheCentreUnderThePointerThenFollowsIt) {
    drawRect(0, 0, 100, 100);
    click({100, 90});
    press({110, 95});
    moveTo({120, 95});
    expectPoint(pointOf(kMove, 0), 20, 5); // centre (100, 90) to the pointer
    moveTo({130, 95});
    release();
    expectPoint(pointOf(kMove, 0), 30, 5);
    expectPoint(pointOf(kPivot, 0), 80, 55);
    expectPoint(pointOf(kFarCorner, 2), 130, 105);
    undo();
    expectPoint(pointOf(kMove, 0), 0, 0);
}

// ---- rotate ----

TEST_F(SelectToolTest, RotatingTwoShapesTurnsAboutTheBoxCentreAndKeepsPivots) {
    drawRect(0, 0, 100, 100);
    drawRect(100, 0, 100, 100);
    const std::vector<VectorData> before = frame();
    quietly([&] { stage->setSelectedShapes({0, 10}); });
    redraw();
    click({100, 90}); // the selected first shape: rotate mode
    ASSERT_TRUE(stage->rotateMode);
    ASSERT_EQ(stage->getSelectedShapes(), (Selection{0, 10}));
    // The NE handle (257, 33) swept a quarter turn about the centre (150, 90).
    press({257, 33});
    moveTo({207, 197});
    EXPECT_EQ(frame()[kMove].points[0].x,
              before[kMove].points[0].x); // only a preview
    release();
    // (0, 0) is widget (50, 40): (-100, -50) from the centre turns to (50, -100).
    expectPoint(pointOf(kMove, 0), 150, -50, 0.02); // hundredths kept
    expectPoint(pointOf(kPivot, 0), 50, 50);
    expectPoint(pointOf(10 + kPivot, 0), 150, 50);
    EXPECT_FALSE(stage->rotatePending);
    undo();
    expectPoint(pointOf(kMove, 0), 0, 0);
}

TEST_F(SelectToolTest, ASingleShapeTurnsAboutItsDraggedPivot) {
    drawRect(0, 0, 100, 100);
    click({100, 90});
    click({100, 90});
    ASSERT_TRUE(stage->rotateMode);
    drag({100, 90}, {{120, 110}, {150, 140}}); // the rotation centre to the far corner
    expectPoint(pointOf(kPivot, 0), 100, 100);
    expectPoint(pointOf(kMove, 0), 0, 0);
    // Half a turn from the NE handle (157, 33) about (150, 140).
    drag({157, 33}, {{143, 247}});
    expectPoint(pointOf(kMove, 0), 200, 200, 0.02);
    expectPoint(pointOf(kPivot, 0), 100, 100);
}

TEST_F(SelectToolTest, APivotRightOfTheBoxLeavesNoCentreSquare) {
    drawRect(0, 0, 100, 100);
    click({100, 90});
    click({100, 90});
    drag({100, 90}, {{350, 90}}); // the pivot to stage (300, 50)
    ASSERT_EQ(pointOf(kPivot, 0).x, 300);
    // A press far from every handle grabs nothing: it is a box selection.
    drag({20, 280}, {{30, 290}});
    expectPoint(pointOf(kPivot, 0), 300, 50);
    EXPECT_TRUE(stage->getSelectedShapes().empty());
}

// ---- the selection list ----

TEST_F(SelectToolTest, TheShapeOfACommandIsTheTypeInitAtOrBelowIt) {
    drawRect(0, 0, 100, 100);
    drawRect(200, 0, 50, 50);
    const std::vector<VectorData> v = frame();
    std::vector<VectorData> noInit(v.begin() + 1, v.begin() + 5);
    const struct {
        unsigned int index;
        const std::vector<VectorData>& list;
        unsigned int expected;
    } cases[] = {
        {0, v, 0},
        {9, v, 0},
        {10, v, 10},
        {15, v, 10},
        {20, v, TovuStage::_NO_SELECTION},
        {TovuStage::_NO_SELECTION, v, TovuStage::_NO_SELECTION},
        {3, noInit, TovuStage::_NO_SELECTION},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stage->getShape(c.index, c.list), c.expected) << c.index;
    }
}

TEST_F(SelectToolTest, SetSelectedShapesTakesTheShapesOfTheGivenCommands) {
    drawRect(0, 0, 100, 100);
    drawRect(200, 0, 50, 50);
    quietly([&] { stage->setSelectedShapes({14, 3, 12, 999}); });
    EXPECT_EQ(stage->getSelectedShapes(), (Selection{10, 0}));
    EXPECT_TRUE(stage->isSelectedShape(10));
    EXPECT_FALSE(stage->isSelectedShape(3));
}
