// Every tool edits the current layer's current frame, so a click picks only
// a shape of that list: the shapes of the other layers and of the onion
// frames are drawn on the stage but cannot be picked, and a selection never
// cuts a list inside a shape.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "stage_window_test.h"

namespace {

using stagetest::describe;

const ColorData kRed(239, 41, 41, 255), kBlue(20, 40, 200, 255), kGreen(30, 180, 60, 255);
const StrokeColorData kBlack = stagetest::strokeOf(0, 0, 0, 255, 2);

// An octagon of 14 commands around (150, 150): TYPE_INIT, TYPE_FILL,
// TYPE_STROKE, TYPE_MOVE, eight straight edges, TYPE_CLOSE_PATH, TYPE_ENDFILL.
std::vector<VectorData> octagon() {
    VectorDataManager m;
    m.addInit(PointData(150, 150));
    m.addFill(kRed);
    m.addLineStyle(kBlack);
    const double pi = std::acos(-1.0);
    const auto corner = [&](int k) {
        return PointData(150 + 60 * std::cos(k * pi / 4), 150 + 60 * std::sin(k * pi / 4));
    };
    m.addMove(corner(0));
    for (int k = 1; k <= 8; ++k) {
        m.addLine(corner(k));
    }
    m.addClosePath();
    m.addEndFill();
    return m.vectorData;
}

std::vector<VectorData> square(double x, double y, const ColorData& fill) {
    return stagetest::rectangleShape(x, y, 60, 60, fill, kBlack);
}

// Two squares; the second, at (500, 100), starts at command 10, which in the
// octagon's list is one of its edges.
std::vector<VectorData> twoSquares() {
    std::vector<VectorData> v = square(400, 100, kBlue);
    stagetest::append(v, square(500, 100, kBlue));
    return v;
}

const PointData kOnSecondSquare(530, 130);

class CurrentLayerPickTest : public stagetest::StageWindowTest {
protected:
    // Layer 1 holds the octagon, layer 2 the two squares; layer 1 is current.
    void octagonBelowTwoSquares() {
        put(octagon());
        action("LayerAdd");
        currentLayer(2);
        put(twoSquares());
        currentLayer(1);
    }
};

// Where the two squares lie, drawn on the stage beside the current octagon.
enum class Where { LayerAbove, NextOnionFrame };

struct Layout {
    const char* name;
    Where where;
    // The cell that holds the squares.
    unsigned int layer, frame;
};

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.name;
}

const Layout layouts[] = {
    {"OnTheLayerAbove", Where::LayerAbove, 2, 1},
    // Shown faintly over the current frame by the onion skin.
    {"InTheNextOnionFrame", Where::NextOnionFrame, 1, 2},
};

class ClickOnAnotherList : public CurrentLayerPickTest,
                           public ::testing::WithParamInterface<Layout> {
protected:
    void arrange() {
        if (GetParam().where == Where::LayerAbove) {
            octagonBelowTwoSquares();
            return;
        }
        put(octagon());
        action("AddFrame");
        currentFrame(2);
        put(twoSquares());
        currentFrame(1);
        // A button activated from the keyboard clicks once its press has shown.
        quietly([&] {
            window->m_ToggleButtonOnion.activate();
            testing_support::waitFor([&] { return window->m_ToggleButtonOnion.get_active(); });
        });
        input->settle();
        ASSERT_TRUE(window->m_ToggleButtonOnion.get_active());
    }
};

// A select click on a square of another list finds no shape of the current
// one: the selection stays empty, and Delete leaves every list as it was.
TEST_P(ClickOnAnotherList, IsAClickOnEmptyStage) {
    arrange();
    chooseTool(stagetest::SELECT);
    click(kOnSecondSquare.x, kOnSecondSquare.y);
    EXPECT_TRUE(stage().getSelectedShapes().empty());
    action("Delete");
    EXPECT_EQ(describe(frame()), describe(octagon()));
    EXPECT_EQ(describe(cellOf(GetParam().layer, GetParam().frame)), describe(twoSquares()));
}

INSTANTIATE_TEST_SUITE_P(Layouts, ClickOnAnotherList, ::testing::ValuesIn(layouts),
                         [](const auto& info) { return std::string(info.param.name); });

// A square selected on layer 2 is no shape of layer 1's octagon: with layer 1
// made current, Delete leaves the octagon whole and records nothing.
TEST_F(CurrentLayerPickTest, ASelectionFromAnotherLayerCutsNoShape) {
    octagonBelowTwoSquares();
    currentLayer(2);
    chooseTool(stagetest::SELECT);
    click(kOnSecondSquare.x, kOnSecondSquare.y);
    ASSERT_EQ(stage().getSelectedShapes(), std::vector<unsigned int>{10});
    currentLayer(1);
    const int cursor = undoCursor();
    action("Delete");
    EXPECT_EQ(describe(frame()), describe(octagon()));
    EXPECT_EQ(undoCursor(), cursor);
}

// Layer 1: squares A (command 0) at (100, 100) and B (command 10) 30 pixels
// to its right. Layer 2, above: a square elsewhere, then one (command 10)
// lying over A. A fill click 3 pixels inside A's corner, on layer 2's
// square, fills A, the square under the pointer on the current layer.
TEST_F(CurrentLayerPickTest, TheFillToolFillsTheCurrentLayersShapeUnderTheClick) {
    std::vector<VectorData> layer1 = square(100, 100, kBlue);
    stagetest::append(layer1, square(190, 100, kBlue));
    put(layer1);
    action("LayerAdd");
    currentLayer(2);
    std::vector<VectorData> layer2 = square(400, 300, kGreen);
    stagetest::append(layer2, square(100, 100, kGreen));
    put(layer2);
    currentLayer(1);
    chooseTool(stagetest::FILL);
    testing_support::enterText(window->m_EntryFillRGBA, "FFFF00FF");
    click(103, 103);
    const std::vector<VectorData> v = frame();
    ASSERT_EQ(v.size(), 20u);
    EXPECT_EQ(v[1].fillColor.toString(), ColorData(255, 255, 0, 255).toString());
    EXPECT_EQ(v[11].fillColor.toString(), kBlue.toString());
    EXPECT_EQ(describe(cellOf(2, 1)), describe(layer2));
    EXPECT_EQ(cellOf(2, 1)[11].fillColor.toString(), kGreen.toString());
}

} // namespace
