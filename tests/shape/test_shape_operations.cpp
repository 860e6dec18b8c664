// Shape operations, on a three-shape example:
// Sa at 0, Sb at 7, Sc at 14, seven commands each.
#include <gtest/gtest.h>

#include <functional>

#include "shape/vectordatamanager.h"
#include "shape_test_util.h"

namespace {

using shapetest::order;
using shapetest::range;
using shapetest::threeShapes;
using Sel = std::vector<unsigned int>;

// The shapes as order() prints them: seven letters each, upper-case for the leading TYPE_INIT.
// Joined, they give the expected list; its 21 commands mean that valid indices run from 0 to 20.
const std::string A = "Aaaaaaa", B = "Bbbbbbb", C = "Ccccccc";

// One operation on threeShapes(), the order it must leave and the indices it must return. Raise,
// lower and to bottom return one TYPE_INIT index per selected shape. To top, group, ungroup,
// duplicate and paste return the index of every command in the block they moved or added.
struct OperationCase {
    const char* name;
    std::function<Sel(VectorDataManager&)> run;
    std::string resultOrder;
    Sel answer;
};

TEST(ShapeOperations, ThreeShapeExampleTable) {
    // Shapes move as whole blocks. In "raise {0}" Sa changes places with Sb and so starts at 7. A
    // shape already at the top or bottom stays and still reports its index.
    const OperationCase cases[] = {
        {"raise {0}",
         [](VectorDataManager& m) { return m.raiseSelectedShape({0}); },
         B + A + C,
         {7}},
        {"raise {14} (topmost)",
         [](VectorDataManager& m) { return m.raiseSelectedShape({14}); },
         A + B + C,
         {14}},
        {"raise {0, 7}",
         [](VectorDataManager& m) {
             // Raising works from the highest index down. Sb first passes Sc and lands at 14, then
             // Sa passes Sc and lands at 7. The answer follows that order of work, hence {14, 7},
             // and does not depend on the order of the selection.
             return m.raiseSelectedShape({0, 7});
         },
         C + A + B,
         {14, 7}},
        {"raise {7, 0} (unsorted)",
         [](VectorDataManager& m) {
             return m.raiseSelectedShape({7, 0});
         },
         C + A + B,
         {14, 7}},
        {"raise {7, 14}",
         [](VectorDataManager& m) {
             // Sc is already on top and answers 14. Sb then passes it and also answers 14: an
             // entry is the position right after its own move, so one index can appear twice.
             return m.raiseSelectedShape({7, 14});
         },
         A + C + B,
         {14, 14}},
        {"raise all",
         [](VectorDataManager& m) {
             // Sc stays at 14, Sb passes it to 14, then Sa passes Sc to 7. Raising the whole list
             // therefore changes its order, although nothing lies above the selection.
             return m.raiseSelectedShape({0, 7, 14});
         },
         C + A + B,
         {14, 14, 7}},
        {"lower {7}",
         [](VectorDataManager& m) { return m.lowerSelectedShape({7}); },
         B + A + C,
         {0}},
        {"lower {0} (bottom)",
         [](VectorDataManager& m) { return m.lowerSelectedShape({0}); },
         A + B + C,
         {0}},
        {"lower {7, 14}",
         [](VectorDataManager& m) {
             // Lowering works from the lowest index up: Sb passes Sa and lands at 0, then Sc
             // passes Sa and lands at 7.
             return m.lowerSelectedShape({7, 14});
         },
         B + C + A,
         {0, 7}},
        {"lower {14, 7} (unsorted)",
         [](VectorDataManager& m) {
             return m.lowerSelectedShape({14, 7});
         },
         B + C + A,
         {0, 7}},
        {"lower {0, 7}",
         [](VectorDataManager& m) {
             return m.lowerSelectedShape({0, 7});
         },
         B + A + C,
         {0, 0}},
        {"lower {14}",
         [](VectorDataManager& m) { return m.lowerSelectedShape({14}); },
         A + C + B,
         {7}},
        {"to top {0}", [](VectorDataManager& m) { return m.raiseToTopSelectedShape({0}); },
         B + C + A, range(14, 20)},
        {"to top {0, 14}",
         [](VectorDataManager& m) {
             // The selected shapes keep their list order on top, Sa before Sc, even though 14 is
             // given first. The two blocks of seven fill 7 to 20.
             return m.raiseToTopSelectedShape({14, 0});
         },
         B + A + C, range(7, 20)},
        {"to top {14}", [](VectorDataManager& m) { return m.raiseToTopSelectedShape({14}); },
         A + B + C, range(14, 20)},
        {"to bottom {7, 14}",
         [](VectorDataManager& m) {
             // Unlike raising to the top, this answers one start index per shape: Sb at 0 and Sc
             // at 7.
             return m.lowerToBottomSelectedShape({7, 14});
         },
         B + C + A,
         {0, 7}},
        {"to bottom {14}",
         [](VectorDataManager& m) { return m.lowerToBottomSelectedShape({14}); },
         C + A + B,
         {0}},
        {"group {0, 14}",
         [](VectorDataManager& m) {
             // Grouping moves the shapes to the top and drops the TYPE_INIT of those after the
             // first, so one shape remains: 7 commands of Sa and 6 of Sc, at 7 to 19.
             return m.groupSelectedShapes({0, 14});
         },
         B + A + "cccccc", range(7, 19)},
        {"group {14, 0, 7}",
         [](VectorDataManager& m) {
             return m.groupSelectedShapes({14, 0, 7});
         },
         A + "bbbbbb" + "cccccc", range(0, 18)},
        {"group {0, 14} then ungroup {7}",
         [](VectorDataManager& m) {
             m.groupSelectedShapes({0, 14});
             // The group starts at 7, behind Sb. Splitting it puts a new white TYPE_INIT before
             // Sc's six commands, which makes 14 commands at 7 to 20. The TYPE_INIT that Sc lost
             // in the grouping does not come back.
             return m.ungroupSelectedShapes({7});
         },
         B + A + "Ncccccc", range(7, 20)},
        {"ungroup a plain shape {0} only moves it",
         [](VectorDataManager& m) { return m.ungroupSelectedShapes({0}); }, B + C + A,
         range(14, 20)},
        {"duplicate {7}", [](VectorDataManager& m) { return m.duplicateShapes({7}); },
         A + B + C + B, range(21, 27)},
        {"duplicate {14, 0}",
         [](VectorDataManager& m) {
             // The copies are appended in list order, Sa then Sc, and their 14 commands sit at 21
             // to 34; the originals do not move.
             return m.duplicateShapes({14, 0});
         },
         A + B + C + A + C, range(21, 34)},
        // Entries outside the list, repeated entries and entries that are not
        // TYPE_INIT indices are ignored.
        {"raise ignores bad entries",
         [](VectorDataManager& m) {
             // 3 is Sa's TYPE_MOVE and 21 is one past the last command. The repeated 0 must not
             // lead to a second move or a second entry in the answer.
             return m.raiseSelectedShape({0, 0, 3, 21, 0xFFFFFFFFu});
         },
         B + A + C,
         {7}},
        {"lower ignores bad entries",
         [](VectorDataManager& m) {
             return m.lowerSelectedShape({7, 7, 8, 1000});
         },
         B + A + C,
         {0}},
        {"duplicate ignores bad entries",
         [](VectorDataManager& m) {
             return m.duplicateShapes({7, 7, 9, 0xFFFFFFFFu});
         },
         A + B + C + B, range(21, 27)},
        {"group ignores bad entries",
         [](VectorDataManager& m) {
             return m.groupSelectedShapes({0, 0, 14, 15, 99});
         },
         B + A + "cccccc", range(7, 19)},
        {"only bad entries: raise",
         [](VectorDataManager& m) {
             // 1 lies inside Sa but is not its start, and 50 is past the end, so nothing is left
             // to move and the answer is empty.
             return m.raiseSelectedShape({1, 50});
         },
         A + B + C,
         {}},
        {"only bad entries: to top",
         [](VectorDataManager& m) { return m.raiseToTopSelectedShape({0xFFFFFFFFu}); },
         A + B + C,
         {}},
        {"empty selection: raise",
         [](VectorDataManager& m) { return m.raiseSelectedShape({}); },
         A + B + C,
         {}},
        {"empty selection: lower",
         [](VectorDataManager& m) { return m.lowerSelectedShape({}); },
         A + B + C,
         {}},
        {"empty selection: to top",
         [](VectorDataManager& m) { return m.raiseToTopSelectedShape({}); },
         A + B + C,
         {}},
        {"empty selection: to bottom",
         [](VectorDataManager& m) { return m.lowerToBottomSelectedShape({}); },
         A + B + C,
         {}},
        {"empty selection: group",
         [](VectorDataManager& m) { return m.groupSelectedShapes({}); },
         A + B + C,
         {}},
        {"empty selection: ungroup",
         [](VectorDataManager& m) { return m.ungroupSelectedShapes({}); },
         A + B + C,
         {}},
        {"empty selection: duplicate",
         [](VectorDataManager& m) { return m.duplicateShapes({}); },
         A + B + C,
         {}},
        {"paste nothing",
         [](VectorDataManager& m) { return m.pasteSelectedShapes({}); },
         A + B + C,
         {}},
        {"paste a copy of Sc",
         [](VectorDataManager& m) { return m.pasteSelectedShapes(m.copySelectedShapes({14})); },
         A + B + C + C, range(21, 27)},
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list per row, because the operations change it in place.
        VectorDataManager m = threeShapes();
        Sel answer = c.run(m);
        EXPECT_EQ(order(m.vectorData), c.resultOrder);
        EXPECT_EQ(answer, c.answer);
    }
}

// An operation that answers true or false. Besides the order, one coordinate is checked, since
// flipping and recentring change points without moving a command.
struct BoolOperationCase {
    const char* name;
    std::function<bool(VectorDataManager&)> run;
    bool answer;
    std::string resultOrder;
    // A coordinate to look at afterwards: command index, point index, axis.
    std::size_t command, point;
    char axis;
    double value;
};

// Sa spans x 0..20, Sb x 100..120, Sc x 200..220; all span y 0..20; every
// pivot starts at (0, 0). Command 3 of a shape is its TYPE_MOVE at (x0, 0).
TEST(ShapeOperations, ThreeShapeExampleBoolTable) {
    // A delete with more entries than the list has commands, here 22 against 21, is refused
    // outright, although 0, 7 and 14 are among them.
    const BoolOperationCase cases[] = {
        {"delete {0, 14}",
         [](VectorDataManager& m) {
             // Sb is the one shape left and now starts at 0, so its TYPE_MOVE with x 100 is
             // command 3.
             return m.deleteSelectedShapes({0, 14});
         },
         true, B, 3, 0, 'x', 100},
        {"delete {7}", [](VectorDataManager& m) { return m.deleteSelectedShapes({7}); }, true,
         A + C, 10, 0, 'x', 200},
        {"delete 22 entries",
         [](VectorDataManager& m) { return m.deleteSelectedShapes(range(0, 21)); }, false,
         A + B + C, 3, 0, 'x', 0},
        {"delete empty", [](VectorDataManager& m) { return m.deleteSelectedShapes({}); }, false,
         A + B + C, 3, 0, 'x', 0},
        {"flip h {0}: about Sa's own centre 10",
         [](VectorDataManager& m) { return m.flipHorizontalSelectedShape({0}); }, true, A + B + C,
         3, 0, 'x', 20},
        {"flip h {0}: Sb untouched",
         [](VectorDataManager& m) { return m.flipHorizontalSelectedShape({0}); }, true, A + B + C,
         10, 0, 'x', 100},
        {"flip h {0, 14}: common centre 110",
         [](VectorDataManager& m) {
             // The selection is mirrored as one body: x runs from 0 to 220, the centre is 110, and
             // Sa's start goes from 0 to 220.
             return m.flipHorizontalSelectedShape({0, 14});
         },
         true, A + B + C, 3, 0, 'x', 220},
        {"flip h {0, 14}: Sc to the left",
         [](VectorDataManager& m) {
             return m.flipHorizontalSelectedShape({14, 0});
         },
         true, A + B + C, 17, 0, 'x', 20},
        {"flip h {0}: pivot stays",
         [](VectorDataManager& m) { return m.flipHorizontalSelectedShape({0}); }, true, A + B + C,
         0, 0, 'x', 0},
        {"flip v {7}: about y 10",
         [](VectorDataManager& m) { return m.flipVerticalSelectedShape({7}); }, true, A + B + C, 10,
         0, 'y', 20},
        {"flip v {7}: x untouched",
         [](VectorDataManager& m) { return m.flipVerticalSelectedShape({7}); }, true, A + B + C, 10,
         0, 'x', 100},
        {"flip empty", [](VectorDataManager& m) { return m.flipHorizontalSelectedShape({}); },
         false, A + B + C, 3, 0, 'x', 0},
        {"flip only invalid entries",
         [](VectorDataManager& m) {
             return m.flipVerticalSelectedShape({3, 21, 0xFFFFFFFFu});
         },
         false, A + B + C, 3, 0, 'y', 0},
        {"recentre {7}: x", [](VectorDataManager& m) { return m.recenterRotationPoint({7}); }, true,
         A + B + C, 7, 0, 'x', 110},
        {"recentre {7}: y", [](VectorDataManager& m) { return m.recenterRotationPoint({7}); }, true,
         A + B + C, 7, 0, 'y', 10},
        {"recentre all: Sc",
         [](VectorDataManager& m) {
             // Here each shape gets its own centre, unlike in a flip: Sc spans 200 to 220, so its
             // pivot is 210.
             return m.recenterRotationPoint({0, 7, 14});
         },
         true, A + B + C, 14, 0, 'x', 210},
        {"recentre all: Sa",
         [](VectorDataManager& m) {
             return m.recenterRotationPoint({14, 7, 0});
         },
         true, A + B + C, 0, 0, 'x', 10},
        {"recentre non-TYPE_INIT only",
         [](VectorDataManager& m) {
             return m.recenterRotationPoint({3, 8});
         },
         false, A + B + C, 0, 0, 'x', 0},
        {"recentre empty", [](VectorDataManager& m) { return m.recenterRotationPoint({}); }, false,
         A + B + C, 0, 0, 'x', 0},
    };
    for (const BoolOperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        VectorDataManager m = threeShapes();
        EXPECT_EQ(c.run(m), c.answer);
        EXPECT_EQ(order(m.vectorData), c.resultOrder);
        // Guards the lookups below: a failed assertion ends the test before an index goes out of
        // range.
        ASSERT_LT(c.command, m.vectorData.size());
        ASSERT_LT(c.point, m.vectorData[c.command].points.size());
        const PointData& p = m.vectorData[c.command].points[c.point];
        EXPECT_EQ(c.axis == 'x' ? p.x : p.y, c.value);
    }
}

TEST(ShapeOperations, GroupedShapeKeepsLowestPivot) {
    VectorDataManager m = threeShapes();
    // A pivot other than (0, 0) shows that the group's TYPE_INIT is Sa's own and not a new one.
    m.vectorData[0].points[0] = PointData(1, 2);
    m.groupSelectedShapes({0, 14});
    EXPECT_EQ(m.vectorData[7].points[0].x, 1.0);
    EXPECT_EQ(m.vectorData[7].points[0].y, 2.0);

    // Sa keeps 7 to 13, so the TYPE_INIT made for Sc is command 14, with default colours and its
    // pivot at the origin.
    Sel answer = m.ungroupSelectedShapes({7});
    const VectorData& init = m.vectorData[14];
    EXPECT_EQ(init.vectorType, VectorData::TYPE_INIT);
    EXPECT_EQ(init.fillColor.toString(), "(255, 255, 255, 255)");
    EXPECT_EQ(init.stroke.toString(), "(255, 255, 255, 255, 0)");
    ASSERT_EQ(init.points.size(), 1u);
    EXPECT_EQ(init.points[0].x, 0.0);
    EXPECT_EQ(init.points[0].y, 0.0);
}

struct CopyDeleteCase {
    const char* name;
    Sel sel;
    std::string copied;
    bool deleted;
    std::string remaining;
};

TEST(ShapeOperations, CopyAndDeleteTable) {
    // Copying and deleting ignore repeated and unusable entries alike, but they differ on size: a
    // selection of 22 entries still copies the three shapes, while deleting with it does nothing.
    const CopyDeleteCase cases[] = {
        {"Sa and Sc", {0, 14}, A + C, true, B},
        {"unsorted", {14, 0}, A + C, true, B},
        {"Sb", {7}, B, true, A + C},
        {"all", {0, 7, 14}, A + B + C, true, ""},
        {"empty", {}, "", false, A + B + C},
        {"more entries than commands", range(0, 21), A + B + C, false, A + B + C},
        {"repeated", {7, 7}, B, true, A + C},
        {"out of range only", {21, 0xFFFFFFFFu}, "", false, A + B + C},
        {"not a TYPE_INIT only", {3, 8}, "", false, A + B + C},
        {"mixed valid and invalid", {14, 99, 2}, C, true, A + B},
    };
    for (const CopyDeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        VectorDataManager m = threeShapes();
        EXPECT_EQ(order(m.copySelectedShapes(c.sel)), c.copied);
        EXPECT_EQ(order(m.vectorData), A + B + C); // copying changes nothing
        EXPECT_EQ(m.deleteSelectedShapes(c.sel), c.deleted);
        EXPECT_EQ(order(m.vectorData), c.remaining);
    }
}

TEST(ShapeOperations, CommandsBeforeTheFirstShapeStayInFront) {
    VectorDataManager m = threeShapes();
    // A command ahead of the first TYPE_INIT belongs to no shape and moves the start of each shape
    // by one.
    VectorData loose = shapetest::tagged(VectorData::TYPE_FILL, 'z');
    m.vectorData.insert(m.vectorData.begin(), loose);
    // Sa at 1, Sb at 8, Sc at 15.
    VectorDataManager r = m;
    EXPECT_EQ(r.raiseSelectedShape({1}), Sel({8}));
    EXPECT_EQ(order(r.vectorData), "z" + B + A + C);
    VectorDataManager l = m;
    // Sa is the lowest shape and stays at 1; Sb passes it and answers 1. Neither goes ahead of the
    // loose command.
    EXPECT_EQ(l.lowerSelectedShape({1, 8}), Sel({1, 1}));
    EXPECT_EQ(order(l.vectorData), "z" + B + A + C);
    VectorDataManager b = m;
    // Lowering to the bottom does go ahead of it: the shape lands at index 0 and the loose command
    // moves to 7.
    EXPECT_EQ(b.lowerToBottomSelectedShape({15}), Sel({0}));
    EXPECT_EQ(order(b.vectorData), C + "z" + A + B);
}

TEST(ShapeOperations, RaiseAndLowerWithShapesOfDifferentLengths) {
    VectorDataManager m;
    auto a = shapetest::sevenCommandShape('a', 0, 0);
    auto b = shapetest::sevenCommandShape('b', 0, 0);
    // Repeats the TYPE_CURVE_CUBIC. Lengths of 7, 8 and 6 catch index arithmetic that assumes
    // seven commands per shape.
    b.insert(b.begin() + 5, b[4]); // Sb has eight commands
    auto c = shapetest::sevenCommandShape('c', 0, 0);
    c.erase(c.begin() + 5); // Sc has six (open outline)
    for (auto* s : {&a, &b, &c})
        m.vectorData.insert(m.vectorData.end(), s->begin(), s->end());
    // Sa at 0, Sb at 7, Sc at 15; 21 commands.
    const std::string SA = "Aaaaaaa", SB = "Bbbbbbbb", SC = "Cccccc";
    VectorDataManager r = m;
    // Sb passes Sc's six commands, 7 + 6 = 13, then Sa passes them too, 0 + 6 = 6. The distance is
    // the length of the shape passed, not of the shape moved.
    EXPECT_EQ(r.raiseSelectedShape({0, 7}), Sel({13, 6}));
    EXPECT_EQ(order(r.vectorData), SC + SA + SB);
    VectorDataManager l = m;
    EXPECT_EQ(l.lowerSelectedShape({7, 15}), Sel({0, 8}));
    EXPECT_EQ(order(l.vectorData), SB + SC + SA);
    VectorDataManager d = m;
    EXPECT_EQ(d.lowerToBottomSelectedShape({15, 0}), Sel({0, 7}));
    EXPECT_EQ(order(d.vectorData), SA + SC + SB);
}

// A shape whose considered points span x 10..30 and y 5..25.
VectorDataManager spanShape(double x0, double x1, double y0, double y1) {
    // Five commands, with the TYPE_MOVE at 2 and the TYPE_CURVE_CUBIC at 3. The pivot at (-7, -7)
    // lies outside a span such as 10..30, so counting it would shift the centre. x1 occurs only in
    // the curve's first control point, so the expected centres hold only if control points count.
    VectorDataManager m;
    m.addInit(PointData(-7, -7));
    m.addFill(ColorData(1, 1, 1));
    m.addMove(PointData(x0, y0));
    m.addCubic(PointData(x1, y0), PointData((x0 + x1) / 2, y1), PointData(x0, y1));
    m.addEndFill();
    return m;
}

TEST(ShapeOperations, FlipMirrorsAboutTheSelectionsCentre) {
    VectorDataManager m = spanShape(10, 30, 5, 25);
    EXPECT_TRUE(m.flipHorizontalSelectedShape({0}));
    EXPECT_EQ(m.vectorData[2].points[0].x, 30.0); // 40 - 10
    EXPECT_EQ(m.vectorData[3].points[0].x, 10.0);
    EXPECT_EQ(m.vectorData[3].points[1].x, 20.0); // centre stays
    EXPECT_EQ(m.vectorData[3].points[2].x, 30.0);
    EXPECT_EQ(m.vectorData[2].points[0].y, 5.0);  // y untouched
    EXPECT_EQ(m.vectorData[0].points[0].x, -7.0); // the pivot stays

    // y runs from 5 to 25, so a value y becomes 30 - y and the start goes from 5 to 25.
    EXPECT_TRUE(m.flipVerticalSelectedShape({0}));
    EXPECT_EQ(m.vectorData[2].points[0].y, 25.0);
    EXPECT_EQ(m.vectorData[3].points[1].y, 5.0);

    // Wholly at negative x: mirrored about its own extent.
    VectorDataManager n = spanShape(-50, -10, 0, 1);
    // The ends add up to -60, and -60 - x swaps -50 and -10. An extent that began at 0 would put
    // the centre in the wrong place.
    EXPECT_TRUE(n.flipHorizontalSelectedShape({0}));
    EXPECT_EQ(n.vectorData[2].points[0].x, -10.0);
    EXPECT_EQ(n.vectorData[3].points[0].x, -50.0);

    // Mirrored values are stored as computed, without the hundredths rule.
    VectorDataManager h = spanShape(0, 0.1, 0, 1);
    // The centre is 0.05, so 0.013 becomes about 0.087; cut to hundredths it would be 0.08, which
    // the last check rules out.
    h.vectorData[3].points[1].x = 0.013;
    EXPECT_TRUE(h.flipHorizontalSelectedShape({0}));
    EXPECT_DOUBLE_EQ(h.vectorData[3].points[1].x, 0.013 - (0.013 - 0.05) * 2);
    EXPECT_NE(h.vectorData[3].points[1].x, PointData(h.vectorData[3].points[1].x, 0).x);
}

TEST(ShapeOperations, FlipTwoShapesSwapsSides) {
    VectorDataManager m = spanShape(0, 10, 0, 10);
    VectorDataManager right = spanShape(90, 100, 0, 10);
    m.push(right); // second shape at 5
    // Together they span 0 to 100, so x becomes 100 - x: 0 goes to 100, and the second shape's
    // start, command 5 + 2 = 7, goes from 90 to 10.
    EXPECT_TRUE(m.flipHorizontalSelectedShape({0, 5}));
    EXPECT_EQ(m.vectorData[2].points[0].x, 100.0);
    EXPECT_EQ(m.vectorData[7].points[0].x, 10.0);
    // Only the selected one: mirrored about its own extent.
    VectorDataManager k = spanShape(0, 10, 0, 10);
    k.push(spanShape(90, 100, 0, 10));
    EXPECT_TRUE(k.flipHorizontalSelectedShape({5}));
    EXPECT_EQ(k.vectorData[2].points[0].x, 0.0);
    EXPECT_EQ(k.vectorData[7].points[0].x, 100.0);
}

TEST(ShapeOperations, FlipEdgeSelections) {
    VectorDataManager m = spanShape(0, 10, 0, 10);
    EXPECT_FALSE(m.flipHorizontalSelectedShape({}));
    EXPECT_FALSE(m.flipVerticalSelectedShape({}));
    EXPECT_FALSE(m.flipHorizontalSelectedShape({2, 99})); // no valid entry
    // A shape without considered points: true, nothing changes.
    VectorDataManager e;
    e.addInit(PointData(3, 3));
    e.addFill(ColorData());
    e.addEndFill();
    // A valid entry is enough for a flip to answer true; recenterRotationPoint answers false for a
    // shape like this one.
    EXPECT_TRUE(e.flipHorizontalSelectedShape({0}));
    EXPECT_EQ(e.vectorData[0].points[0].x, 3.0);
}

TEST(ShapeOperations, RecenterRotationPoint) {
    VectorDataManager m = spanShape(10, 30, 5, 25);
    EXPECT_TRUE(m.recenterRotationPoint({0}));
    // The old pivot is replaced, so the TYPE_INIT still has one point, at (10 + 30) / 2 = 20 and
    // (5 + 25) / 2 = 15.
    ASSERT_EQ(m.vectorData[0].points.size(), 1u);
    EXPECT_EQ(m.vectorData[0].points[0].x, 20.0);
    EXPECT_EQ(m.vectorData[0].points[0].y, 15.0);

    VectorDataManager n = spanShape(10, 30, 5, 25);
    EXPECT_FALSE(n.recenterRotationPoint({2, 3}));
    EXPECT_FALSE(n.recenterRotationPoint({}));
    EXPECT_FALSE(n.recenterRotationPoint({0xFFFFFFFFu}));
    EXPECT_EQ(n.vectorData[0].points[0].x, -7.0);

    // The centre goes through the hundredths rule: (0 + 0.03) / 2 = 0.015 -> 0.01.
    VectorDataManager h = spanShape(0, 0.03, 0, 1);
    EXPECT_TRUE(h.recenterRotationPoint({0}));
    EXPECT_EQ(h.vectorData[0].points[0].x, 0.01);

    // A shape without considered points keeps its pivot and does not count.
    VectorDataManager e;
    e.addInit(PointData(3, 4));
    e.addFill(ColorData());
    e.addEndFill();
    EXPECT_FALSE(e.recenterRotationPoint({0}));
    EXPECT_EQ(e.vectorData[0].points[0].x, 3.0);
    EXPECT_EQ(e.vectorData[0].points[0].y, 4.0);

    // Answered lists of paste-based operations hold non-TYPE_INIT entries.
    VectorDataManager g = threeShapes();
    Sel answer = g.groupSelectedShapes({0, 14});
    // answer holds 7 to 19, and 7 is the one TYPE_INIT among them, so the whole list can be passed
    // on and the group is recentred: (0 + 220) / 2 = 110.
    EXPECT_TRUE(g.recenterRotationPoint(answer));
    // The group spans Sa (x 0..20) and Sc (x 200..220), y 0..20.
    EXPECT_EQ(g.vectorData[7].points[0].x, 110.0);
    EXPECT_EQ(g.vectorData[7].points[0].y, 10.0);
}

} // namespace
