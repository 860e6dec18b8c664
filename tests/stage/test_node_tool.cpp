// The node tool in a shown window with real pointer input: hover and grab,
// dragging anchors, start points and control points, the box selection, the
// node panel's values and entries, node deletion, straightening, the
// nearest-node shape pick and the box tests.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "stage_window_test.h"

using testing_support::captureStdout;
using testing_support::ensureGtk;

namespace {
constexpr unsigned int NONE = TovuStage::_NO_SELECTION;

// The outline of a list: each command's kind and points, "|" between
// commands; TYPE_INIT, TYPE_FILL and TYPE_STROKE are left out.
std::string outline(const std::vector<VectorData>& list) {
    static const char* const names[] = {"INIT", "FILL", "CLOSE", "ENDFILL", "STROKE", "MOVE",
                                        "LINE", "QUAD", "CUBIC", "TEXT",    "IMAGE"};
    std::ostringstream out;
    const char* separator = "";
    for (const VectorData& c : list) {
        if (c.vectorType == VectorData::TYPE_INIT || c.vectorType == VectorData::TYPE_FILL ||
            c.vectorType == VectorData::TYPE_STROKE) {
            continue;
        }
        out << separator << names[c.vectorType];
        for (const PointData& p : c.points) {
            out << " " << p.x << "," << p.y;
        }
        separator = " | ";
    }
    return out.str();
}

const ColorData kFill(200, 100, 50, 255);
const StrokeColorData kStroke(10, 20, 30, 255);

// An open shape of two curved segments: start (0, 0), nodes 4 at (40, 0)
// and 5 at (80, 0), every control point apart from the others.
std::vector<VectorData> wave() {
    VectorDataManager m;
    m.addInit(PointData(40, 0));
    m.addFill(kFill);
    m.addLineStyle(kStroke);
    m.addMove(PointData(0, 0));
    m.addCubic(PointData(0, -30), PointData(40, -30), PointData(40, 0));
    m.addCubic(PointData(40, 30), PointData(80, 30), PointData(80, 0));
    m.addEndFill();
    return m.vectorData;
}
const char* const kWave = "MOVE 0,0 | CUBIC 0,-30 40,-30 40,0 | CUBIC 40,30 80,30 80,0 | ENDFILL";

// Nodes 4 (100, 0), 5 (100, 50), 6 (0, 50) and 7 (0, 0), closed.
std::vector<VectorData> rectangle() {
    return stagetest::rectangleShape(0, 0, 100, 50, kFill, kStroke);
}
const char* const kRectangle = "MOVE 0,0 | CUBIC 50,0 50,0 100,0 | CUBIC 100,25 100,25 100,50 | "
                               "CUBIC 50,50 50,50 0,50 | CUBIC 0,25 0,25 0,0 | CLOSE | ENDFILL";

// A shape of one segment from (0, 0) to (10, 0), open or closed.
std::vector<VectorData> oneSegment(bool closed) {
    VectorDataManager m;
    m.addInit(PointData(5, 0));
    m.addFill(kFill);
    m.addLineStyle(kStroke);
    m.addMove(PointData(0, 0));
    m.addLine(PointData(10, 0));
    if (closed) {
        m.addClosePath();
    }
    m.addEndFill();
    return m.vectorData;
}

// A window with one layer and one frame in the node tool, for the node
// edits that the panel and the window's commands run.
class NodeToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGtk();
        captureStdout([&] { window = std::make_unique<Tovu>(""); });
        stage = &window->m_TovuStage;
        TovuStage::toolMode = MODE_NODE;
    }
    void TearDown() override {
        captureStdout([&] { window.reset(); });
    }

    template <typename F> void quietly(F&& f) { captureStdout(f); }
    std::vector<VectorData> frame() { return window->getFrameData(true).getVectorData(); }
    void put(const std::vector<VectorData>& list) {
        // Recorded, so that undoing the next edit comes back to it.
        quietly([&] {
            window->setFrameData(VectorDataManager(list), true);
            window->stackDo();
        });
    }
    int undoCursor() { return window->m_UnRe.stackIndex; }
    void undo() {
        quietly([&] { window->Undo_onClick(); });
    }
    void lock() { window->m_TovuLayerManager.setLock(true); }

    // Runs a node edit: its answer and the outline it leaves; an edit that
    // answers true undoes in one step, one that answers false records none.
    void expectEdit(bool (TovuStage::*edit)(), bool answer, const std::string& after) {
        const std::string before = outline(frame());
        const int cursor = undoCursor();
        TovuStage& target = *stage;
        bool answered = !answer;
        quietly([&] { answered = (target.*edit)(); });
        EXPECT_EQ(answered, answer);
        EXPECT_EQ(outline(frame()), after);
        if (answer) {
            undo();
            EXPECT_EQ(outline(frame()), before);
        } else {
            EXPECT_EQ(undoCursor(), cursor);
        }
    }

    std::unique_ptr<Tovu> window;
    TovuStage* stage = nullptr;

private:
    stagetest::SavedStageState savedState;
};

// A shown window in the node tool, driven by real pointer input. A point
// inside the wave's first bump and one inside the rectangle select them by
// a click.
class NodeGestureTest : public stagetest::StageWindowTest {
protected:
    void SetUp() override {
        StageWindowTest::SetUp();
        chooseTool(stagetest::NODE);
    }
    void putSelected(std::vector<VectorData> (*shape)()) {
        put(shape());
        const PointData inside = shape == rectangle ? PointData(50, 25) : PointData(20, -10);
        click(inside.x, inside.y);
        ASSERT_EQ(stage().selectedShapes, (std::vector<unsigned int>{0}));
    }
    // A press at `from` and a motion to `from` + (dx, dy), the release there.
    void dragBy(PointData from, double dx, double dy) {
        drag(from, {PointData(from.x + dx, from.y + dy)});
    }
    std::vector<unsigned int> nodes() { return stage().selectedNodes; }
    stagetest::Pixel shownAt(double x, double y) {
        const PointData p = at(x, y);
        return stagetest::pixelAt(input->picture(), static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

using Nodes = std::vector<unsigned int>;

// ---- hit test and hover ----

// A one-segment diagonal from (0, 0) to (100, 100) with an outline to click.
std::vector<VectorData> diagonal() {
    VectorDataManager m;
    m.addInit(PointData(0, 0));
    m.addFill(kFill);
    StrokeColorData line = kStroke;
    line.setThickness(2);
    m.addLineStyle(line);
    m.addMove(PointData(0, 0));
    m.addCubic(PointData(20, 20), PointData(60, 60), PointData(100, 100));
    m.addEndFill();
    return m.vectorData;
}

TEST_F(NodeGestureTest, APressWithinFivePixelsOfAnAnchorGrabsIt) {
    put(diagonal());
    struct Case {
        double x, y;
        bool hit;
    };
    const Case cases[] = {{95, 95, true},     {105, 105, true},    {100, 100, true},
                          {94.9, 100, false}, {100, 105.1, false}, {150, 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        click(50, 50); // the outline: the shape is selected
        ASSERT_EQ(stage().selectedShapes, Nodes{0});
        press(c.x, c.y);
        EXPECT_EQ(stage().draggedNode, c.hit ? 4u : NONE);
        EXPECT_EQ(stage().mouseOnNode, c.hit ? 4u : NONE);
        release();
    }
}

// Hover follows the pointer while the button is held, and a box drag
// selects nothing on its way. An open outline's start point is the node of
// its TYPE_MOVE; a closed outline's start is its last node.
TEST_F(NodeGestureTest, HoverOverAnOutlinesStartNamesItsNode) {
    const struct {
        const char* name;
        std::vector<VectorData> (*shape)();
        unsigned int node;
    } cases[] = {{"open", wave, 3}, {"closed", rectangle, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putSelected(c.shape);
        press(-50, -50);
        moveTo(0, 0);
        EXPECT_EQ(stage().mouseOnNode, c.node);
        EXPECT_TRUE(nodes().empty());
        release();
    }
}

// After the release the mark stays with the pointer: the node under it is
// the hovered one, and its diamond is the red one.
TEST_F(NodeGestureTest, AfterEveryGestureTheNodeUnderThePointerIsMarked) {
    const struct {
        const char* name;
        PointData press;
        std::vector<PointData> path;
        unsigned int node; // under the release point, the path's last point
    } cases[] = {
        {"NodeDragged", {40, 0}, {{40, 30}, {40, 60}}, 4},
        {"BoxEndingOnANode", {20, -40}, {{50, -20}, {80, 0}}, 5},
        {"ClickOnANode", {80, 0}, {{80, 0}}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putSelected(wave);
        drag(c.press, c.path);
        const PointData& pointer = c.path.back();
        EXPECT_EQ(stage().mouseOnNode, c.node);
        stagetest::expectPixel(shownAt(pointer.x + 2, pointer.y), 255, 255, 0, 0);
    }
}

// ---- grabbing and dragging ----

struct DragCase {
    const char* name;
    std::vector<VectorData> (*shape)();
    PointData press;
    unsigned int draggedNode, grabbedPart;
    Nodes selected;
    const char* after; // the outline after a drag by (5, 7)
};

const DragCase dragCases[] = {
    {"FirstControlPoint",
     wave,
     PointData(40, 30),
     5,
     1,
     {4},
     "MOVE 0,0 | CUBIC 0,-30 40,-30 40,0 | CUBIC 45,37 80,30 80,0 | ENDFILL"},
    {"SecondControlPoint",
     wave,
     PointData(80, 30),
     5,
     2,
     {5},
     "MOVE 0,0 | CUBIC 0,-30 40,-30 40,0 | CUBIC 40,30 85,37 80,0 | ENDFILL"},
    // The anchor carries its entering control point and the next segment's
    // leaving one.
    {"Anchor",
     wave,
     PointData(40, 0),
     4,
     3,
     {4},
     "MOVE 0,0 | CUBIC 0,-30 45,-23 45,7 | CUBIC 45,37 80,30 80,0 | ENDFILL"},
    {"LastAnchorOfAnOpenOutline",
     wave,
     PointData(80, 0),
     5,
     3,
     {5},
     "MOVE 0,0 | CUBIC 0,-30 40,-30 40,0 | CUBIC 40,30 85,37 85,7 | ENDFILL"},
    {"StartPoint",
     wave,
     PointData(0, 0),
     3,
     3,
     {3},
     "MOVE 5,7 | CUBIC 5,-23 40,-30 40,0 | CUBIC 40,30 80,30 80,0 | ENDFILL"},
    // The last node of a closed outline carries the first segment's leaving
    // control point, and the start point follows it.
    {"LastAnchorOfAClosedOutline",
     rectangle,
     PointData(0, 0),
     7,
     3,
     {7},
     "MOVE 5,7 | CUBIC 55,7 50,0 100,0 | CUBIC 100,25 100,25 100,50 | CUBIC 50,50 50,50 0,50 | "
     "CUBIC 0,25 5,32 5,7 | CLOSE | ENDFILL"},
};

class NodeDrag : public NodeGestureTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(NodeDrag, GrabsThePartUnderThePressAndMovesIt) {
    const DragCase& c = GetParam();
    putSelected(c.shape);
    const std::string before = outline(frame());
    const int cursor = undoCursor();

    press(c.press.x, c.press.y);
    EXPECT_EQ(stage().draggedNode, c.draggedNode);
    EXPECT_EQ(stage().grabbedPart, c.grabbedPart);
    EXPECT_EQ(nodes(), c.selected);
    moveTo(c.press.x + 5, c.press.y + 7);
    release();

    EXPECT_EQ(outline(frame()), c.after);
    EXPECT_EQ(stage().draggedNode, NONE);
    EXPECT_EQ(stage().grabbedPart, NONE);
    EXPECT_FALSE(stage().modifying);
    EXPECT_GT(undoCursor(), cursor);
    undo();
    EXPECT_EQ(outline(frame()), before);
}

INSTANTIATE_TEST_SUITE_P(Parts, NodeDrag, ::testing::ValuesIn(dragCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeGestureTest, ABoxAroundANodeSelectsItAndItsShapeForTheNextDrag) {
    put(wave());
    dragBy(PointData(30, -10), 20, 20);
    EXPECT_EQ(stage().selectedShapes, Nodes{0});
    EXPECT_EQ(nodes(), Nodes{4});
    EXPECT_EQ(outline(frame()), kWave);
    EXPECT_TRUE(window->m_BoxPropNodeXY.get_visible());

    dragBy(PointData(40, 0), 5, 7);
    EXPECT_EQ(outline(frame()),
              "MOVE 0,0 | CUBIC 0,-30 45,-23 45,7 | CUBIC 45,37 80,30 80,0 | ENDFILL");
}

// A box drawn across a node of a selected shape selects what it ends up
// holding and drags nothing on its way.
TEST_F(NodeGestureTest, ABoxDragAcrossANodeMovesNoNode) {
    putSelected(wave);
    drag({20, 20}, {{30, 10}, {40, 0}, {50, -10}, {60, -20}});
    EXPECT_EQ(outline(frame()), kWave);
    EXPECT_EQ(nodes(), Nodes{4});
    EXPECT_EQ(stage().draggedNode, NONE);
}

// A node dragged across another keeps the selection it started with.
TEST_F(NodeGestureTest, ADraggedNodeTakesNoOtherNodeOnItsWay) {
    putSelected(wave);
    drag({80, 0}, {{60, 0}, {40, 0}, {20, 20}});
    EXPECT_EQ(nodes(), Nodes{5});
    EXPECT_EQ(outline(frame()),
              "MOVE 0,0 | CUBIC 0,-30 40,-30 40,0 | CUBIC 40,30 20,50 20,20 | ENDFILL");
}

// The pointer of an earlier gesture far away must not make the node jump.
TEST_F(NodeGestureTest, ADraggedAnchorKeepsItsOffsetFromThePointer) {
    put(wave());
    dragBy(PointData(300, 200), 10, 10);
    putSelected(wave);
    drag({42, 3}, {{43, 4}, {52, 3}, {62, 3}});
    EXPECT_EQ(outline(frame()),
              "MOVE 0,0 | CUBIC 0,-30 60,-30 60,0 | CUBIC 60,30 80,30 80,0 | ENDFILL");
}

TEST_F(NodeGestureTest, SelectedNodesMoveWithTheDraggedOne) {
    putSelected(wave);
    dragBy(PointData(30, -10), 60, 20); // a box around both anchors
    ASSERT_EQ(nodes(), (Nodes{4, 5}));
    dragBy(PointData(80, 0), 5, 7);
    EXPECT_EQ(nodes(), (Nodes{4, 5}));
    EXPECT_EQ(outline(frame()),
              "MOVE 0,0 | CUBIC 0,-30 45,-23 45,7 | CUBIC 45,37 85,37 85,7 | ENDFILL");
}

// Shift reaches the stage only through its own key handler.
TEST_F(NodeGestureTest, PressingAnUnselectedNodeStartsANewSelectionUnlessShiftIsHeld) {
    putSelected(wave);
    dragBy(PointData(72, -8), 16, 16); // node 5 alone
    ASSERT_EQ(nodes(), Nodes{5});
    press(40, 0);
    EXPECT_EQ(nodes(), Nodes{4});
    release();

    dragBy(PointData(72, -8), 16, 16);
    ASSERT_EQ(nodes(), Nodes{5});
    pressKey(GDK_KEY_Shift_L);
    press(40, 0);
    EXPECT_EQ(nodes(), (Nodes{5, 4}));
    release();
    releaseKey(GDK_KEY_Shift_L);
}

TEST_F(NodeGestureTest, ControlHeldLocksTheDragToOneAxis) {
    struct Case {
        bool shift;
        const char* after;
    };
    const Case cases[] = {
        {false, "MOVE 0,0 | CUBIC 0,-30 45,-30 45,0 | CUBIC 45,30 80,30 80,0 | ENDFILL"},
        {true, "MOVE 0,0 | CUBIC 0,-30 40,-23 40,7 | CUBIC 40,37 80,30 80,0 | ENDFILL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift ? "Shift" : "no Shift");
        putSelected(wave);
        pressKey(GDK_KEY_Control_L);
        if (c.shift) {
            pressKey(GDK_KEY_Shift_L);
        }
        dragBy(PointData(40, 0), 5, 7);
        releaseKey(GDK_KEY_Shift_L);
        releaseKey(GDK_KEY_Control_L);
        EXPECT_EQ(outline(frame()), c.after);
    }
}

TEST_F(NodeGestureTest, ADragOnALockedLayerChangesNothing) {
    putSelected(wave);
    action("LockUnlockLayer");
    dragBy(PointData(40, 0), 5, 7);
    EXPECT_EQ(outline(frame()), kWave);
}

TEST_F(NodeGestureTest, NodesOfUnselectedShapesCannotBeGrabbed) {
    put(wave());
    press(40, 0);
    EXPECT_EQ(stage().draggedNode, NONE);
    moveTo(45, 7);
    EXPECT_FALSE(stage().modifying);
    release();
    EXPECT_EQ(outline(frame()), kWave);
}

// However long it is held, a press on a part without motion is a click: no
// part moves (a control point does not jump to the pointer), no step is
// recorded, and the next undo takes back the shape that was put there.
TEST_F(NodeGestureTest, AHeldPressWithoutMotionMovesAndRecordsNothing) {
    const struct {
        const char* name;
        PointData press; // within reach of the part, off its point
    } cases[] = {
        {"anchor", PointData(41.3, 2.6)},
        {"first control point", PointData(42, 33)},
        {"second control point", PointData(78.4, 27.5)},
        {"start point", PointData(1.7, -2.2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putSelected(wave);
        const int cursor = undoCursor();
        press(c.press.x, c.press.y);
        input->hold(20);
        release();
        EXPECT_EQ(outline(frame()), kWave);
        EXPECT_EQ(undoCursor(), cursor);
        undo();
        EXPECT_EQ(outline(frame()), "");
    }
}

// ---- the overlay ----

TEST_F(NodeGestureTest, DiamondsShowHoverSelectionAndPlainNodes) {
    putSelected(wave);
    dragBy(PointData(30, -10), 20, 20); // node 4 selected
    press(80, 40);
    moveTo(80, 0); // over node 5
    // Node 4 selected, node 5 hovered, the start plain.
    stagetest::expectPixel(shownAt(42, 0), 255, 0, 0, 255);
    stagetest::expectPixel(shownAt(82, 0), 255, 255, 0, 0);
    stagetest::expectPixel(shownAt(2, 0), 255, 191, 191, 191);
    release();
}

TEST_F(NodeGestureTest, TheRubberBandIsDrawnWhileNothingIsDragged) {
    // From the pointer (20.5, 20) along the top edge; a pixel's middle there.
    const double y = 20.5 - (at(0, 0).y - static_cast<int>(at(0, 0).y));
    press(80.5, 60);
    moveTo(20.5, y);
    const PointData corner = at(20.5, y);
    const int x0 = static_cast<int>(corner.x), y0 = static_cast<int>(corner.y);
    // The dash's first four pixels are black, the next four the stage's.
    const auto shown = input->picture();
    stagetest::expectPixel(stagetest::pixelAt(shown, x0 + 1, y0), 255, 0, 0, 0);
    stagetest::expectPixel(stagetest::pixelAt(shown, x0 + 6, y0), 255, 255, 255, 255);
    stagetest::expectPixel(stagetest::pixelAt(shown, x0 + 30, y0 + 20), 255, 255, 255, 255);
    release();
}

// ---- the node panel ----

TEST_F(NodeGestureTest, SelectingANodeWithTheToolRefreshesThePanel) {
    putSelected(wave);
    press(80, 0);
    EXPECT_EQ(stage().nodeIndexX, 5);
    EXPECT_EQ(window->m_EntryNodeX.get_text(), "80");
    release();
}

TEST_F(NodeToolTest, NodePanelValuesComeFromTheLeftmostAndTopmostCurveAnchors) {
    put(rectangle());
    struct Case {
        std::vector<unsigned int> nodes;
        double x, y;
        int indexX, indexY;
    };
    const Case cases[] = {
        {{5, 4}, 100, 0, 4, 4}, // ties go to the first in command order
        {{7, 5}, 0, 0, 7, 7},
        {{3}, 0, 0, -1, -1}, // a start point is no curve node
        {{}, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        stage->selectedNodes = c.nodes;
        quietly([&] { stage->updateNodeXY(); });
        EXPECT_EQ(stage->nodeX, c.x);
        EXPECT_EQ(stage->nodeY, c.y);
        EXPECT_EQ(stage->nodeIndexX, c.indexX);
        EXPECT_EQ(stage->nodeIndexY, c.indexY);
    }
    stage->selectedNodes = {5};
    quietly([&] { stage->updateNodeXY(); });
    EXPECT_EQ(window->m_EntryNodeX.get_text(), "100");
    EXPECT_EQ(window->m_EntryNodeY.get_text(), "50");
}

struct NodeEntryCase {
    const char* name;
    std::vector<VectorData> (*shape)();
    unsigned int node;
    bool vertical;
    double to;
    const char* after;
};

const NodeEntryCase nodeEntryCases[] = {
    {"Node", rectangle, 4, false, 150,
     "MOVE 0,0 | CUBIC 50,0 100,0 150,0 | CUBIC 150,25 100,25 100,50 | CUBIC 50,50 50,50 0,50 | "
     "CUBIC 0,25 0,25 0,0 | CLOSE | ENDFILL"},
    {"NodeOnY", rectangle, 5, true, 60,
     "MOVE 0,0 | CUBIC 50,0 50,0 100,0 | CUBIC 100,25 100,35 100,60 | CUBIC 50,60 50,50 0,50 | "
     "CUBIC 0,25 0,25 0,0 | CLOSE | ENDFILL"},
    // The last node of a closed outline takes the start point and the first
    // segment's leaving control point along.
    {"LastNodeOfAClosedOutline", rectangle, 7, false, 10,
     "MOVE 10,0 | CUBIC 60,0 50,0 100,0 | CUBIC 100,25 100,25 100,50 | CUBIC 50,50 50,50 0,50 | "
     "CUBIC 0,25 10,25 10,0 | CLOSE | ENDFILL"},
    // The last node of an open outline leaves the start point alone.
    {"LastNodeOfAnOpenOutline", wave, 5, false, 90,
     "MOVE 0,0 | CUBIC 0,-30 40,-30 40,0 | CUBIC 40,30 90,30 90,0 | ENDFILL"},
};

class NodeEntry : public NodeToolTest, public ::testing::WithParamInterface<NodeEntryCase> {};

TEST_P(NodeEntry, MovesTheSelectedNodeToTheValueAsOneStep) {
    const NodeEntryCase& c = GetParam();
    put(c.shape());
    const std::string before = outline(frame());
    stage->selectedNodes = {c.node};
    quietly([&] {
        stage->updateNodeXY();
        c.vertical ? stage->updateNodeY(c.to, true) : stage->updateNodeX(c.to, true);
    });
    EXPECT_EQ(outline(frame()), c.after);
    undo();
    EXPECT_EQ(outline(frame()), before);
}

INSTANTIATE_TEST_SUITE_P(Entries, NodeEntry, ::testing::ValuesIn(nodeEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeToolTest, TheEntryOfTheSpecifiedExampleMovesByTheDifference) {
    put(stagetest::rectangleShape(50, 0, 100, 50, kFill, kStroke));
    stage->selectedNodes = {4}; // anchor at x 150
    quietly([&] {
        stage->updateNodeXY();
        stage->updateNodeX(200, true);
    });
    const std::vector<VectorData> v = frame();
    EXPECT_EQ(v[4].points[1].x, 150);
    EXPECT_EQ(v[4].points[2].x, 200);
    EXPECT_EQ(v[5].points[0].x, 200);
    EXPECT_EQ(v[4].points[0].x, 100);
}

TEST_F(NodeToolTest, NodeEntriesRecordOnlyWhenAskedAndNeedANode) {
    put(rectangle());
    const int cursor = undoCursor();
    quietly([&] { stage->updateNodeX(30, true); });
    EXPECT_EQ(outline(frame()), kRectangle);
    EXPECT_EQ(undoCursor(), cursor);

    stage->selectedNodes = {4};
    quietly([&] {
        stage->updateNodeXY();
        stage->updateNodeX(110, false);
    });
    EXPECT_EQ(frame()[4].points[2].x, 110);
    EXPECT_EQ(undoCursor(), cursor);
}

TEST_F(NodeToolTest, NodeEntriesChangeNothingOnALockedLayer) {
    put(rectangle());
    stage->selectedNodes = {4};
    lock();
    quietly([&] {
        stage->updateNodeXY();
        stage->updateNodeX(150, true);
    });
    EXPECT_EQ(outline(frame()), kRectangle);
}

TEST_F(NodeToolTest, NodeEntriesIgnoreIndicesBeyondTheFrame) {
    put(wave());
    stage->selectedNodes = {5, 40, NONE};
    stage->nodeIndexX = 40;
    quietly([&] { stage->updateNodeX(10, true); });
    EXPECT_EQ(outline(frame()), kWave);
}

// ---- deleting nodes ----

struct DeleteCase {
    const char* name;
    std::vector<VectorData> (*shape)();
    std::vector<unsigned int> nodes;
    bool answer;
    const char* after;
};

std::vector<VectorData> openSegmentThenWave() {
    std::vector<VectorData> v = oneSegment(false);
    stagetest::append(v, wave());
    return v;
}
std::vector<VectorData> closedSegment() {
    return oneSegment(true);
}

const DeleteCase deleteCases[] = {
    // The fourth edge takes over the removed edge's leaving control point.
    {"ThirdNodeOfARectangle",
     rectangle,
     {6},
     true,
     "MOVE 0,0 | CUBIC 50,0 50,0 100,0 | CUBIC 100,25 100,25 100,50 | CUBIC 50,50 0,25 0,0 | "
     "CLOSE | ENDFILL"},
    {"LastNodeOfAClosedOutline",
     rectangle,
     {7},
     true,
     "MOVE 0,50 | CUBIC 0,25 50,0 100,0 | CUBIC 100,25 100,25 100,50 | CUBIC 50,50 50,50 0,50 | "
     "CLOSE | ENDFILL"},
    {"LastNodeOfAnOpenOutline", wave, {5}, true, "MOVE 0,0 | CUBIC 0,-30 40,-30 40,0 | ENDFILL"},
    {"TwoNodesHighestFirst",
     rectangle,
     {4, 6},
     true,
     "MOVE 0,0 | CUBIC 50,0 100,25 100,50 | CUBIC 50,50 0,25 0,0 | CLOSE | ENDFILL"},
    {"ANodeListedTwice",
     rectangle,
     {6, 6},
     true,
     "MOVE 0,0 | CUBIC 50,0 50,0 100,0 | CUBIC 100,25 100,25 100,50 | CUBIC 50,50 0,25 0,0 | "
     "CLOSE | ENDFILL"},
    // The start point is no segment; the other node still goes.
    {"StartPointAndANode", wave, {5, 3}, true, "MOVE 0,0 | CUBIC 0,-30 40,-30 40,0 | ENDFILL"},
    {"StartPointAlone", wave, {3}, false, kWave},
    {"BeyondTheFrame", wave, {40}, false, kWave},
    // A one-segment shape goes whole; the shapes after it stay.
    {"OnlySegmentOfAnOpenShape", openSegmentThenWave, {4}, true, kWave},
    {"OnlySegmentOfAClosedShape", closedSegment, {4}, true, ""},
};

class NodeDelete : public NodeToolTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(NodeDelete, RemovesTheSelectedNodesAsOneStep) {
    const DeleteCase& c = GetParam();
    put(c.shape());
    stage->selectedNodes = c.nodes;
    expectEdit(&TovuStage::deleteSelectedNodes, c.answer, c.after);
    EXPECT_TRUE(stage->selectedNodes.empty());
}

INSTANTIATE_TEST_SUITE_P(Nodes, NodeDelete, ::testing::ValuesIn(deleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeToolTest, DeletingTheSegmentOfAGroupsFirstOutlineKeepsTheGroup) {
    // One shape of two outlines: the first has a single segment.
    std::vector<VectorData> group = oneSegment(false);
    std::vector<VectorData> second = wave();
    group.insert(group.end(), second.begin() + 1, second.end());
    put(group);
    stage->selectedNodes = {4};
    quietly([&] { EXPECT_TRUE(stage->deleteSelectedNodes()); });
    const std::vector<VectorData> v = frame();
    ASSERT_EQ(v.size(), group.size() - 1);
    EXPECT_EQ(v[0].vectorType, VectorData::TYPE_INIT);
    EXPECT_EQ(outline(v), std::string("MOVE 0,0 | ENDFILL | ") + kWave);
}

TEST_F(NodeToolTest, DeletingRefusesALockedLayerAndAnEmptySelection) {
    put(rectangle());
    quietly([&] { EXPECT_FALSE(stage->deleteSelectedNodes()); });
    stage->selectedNodes = {5};
    lock();
    quietly([&] {
        EXPECT_FALSE(stage->deleteSelectedNodes());
        EXPECT_FALSE(stage->deleteSelectedNode(5));
    });
    EXPECT_EQ(outline(frame()), kRectangle);
}

// ---- straightening ----

std::vector<VectorData> oval() {
    return TovuStage::ovalShape(PointData(0, 0), PointData(100, 50)).getVectorData();
}

struct StraightenCase {
    const char* name;
    std::vector<unsigned int> nodes;
    bool answer;
    const char* after;
};

const char* const kOval = "MOVE 0,25 | CUBIC 0,10 20,0 50,0 | CUBIC 80,0 100,10 100,25 | "
                          "CUBIC 100,40 80,50 50,50 | CUBIC 20,50 0,40 0,25 | CLOSE | ENDFILL";

const StraightenCase straightenCases[] = {
    {"AdjacentNodes",
     {4, 5},
     true,
     "MOVE 0,25 | CUBIC 0,10 20,0 50,0 | CUBIC 75,12.5 75,12.5 100,25 | "
     "CUBIC 100,40 80,50 50,50 | CUBIC 20,50 0,40 0,25 | CLOSE | ENDFILL"},
    {"AdjacentNodesInEitherOrder",
     {5, 4},
     true,
     "MOVE 0,25 | CUBIC 0,10 20,0 50,0 | CUBIC 75,12.5 75,12.5 100,25 | "
     "CUBIC 100,40 80,50 50,50 | CUBIC 20,50 0,40 0,25 | CLOSE | ENDFILL"},
    {"LastAndFirstNodesOfAClosedOutline",
     {7, 4},
     true,
     "MOVE 0,25 | CUBIC 25,12.5 25,12.5 50,0 | CUBIC 80,0 100,10 100,25 | "
     "CUBIC 100,40 80,50 50,50 | CUBIC 20,50 0,40 0,25 | CLOSE | ENDFILL"},
    {"NodesApart", {4, 6}, false, kOval},
    {"OneNode", {5}, false, kOval},
    {"BeyondTheFrame", {9, 10, 40}, false, kOval},
};

class Straighten : public NodeToolTest, public ::testing::WithParamInterface<StraightenCase> {};

TEST_P(Straighten, MakesTheSegmentBetweenSelectedNodesStraight) {
    const StraightenCase& c = GetParam();
    put(oval());
    stage->selectedNodes = c.nodes;
    expectEdit(&TovuStage::toggleLineSelectedNodes, c.answer, c.after);
}

INSTANTIATE_TEST_SUITE_P(Segments, Straighten, ::testing::ValuesIn(straightenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeToolTest, AStraightSegmentStaysStraight) {
    put(oval());
    stage->selectedNodes = {4, 5};
    quietly([&] {
        stage->toggleLineSelectedNodes();
        stage->toggleLineSelectedNodes();
    });
    EXPECT_EQ(outline(frame()), straightenCases[0].after);
}

// ---- deselecting ----

TEST_F(NodeToolTest, DeselectEmptiesTheSelectionsOnlyWhenNodesAreSelected) {
    put(wave());
    stage->selectedShapes = {0};
    quietly([&] { EXPECT_FALSE(stage->deselectSelectedNodes()); });
    EXPECT_EQ(stage->selectedShapes, (std::vector<unsigned int>{0}));

    stage->selectedNodes = {4};
    stage->nearestShape = 0;
    quietly([&] { EXPECT_TRUE(stage->deselectSelectedNodes()); });
    EXPECT_TRUE(stage->selectedNodes.empty());
    EXPECT_TRUE(stage->selectedShapes.empty());
    EXPECT_EQ(stage->nearestShape, NONE);
}

// ---- the nearest-node pick, as the eyedrop runs it at a click ----

// A one-segment open shape whose curve points all lie at `at`, in its own fill.
std::vector<VectorData> dot(PointData at, ColorData fill) {
    VectorDataManager m;
    m.addInit(at);
    m.addFill(fill);
    m.addLineStyle(kStroke);
    m.addMove(PointData(at.x - 200, at.y - 200));
    m.addCubic(at, at, at);
    m.addEndFill();
    return m.vectorData;
}

class NearestPickTest : public NodeGestureTest {
protected:
    void SetUp() override {
        NodeGestureTest::SetUp();
        chooseTool(stagetest::EYEDROP);
    }
    const ColorData fillA{1, 1, 1, 255}, fillB{2, 2, 2, 255};
};

TEST_F(NearestPickTest, TheNearestCurvePointWinsAndTiesGoToTheLaterPoint) {
    std::vector<VectorData> v = dot(PointData(70, 100), fillA); // 30 to the left
    stagetest::append(v, dot(PointData(130, 100), fillB));      // 30 to the right
    put(v);
    click(100, 100);
    EXPECT_EQ(stage().selectedShapes, Nodes{6});
    EXPECT_EQ(TovuStage::fillColor.toString(), fillB.toString());
    EXPECT_EQ(stage().nearestDist, 30);
}

TEST_F(NearestPickTest, APointBeyondAHundredOnOneAxisIsOutOfReach) {
    put(dot(PointData(201, 100), fillA));
    click(100, 100);
    EXPECT_TRUE(stage().selectedShapes.empty());
    EXPECT_EQ(stage().nearestShape, NONE);
    click(101, 100);
    EXPECT_EQ(stage().selectedShapes, Nodes{0});
}

TEST_F(NearestPickTest, NothingInReachPicksThePreviousShapeAgain) {
    put(dot(PointData(100, 100), fillA));
    click(100, 100);
    click(400, 400);
    EXPECT_EQ(stage().selectedShapes, Nodes{0});
    chooseTool(stagetest::EYEDROP); // a tool switch forgets the pick
    click(400, 400);
    EXPECT_TRUE(stage().selectedShapes.empty());
}

// A lower shape with a curve point 3 from the click and an upper one with
// its nearest point 10 from it: the walk starts at the shape the renderer
// found under the pointer, so the lower one loses only when the click is
// inside the upper one.
TEST_F(NearestPickTest, TheWalkStartsAtTheShapeUnderThePointer) {
    const auto square = [](double x, double y, double w, double h) {
        return testing_support::rectangleShape(x, y, w, h, ColorData(9, 9, 9, 255)).vectorData;
    };
    struct Case {
        const char* name;
        std::vector<VectorData> lower, upper;
        unsigned int picked;
    };
    const Case cases[] = {
        {"on the upper shape", square(103, 100, 100, 100), square(90, 90, 20, 20), 10},
        {"on no shape", square(103, 100, 100, 100), square(110, 90, 20, 20), 0},
        {"on the lower shape", square(0, 98, 103, 100), square(110, 90, 20, 20), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<VectorData> v = c.lower;
        stagetest::append(v, c.upper);
        put(v);
        chooseTool(stagetest::EYEDROP);
        click(100, 100);
        EXPECT_EQ(stage().nearestShape, c.picked);
    }
}

// A hidden layer's frame reads empty.
TEST_F(NearestPickTest, AnEmptyFrameKeepsTheSelection) {
    put(wave());
    click(80, 5);
    const Nodes shapes = stage().selectedShapes, picked = nodes();
    ASSERT_EQ(shapes, Nodes{0});
    action("ShowHideLayer");
    ASSERT_TRUE(window->getFrameData(false).vectorData.empty());
    click(80, 5);
    EXPECT_EQ(stage().selectedShapes, shapes);
    EXPECT_EQ(nodes(), picked);
}

TEST_F(NearestPickTest, ThePickRecordsTheNodeOfEachNearerPoint) {
    put(wave());
    // In walk order each point nearer than the ones before it: node 4's
    // first control (for the start, node 3), its second control and anchor,
    // then node 5's second control and anchor.
    click(80, 5);
    EXPECT_EQ(nodes(), (Nodes{3, 4, 4, 5, 5}));
    EXPECT_EQ(stage().nearestDist, 5);
    EXPECT_EQ(stage().draggedNode, NONE);
}

// ---- finding and measuring a node's shape ----

TEST_F(NodeToolTest, ANodesShapeIsFoundMeasuredAndItsColoursMadeCurrent) {
    std::vector<VectorData> v = stagetest::rectangleShape(10, 20, 30, 40, kFill, kStroke);
    StrokeColorData thick(7, 8, 9, 255);
    thick.setThickness(6);
    stagetest::append(v, stagetest::rectangleShape(60, 5, 10, 10, ColorData(1, 2, 3, 4), thick));
    struct Case {
        unsigned int node, shape;
    };
    for (const Case& c : {Case{5, 0}, Case{0, 0}, Case{9, 0}, Case{13, 10}, Case{19, 10}}) {
        SCOPED_TRACE(c.node);
        stage->propX = stage->propY = 1e300;
        EXPECT_EQ(stage->getSelectedShapeViaNode(c.node, v), c.shape);
    }
    // The last walk: the second rectangle.
    EXPECT_EQ(stage->propX, 60);
    EXPECT_EQ(stage->propY, 5);
    EXPECT_EQ(stage->propWidth, 10);
    EXPECT_EQ(stage->propHeight, 10);
    EXPECT_EQ(TovuStage::fillColor.toString(), ColorData(1, 2, 3, 4).toString());
    EXPECT_EQ(TovuStage::stroke.toString(), thick.toString());

    EXPECT_EQ(stage->getSelectedShapeViaNode(20, v), NONE);
    EXPECT_EQ(stage->getSelectedShapeViaNode(NONE, v), NONE);
}

TEST_F(NodeToolTest, APropertyBoxIsNotResetByTheWalk) {
    std::vector<VectorData> v = stagetest::rectangleShape(10, 20, 30, 40, kFill, kStroke);
    stagetest::append(v, stagetest::rectangleShape(60, 5, 10, 10, kFill, kStroke));
    stage->propX = stage->propY = 1e300;
    stage->getSelectedShapeViaNode(4, v);
    stage->getSelectedShapeViaNode(14, v);
    EXPECT_EQ(stage->propX, 10);
    EXPECT_EQ(stage->propY, 5);
    // Walking back, the last edge (all its points at x 10) comes before the
    // start point, and a tie keeps the first point met.
    EXPECT_EQ(stage->propXIndex, 7u);
    EXPECT_EQ(stage->propXPoint, 0);
    EXPECT_EQ(stage->propYIndex, 17u);
    // Widths reach from the lowest corner seen so far.
    EXPECT_EQ(stage->propWidth, 60);
    EXPECT_EQ(stage->propHeight, 10);
}

TEST_F(NodeToolTest, AListWithoutAShapeStartAnswersNoShape) {
    std::vector<VectorData> v = wave();
    v.erase(v.begin());
    EXPECT_EQ(stage->getSelectedShapeViaNode(3, v), NONE);
}

// ---- box selection ----

TEST_F(NodeToolTest, TheSelectionBoxIsNormalisedAndHoldsItsBorders) {
    struct Case {
        double x, y;
        bool inside;
    };
    const Case cases[] = {{10, 5, true},     {0, 0, true},      {10, 10, true},
                          {10.01, 5, false}, {5, -0.01, false}, {-1, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        stage->selectionCorner1 = PointData(10, 10);
        stage->selectionCorner2 = PointData(0, 0);
        EXPECT_FALSE(stage->isSelectionBoxNormalized());
        EXPECT_EQ(stage->isNodeOnSelectionBox(c.x, c.y), c.inside);
        EXPECT_TRUE(stage->isSelectionBoxNormalized());
        EXPECT_EQ(stage->selectionCorner1.x, 0);
        EXPECT_EQ(stage->selectionCorner2.y, 10);
    }
    stage->selectionCorner1 = PointData(0, 10);
    stage->selectionCorner2 = PointData(10, 0);
    stage->normalizeSelectionBox();
    EXPECT_EQ(stage->selectionCorner1.y, 0);
    EXPECT_EQ(stage->selectionCorner1.x, 0);
}

} // namespace
