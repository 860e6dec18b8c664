// The stroke, fill and eyedrop tools in a real window, driven through the
// stage's drag steps: the shape nearest the pointer takes the panel's
// colours, or gives its own to the panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/tovu.h"
#include "stage/stage.h"
#include "stage/stage_test_support.h"
#include "support/gtk_support.h"

using testing_support::captureStdout;
using testing_support::ensureGtk;

namespace {

constexpr unsigned int NONE = TovuStage::_NO_SELECTION;

StrokeColorData strokeOf(unsigned int r, unsigned int g, unsigned int b, double thickness) {
    return stagetest::strokeOf(r, g, b, 255, thickness);
}

// Two squares: A (TYPE_INIT 0) at (0, 0) and B (TYPE_INIT 10) at (100, 0),
// 40 wide, each in its own colours. The panel holds colours of neither.
const ColorData kFillA(10, 11, 12, 255), kFillB(20, 21, 22, 255);
const StrokeColorData kStrokeA = strokeOf(30, 31, 32, 2), kStrokeB = strokeOf(40, 41, 42, 4);
const ColorData kPanelFill(0, 255, 255, 255);
const StrokeColorData kPanelStroke = strokeOf(255, 255, 0, 5);
constexpr unsigned int kShapeA = 0, kShapeB = 10;

class ColourToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGtk();
        captureStdout([&] { window = std::make_unique<Tovu>(""); });
        stage = &window->m_TovuStage;
        stage->origin = PointData(50, 50);
        surface = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, 300, 200);
        stage->cr = Cairo::Context::create(surface);

        std::vector<VectorData> v = stagetest::rectangleShape(0, 0, 40, 40, kFillA, kStrokeA);
        stagetest::append(v, stagetest::rectangleShape(100, 0, 40, 40, kFillB, kStrokeB));
        quietly([&] {
            window->setFrameData(VectorDataManager(v), true);
            window->stackDo();
        });
        squares = v;

        TovuStage::fillColor = kPanelFill;
        TovuStage::stroke = kPanelStroke;
        quietly([&] { window->updateColors(); });
        // The current colours differ from the panel's until a tool takes them.
        TovuStage::fillColor = ColorData(1, 2, 3, 255);
        TovuStage::stroke = strokeOf(4, 5, 6, 1);
    }
    void TearDown() override {
        captureStdout([&] { window.reset(); });
    }

    template <typename F> void quietly(F&& f) { captureStdout(f); }
    std::vector<VectorData> frame() { return window->getFrameData(true).getVectorData(); }
    int undoCursor() { return window->m_UnRe.stackIndex; }

    // A press at one stage point and a release at another, in the given tool,
    // with no shape under the pointer for the renderer.
    void gesture(int tool, PointData pressAt, PointData releaseAt) {
        TovuStage::toolMode = tool;
        stage->mouseOnShape = NONE;
        const double x = pressAt.x + stage->origin.x, y = pressAt.y + stage->origin.y;
        quietly([&] {
            stage->beginDrag(x, y, false);
            stage->endDrag(releaseAt.x - pressAt.x, releaseAt.y - pressAt.y, false);
        });
    }
    void click(int tool, PointData at) { gesture(tool, at, at); }

    std::unique_ptr<Tovu> window;
    TovuStage* stage = nullptr;
    std::shared_ptr<Cairo::ImageSurface> surface;
    std::vector<VectorData> squares;

private:
    stagetest::SavedStageState savedState;
};

const PointData kNearB(103, 3); // 3 from B's corner, 63 from A's nearest point
const PointData kFarAway(400, 400);

// ---- stroke and fill ----

struct ApplyCase {
    const char* name;
    int tool;
    ColorData fillB;
    StrokeColorData strokeB;
    // The current colours after the release: the panel's for the tool's
    // colour, the picked shape's for the other.
    ColorData currentFill;
    StrokeColorData currentStroke;
};

const ApplyCase applyCases[] = {
    {"Fill", MODE_FILL, kPanelFill, kStrokeB, kPanelFill, kStrokeB},
    {"Stroke", MODE_STROKE, kFillB, kPanelStroke, kFillB, kPanelStroke},
};

class ColourApply : public ColourToolsTest, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(ColourApply, TheShapeNearestTheReleaseTakesThePanelsColourAsOneStep) {
    const ApplyCase& c = GetParam();
    click(c.tool, kNearB);
    const std::vector<VectorData> v = frame();
    ASSERT_EQ(v.size(), squares.size());
    EXPECT_EQ(v[kShapeB + 1].fillColor.toString(), c.fillB.toString());
    EXPECT_EQ(v[kShapeB + 2].stroke.toString(), c.strokeB.toString());
    EXPECT_EQ(v[kShapeA + 1].fillColor.toString(), kFillA.toString());
    EXPECT_EQ(v[kShapeA + 2].stroke.toString(), kStrokeA.toString());
    EXPECT_EQ(TovuStage::fillColor.toString(), c.currentFill.toString());
    EXPECT_EQ(TovuStage::stroke.toString(), c.currentStroke.toString());
    // No selection is left behind.
    EXPECT_TRUE(stage->selectedShapes.empty());
    EXPECT_TRUE(stage->selectedNodes.empty());
    EXPECT_EQ(stage->nearestShape, NONE);

    quietly([&] { window->Undo_onClick(); });
    EXPECT_EQ(frame()[kShapeB + 1].fillColor.toString(), kFillB.toString());
    EXPECT_EQ(frame()[kShapeB + 2].stroke.toString(), kStrokeB.toString());
}

TEST_P(ColourApply, NothingInReachChangesNoShapeButTakesThePanelsColour) {
    const ApplyCase& c = GetParam();
    const int cursor = undoCursor();
    click(c.tool, kFarAway);
    EXPECT_EQ(frame()[kShapeB + 1].fillColor.toString(), kFillB.toString());
    EXPECT_EQ(frame()[kShapeB + 2].stroke.toString(), kStrokeB.toString());
    EXPECT_EQ(undoCursor(), cursor);
    const std::string panel =
        c.tool == MODE_FILL ? TovuStage::fillColor.toString() : TovuStage::stroke.toString();
    EXPECT_EQ(panel, c.tool == MODE_FILL ? kPanelFill.toString() : kPanelStroke.toString());
}

TEST_P(ColourApply, ALockedLayerKeepsItsColours) {
    const ApplyCase& c = GetParam();
    window->m_TovuLayerManager.setLock(true);
    click(c.tool, kNearB);
    EXPECT_EQ(frame()[kShapeB + 1].fillColor.toString(), kFillB.toString());
    EXPECT_EQ(frame()[kShapeB + 2].stroke.toString(), kStrokeB.toString());
    EXPECT_EQ(TovuStage::fillColor.toString(), c.currentFill.toString());
    EXPECT_EQ(TovuStage::stroke.toString(), c.currentStroke.toString());
}

INSTANTIATE_TEST_SUITE_P(Tools, ColourApply, ::testing::ValuesIn(applyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColourToolsTest, TheStrokeToolPicksAtThePressWhileDraggingAndAppliesAtTheRelease) {
    TovuStage::toolMode = MODE_STROKE;
    stage->mouseOnShape = NONE;
    quietly([&] {
        stage->beginDrag(53, 53, false); // near A's corner
        stage->updateDrag(100, 0, false);
    });
    EXPECT_EQ(stage->selectedShapes, (std::vector<unsigned int>{kShapeA}));
    EXPECT_EQ(TovuStage::fillColor.toString(), kFillA.toString());

    stage->mouseOnShape = NONE;
    quietly([&] { stage->endDrag(100, 0, false); });
    EXPECT_EQ(frame()[kShapeB + 2].stroke.toString(), kPanelStroke.toString());
    EXPECT_EQ(frame()[kShapeA + 2].stroke.toString(), kStrokeA.toString());
}

// ---- eyedrop ----

TEST_F(ColourToolsTest, TheEyedropMakesThePickedShapesColoursCurrentAndShowsThem) {
    const int cursor = undoCursor();
    click(MODE_EYEDROP, kNearB);
    EXPECT_EQ(TovuStage::fillColor.toString(), kFillB.toString());
    EXPECT_EQ(TovuStage::stroke.toString(), kStrokeB.toString());
    EXPECT_EQ(window->m_ScaleFillR.get_value(), kFillB.getR());
    EXPECT_EQ(window->m_ScaleStrokeB.get_value(), kStrokeB.getB());
    EXPECT_EQ(window->m_EntryStrokeThickness.get_text(), "4");
    // The shape stays picked; nothing changes in the frame.
    EXPECT_EQ(stage->selectedShapes, (std::vector<unsigned int>{kShapeB}));
    EXPECT_EQ(stage->nearestShape, kShapeB);
    EXPECT_EQ(undoCursor(), cursor);
    EXPECT_EQ(frame()[kShapeB + 1].fillColor.toString(), kFillB.toString());
}

TEST_F(ColourToolsTest, AnEyedropReleaseOutOfReachPicksThePreviousShapeAgain) {
    click(MODE_EYEDROP, kNearB);
    TovuStage::fillColor = kPanelFill;
    click(MODE_EYEDROP, kFarAway);
    EXPECT_EQ(stage->selectedShapes, (std::vector<unsigned int>{kShapeB}));
    // Only a pick that finds a shape loads colours.
    EXPECT_EQ(TovuStage::fillColor.toString(), kPanelFill.toString());
}

TEST_F(ColourToolsTest, EyedroppedColoursStayCurrentForTheNextShape) {
    click(MODE_EYEDROP, kNearB);
    quietly([&] { window->ToolPoly_onClick(); });
    EXPECT_EQ(window->m_ScaleFillG.get_value(), kFillB.getG());
    const std::vector<VectorData> next =
        TovuStage::rectShape(PointData(0, 0), PointData(5, 5)).getVectorData();
    EXPECT_EQ(next[1].fillColor.toString(), kFillB.toString());
    EXPECT_EQ(next[2].stroke.toString(), kStrokeB.toString());
}

TEST_F(ColourToolsTest, TheEyedropBoxTakesTheSegmentsButNotTheStartPoint) {
    VectorDataManager open;
    open.addInit(PointData(0, 0));
    open.addFill(kFillA);
    open.addLineStyle(kStrokeA);
    open.addMove(PointData(0, 0));
    open.addCubic(PointData(10, 10), PointData(20, 20), PointData(30, 5));
    open.addEndFill();
    quietly([&] { window->setFrameData(open, true); });
    stage->nearestShape = 0;
    quietly([&] { stage->handleEyedrop(); });
    EXPECT_EQ(stage->bboxUL.x, 60);
    EXPECT_EQ(stage->bboxUL.y, 55);
    EXPECT_EQ(stage->bboxLR.x, 80);
    EXPECT_EQ(stage->bboxLR.y, 70);
    EXPECT_EQ(stage->pivot.x, 70);
    EXPECT_EQ(stage->pivot.y, 62.5);
    // The box is drawn: its top edge at widget y 55 from x 60.
    EXPECT_GT(stagetest::pixelAt(surface, 61, 55).a, 0);
    EXPECT_EQ(stagetest::pixelAt(surface, 55, 50).a, 0);
}

TEST_F(ColourToolsTest, WithoutAPickTheEyedropDrawsNoBox) {
    stage->bboxUL = AnchorData(1, 1);
    quietly([&] { stage->handleEyedrop(); });
    EXPECT_EQ(stage->bboxUL.x, 1);
    EXPECT_EQ(stagetest::pixelAt(surface, 100, 60).a, 0);

    // A pick left over from a fuller frame names no command of this one.
    quietly([&] { window->setFrameData(VectorDataManager(), true); });
    stage->nearestShape = kShapeB;
    quietly([&] { stage->handleEyedrop(); });
    EXPECT_EQ(stage->bboxUL.x, 100000);
}

} // namespace
