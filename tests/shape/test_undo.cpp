// Undo history.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "shape/tovudo.h"
#include "shape/unre.h"
#include "shape/vectordata.h"

namespace {

// A one-command list whose single point carries the given x (stored as is).
std::vector<VectorData> commandsWithX(double x) {
    VectorData v(VectorData::TYPE_MOVE);
    PointData p;
    p.x = x;
    p.y = 0;
    v.setPoints({p});
    return {v};
}

double firstX(TovuDo d) {
    return d.getVectorData().at(0).points.at(0).x;
}

bool isEmptySnapshot(TovuDo d) {
    return d.layerNumber == 0xFFFFFFFFu && d.frameNumber == 0xFFFFFFFFu && d.isEmpty();
}

TEST(UndoHistory, SnapshotBasics) {
    TovuDo e;
    EXPECT_TRUE(isEmptySnapshot(e));
    TovuDo d(3, 7);
    EXPECT_EQ(d.layerNumber, 3u);
    EXPECT_EQ(d.frameNumber, 7u);
    EXPECT_TRUE(d.isEmpty());
    d.add(VectorData::TYPE_FILL, ColorData(1, 2, 3), StrokeColorData(0.5));
    EXPECT_FALSE(d.isEmpty());
    TovuDo other(1, 1);
    other.setVectorData(commandsWithX(1.15));
    d.push(other);
    ASSERT_EQ(d.getVectorData().size(), 2u);
    EXPECT_EQ(d.getVectorData()[0].fillColor.toString(), "(1, 2, 3, 255)");
    TovuDo copy = d;
    EXPECT_EQ(copy.getVectorData()[1].points[0].x, 1.15);
    TovuDo c = d.clone();
    EXPECT_EQ(c.layerNumber, 3u);
    EXPECT_EQ(c.frameNumber, 7u);
    EXPECT_EQ(c.getVectorData()[1].points[0].x, 1.15);
    d.clear();
    EXPECT_TRUE(d.isEmpty());
}

// Two lists are alike when their records would be equal: a point off the
// hundredths grid compares as the record keeps it.
TEST(UndoHistory, ListsAreAlikeWhenTheirRecordsAre) {
    VectorData stroke(VectorData::TYPE_STROKE);
    stroke.stroke = StrokeColorData(1, 2, 3, 255);
    stroke.stroke.setThickness(2);
    VectorData thicker = stroke;
    thicker.stroke.setThickness(2.5);
    VectorData fill(VectorData::TYPE_FILL);
    fill.fillColor = ColorData(1, 2, 3, 255);
    VectorData bluer = fill;
    bluer.fillColor = ColorData(1, 2, 4, 255);
    std::vector<VectorData> line = commandsWithX(1);
    line[0].vectorType = VectorData::TYPE_LINE;
    const struct {
        const char* name;
        std::vector<VectorData> a, b;
        bool alike;
    } cases[] = {
        {"the same point", commandsWithX(1.16), commandsWithX(1.16), true},
        {"a point the record truncates", commandsWithX(1.019), commandsWithX(1.01), true},
        {"a hundredth apart", commandsWithX(1.01), commandsWithX(1.02), false},
        {"one command more", commandsWithX(1), {}, false},
        {"another kind", commandsWithX(1), line, false},
        {"another fill", {fill}, {bluer}, false},
        {"another thickness", {stroke}, {thicker}, false},
        {"the same colours", {fill, stroke}, {fill, stroke}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TovuDo::alike(c.a, c.b), c.alike);
        EXPECT_EQ(TovuDo::alike(c.b, c.a), c.alike);
    }
}

TEST(UndoHistory, EmptyHistory) {
    UnRe h;
    EXPECT_EQ(h.stackIndex, -1);
    EXPECT_TRUE(h.isEmpty());
    EXPECT_TRUE(isEmptySnapshot(h.undo()));
    EXPECT_EQ(h.stackIndex, -1);
    EXPECT_TRUE(isEmptySnapshot(h.redo()));
    EXPECT_EQ(h.stackIndex, -1);
    EXPECT_TRUE(isEmptySnapshot(h.previewUndo()));
}

TEST(UndoHistory, OneStep) {
    UnRe h;
    testing::internal::CaptureStdout();
    h.stackDo(1, 1, commandsWithX(5));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "UNDO SIZE: 1\n");
    EXPECT_EQ(h.stackIndex, 0);
    EXPECT_FALSE(h.isEmpty());
    EXPECT_TRUE(isEmptySnapshot(h.previewUndo()));
    EXPECT_TRUE(isEmptySnapshot(h.undo()));
    EXPECT_EQ(h.stackIndex, 0);
    EXPECT_TRUE(isEmptySnapshot(h.redo()));
}

struct CursorStep {
    const char* name;
    char op;    // 'u' undo, 'r' redo, 'p' preview
    double x;   // expected first x of the answer, or -1 for an empty snapshot
    int cursor; // expected cursor afterwards
};

TEST(UndoHistory, CursorMovementTable) {
    UnRe h;
    testing::internal::CaptureStdout();
    h.stackDo(1, 1, commandsWithX(1)); // S1
    h.stackDo(1, 2, commandsWithX(2)); // S2
    h.stackDo(2, 3, commandsWithX(3)); // S3
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "UNDO SIZE: 1\nUNDO SIZE: 2\nUNDO SIZE: 3\n");
    ASSERT_EQ(h.stackIndex, 2);
    const CursorStep steps[] = {
        {"preview at S3", 'p', 3, 2}, {"undo to S2", 'u', 2, 1},     {"undo to S1", 'u', 1, 0},
        {"undo at S1", 'u', -1, 0},   {"preview at S1", 'p', -1, 0}, {"redo to S2", 'r', 2, 1},
        {"preview at S2", 'p', 2, 1}, {"redo to S3", 'r', 3, 2},     {"redo at S3", 'r', -1, 2},
    };
    for (const CursorStep& s : steps) {
        SCOPED_TRACE(s.name);
        TovuDo d = s.op == 'u' ? h.undo() : s.op == 'r' ? h.redo() : h.previewUndo();
        if (s.x < 0) {
            EXPECT_TRUE(isEmptySnapshot(d));
        } else {
            EXPECT_EQ(firstX(d), s.x);
        }
        EXPECT_EQ(h.stackIndex, s.cursor);
    }
    // The answered snapshot names its cell.
    TovuDo s2 = h.undo();
    EXPECT_EQ(s2.layerNumber, 1u);
    EXPECT_EQ(s2.frameNumber, 2u);
}

TEST(UndoHistory, RecordingDropsTheRedoBranch) {
    UnRe h;
    testing::internal::CaptureStdout();
    h.stackDo(1, 1, commandsWithX(1));
    h.stackDo(1, 1, commandsWithX(2));
    h.stackDo(1, 1, commandsWithX(3));
    h.undo();
    h.undo();
    ASSERT_EQ(h.stackIndex, 0);
    (void)testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    h.stackDo(4, 4, commandsWithX(4));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "UNDO SIZE: 2\n");
    ASSERT_EQ(h.stack.size(), 2u);
    EXPECT_EQ(h.stackIndex, 1);
    EXPECT_EQ(firstX(h.stack[0]), 1.0);
    EXPECT_EQ(firstX(h.stack[1]), 4.0);
    EXPECT_TRUE(isEmptySnapshot(h.redo()));
    EXPECT_EQ(firstX(h.undo()), 1.0);
}

// Recording and answering clone the snapshot, and give back exactly what
// was recorded: a hundredths value any number of times round the history.
TEST(UndoHistory, ClonesOnRecordAndOnAnswerExactly) {
    UnRe h;
    testing::internal::CaptureStdout();
    std::vector<VectorData> mine = commandsWithX(1.15);
    h.stackDo(1, 1, mine);
    h.stackDo(1, 1, commandsWithX(9));
    for (int i = 0; i < 5; ++i) {
        TovuDo back = h.undo();
        h.stackDo(1, 1, back.clone().getVectorData());
    }
    (void)testing::internal::GetCapturedStdout();
    EXPECT_EQ(mine[0].points[0].x, 1.15); // the caller's list is untouched
    EXPECT_EQ(firstX(h.stack[0]), 1.15);  // stored through a clone, unchanged
    EXPECT_EQ(firstX(h.stack.back()), 1.15);
    TovuDo back = h.undo();
    EXPECT_EQ(firstX(back), 1.15); // answered through a clone, unchanged
    back.setVectorData({});
    back.layerNumber = 99;
    EXPECT_EQ(firstX(h.stack[0]), 1.15); // changing the answer leaves the history
    EXPECT_EQ(h.stack[0].layerNumber, 1u);
}

TEST(UndoHistory, ClearEmpties) {
    UnRe h;
    testing::internal::CaptureStdout();
    h.stackDo(1, 1, {});
    h.stackDo(1, 1, {});
    (void)testing::internal::GetCapturedStdout();
    h.clear();
    EXPECT_EQ(h.stackIndex, -1);
    EXPECT_TRUE(h.stack.empty());
    EXPECT_TRUE(isEmptySnapshot(h.undo()));
}

TEST(UndoHistory, ZoomRatio) {
    UnRe h;
    PointData z = h.applyZoomRatio(PointData(10, 10), 2, PointData(5, 20));
    EXPECT_EQ(z.x, 0.0);
    EXPECT_EQ(z.y, 30.0);
    PointData raw;
    raw.x = 1.155;
    raw.y = 3;
    PointData same = h.applyZoomRatio(PointData(10, 10), 0, raw);
    EXPECT_EQ(same.x, 1.155); // ratio 0 answers the point unchanged
    PointData centre = h.applyZoomRatio(PointData(10, 10), 3, PointData(10, 10));
    EXPECT_EQ(centre.x, 10.0);
    // Rebuilt through the hundredths rule.
    PointData r = h.applyZoomRatio(PointData(0, 0), 0.5, PointData(0.03, -0.03));
    EXPECT_EQ(r.x, 0.01);
    EXPECT_EQ(r.y, -0.01);
}

TEST(UndoHistory, ApplyZoomRewritesRecordedPoints) {
    UnRe h;
    std::vector<VectorData> cmds;
    VectorData init(VectorData::TYPE_INIT);
    init.setPoints({PointData(5, 5)});
    VectorData move(VectorData::TYPE_MOVE);
    move.setPoints({PointData(5, 20)});
    VectorData cubic(VectorData::TYPE_CURVE_CUBIC);
    cubic.setPoints({PointData(5, 20), PointData(10, 10), PointData(15, 0)});
    VectorData broken(VectorData::TYPE_CURVE_CUBIC); // fewer points than the kind holds
    broken.setPoints({PointData(5, 20)});
    cmds = {init, move, cubic, broken};
    testing::internal::CaptureStdout();
    h.stackDo(1, 1, cmds);
    (void)testing::internal::GetCapturedStdout();
    // Old origin (0, 0), new origin (1, 1), reference (10, 10), ratio 2.
    h.applyZoom(PointData(0, 0), PointData(1, 1), PointData(10, 10), 2);
    std::vector<VectorData> got = h.stack[0].getVectorData();
    EXPECT_EQ(got[0].points[0].x, 5.0); // pivots untouched
    EXPECT_EQ(got[1].points[0].x, -1.0);
    EXPECT_EQ(got[1].points[0].y, 29.0);
    EXPECT_EQ(got[2].points[1].x, 9.0);
    EXPECT_EQ(got[2].points[2].x, 19.0);
    EXPECT_EQ(got[2].points[2].y, -11.0);
    ASSERT_EQ(got[3].points.size(), 1u);
    EXPECT_EQ(got[3].points[0].x, -1.0);
}

// Records for cells by (layer, frame) with a first x that tells them apart.
UnRe historyOf(const std::vector<std::array<double, 3>>& records) {
    UnRe h;
    testing::internal::CaptureStdout();
    for (const auto& r : records) {
        h.stackDo(static_cast<unsigned int>(r[0]), static_cast<unsigned int>(r[1]),
                  commandsWithX(r[2]));
    }
    (void)testing::internal::GetCapturedStdout();
    return h;
}

// Each run of edits on one cell is preceded by the cell's state before it:
// a user's undo and redo take back and bring back one edit each, never
// stopping on a state that another cell already shows.
TEST(UndoHistory, UndoAndRedoEditsStepOverTheStatesOtherCellsShow) {
    UnRe h = historyOf({{1, 1, 0}, {1, 1, 1}, {1, 2, 10}, {1, 2, 11}, {1, 2, 12}});
    EXPECT_EQ(firstX(h.undoEdit()), 11);
    EXPECT_EQ(firstX(h.undoEdit()), 10);
    EXPECT_EQ(firstX(h.undoEdit()), 0); // over (1, 2) at 10, which cell 2 shows
    EXPECT_EQ(h.stackIndex, 0);
    EXPECT_TRUE(isEmptySnapshot(h.undoEdit()));
    EXPECT_EQ(h.stackIndex, 0);
    EXPECT_EQ(firstX(h.redoEdit()), 1);
    EXPECT_EQ(firstX(h.current()), 1);
    EXPECT_EQ(firstX(h.redoEdit()), 11); // over (1, 2) at 10
    EXPECT_EQ(firstX(h.redoEdit()), 12);
    EXPECT_TRUE(isEmptySnapshot(h.redoEdit()));
    EXPECT_EQ(h.stackIndex, 4);
}

// A run's first record is no edit: with nothing but such records before the
// cursor there is nothing to undo, and a run of one record is stepped over.
TEST(UndoHistory, UndoAndRedoEditsFindNoEditInRunsOfOneRecord) {
    UnRe h = historyOf({{1, 1, 0}, {2, 1, 5}, {2, 1, 6}});
    EXPECT_EQ(firstX(h.undoEdit()), 5);
    EXPECT_TRUE(isEmptySnapshot(h.undoEdit()));
    EXPECT_EQ(h.stackIndex, 1);
    h.stackIndex = 0;
    EXPECT_EQ(firstX(h.redoEdit()), 6); // over (2, 1) at 5
    EXPECT_TRUE(isEmptySnapshot(h.redoEdit()));
    EXPECT_EQ(h.stackIndex, 2);
    UnRe empty;
    EXPECT_TRUE(isEmptySnapshot(empty.undoEdit()));
    EXPECT_TRUE(isEmptySnapshot(empty.redoEdit()));
    EXPECT_EQ(empty.stackIndex, -1);
    EXPECT_TRUE(isEmptySnapshot(empty.current()));
}

struct FollowCase {
    const char* name;
    int cursorBefore;
    std::vector<unsigned int> dropLayers; // records of these layers go
    std::vector<double> keptX;
    int cursorAfter;
};

// Records follow their cells: renamed in place, dropped with their cell; the
// cursor stays on the last kept record at or before it.
TEST(UndoHistory, FollowCellsRenamesAndDropsRecordsAndKeepsTheCursor) {
    const FollowCase cases[] = {
        {"nothing goes", 3, {}, {0, 1, 10, 11}, 3},
        {"the cursor's cell goes", 3, {2}, {0, 1}, 1},
        {"a cell before the cursor goes", 3, {1}, {10, 11}, 1},
        {"every record at or before the cursor goes", 1, {1}, {10, 11}, 0},
        {"every record goes", 3, {1, 2}, {}, -1},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        UnRe h = historyOf({{1, 1, 0}, {1, 1, 1}, {2, 4, 10}, {2, 4, 11}});
        h.stackIndex = c.cursorBefore;
        h.followCells([&](unsigned int& layer, unsigned int& frame) {
            if (std::count(c.dropLayers.begin(), c.dropLayers.end(), layer) != 0) {
                return false;
            }
            layer += 10;
            frame += 1;
            return true;
        });
        std::vector<double> xs;
        for (TovuDo& d : h.stack) {
            xs.push_back(firstX(d));
            EXPECT_GT(d.layerNumber, 10u);
        }
        EXPECT_EQ(xs, c.keptX);
        EXPECT_EQ(h.stackIndex, c.cursorAfter);
        if (!h.stack.empty()) {
            EXPECT_EQ(h.stack.front().frameNumber, h.stack.front().layerNumber == 11 ? 2u : 5u);
        }
    }
}

} // namespace
