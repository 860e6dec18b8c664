// The select tool through real pointer input in a shown window: click and
// box selection, the selection box, and the move, scale and rotate drags.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stage_window_test.h"

namespace {

using stagetest::StageWindowTest;
using Selection = std::vector<unsigned int>;

const ColorData kRed(239, 41, 41, 255);

// Command 3 of a rectangle is its TYPE_MOVE (the start corner), command 5
// the end of its second edge (the corner opposite the start).
constexpr std::size_t kMove = 3, kFarCorner = 5, kPivot = 0;

std::vector<VectorData> rect(double x, double y, double w, double h) {
    return testing_support::rectangleShape(x, y, w, h, kRed).vectorData;
}

std::vector<VectorData> rects(std::initializer_list<std::vector<VectorData>> shapes) {
    std::vector<VectorData> v;
    for (const auto& s : shapes) {
        stagetest::append(v, s);
    }
    return v;
}

// An open outline along y = 0 from x 0 through each end in turn, each
// segment a cubic with the given control points.
struct Segment {
    double control1, control2, end;
};
std::vector<VectorData> openOutline(const std::vector<Segment>& segments) {
    VectorDataManager m;
    m.addInit(PointData(50, 0));
    m.addFill(kRed);
    m.addLineStyle(StrokeColorData(0, 0, 0, 255));
    m.addMove(PointData(0, 0));
    for (const Segment& s : segments) {
        m.addCubic(PointData(s.control1, 0), PointData(s.control2, 0), PointData(s.end, 0));
    }
    m.addEndFill();
    return m.vectorData;
}

void expectPoint(const PointData& p, double x, double y, double tolerance = 1e-6) {
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
}

class SelectToolTest : public StageWindowTest {
protected:
    void SetUp() override {
        StageWindowTest::SetUp();
        chooseTool(stagetest::SELECT);
    }
    Selection selection() { return stage().getSelectedShapes(); }
    // The stored point k of command i.
    PointData pointOf(std::size_t i, std::size_t k) { return frame().at(i).points.at(k); }
};

// ---- click and box selection ----

// Drawn with the rectangle tool, then a click on the first one: the press
// point is what the click hit-tests, not where the last drag ended.
TEST_F(SelectToolTest, AClickTakesTheShapeUnderThePressAndDeleteRemovesIt) {
    chooseTool(stagetest::RECTANGLE);
    input->drag(at(0, 0), at(100, 100));
    input->drag(at(200, 0), at(300, 100));
    chooseTool(stagetest::SELECT);
    click(50, 50);
    EXPECT_EQ(selection(), Selection{0});
    action("Delete");
    ASSERT_EQ(frame().size(), 10u);
    expectPoint(pointOf(kMove, 0), 200, 0);
}

TEST_F(SelectToolTest, ClickSelectsTheTopShapeUnderThePointer) {
    put(rects({rect(0, 0, 100, 100), rect(50, 50, 100, 100)}));
    const struct {
        PointData at;
        Selection expected;
    } cases[] = {
        {{75, 75}, {10}}, // the overlap: the upper shape
        {{25, 25}, {0}},
        {{125, 125}, {10}},
        {{300, 210}, {}}, // empty stage clears the selection
    };
    for (const auto& c : cases) {
        click(c.at.x, c.at.y);
        EXPECT_EQ(selection(), c.expected) << c.at.x << "," << c.at.y;
    }
}

TEST_F(SelectToolTest, AClickMakesTheShapesFillCurrent) {
    put(testing_support::rectangleShape(0, 0, 100, 100, ColorData(1, 2, 3, 255)).vectorData);
    TovuStage::fillColor = kRed;
    click(50, 50);
    EXPECT_EQ(TovuStage::fillColor.toString(), ColorData(1, 2, 3, 255).toString());
}

TEST_F(SelectToolTest, AReleaseWithinFivePixelsIsAClickSixIsABox) {
    put(rect(0, 0, 100, 100));
    // Inside the shape, away from its points: a box there takes nothing.
    const struct {
        PointData release;
        Selection expected;
    } cases[] = {
        {{45, 45}, {0}}, // (5, 5) from the press
        {{46, 40}, {}},  // 6 on x
        {{40, 46}, {}},  // 6 on y
    };
    for (const auto& c : cases) {
        action("Deselect");
        drag({40, 40}, {c.release});
        EXPECT_EQ(selection(), c.expected) << c.release.x << "," << c.release.y;
    }
}

TEST_F(SelectToolTest, ClickingTheSelectedShapeTogglesRotateModeAndEmptyStageKeepsIt) {
    put(rects({rect(0, 0, 100, 100), rect(200, 0, 50, 50)}));
    click(50, 50);
    EXPECT_EQ(selection(), Selection{0});
    EXPECT_FALSE(stage().rotateMode);
    click(50, 50);
    EXPECT_TRUE(stage().rotateMode);
    click(50, 50);
    EXPECT_FALSE(stage().rotateMode);
    click(50, 50);
    click(225, 25); // the other shape: selected alone, scale icons
    EXPECT_EQ(selection(), Selection{10});
    EXPECT_FALSE(stage().rotateMode);
    click(225, 25);
    click(300, 210);
    EXPECT_TRUE(selection().empty());
    EXPECT_TRUE(stage().rotateMode);
}

// However long the button is held, a press and release on a selected shape
// is a click: it switches the icons and neither moves the shape nor its
// pivot, nor records a step.
TEST_F(SelectToolTest, AHeldClickOnTheSelectedShapeSwitchesTheIconsAndMovesNothing) {
    put(rect(0, 0, 100, 100));
    click(50, 50);
    const std::vector<VectorData> before = frame();
    const int cursor = undoCursor();
    for (const bool rotate : {true, false}) {
        SCOPED_TRACE(rotate ? "to rotate" : "back to scale");
        press(30, 70);
        input->hold(20);
        release();
        EXPECT_EQ(stage().rotateMode, rotate);
        EXPECT_EQ(selection(), Selection{0});
        expectPoint(pointOf(kMove, 0), 0, 0);
        expectPoint(pointOf(kPivot, 0), before[kPivot].points[0].x, before[kPivot].points[0].y);
        EXPECT_EQ(undoCursor(), cursor);
    }
}

// A handle acts once the pointer has left the 5-pixel click square.
TEST_F(SelectToolTest, AHandleDragActsOnlyBeyondTheClickSquare) {
    const struct {
        const char* name;
        double dy;
        double top; // the rectangle's top edge afterwards
    } cases[] = {{"five pixels", -5, 0}, {"six pixels", -6, -13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        action("Deselect");
        put(rect(0, 0, 100, 100));
        click(50, 50);
        // The N handle's hit point (50, -7); the top edge follows the pointer.
        drag({50, -7}, {{50, -7 + c.dy}});
        expectPoint(pointOf(kMove, 0), 0, c.top, 0.02);
    }
}

TEST_F(SelectToolTest, ABoxTakesAShapeByACubicPointButNotByItsStartPoint) {
    put(openOutline({{20, 40, 60}, {80, 100, 120}}));
    const struct {
        double x;
        Selection expected;
    } cases[] = {
        {0, {}},   // the start point only
        {20, {}},  // the first segment's leaving control point: no node before it
        {40, {0}}, // its entering control point
        {80, {0}}, // the second segment's leaving control point
    };
    for (const auto& c : cases) {
        action("Deselect");
        drag({c.x - 5, -10}, {{c.x + 5, 10}});
        EXPECT_EQ(selection(), c.expected) << c.x;
    }
}

TEST_F(SelectToolTest, ABoxOverTwoShapesSelectsBothInCommandOrder) {
    put(rects({rect(0, 0, 100, 100), rect(150, 0, 100, 100)}));
    drag({270, -20}, {{-20, 120}});
    EXPECT_EQ(selection(), (Selection{0, 10}));
}

// ---- the selection box ----

TEST_F(SelectToolTest, TheBoxSpansTheSelectedShapesInWidgetCoordinates) {
    put(rects({rect(0, 0, 100, 100), rect(150, 20, 50, 50)}));
    drag({-10, -10}, {{210, 110}});
    ASSERT_EQ(selection(), (Selection{0, 10}));
    const PointData ul = at(0, 0), lr = at(200, 100), centre = at(100, 50);
    expectPoint(stage().bboxUL, ul.x, ul.y);
    expectPoint(stage().bboxLR, lr.x, lr.y);
    expectPoint(stage().pivot, centre.x, centre.y);
}

TEST_F(SelectToolTest, TheBoxStartsFromFiniteCorners) {
    put(rect(200000, 0, 100, 100));
    action("SelectAll");
    EXPECT_EQ(stage().bboxUL.x, 100000);
    EXPECT_EQ(stage().bboxLR.x, at(200100, 0).x);
}

// ---- scale ----

// A rectangle (0, 0)-(100, 100), its handles 7 pixels outside its box.
TEST_F(SelectToolTest, DraggingAHandleScalesAboutTheOppositeEdge) {
    const struct {
        const char* name;
        PointData handle;
        std::vector<PointData> path;
        PointData start, far; // the rectangle's start and far corners afterwards
    } cases[] = {
        {"N", {50, -7}, {{50, -30}, {50, -50}}, {0, -50}, {100, 100}},
        {"N past the bottom", {50, -7}, {{50, 150}}, {0, 150}, {100, 100}},
        {"S", {50, 107}, {{50, 120}, {50, 150}}, {0, 0}, {100, 150}},
        {"E", {107, 50}, {{200, 50}}, {0, 0}, {200, 100}},
        {"W", {-7, 50}, {{-50, 50}}, {-50, 0}, {100, 100}},
        {"SE", {107, 107}, {{200, 150}}, {0, 0}, {200, 150}},
        {"NW", {-7, -7}, {{-50, -25}}, {-50, -25}, {100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        action("Deselect");
        put(rect(0, 0, 100, 100));
        click(50, 50);
        drag(c.handle, c.path);
        expectPoint(pointOf(kMove, 0), c.start.x, c.start.y);
        expectPoint(pointOf(kFarCorner, 2), c.far.x, c.far.y);
    }
}

TEST_F(SelectToolTest, AScaleDragScalesPivotAndControlPointsAndIsOneUndoStep) {
    put(rect(0, 0, 100, 100));
    const std::vector<VectorData> before = frame();
    click(50, 50);
    drag({50, -7}, {{50, -20}, {50, -40}, {50, -50}});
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
    put(rect(0, 0, 100, 100));
    click(50, 50);
    action("LockUnlockLayer");
    drag({50, -7}, {{50, -50}});
    expectPoint(pointOf(kMove, 0), 0, 0);
    expectPoint(pointOf(kFarCorner, 2), 100, 100);
}

TEST_F(SelectToolTest, AFlatBoxIsLeftUnscaledOnItsFlatAxis) {
    put(openOutline({{50, 50, 100}}));
    action("SelectAll");
    // The box is (0, 0)-(100, 0): the N handle at (50, -7).
    drag({50, -7}, {{50, -40}});
    for (const VectorData& c : frame()) {
        for (const PointData& p : c.points) {
            EXPECT_TRUE(std::isfinite(p.y));
            EXPECT_EQ(p.y, 0);
        }
    }
}

// ---- move ----

TEST_F(SelectToolTest, AMoveBringsTheCentreUnderThePointerThenFollowsIt) {
    put(rect(0, 0, 100, 100));
    click(50, 50);
    press(60, 55);
    moveTo(70, 55);
    expectPoint(pointOf(kMove, 0), 20, 5); // centre (50, 50) to the pointer
    moveTo(80, 55);
    release();
    expectPoint(pointOf(kMove, 0), 30, 5);
    expectPoint(pointOf(kPivot, 0), 80, 55);
    expectPoint(pointOf(kFarCorner, 2), 130, 105);
    undo();
    expectPoint(pointOf(kMove, 0), 0, 0);
}

// ---- rotate ----

TEST_F(SelectToolTest, RotatingTwoShapesTurnsAboutTheBoxCentreAndKeepsPivots) {
    put(rects({rect(0, 0, 100, 100), rect(100, 0, 100, 100)}));
    const std::vector<VectorData> before = frame();
    drag({-10, -10}, {{210, 110}});
    click(50, 50); // the selected first shape: rotate mode
    ASSERT_TRUE(stage().rotateMode);
    ASSERT_EQ(selection(), (Selection{0, 10}));
    // The NE handle (207, -7) swept a quarter turn about the centre (100, 50).
    press(207, -7);
    moveTo(157, 157);
    EXPECT_EQ(frame()[kMove].points[0].x, before[kMove].points[0].x); // only a preview
    release();
    // (0, 0) is (-100, -50) from the centre and turns to (50, -100).
    expectPoint(pointOf(kMove, 0), 150, -50, 0.02); // hundredths kept
    expectPoint(pointOf(kPivot, 0), 50, 50);
    expectPoint(pointOf(10 + kPivot, 0), 150, 50);
    EXPECT_FALSE(stage().rotatePending);
    undo();
    expectPoint(pointOf(kMove, 0), 0, 0);
}

TEST_F(SelectToolTest, ASingleShapeTurnsAboutItsDraggedPivot) {
    put(rect(0, 0, 100, 100));
    click(50, 50);
    click(50, 50);
    ASSERT_TRUE(stage().rotateMode);
    drag({50, 50}, {{70, 70}, {100, 100}}); // the rotation centre to the far corner
    expectPoint(pointOf(kPivot, 0), 100, 100);
    expectPoint(pointOf(kMove, 0), 0, 0);
    // Half a turn from the NE handle (107, -7) about (100, 100).
    drag({107, -7}, {{93, 207}});
    expectPoint(pointOf(kMove, 0), 200, 200, 0.02);
    expectPoint(pointOf(kPivot, 0), 100, 100);
}

TEST_F(SelectToolTest, APivotRightOfTheBoxLeavesNoCentreSquare) {
    put(rect(0, 0, 100, 100));
    click(50, 50);
    click(50, 50);
    drag({50, 50}, {{300, 50}}); // the pivot to (300, 50)
    ASSERT_EQ(pointOf(kPivot, 0).x, 300);
    // A press far from every handle grabs nothing: it is a box selection.
    drag({-30, 240}, {{-20, 250}});
    expectPoint(pointOf(kPivot, 0), 300, 50);
    EXPECT_TRUE(selection().empty());
}

// ---- the selection list ----

TEST_F(SelectToolTest, TheShapeOfACommandIsTheTypeInitAtOrBelowIt) {
    const std::vector<VectorData> v = rects({rect(0, 0, 100, 100), rect(200, 0, 50, 50)});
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
        EXPECT_EQ(stage().getShape(c.index, c.list), c.expected) << c.index;
    }
}

TEST_F(SelectToolTest, SetSelectedShapesTakesTheShapesOfTheGivenCommands) {
    put(rects({rect(0, 0, 100, 100), rect(200, 0, 50, 50)}));
    quietly([&] { stage().setSelectedShapes({14, 3, 12, 999}); });
    EXPECT_EQ(selection(), (Selection{10, 0}));
    EXPECT_TRUE(stage().isSelectedShape(10));
    EXPECT_FALSE(stage().isSelectedShape(3));
}

} // namespace
