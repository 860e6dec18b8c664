// The stage keeps its selection when the current cell changes: an index that
// names a shape of the new cell selects that shape, one that names a command
// inside a shape there (or nothing) is dropped, so that no edit ever starts
// inside a shape of the new cell and cuts or moves it in part.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "stage_window_test.h"
#include "support/gtk_support.h"

namespace {

using Selection = std::vector<unsigned int>;
using stagetest::append;
using testing_support::enterText;

const ColorData kBlue(20, 40, 200, 255), kGreen(30, 180, 60, 255), kGrey(120, 120, 120, 255),
    kYellow(230, 200, 20, 255);
const StrokeColorData kBlack = stagetest::strokeOf(0, 0, 0, 255, 2);

// A new list's first command takes the current colours: while it lives,
// they are fixed, so that a shape built twice is built alike.
struct FixedColours {
    ColorData fill = TovuStage::fillColor;
    StrokeColorData stroke = TovuStage::stroke;
    FixedColours() {
        TovuStage::fillColor = ColorData(239, 41, 41, 255);
        TovuStage::stroke = kBlack;
    }
    ~FixedColours() {
        TovuStage::fillColor = fill;
        TovuStage::stroke = stroke;
    }
};

std::vector<VectorData> square(double x, const ColorData& fill) {
    const FixedColours fixed;
    return stagetest::rectangleShape(x, 40, 60, 60, fill, kBlack);
}

// Nine commands: TYPE_INIT, TYPE_FILL, TYPE_STROKE, TYPE_MOVE, three edges,
// TYPE_CLOSE_PATH, TYPE_ENDFILL.
std::vector<VectorData> triangle() {
    const FixedColours fixed;
    VectorDataManager m;
    m.addInit(PointData(70, 80));
    m.addFill(kGreen);
    m.addLineStyle(kBlack);
    m.addMove(PointData(40, 100));
    m.addLine(PointData(70, 40));
    m.addLine(PointData(100, 100));
    m.addLine(PointData(40, 100));
    m.addClosePath();
    m.addEndFill();
    return m.vectorData;
}

std::vector<VectorData> oval() {
    const FixedColours fixed;
    TovuStage::fillColor = kYellow;
    return TovuStage::ovalShape(PointData(140, 40), PointData(200, 100)).getVectorData();
}

// Squares A (command 0) at x 40 and B (command 10) at x 140.
std::vector<VectorData> twoSquares() {
    std::vector<VectorData> v = square(40, kBlue);
    append(v, square(140, kBlue));
    return v;
}

// A triangle (commands 0 to 8) at x 40, an oval (9 to 18) at x 140, a square
// (19 to 28) at x 240: command 10, square B's TYPE_INIT in the other list,
// is the oval's fill here.
std::vector<VectorData> triangleOvalSquare() {
    std::vector<VectorData> v = triangle();
    append(v, oval());
    append(v, square(240, kGrey));
    return v;
}

// Every command with its points and colours.
std::string text(const std::vector<VectorData>& shape) {
    std::ostringstream out;
    out << stagetest::describe(shape);
    for (const VectorData& c : shape) {
        out << " " << c.fillColor.toString() << c.stroke.toString() << c.stroke.getThickness();
    }
    return out.str();
}

// The list cut at every TYPE_INIT.
std::vector<std::vector<VectorData>> shapesOf(const std::vector<VectorData>& v) {
    std::vector<std::vector<VectorData>> shapes;
    for (const VectorData& c : v) {
        if (c.vectorType == VectorData::TYPE_INIT || shapes.empty()) {
            shapes.emplace_back();
        }
        shapes.back().push_back(c);
    }
    return shapes;
}

// A whole shape as the drawing tools make it: one outline in one fill.
bool isWhole(const std::vector<VectorData>& s) {
    std::size_t i = 0;
    const auto next = [&](VectorData::type t) {
        return i < s.size() && s[i].vectorType == t && (++i, true);
    };
    if (!next(VectorData::TYPE_INIT) || !next(VectorData::TYPE_FILL) ||
        !next(VectorData::TYPE_STROKE) || !next(VectorData::TYPE_MOVE) ||
        !next(VectorData::TYPE_CURVE_CUBIC)) {
        return false;
    }
    while (next(VectorData::TYPE_CURVE_CUBIC)) {
    }
    next(VectorData::TYPE_CLOSE_PATH);
    return next(VectorData::TYPE_ENDFILL) && i == s.size();
}

void expectWholeShapes(const std::vector<VectorData>& v) {
    for (const auto& shape : shapesOf(v)) {
        EXPECT_TRUE(isWhole(shape)) << stagetest::describe(shape);
    }
}

// The shape appears in the list exactly as it was.
void expectUntouched(const std::vector<VectorData>& v, const std::vector<VectorData>& shape) {
    bool found = false;
    for (const auto& s : shapesOf(v)) {
        found = found || text(s) == text(shape);
    }
    EXPECT_TRUE(found) << "changed: " << stagetest::describe(shape) << "\nin "
                       << stagetest::describe(v);
}

// The steps the tables below take.
class SelectionAcrossCells : public stagetest::StageWindowTest {
public:
    // Frame 1 holds the two squares, frame 2 the triangle, the oval and the
    // square; frame 1 is current.
    void twoFrames() {
        put(twoSquares());
        action("AddFrame");
        currentFrame(2);
        put(triangleOvalSquare());
        currentFrame(1);
    }
    void selectAll() {
        action("SelectAll");
        ASSERT_EQ(stage().getSelectedShapes(), (Selection{0, 10}));
    }
    void clickSquareB() {
        click(170, 70);
        ASSERT_EQ(stage().getSelectedShapes(), Selection{10});
    }
    void type(Gtk::Entry& entry, const char* value) {
        enterText(entry, value);
        input->settle();
    }
    using StageWindowTest::action;
    using StageWindowTest::currentFrame;
    using StageWindowTest::currentLayer;
    using StageWindowTest::drag;
    using StageWindowTest::put;
    using StageWindowTest::undo;
    using StageWindowTest::window;

protected:
    // The oval and the square of the other list are as they were, and every
    // shape there is whole.
    void expectOtherListWhole(const std::vector<VectorData>& v) {
        expectWholeShapes(v);
        expectUntouched(v, oval());
        expectUntouched(v, square(240, kGrey));
    }
};

using Step = std::function<void(SelectionAcrossCells&)>;

// ---- every edit of a selection kept from another frame ----

struct StaleEdit {
    const char* name;
    int tool;
    // Selects on the squares' frame; then frame 2 is clicked and `edit` runs.
    Step select, edit;
};

void PrintTo(const StaleEdit& c, std::ostream* out) {
    *out << c.name;
}

class StaleSelectionEdit : public SelectionAcrossCells,
                           public ::testing::WithParamInterface<StaleEdit> {};

using Fixture = SelectionAcrossCells;
const auto kSelectAll = [](Fixture& f) { f.selectAll(); };
const auto kClickSquareB = [](Fixture& f) { f.clickSquareB(); };

StaleEdit entry(const char* name, Gtk::Entry Tovu::*field, const char* value) {
    return {name, stagetest::SELECT, kSelectAll,
            [=](Fixture& f) { f.type(f.window.get()->*field, value); }};
}

const StaleEdit staleEdits[] = {
    entry("EntryX", &Tovu::m_EntryX, "300"),
    entry("EntryY", &Tovu::m_EntryY, "300"),
    entry("EntryWidth", &Tovu::m_EntryWidth, "120"),
    entry("EntryHeight", &Tovu::m_EntryHeight, "30"),
    entry("FillColour", &Tovu::m_EntryFillRGBA, "00FF00FF"),
    // The press lies in the move square of the triangle's box, and of the
    // box that the triangle and the oval's outline would give.
    {"MoveDrag", stagetest::SELECT, kSelectAll,
     [](Fixture& f) {
         f.drag(PointData(95, 70), {PointData(95, 130), PointData(95, 200)});
     }},
    // On the oval's top node: the oval is not selected there, so the press
    // grabs nothing.
    {"NodeDrag", stagetest::NODE, kClickSquareB,
     [](Fixture& f) {
         f.drag(PointData(170, 40), {PointData(170, 25), PointData(170, 10)});
     }},
};

TEST_P(StaleSelectionEdit, LeavesTheNewCellsShapesWhole) {
    const StaleEdit& c = GetParam();
    twoFrames();
    chooseTool(static_cast<stagetest::Tool>(c.tool));
    c.select(*this);
    currentFrame(2);
    c.edit(*this);
    expectOtherListWhole(frame());
    EXPECT_EQ(text(cellOf(1, 1)), text(twoSquares()));
}

INSTANTIATE_TEST_SUITE_P(Edits, StaleSelectionEdit, ::testing::ValuesIn(staleEdits),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- every way the current cell changes ----

struct CellChange {
    const char* name;
    // Puts the squares in a cell, selects both, then makes current a cell
    // that holds the triangle, the oval and the square.
    Step arrange;
};

void PrintTo(const CellChange& c, std::ostream* out) {
    *out << c.name;
}

class StaleAfterCellChange : public SelectionAcrossCells,
                             public ::testing::WithParamInterface<CellChange> {};

const CellChange cellChanges[] = {
    {"NextFrame",
     [](Fixture& f) {
         f.twoFrames();
         f.selectAll();
         f.action("NextFrame");
     }},
    {"LayerHeader",
     [](Fixture& f) {
         f.put(twoSquares());
         f.action("LayerAdd");
         f.currentLayer(2);
         f.put(triangleOvalSquare());
         f.currentLayer(1);
         f.selectAll();
         f.currentLayer(2);
     }},
    // Redo makes the recorded frame current and writes its shapes back.
    {"Redo",
     [](Fixture& f) {
         f.twoFrames();
         f.currentFrame(2);
         f.undo();
         f.currentFrame(1);
         f.selectAll();
         f.action("Redo");
     }},
};

TEST_P(StaleAfterCellChange, LeavesTheNewCellsShapesWhole) {
    chooseTool(stagetest::SELECT);
    GetParam().arrange(*this);
    ASSERT_EQ(stagetest::describe(frame()), stagetest::describe(triangleOvalSquare()));
    enterText(window->m_EntryX, "300");
    input->settle();
    expectOtherListWhole(frame());
}

INSTANTIATE_TEST_SUITE_P(Changes, StaleAfterCellChange, ::testing::ValuesIn(cellChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the selection, the box and the panel follow ----

// Of squares A and B only A's index names a shape in the other frame: the
// triangle stays selected, with the box and the entries on it.
TEST_F(SelectionAcrossCells, AnIndexThatNamesAShapeThereStaysSelected) {
    twoFrames();
    chooseTool(stagetest::SELECT);
    action("SelectAll");
    currentFrame(2);
    EXPECT_EQ(stage().getSelectedShapes(), Selection{0});
    const PointData upperLeft = at(40, 40), lowerRight = at(100, 100);
    EXPECT_EQ(stage().bboxUL.x, upperLeft.x);
    EXPECT_EQ(stage().bboxUL.y, upperLeft.y);
    EXPECT_EQ(stage().bboxLR.x, lowerRight.x);
    EXPECT_EQ(stage().bboxLR.y, lowerRight.y);
    EXPECT_EQ(window->m_EntryX.get_text(), "40");
    EXPECT_EQ(window->m_EntryWidth.get_text(), "60");
    EXPECT_TRUE(window->m_BoxPropShape.get_visible());
}

// B's index names no shape in the other frame: nothing is selected there,
// the stage panel replaces the shape panel, and going back selects nothing.
TEST_F(SelectionAcrossCells, ASelectionThatNamesNoShapeThereGoesWithThePanel) {
    twoFrames();
    chooseTool(stagetest::SELECT);
    click(170, 70);
    ASSERT_EQ(stage().getSelectedShapes(), Selection{10});
    ASSERT_TRUE(window->m_BoxPropShape.get_visible());
    currentFrame(2);
    EXPECT_TRUE(stage().getSelectedShapes().empty());
    EXPECT_FALSE(window->m_BoxPropShape.get_visible());
    EXPECT_FALSE(window->m_BoxPropFill.get_visible());
    EXPECT_TRUE(window->m_BoxPropStage.get_visible());
    currentFrame(1);
    EXPECT_TRUE(stage().getSelectedShapes().empty());
}

// ---- node deletion in one cell ----

// A box over A's right edge and B's left edge selects two nodes of each;
// deleting them shortens A by two commands, and B, still selected, now
// starts at command 8: its nodes are shown and can be dragged.
TEST_F(SelectionAcrossCells, DeletingNodesKeepsTheShapesAboveThemSelected) {
    put(twoSquares());
    chooseTool(stagetest::NODE);
    drag(PointData(95, 30), {PointData(120, 60), PointData(145, 110)});
    ASSERT_EQ(stage().selectedShapes, (Selection{0, 10}));
    ASSERT_EQ(stage().selectedNodes.size(), 4u);
    action("Delete");
    std::vector<VectorData> v = frame();
    ASSERT_EQ(v.size(), 16u);
    ASSERT_EQ(v[8].vectorType, VectorData::TYPE_INIT);
    EXPECT_EQ(stage().selectedShapes, (Selection{0, 8}));
    // B's top right corner, its first node after the deletion.
    drag(PointData(200, 40), {PointData(200, 30), PointData(200, 20)});
    v = frame();
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(v[12].points[2].y, 20);
    expectWholeShapes(v);
}

} // namespace
