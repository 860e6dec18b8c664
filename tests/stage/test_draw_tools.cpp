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

// Known current colours, put back afterwards (they are process-wide).
class CurrentColoursTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedFill = TovuStage::fillColor;
        savedStroke = TovuStage::stroke;
        TovuStage::fillColor = ColorData(10, 20, 30, 255);
        TovuStage::stroke = StrokeColorData(40, 50, 60, 200);
        TovuStage::stroke.setThickness(2);
    }
    void TearDown() override {
        TovuStage::fillColor = savedFill;
        TovuStage::stroke = savedStroke;
    }

private:
    ColorData savedFill;
    StrokeColorData savedStroke;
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

    std::vector<VectorData> inProgress() { return stage->_polyVectors.getVectorData(); }

    std::unique_ptr<Tovu> window;
    TovuStage* stage = nullptr;
};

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
     "INIT 50,25 | FILL | STROKE | MOVE 0,25 | CUBIC 0,10 20,0 50,0 | CUBIC 80,0 100,10 100,25"
     " | CUBIC 100,40 80,50 50,50 | CUBIC 20,50 0,40 0,25 | CLOSE | ENDFILL"},
    {"OvalUpAndLeft", &TovuStage::ovalShape, PointData(100, 50), PointData(0, 0),
     "INIT 50,25 | FILL | STROKE | MOVE 100,25 | CUBIC 100,40 80,50 50,50"
     " | CUBIC 20,50 0,40 0,25 | CUBIC 0,10 20,0 50,0 | CUBIC 80,0 100,10 100,25 | CLOSE | "
     "ENDFILL"},
    {"Rectangle", &TovuStage::rectShape, PointData(10, 10), PointData(30, 20),
     "INIT 20,15 | FILL | STROKE | MOVE 10,10 | CUBIC 20,10 20,10 30,10 | CUBIC 30,15 30,15 30,20"
     " | CUBIC 20,20 20,20 10,20 | CUBIC 10,15 10,15 10,10 | CLOSE | ENDFILL"},
    {"RectangleUpAndLeft", &TovuStage::rectShape, PointData(30, 20), PointData(10, 10),
     "INIT 20,15 | FILL | STROKE | MOVE 30,20 | CUBIC 20,20 20,20 10,20 | CUBIC 10,15 10,15 10,10"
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

} // namespace
