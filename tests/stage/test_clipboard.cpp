// The stage clipboard, the selection commands and the shape edits of the
// property panel, in a real window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/tovu.h"
#include "stage/stage.h"
#include "stage_test_support.h"
#include "support/document_support.h"
#include "support/gtk_support.h"

using testing_support::captureStdout;
using testing_support::ensureGtk;

namespace {

using Selection = std::vector<unsigned int>;
const ColorData kRed(239, 41, 41, 255);
const ColorData kBlue(0, 0, 255, 255);
const ColorData kGreen(0, 200, 0, 255);

// Each rectangle is ten commands: TYPE_INIT, fill, stroke, the start point,
// four edges, close and end fill.
constexpr unsigned int kRect = 10;

// Each test gets its own window, so the frame, selection, clipboard and undo history start afresh.
// The current colours and tool are process-wide and need savedState to put them back.
class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTK has to be ready before a window can be built.
        ensureGtk();
        captureStdout([&] { window = std::make_unique<Tovu>(""); });
        // This points into the window object, so it must not be used once TearDown has reset the
        // window.
        stage = &window->m_TovuStage;
    }
    void TearDown() override {
        captureStdout([&] { window.reset(); });
    }

    // Runs f with its printed output swallowed and hands back its answer. The result is created
    // before the call and assigned inside it, so f must return a default-constructible value and
    // cannot return void. That is why the tests wrap void calls in a lambda that ends with return
    // 0.
    template <typename F> auto quietly(F&& f) {
        decltype(f()) result{};
        captureStdout([&] { result = f(); });
        return result;
    }
    void put(const std::vector<VectorData>& list) {
        captureStdout([&] { testing_support::drawShape(*window, VectorDataManager(list)); });
    }
    void drawRect(double x, double y, double w, double h, ColorData fill = kRed) {
        put(testing_support::rectangleShape(x, y, w, h, fill).vectorData);
    }
    // Returns a separate list read at the time of the call. Tests that compare before and after
    // keep the earlier list and call this again after the edit.
    std::vector<VectorData> frame() { return window->getFrameData(true).vectorData; }
    // A shape is selected by the list index of its TYPE_INIT command, so with plain rectangles the
    // valid values are 0, 10, 20 and so on.
    void select(const Selection& s) {
        captureStdout([&] { stage->setSelectedShapes(s); });
    }
    void run(void (Tovu::*command)()) {
        // The get() is needed because unique_ptr has no ->* operator for member pointers.
        captureStdout([&] { (window.get()->*command)(); });
    }

    std::unique_ptr<Tovu> window;
    TovuStage* stage = nullptr;
    // Built with the fixture, before SetUp makes the window, and destroyed after TearDown. It
    // therefore holds the colours from before the window existed and restores them when the window
    // is already gone.
    stagetest::SavedStageState savedState;
};

// Flattens the x values in command order, three for a cubic. Commands without points add nothing,
// so positions in the result are not command indices.
std::vector<double> xs(const std::vector<VectorData>& v) {
    std::vector<double> out;
    for (const VectorData& c : v) {
        for (const PointData& p : c.points) {
            out.push_back(p.x);
        }
    }
    return out;
}

// Coordinates are compared exactly, so a copy that rounds or shifts a point fails. The size
// assertions keep the loops inside both lists, but a failed one only leaves this helper and the
// calling test carries on.
void expectSameCommands(const std::vector<VectorData>& a, const std::vector<VectorData>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].vectorType, b[i].vectorType) << i;
        ASSERT_EQ(a[i].points.size(), b[i].points.size()) << i;
        for (std::size_t k = 0; k < a[i].points.size(); ++k) {
            EXPECT_EQ(a[i].points[k].x, b[i].points[k].x) << i;
            EXPECT_EQ(a[i].points[k].y, b[i].points[k].y) << i;
        }
        EXPECT_EQ(a[i].fillColor.toString(), b[i].fillColor.toString()) << i;
        EXPECT_EQ(a[i].stroke.toString(), b[i].stroke.toString()) << i;
    }
}

// The range from + count must lie within v, as the iterators are not checked.
std::vector<VectorData> slice(const std::vector<VectorData>& v, std::size_t from,
                              std::size_t count) {
    return std::vector<VectorData>(v.begin() + from, v.begin() + from + count);
}

} // namespace

// ---- copy and paste ----

TEST_F(ClipboardTest, PasteAddsAnExactCopyOnTopAndSelectsOnlyTheCopies) {
    drawRect(0, 0, 10, 10);
    drawRect(20, 0, 10, 10, kBlue);
    const std::vector<VectorData> before = frame();
    // Red occupies commands 0 to 9 and blue 10 to 19, so this selects blue. The first paste lands
    // at 20 to 29 and the second at 30 to 39, which gives the selected indices expected below.
    select({kRect});
    EXPECT_TRUE(quietly([&] { return stage->copySelectedShapes(); }));
    EXPECT_TRUE(quietly([&] { return stage->pasteSelectedShapes(); }));
    ASSERT_EQ(frame().size(), 3 * kRect);
    expectSameCommands(slice(frame(), 0, 2 * kRect), before);
    expectSameCommands(slice(frame(), 2 * kRect, kRect), slice(before, kRect, kRect));
    EXPECT_EQ(stage->getSelectedShapes(), Selection{2 * kRect});
    EXPECT_TRUE(stage->selectedNodes.empty());
    EXPECT_TRUE(quietly([&] { return stage->pasteSelectedShapes(); }));
    EXPECT_EQ(frame().size(), 4 * kRect);
    EXPECT_EQ(stage->getSelectedShapes(), Selection{3 * kRect});
}

TEST_F(ClipboardTest, CopyWithNothingSelectedKeepsTheEarlierContent) {
    drawRect(0, 0, 10, 10);
    select({0});
    quietly([&] { return stage->copySelectedShapes(); });
    select({});
    EXPECT_FALSE(quietly([&] { return stage->copySelectedShapes(); }));
    EXPECT_EQ(stage->clipboard.size(), kRect);
    // A selection left over from a longer frame names no command either.
    select({0});
    // Written straight to the field, past setSelectedShapes, to imitate a stale index: the frame
    // has just ten commands. The copy must fail without emptying the clipboard, so the paste below
    // still adds the earlier ten.
    stage->selectedShapes = {500};
    EXPECT_FALSE(quietly([&] { return stage->copySelectedShapes(); }));
    EXPECT_EQ(stage->clipboard.size(), kRect);
    EXPECT_TRUE(quietly([&] { return stage->pasteSelectedShapes(); }));
    EXPECT_EQ(frame().size(), 2 * kRect);
}

TEST_F(ClipboardTest, TheClipboardHoldsShapesInFrameOrderWhateverTheSelectionOrder) {
    drawRect(0, 0, 10, 10, kRed);
    drawRect(20, 0, 10, 10, kBlue);
    // The selection keeps the order it was given, blue before red, yet the clipboard must come out
    // red first. Otherwise pasting would swap which shape lies on top.
    select({kRect, 0});
    ASSERT_EQ(stage->getSelectedShapes(), (Selection{kRect, 0}));
    quietly([&] { return stage->copySelectedShapes(); });
    expectSameCommands(stage->clipboard, frame());
}

TEST_F(ClipboardTest, PasteWorksInAnotherLayerButNotOnALockedOne) {
    drawRect(0, 0, 10, 10);
    select({0});
    quietly([&] { return stage->copySelectedShapes(); });
    // The new layer becomes the current one, so frame() now reads its empty cell. The two lock
    // clicks below toggle: the first locks the layer and the second opens it again.
    run(&Tovu::LayerAdd_onClick);
    ASSERT_TRUE(frame().empty());
    run(&Tovu::LockUnlockLayer_onClick);
    EXPECT_FALSE(quietly([&] { return stage->pasteSelectedShapes(); }));
    EXPECT_TRUE(frame().empty());
    run(&Tovu::LockUnlockLayer_onClick);
    EXPECT_TRUE(quietly([&] { return stage->pasteSelectedShapes(); }));
    EXPECT_EQ(frame().size(), kRect);
    EXPECT_FALSE(window->getFrameData(false).vectorData.empty());
}

TEST_F(ClipboardTest, PasteOnAHiddenLayerKeepsItsShapes) {
    drawRect(0, 0, 10, 10);
    select({0});
    quietly([&] { return stage->copySelectedShapes(); });
    drawRect(50, 0, 10, 10);
    run(&Tovu::ShowHideLayer_onClick);
    EXPECT_TRUE(quietly([&] { return stage->pasteSelectedShapes(); }));
    // Two drawn rectangles and one copy make 30 commands. A paste that took the hidden layer for
    // empty and wrote back just the copy would leave 10.
    EXPECT_EQ(frame().size(), 3 * kRect);
}

TEST_F(ClipboardTest, PasteWithAnEmptyClipboardAnswersFalse) {
    drawRect(0, 0, 10, 10);
    EXPECT_FALSE(quietly([&] { return stage->pasteSelectedShapes(); }));
    EXPECT_EQ(frame().size(), kRect);
}

TEST_F(ClipboardTest, PasteRecordsOneUndoStep) {
    drawRect(0, 0, 10, 10);
    select({0});
    quietly([&] { return stage->copySelectedShapes(); });
    quietly([&] { return stage->pasteSelectedShapes(); });
    run(&Tovu::Undo_onClick);
    // One undo must take back the whole paste of ten commands and leave the drawn rectangle.
    EXPECT_EQ(frame().size(), kRect);
}

// ---- cut and delete ----

TEST_F(ClipboardTest, DeletingTheFirstAndLastOfThreeLeavesTheMiddleAtIndexZero) {
    drawRect(0, 0, 10, 10, kRed);
    drawRect(20, 0, 10, 10, kBlue);
    drawRect(40, 0, 10, 10, kGreen);
    const std::vector<VectorData> middle = slice(frame(), kRect, kRect);
    // Removing a shape moves the later ones down by ten. If red at 0 went first, green would slide
    // from 20 to 10 and the remembered index 20 would no longer find it, so the deletion has to
    // allow for the shift.
    select({2 * kRect, 0});
    std::string trace;
    bool deleted = false;
    trace = captureStdout([&] { deleted = stage->deleteSelectedShapes(); });
    EXPECT_TRUE(deleted);
    expectSameCommands(frame(), middle);
    EXPECT_TRUE(stage->getSelectedShapes().empty());
    // The trace gives the number of selected shapes and the command count before anything is
    // removed, 3 * 10. It is searched for rather than compared whole, so other output around it
    // does not matter.
    EXPECT_NE(trace.find(" TovuStage::deleteSelectedShapes 2\n vectordata size 30\n"),
              std::string::npos)
        << trace;
}

TEST_F(ClipboardTest, CutCopiesThenDeletes) {
    drawRect(0, 0, 10, 10, kRed);
    drawRect(20, 0, 10, 10, kBlue);
    // Taken before the cut, since afterwards these commands exist only in the clipboard.
    const std::vector<VectorData> second = slice(frame(), kRect, kRect);
    select({kRect});
    EXPECT_TRUE(quietly([&] { return stage->cutSelectedShapes(); }));
    expectSameCommands(stage->clipboard, second);
    EXPECT_EQ(frame().size(), kRect);
}

TEST_F(ClipboardTest, ALockedLayerRefusesCutDeleteAndDeselectSilently) {
    drawRect(0, 0, 10, 10);
    drawRect(20, 0, 10, 10);
    select({0});
    run(&Tovu::LockUnlockLayer_onClick);
    // Member function pointers let one loop put each operation through the same checks: a false
    // answer, no output, and an unchanged frame and selection.
    const struct {
        const char* name;
        bool (TovuStage::*operation)();
    } cases[] = {
        {"cut", &TovuStage::cutSelectedShapes},
        {"delete", &TovuStage::deleteSelectedShapes},
        {"deselect", &TovuStage::deselectSelectedShapes},
        {"paste", &TovuStage::pasteSelectedShapes},
    };
    TovuStage& target = *stage;
    for (const auto& c : cases) {
        // Starts as true so that the false expected below has to come from the operation itself.
        bool answer = true;
        const std::string trace = captureStdout([&] { answer = (target.*c.operation)(); });
        EXPECT_FALSE(answer) << c.name;
        EXPECT_EQ(trace, "") << c.name;
        EXPECT_EQ(frame().size(), 2 * kRect) << c.name;
        EXPECT_EQ(stage->getSelectedShapes(), Selection{0}) << c.name;
    }
    // Cut has to look at the lock before it copies, or the refused cut would have left the shape
    // here.
    EXPECT_TRUE(stage->clipboard.empty());
    // Copy and select all do not care about the lock.
    EXPECT_TRUE(quietly([&] { return stage->copySelectedShapes(); }));
    EXPECT_TRUE(quietly([&] { return stage->selectAllShapes(); }));
}

TEST_F(ClipboardTest, DeleteWithAStaleSelection) {
    drawRect(0, 0, 10, 10);
    // More selected shapes than commands: the selection is reset.
    stage->selectedShapes = std::vector<unsigned int>(kRect + 1, 0);
    stage->rotateMode = true;
    EXPECT_FALSE(quietly([&] { return stage->deleteSelectedShapes(); }));
    EXPECT_TRUE(stage->getSelectedShapes().empty());
    EXPECT_FALSE(stage->rotateMode);
    // An index beyond the list is skipped.
    stage->selectedShapes = {400, 0};
    EXPECT_TRUE(quietly([&] { return stage->deleteSelectedShapes(); }));
    EXPECT_TRUE(frame().empty());
}

// ---- select all and deselect ----

TEST_F(ClipboardTest, SelectAllTakesEveryShapeInListOrder) {
    // An empty frame has nothing to select, so the answer is false.
    EXPECT_FALSE(quietly([&] { return stage->selectAllShapes(); }));
    drawRect(0, 0, 10, 10);
    drawRect(20, 0, 10, 10);
    drawRect(40, 0, 10, 10);
    select({kRect});
    EXPECT_TRUE(quietly([&] { return stage->selectAllShapes(); }));
    EXPECT_EQ(stage->getSelectedShapes(), (Selection{0, kRect, 2 * kRect}));
    EXPECT_TRUE(stage->selectedNodes.empty());
}

TEST_F(ClipboardTest, DeselectEmptiesTheSelectionAndLeavesRotateMode) {
    drawRect(0, 0, 10, 10);
    // With nothing selected there is nothing to undo in the selection, and the answer says so.
    EXPECT_FALSE(quietly([&] { return stage->deselectSelectedShapes(); }));
    select({0});
    stage->rotateMode = true;
    EXPECT_TRUE(quietly([&] { return stage->deselectSelectedShapes(); }));
    EXPECT_TRUE(stage->getSelectedShapes().empty());
    EXPECT_FALSE(stage->rotateMode);
}

// ---- property edits ----

namespace {

// A shape whose leftmost point is the start (40, 0), with one cubic and one
// quadratic segment; its pivot at (70, 5).
std::vector<VectorData> curvedShape() {
    VectorDataManager m;
    m.addInit(PointData(70, 5));
    m.addFill(kRed);
    m.addLineStyle(StrokeColorData(0, 0, 0, 255));
    m.addMove(PointData(40, 0));
    m.addCubic(PointData(50, 0), PointData(60, 10), PointData(80, 10));
    // The last x here, 0, is smaller than 40 but does not count as the left edge. If it did,
    // placing the shape at 10 would shift it by +10 instead of -30.
    m.addQuadratic(PointData(90, 20), PointData(100, 0), PointData(0, 0));
    m.addEndFill();
    return m.vectorData;
}

} // namespace

TEST_F(ClipboardTest, PlacingAtXMovesPointsAndPivotButNotQuadraticPoints) {
    put(curvedShape());
    select({0});
    quietly([&] {
        // The shift is 10 - 40 = -30, so the pivot goes from 70 to 40 and the cubic from 50, 60,
        // 80 to 20, 30, 50. The true asks for an undo step, which the undo at the end relies on.
        stage->updateShapeX(10, true);
        return 0;
    });
    const std::vector<VectorData> v = frame();
    EXPECT_EQ(v[0].points[0].x, 40);
    EXPECT_EQ(v[3].points[0].x, 10);
    EXPECT_EQ(xs({v[4]}), (std::vector<double>{20, 30, 50}));
    EXPECT_EQ(xs({v[5]}), (std::vector<double>{90, 100, 0}));
    EXPECT_EQ(v[4].points[0].y, 0); // y is left alone
    run(&Tovu::Undo_onClick);
    EXPECT_EQ(frame()[3].points[0].x, 40);
}

TEST_F(ClipboardTest, PlacingAtYMovesTheTopmostPointThere) {
    drawRect(20, 30, 100, 50);
    select({0});
    quietly([&] {
        // The top edge goes from 30 to -10, a shift of -40, which takes the pivot from 55 to 15.
        // With false the move records no step, so the undo below goes back past the drawing
        // itself.
        stage->updateShapeY(-10, false);
        return 0;
    });
    EXPECT_EQ(frame()[3].points[0].y, -10);
    EXPECT_EQ(frame()[0].points[0].y, 15);
    run(&Tovu::Undo_onClick); // no step of its own: the drawing goes
    EXPECT_TRUE(frame().empty());
}

TEST_F(ClipboardTest, StretchingKeepsTheLeftEdgeAndScalesDistancesFromIt) {
    drawRect(20, 0, 100, 40);
    select({0});
    quietly([&] {
        // The factor is 200 / 100 = 2, measured from the left edge at 20. A point at distance d
        // ends at 20 + 2 * d: the right edge goes from 120 to 220, and the control point halfway
        // along the top edge from 70 to 120.
        stage->updateShapeWidth(200);
        return 0;
    });
    const std::vector<VectorData> v = frame();
    EXPECT_EQ(v[0].points[0].x, 120); // the pivot 70 is 50 from the edge
    EXPECT_EQ(v[3].points[0].x, 20);
    EXPECT_EQ(v[5].points[2].x, 220);
    EXPECT_EQ(v[4].points[0].x, 120); // a control point
    quietly([&] {
        // The factor is 20 / 40 = 0.5 from the top edge at 0, so the bottom edge moves from 40 to
        // 20.
        stage->updateShapeHeight(20);
        return 0;
    });
    EXPECT_EQ(frame()[6].points[2].y, 20);
}

TEST_F(ClipboardTest, AShapeWithoutWidthCannotBeStretched) {
    drawRect(20, 0, 100, 40);
    select({0});
    quietly([&] {
        // The first call collapses the shape onto its left edge at 20. The second then meets a
        // width of 0, for which 50 / 0 gives no usable factor, so it has to leave the points
        // alone. The loop below covers the pivot as well.
        stage->updateShapeWidth(0);
        stage->updateShapeWidth(50);
        return 0;
    });
    for (const double x : xs(frame())) {
        EXPECT_EQ(x, 20);
    }
}

TEST_F(ClipboardTest, PlacingLeavesTheLastSelectedShapesColoursCurrent) {
    drawRect(0, 0, 10, 10, kRed);
    drawRect(20, 0, 10, 10, kBlue);
    // Here the selection order counts, not the frame order: red at 0 is selected last and its fill
    // becomes the current one. Reversing the order below makes it blue.
    select({kRect, 0});
    quietly([&] {
        stage->updateShapeX(5, true);
        return 0;
    });
    EXPECT_EQ(TovuStage::fillColor.toString(), kRed.toString());
    select({0, kRect});
    quietly([&] {
        stage->updateShapeX(5, true);
        return 0;
    });
    EXPECT_EQ(TovuStage::fillColor.toString(), kBlue.toString());
}

TEST_F(ClipboardTest, ApplyingColoursChangesOnlyTheFirstFillAndStroke) {
    // A grouped shape: one TYPE_INIT, two outlines with their own colours.
    std::vector<VectorData> grouped =
        testing_support::rectangleShape(0, 0, 10, 10, kRed).vectorData;
    const std::vector<VectorData> second =
        testing_support::rectangleShape(20, 0, 10, 10, kBlue).vectorData;
    // Leaves out the second rectangle's TYPE_INIT, so both outlines belong to one shape. Its fill,
    // at index 1 of its own list, lands at index 10 of the joined one, which is why kRect is the
    // command checked below.
    grouped.insert(grouped.end(), second.begin() + 1, second.end());
    put(grouped);
    select({0});
    TovuStage::fillColor = kGreen;
    TovuStage::stroke = StrokeColorData(1, 2, 3, 255);
    TovuStage::stroke.setThickness(7);
    quietly([&] {
        stage->updateShapeColor(true, true);
        return 0;
    });
    const std::vector<VectorData> v = frame();
    EXPECT_EQ(v[1].fillColor.toString(), kGreen.toString());
    EXPECT_EQ(v[2].stroke.toString(), TovuStage::stroke.toString());
    EXPECT_EQ(v[2].stroke.getThickness(), 7);
    EXPECT_EQ(v[kRect].fillColor.toString(), kBlue.toString());
    run(&Tovu::Undo_onClick);
    EXPECT_EQ(frame()[1].fillColor.toString(), kRed.toString());
}

TEST_F(ClipboardTest, AShapeWithoutAStrokeLetsTheFillRunIntoTheNextShape) {
    std::vector<VectorData> v = testing_support::rectangleShape(0, 0, 10, 10, kRed).vectorData;
    // The first shape now has nine commands, 0 to 8. The next shape starts at 9, with its fill at
    // 10 and its stroke at 11, so kRect and kRect + 1 below both lie in the next shape.
    v.erase(v.begin() + 2); // no stroke command
    const std::vector<VectorData> next =
        testing_support::rectangleShape(20, 0, 10, 10, kBlue).vectorData;
    v.insert(v.end(), next.begin(), next.end());
    put(v);
    select({0});
    TovuStage::fillColor = kGreen;
    quietly([&] {
        stage->updateShapeColor(true, false);
        return 0;
    });
    EXPECT_EQ(frame()[1].fillColor.toString(), kGreen.toString());
    EXPECT_EQ(frame()[kRect].fillColor.toString(), kGreen.toString()); // the next shape's fill
    EXPECT_NE(frame()[kRect + 1].stroke.toString(), TovuStage::stroke.toString());
}

TEST_F(ClipboardTest, EditsOfAHiddenLayerLeaveItsShapes) {
    drawRect(0, 0, 10, 10);
    select({0});
    run(&Tovu::ShowHideLayer_onClick);
    // These edits read the cell, change the list and put it back. The count shows that hiding the
    // layer does not make them write back an empty list.
    quietly([&] {
        stage->updateShapeX(50, true);
        stage->updateShapeColor(true, true);
        stage->handleShapes_moveShape(5, 5);
        return 0;
    });
    EXPECT_EQ(frame().size(), kRect);
}

TEST_F(ClipboardTest, ThePanelValuesAreTheLeftmostAndTopmostPoints) {
    drawRect(30, 40, 10, 10);
    drawRect(20, 60, 10, 10);
    // The two minimums come from different shapes: x 20 from the second rectangle and y 40 from
    // the first. Taking both from one shape would give 30, 40 or 20, 60.
    select({0, kRect});
    quietly([&] {
        stage->updateShapeXY();
        return 0;
    });
    EXPECT_EQ(stage->propX, 20);
    EXPECT_EQ(stage->propY, 40);
    // The index fields name the points that gave them.
    ASSERT_GE(stage->propXIndex, kRect);
    ASSERT_LT(stage->propYIndex, kRect);
    EXPECT_EQ(frame()[stage->propXIndex].points[stage->propXPoint].x, 20);
    EXPECT_EQ(frame()[stage->propYIndex].points[stage->propYPoint].y, 40);
}
