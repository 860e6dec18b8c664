// The stroke, fill and eyedrop tools in a shown window with real pointer
// input: the shape nearest the pointer takes the panel's colours, or gives
// its own to the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage_window_test.h"

namespace {

constexpr unsigned int NONE = TovuStage::_NO_SELECTION;

StrokeColorData strokeOf(unsigned int r, unsigned int g, unsigned int b, double thickness) {
    return stagetest::strokeOf(r, g, b, 255, thickness);
}

// Two squares: A (TYPE_INIT 0) at (0, 0) and B (TYPE_INIT 10) at (100, 0),
// 40 wide, each in its own colours. The panel is given colours of neither.
const ColorData kFillA(10, 11, 12, 255), kFillB(20, 21, 22, 255);
const StrokeColorData kStrokeA = strokeOf(30, 31, 32, 2), kStrokeB = strokeOf(40, 41, 42, 4);
const ColorData kPanelFill(0, 255, 255, 255);
const StrokeColorData kPanelStroke = strokeOf(255, 255, 0, 5);
constexpr unsigned int kShapeA = 0, kShapeB = 10;

const PointData kNearA(3, 3);   // 3 from A's corner
const PointData kNearB(103, 3); // 3 from B's corner, 63 from A's nearest point
const PointData kFarAway(400, 400);

class ColourToolsTest : public stagetest::StageWindowTest {
protected:
    void SetUp() override {
        StageWindowTest::SetUp();
        std::vector<VectorData> v = stagetest::rectangleShape(0, 0, 40, 40, kFillA, kStrokeA);
        stagetest::append(v, stagetest::rectangleShape(100, 0, 40, 40, kFillB, kStrokeB));
        put(v);
    }

    // The tool, then the panel's colours as a user types them in.
    void choose(stagetest::Tool tool) {
        chooseTool(tool);
        testing_support::enterText(window->m_EntryFillRGBA, "00FFFFFF");
        testing_support::enterText(window->m_EntryStrokeRGBA, "FFFF00FF");
        testing_support::enterText(window->m_EntryStrokeThickness, "5");
    }
    void clickAt(const PointData& p) { click(p.x, p.y); }
    ColorData fillOf(unsigned int shape) { return frame()[shape + 1].fillColor; }
    StrokeColorData strokeOfShape(unsigned int shape) { return frame()[shape + 2].stroke; }
};

void expectColour(const ColorData& actual, const ColorData& expected) {
    EXPECT_EQ(actual.toString(), expected.toString());
}

void expectStroke(const StrokeColorData& actual, const StrokeColorData& expected) {
    EXPECT_EQ(actual.toString(), expected.toString());
}

// ---- stroke and fill ----

struct ApplyCase {
    const char* name;
    stagetest::Tool tool;
    ColorData fillB;
    StrokeColorData strokeB;
    // The current colours after the release: the panel's for the tool's
    // colour, the picked shape's for the other.
    ColorData currentFill;
    StrokeColorData currentStroke;
};

const ApplyCase applyCases[] = {
    {"Fill", stagetest::FILL, kPanelFill, kStrokeB, kPanelFill, kStrokeB},
    {"Stroke", stagetest::STROKE, kFillB, kPanelStroke, kFillB, kPanelStroke},
};

class ColourApply : public ColourToolsTest, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(ColourApply, TheShapeNearestTheClickTakesThePanelsColourAsOneStep) {
    const ApplyCase& c = GetParam();
    choose(c.tool);
    clickAt(kNearB);
    ASSERT_EQ(frame().size(), 20u);
    expectColour(fillOf(kShapeB), c.fillB);
    expectStroke(strokeOfShape(kShapeB), c.strokeB);
    expectColour(fillOf(kShapeA), kFillA);
    expectStroke(strokeOfShape(kShapeA), kStrokeA);
    expectColour(TovuStage::fillColor, c.currentFill);
    expectStroke(TovuStage::stroke, c.currentStroke);
    // No selection is left behind.
    EXPECT_TRUE(stage().selectedShapes.empty());
    EXPECT_TRUE(stage().selectedNodes.empty());
    EXPECT_EQ(stage().nearestShape, NONE);

    undo();
    expectColour(fillOf(kShapeB), kFillB);
    expectStroke(strokeOfShape(kShapeB), kStrokeB);
}

TEST_P(ColourApply, NothingInReachChangesNoShapeButTakesThePanelsColour) {
    const ApplyCase& c = GetParam();
    choose(c.tool);
    const int cursor = undoCursor();
    clickAt(kFarAway);
    expectColour(fillOf(kShapeB), kFillB);
    expectStroke(strokeOfShape(kShapeB), kStrokeB);
    EXPECT_EQ(undoCursor(), cursor);
    if (c.tool == stagetest::FILL) {
        expectColour(TovuStage::fillColor, kPanelFill);
    } else {
        expectStroke(TovuStage::stroke, kPanelStroke);
    }
}

TEST_P(ColourApply, ALockedLayerKeepsItsColours) {
    const ApplyCase& c = GetParam();
    choose(c.tool);
    action("LockUnlockLayer");
    clickAt(kNearB);
    expectColour(fillOf(kShapeB), kFillB);
    expectStroke(strokeOfShape(kShapeB), kStrokeB);
    expectColour(TovuStage::fillColor, c.currentFill);
    expectStroke(TovuStage::stroke, c.currentStroke);
}

INSTANTIATE_TEST_SUITE_P(Tools, ColourApply, ::testing::ValuesIn(applyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every tool acts on the shape under its own click, not on the one the
// last drag ended on.
TEST_P(ColourApply, AClickActsOnTheShapeWhereItWasPressed) {
    const ApplyCase& c = GetParam();
    choose(c.tool);
    drag(kNearA, {{40, 20}, kNearB}); // picks A at the press, applies to B at the release
    clickAt(kNearA);
    expectColour(fillOf(kShapeA), c.tool == stagetest::FILL ? kPanelFill : kFillA);
    expectStroke(strokeOfShape(kShapeA), c.tool == stagetest::STROKE ? kPanelStroke : kStrokeA);
}

TEST_F(ColourToolsTest, TheStrokeToolPicksAtThePressWhileDraggingAndAppliesAtTheRelease) {
    choose(stagetest::STROKE);
    press(kNearA.x, kNearA.y);
    moveTo(kNearB.x, kNearB.y);
    EXPECT_EQ(stage().selectedShapes, (std::vector<unsigned int>{kShapeA}));
    expectColour(TovuStage::fillColor, kFillA);
    release();
    expectStroke(strokeOfShape(kShapeB), kPanelStroke);
    expectStroke(strokeOfShape(kShapeA), kStrokeA);
}

// A pick makes the picked shape's stroke current; whichever pick came last,
// the stroke tool applies one whole stroke, the one the panel shows.
TEST_F(ColourToolsTest, TheStrokeToolAppliesOneWholeStrokeAfterAPick) {
    struct Case {
        const char* name;
        std::vector<std::pair<stagetest::Tool, PointData>> picks;
        unsigned int target;
        StrokeColorData applied;
    };
    const Case cases[] = {
        {"after a fill-tool pick", {{stagetest::FILL, kNearB}}, kShapeA, kStrokeB},
        {"after an eyedrop and a fill-tool pick",
         {{stagetest::EYEDROP, kNearB}, {stagetest::FILL, kNearA}},
         kShapeB,
         kStrokeA},
    };
    const std::vector<VectorData> squares = frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(squares);
        for (const auto& [tool, point] : c.picks) {
            chooseTool(tool);
            clickAt(point);
        }
        chooseTool(stagetest::STROKE);
        EXPECT_EQ(std::string(window->m_EntryStrokeThickness.get_text()),
                  std::to_string(static_cast<int>(c.applied.getThickness())));
        clickAt(c.target == kShapeA ? kNearA : kNearB);
        expectStroke(strokeOfShape(c.target), c.applied);
    }
}

class StartUpTest : public stagetest::StageWindowTest {};

// New shapes get the thickness 3 from start-up on, and the stroke tool
// applies what the panel shows: 3 too.
TEST_F(StartUpTest, TheStrokeToolKeepsTheOutlineThicknessOfThree) {
    EXPECT_EQ(window->m_EntryStrokeThickness.get_text(), "3");
    chooseTool(stagetest::RECTANGLE);
    drag({0, 0}, {{50, 50}});
    ASSERT_EQ(frame().size(), 10u);
    EXPECT_EQ(frame()[2].stroke.getThickness(), 3);
    chooseTool(stagetest::STROKE);
    click(3, 3);
    EXPECT_EQ(frame()[2].stroke.getThickness(), 3);
}

// ---- eyedrop ----

TEST_F(ColourToolsTest, TheEyedropMakesThePickedShapesColoursCurrentAndShowsThem) {
    choose(stagetest::EYEDROP);
    const int cursor = undoCursor();
    clickAt(kNearB);
    expectColour(TovuStage::fillColor, kFillB);
    expectStroke(TovuStage::stroke, kStrokeB);
    EXPECT_EQ(window->m_ScaleFillR.get_value(), kFillB.getR());
    EXPECT_EQ(window->m_ScaleStrokeB.get_value(), kStrokeB.getB());
    EXPECT_EQ(window->m_EntryStrokeThickness.get_text(), "4");
    // The shape stays picked; nothing changes in the frame.
    EXPECT_EQ(stage().selectedShapes, (std::vector<unsigned int>{kShapeB}));
    EXPECT_EQ(stage().nearestShape, kShapeB);
    EXPECT_EQ(undoCursor(), cursor);
    expectColour(fillOf(kShapeB), kFillB);
}

TEST_F(ColourToolsTest, AnEyedropClickOutOfReachPicksThePreviousShapeAgain) {
    choose(stagetest::EYEDROP);
    clickAt(kNearB);
    TovuStage::fillColor = kPanelFill;
    clickAt(kFarAway);
    EXPECT_EQ(stage().selectedShapes, (std::vector<unsigned int>{kShapeB}));
    // Only a pick that finds a shape loads colours.
    expectColour(TovuStage::fillColor, kPanelFill);
}

TEST_F(ColourToolsTest, EyedroppedColoursStayCurrentForTheNextShape) {
    choose(stagetest::EYEDROP);
    clickAt(kNearB);
    chooseTool(stagetest::POLY);
    EXPECT_EQ(window->m_ScaleFillG.get_value(), kFillB.getG());
    for (const PointData& p : {PointData(200, 200), PointData(250, 200), PointData(201, 201)}) {
        clickAt(p);
    }
    ASSERT_GT(frame().size(), 22u);
    expectColour(frame()[21].fillColor, kFillB);
    expectStroke(frame()[22].stroke, kStrokeB);
}

TEST_F(ColourToolsTest, TheEyedropBoxTakesTheSegmentsButNotTheStartPoint) {
    VectorDataManager open;
    open.addInit(PointData(0, 0));
    open.addFill(kFillA);
    open.addLineStyle(kStrokeA);
    open.addMove(PointData(0, 0));
    open.addCubic(PointData(10, 10), PointData(20, 20), PointData(30, 5));
    open.addEndFill();
    put(open.vectorData);
    chooseTool(stagetest::EYEDROP);
    click(30, 5);
    ASSERT_EQ(stage().nearestShape, 0u);
    const PointData ul = at(10, 5), lr = at(30, 20), centre = at(20, 12.5);
    EXPECT_EQ(stage().bboxUL.x, ul.x);
    EXPECT_EQ(stage().bboxUL.y, ul.y);
    EXPECT_EQ(stage().bboxLR.x, lr.x);
    EXPECT_EQ(stage().bboxLR.y, lr.y);
    EXPECT_EQ(stage().pivot.x, centre.x);
    EXPECT_EQ(stage().pivot.y, centre.y);
}

TEST_F(ColourToolsTest, WithoutAPickTheEyedropDrawsNoBox) {
    choose(stagetest::EYEDROP);
    const AnchorData before = stage().bboxUL;
    input->settle();
    EXPECT_EQ(stage().bboxUL.x, before.x);

    // A pick left over names no command of a frame that reads empty.
    clickAt(kNearB);
    action("ShowHideLayer");
    EXPECT_EQ(stage().nearestShape, kShapeB);
    EXPECT_EQ(stage().bboxUL.x, 100000);
}

} // namespace
