// Tweens: setting codes on a row and resolving the interpolated shapes of
// tweened held cells, and the Tween command of the window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "timeline/frame.h"
#include "timeline/frameset.h"
#include "timeline/framesmanager.h"

using testing_support::ensureGtk;

namespace {

// Without points the command stays empty, which the test for missing points relies on.
VectorData command(VectorData::type t, std::vector<PointData> points = {}) {
    VectorData c(t);
    c.setPoints(std::move(points));
    return c;
}

VectorData fillCommand(ColorData fill, ColorData line, double thickness) {
    VectorData c(VectorData::TYPE_FILL);
    c.fillColor = fill;
    c.stroke = StrokeColorData(line.r, line.g, line.b, line.a);
    // The thickness must be set after the assignment above, which replaces the whole stroke
    // object.
    c.stroke.setThickness(thickness);
    return c;
}

// A stroke command whose two colours are both `line`.
VectorData strokeCommand(ColorData line, double thickness) {
    // Made as a fill and then retyped, so fillColor carries the line colour too and both colours
    // can be checked on a stroke command.
    VectorData c = fillCommand(line, line, thickness);
    c.setType(VectorData::TYPE_STROKE);
    return c;
}

// A row of five cells: a held span at positions 1 to 4 (S M M E) and a plain
// key frame at position 5, every cell tweened with `code`. The span's key
// frame holds `first`, position 5 holds `last`.
class TweenRow : public ::testing::Test {
protected:
    void SetUp() override { ensureGtk(); }

    // With four cells the row ends at the held span, no key frame follows it and `last` is
    // ignored. The table of extensions has five entries, so `cells` must not exceed 5.
    void build(unsigned int code, std::vector<VectorData> first, std::vector<VectorData> last,
               unsigned int cells = 5) {
        // The flag is static and shared by all rows, so it is switched on only while the row is
        // constructed and would otherwise leak into later tests.
        TovuFramesetManager::LOADING_MODE = true;
        row = std::make_unique<TovuFrameset>(nullptr, 1, cells);
        TovuFramesetManager::LOADING_MODE = false;
        const TovuFrame::extension ext[] = {TovuFrame::EXTENSION_START, TovuFrame::EXTENSION_MID,
                                            TovuFrame::EXTENSION_MID, TovuFrame::EXTENSION_END,
                                            TovuFrame::EXTENSION_NONE};
        for (unsigned int p = 0; p < cells; ++p) {
            row->frames[p]->setExtension(ext[p]);
            row->frames[p]->forceSetTween(code);
        }
        // Only the two key frames are given shapes. Whatever a held cell at positions 2 to 4
        // resolves to therefore comes from them.
        row->frames[0]->setFrameData(VectorDataManager(std::move(first)));
        if (cells == 5) {
            row->frames[4]->setFrameData(VectorDataManager(std::move(last)));
        }
    }

    // The resolved command k of position p (from 1).
    VectorData at(unsigned int p, size_t k = 0) {
        // Turns the position into the index, counted from 0, that the row expects. The checked
        // access throws if the resolved list has no command k.
        return row->getFrameTweenData(p - 1).vectorData.at(k);
    }

    std::unique_ptr<TovuFrameset> row;
};

struct MoveCase {
    unsigned int code;
    unsigned int position;
    double x, y;
};

TEST_F(TweenRow, MoveTravelsByTheEasingOfEachAxis) {
    // The tens digit of the code eases X and the units digit Y; 0 leaves that axis at the key
    // frame. Digit 1 is linear: position 3 is two of four steps, so 100 gives 50 and 40 gives 20.
    // Digit 2 multiplies the distance by 0.66667 for each step still to go. Digit 3 covers 66.66
    // of 100 in the first step, then the remaining 33.34 shrinks by 0.6667 per step: 22.227778 is
    // left at position 3, giving 77.772222.
    const MoveCase cases[] = {
        {11, 3, 50, 20},
        {11, 2, 25, 10},
        {22, 3, 44.44488889, 17.777955556},
        {22, 2, 29.630074076296, 11.852029630519}, // 0.66667^3: three steps to go
        {22, 4, 66.667, 26.6668},
        {33, 3, 77.772222, 31.1088888},
        {33, 2, 66.66, 26.664},
        {33, 4, 85.180740407, 34.072296163},
        {13, 3, 50, 31.1088888},
        {10, 3, 50, 0},
        {1, 3, 0, 20},
        {0, 3, 0, 0},
        {44, 3, 0, 0}, // unknown easing digits keep the key frame
    };
    for (const MoveCase& c : cases) {
        build(c.code, {command(VectorData::TYPE_MOVE, {PointData(0, 0)})},
              {command(VectorData::TYPE_MOVE, {PointData(100, 40)})});
        const VectorData got = at(c.position);
        ASSERT_EQ(got.points.size(), 1u);
        // Interpolated points are not rounded to hundredths.
        EXPECT_NEAR(got.points[0].x, c.x, 1e-8) << c.code << " at " << c.position;
        EXPECT_NEAR(got.points[0].y, c.y, 1e-8) << c.code << " at " << c.position;
    }
}

TEST_F(TweenRow, RowReadsTheCurrentCellThroughTheInterpolation) {
    build(11, {command(VectorData::TYPE_MOVE, {PointData(0, 0)})},
          {command(VectorData::TYPE_MOVE, {PointData(100, 40)})});
    // getFrameData works on the current cell, so the position is chosen first; position 3 is
    // halfway between 0 and 100.
    row->setCurrentFrame(3);
    const VectorDataManager got = row->getFrameData();
    ASSERT_EQ(got.vectorData.size(), 1u);
    EXPECT_DOUBLE_EQ(got.vectorData[0].points[0].x, 50);
    // The key frames are not changed by reading.
    EXPECT_DOUBLE_EQ(row->frames[0]->vectorsData.vectorData[0].points[0].x, 0);
    EXPECT_DOUBLE_EQ(row->frames[4]->vectorsData.vectorData[0].points[0].x, 100);
}

TEST_F(TweenRow, PivotsAndAllThreeCurvePointsMove) {
    for (VectorData::type curve :
         {VectorData::TYPE_CURVE_CUBIC, VectorData::TYPE_CURVE_QUADRATIC}) {
        // At position 3 each value is halfway. The pivot goes from (10, 10) to (30, 50), giving
        // (20, 30). The curve's x values 0, 10, 20 head for 40, 50, 60, giving 20, 30, 40, which
        // is 20 + 10 * k.
        build(11,
              {command(VectorData::TYPE_INIT, {PointData(10, 10)}),
               command(curve, {PointData(0, 0), PointData(10, 0), PointData(20, 0)})},
              {command(VectorData::TYPE_INIT, {PointData(30, 50)}),
               command(curve, {PointData(40, 80), PointData(50, 80), PointData(60, 80)})});
        EXPECT_DOUBLE_EQ(at(3, 0).points[0].x, 20);
        EXPECT_DOUBLE_EQ(at(3, 0).points[0].y, 30);
        const VectorData c = at(3, 1);
        ASSERT_EQ(c.points.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_DOUBLE_EQ(c.points[k].x, 20 + 10 * k) << curve << " point " << k;
            EXPECT_DOUBLE_EQ(c.points[k].y, 40) << curve << " point " << k;
        }
    }
}

TEST_F(TweenRow, PairsWithoutARuleKeepTheKeyFrameCommand) {
    // The pairs are matched by index. Two lines have no rule, and a move against a curve differs
    // in type, so both stay at the key frame. The third pair still moves to 50, which shows that
    // one unmatched pair does not stop the rest.
    build(11,
          {command(VectorData::TYPE_LINE, {PointData(0, 0)}),
           command(VectorData::TYPE_MOVE, {PointData(0, 0)}),
           command(VectorData::TYPE_MOVE, {PointData(0, 0)})},
          {command(VectorData::TYPE_LINE, {PointData(100, 40)}),
           command(VectorData::TYPE_CURVE_CUBIC,
                   {PointData(100, 40), PointData(100, 40), PointData(100, 40)}),
           command(VectorData::TYPE_MOVE, {PointData(100, 40)})});
    for (size_t k = 0; k < 2; ++k) {
        const VectorData c = at(3, k);
        EXPECT_DOUBLE_EQ(c.points[0].x, 0) << k;
        EXPECT_DOUBLE_EQ(c.points[0].y, 0) << k;
    }
    EXPECT_DOUBLE_EQ(at(3, 2).points[0].x, 50);
}

TEST_F(TweenRow, CommandsMissingTheirPointsAreLeftAlone) {
    build(
        11,
        {command(VectorData::TYPE_CURVE_CUBIC, {PointData(0, 0)}), command(VectorData::TYPE_MOVE)},
        {command(VectorData::TYPE_CURVE_CUBIC,
                 {PointData(100, 40), PointData(100, 40), PointData(100, 40)}),
         command(VectorData::TYPE_MOVE, {PointData(100, 40)})});
    const VectorData curve = at(3, 0);
    ASSERT_EQ(curve.points.size(), 1u);
    // The single point that the curve does have is still interpolated, from 0 to 50. No points are
    // added to reach three, and the move without points stays empty.
    EXPECT_DOUBLE_EQ(curve.points[0].x, 50);
    EXPECT_TRUE(at(3, 1).points.empty());
}

TEST_F(TweenRow, UnequalCommandCountsOrNoKeyFrameAfterShowTheKeyFrame) {
    const std::vector<VectorData> first = {command(VectorData::TYPE_MOVE, {PointData(0, 0)})};
    // One command against two: with unequal counts nothing is interpolated, not even the first
    // pair, which would match by itself.
    build(11, first,
          {command(VectorData::TYPE_MOVE, {PointData(100, 40)}),
           command(VectorData::TYPE_LINE, {PointData(100, 40)})});
    for (unsigned int p = 2; p <= 4; ++p) {
        const VectorDataManager got = row->getFrameTweenData(p - 1);
        ASSERT_EQ(got.vectorData.size(), 1u) << p;
        EXPECT_DOUBLE_EQ(got.vectorData[0].points[0].x, 0) << p;
    }
    // Four cells leave the span without a key frame after it, so there is no target and the held
    // cells repeat the key frame.
    build(11, first, {}, 4);
    for (unsigned int p = 2; p <= 4; ++p) {
        const VectorDataManager got = row->getFrameTweenData(p - 1);
        ASSERT_EQ(got.vectorData.size(), 1u) << p;
        EXPECT_DOUBLE_EQ(got.vectorData[0].points[0].x, 0) << p;
    }
}

TEST_F(TweenRow, KeyFramesAndUntweenedHeldCellsResolveToTheirOwnList) {
    build(11, {command(VectorData::TYPE_MOVE, {PointData(0, 0)})},
          {command(VectorData::TYPE_MOVE, {PointData(100, 40)})});
    EXPECT_DOUBLE_EQ(at(1).points[0].x, 0);
    EXPECT_DOUBLE_EQ(at(5).points[0].x, 100);
    // Clears the code of position 3 alone. That cell falls back to the key frame's shape, while
    // position 2 keeps its own code and its place a quarter of the way along.
    row->frames[2]->forceSetTween(0);
    EXPECT_DOUBLE_EQ(at(3).points[0].x, 0);
    EXPECT_DOUBLE_EQ(at(2).points[0].x, 25);
    // Index 5 is one past the last cell and gives an empty list.
    EXPECT_TRUE(row->getFrameTweenData(5).vectorData.empty());
}

struct ColourCase {
    unsigned int code;
    unsigned int position;
    unsigned int from, to, expected;
};

// Linear colours step in whole channels, truncated; other X easings are
// eased like coordinates and truncated too; X 0 keeps the key frame's value.
TEST_F(TweenRow, FillAndStrokeChannelsFollowTheHorizontalEasing) {
    // From 10 to 255 the exact linear values are 71.25, 132.5 and 193.75 at positions 2 to 4, and
    // the table holds their whole parts. Code 22 at position 3 gives 10 + 245 * 0.44445, about
    // 118.9, so 118. Code 3 has 0 as its X digit and so keeps 10, although Y is eased.
    const ColourCase cases[] = {
        {11, 2, 10, 255, 71},  {11, 3, 10, 255, 132}, {11, 4, 10, 255, 193}, {12, 4, 10, 255, 193},
        {11, 3, 255, 10, 132}, {22, 3, 10, 255, 118}, {33, 3, 10, 255, 200}, {33, 4, 255, 10, 46},
        {3, 3, 10, 255, 10},   {11, 3, 77, 77, 77},   {22, 3, 77, 77, 77},   {33, 3, 77, 77, 77},
        {0, 3, 10, 255, 10},
    };
    for (const ColourCase& c : cases) {
        // Green is 5 at both ends, so it must stay 5 under every easing while the other three
        // channels move.
        const ColorData a(c.from, 5, c.from, c.from);
        const ColorData b(c.to, 5, c.to, c.to);
        build(c.code, {fillCommand(a, a, 0), strokeCommand(a, 1)},
              {fillCommand(b, b, 0), strokeCommand(b, 1)});
        for (size_t k = 0; k < 2; ++k) {
            const VectorData got = at(c.position, k);
            const std::string where = std::to_string(c.code) + " at " + std::to_string(c.position) +
                                      " command " + std::to_string(k);
            const std::string want = ColorData(c.expected, 5, c.expected, c.expected).toString();
            EXPECT_EQ(got.fillColor.toString(), want) << where;
            // The cast leaves only the colour part of the stroke, so its text can be compared with
            // that of a plain colour.
            EXPECT_EQ(static_cast<ColorData>(got.stroke).toString(), want) << where;
        }
    }
}

struct ThicknessCase {
    unsigned int code;
    double from, to, expected;
};

TEST_F(TweenRow, StrokeThicknessFollowsTheHorizontalEasing) {
    // All cases are read at position 3, and the results are not truncated as colours are. Code 22
    // gives 1 + 3 * 0.44445, about 2.3333. Code 13 equals code 11 because the Y digit plays no
    // part, and code 3 keeps the key frame's thickness.
    const ThicknessCase cases[] = {
        {11, 1, 4, 2.5},        {13, 1, 4, 2.5}, {22, 1, 4, 2.3333466667},
        {33, 4, 0, 0.88911112}, {3, 1, 4, 1},    {11, 2, 2, 2},
        {0, 1, 4, 1},
    };
    const ColorData line(1, 2, 3, 4);
    for (const ThicknessCase& c : cases) {
        build(c.code, {strokeCommand(line, c.from)}, {strokeCommand(line, c.to)});
        EXPECT_NEAR(at(3).stroke.getThickness(), c.expected, 1e-9) << c.code;
        EXPECT_EQ(static_cast<ColorData>(at(3).stroke).toString(), "(1, 2, 3, 4)") << c.code;
    }
}

TEST_F(TweenRow, AFillPairDropsItsStrokeThickness) {
    const ColorData c(1, 2, 3, 4);
    // Both ends have thickness 3, yet the interpolated fill reports 0. Position 1 is a key frame
    // and returns its own list, so its 3 survives.
    build(11, {fillCommand(c, c, 3)}, {fillCommand(c, c, 3)});
    EXPECT_DOUBLE_EQ(at(3).stroke.getThickness(), 0);
    EXPECT_EQ(at(3).fillColor.toString(), "(1, 2, 3, 4)");
    EXPECT_DOUBLE_EQ(at(1).stroke.getThickness(), 3);
}

TEST_F(TweenRow, SetTweenCoversTheSpanAndForceSetTweenOneCell) {
    build(0, {}, {});
    // Starting in the middle of the span shows that setTween reaches both back to position 1 and
    // on to position 4. Position 5 lies outside the span and keeps 0.
    row->setCurrentFrame(3);
    EXPECT_TRUE(row->setTween(11));
    for (unsigned int p = 1; p <= 4; ++p) {
        EXPECT_EQ(row->frames[p - 1]->getTween(), 11u) << p;
    }
    EXPECT_EQ(row->frames[4]->getTween(), 0u);
    EXPECT_EQ(row->getTween(), 11u);

    // A new row clears the codes set above, so the single forced cell stands out.
    build(0, {}, {});
    row->setCurrentFrame(3);
    EXPECT_TRUE(row->forceSetTween(11));
    for (unsigned int p = 1; p <= 5; ++p) {
        EXPECT_EQ(row->frames[p - 1]->getTween(), p == 3 ? 11u : 0u) << p;
    }
}

TEST_F(TweenRow, SpanWalksAtTheEndsOfTheRow) {
    build(0, {}, {});
    // At the last cell there is nothing further to walk to, which counts as success. Before the
    // first cell, or with an ID that is not found, the answer is false. In all three cases no cell
    // takes the code 22.
    EXPECT_TRUE(row->setExtendedFrameTween(row->frames[4]->frameID, 22));
    EXPECT_FALSE(row->setPreviousFrameTween(row->frames[0]->frameID, 22));
    EXPECT_FALSE(row->setExtendedFrameTween(999, 22));
    for (const auto& cell : row->frames) {
        EXPECT_EQ(cell->getTween(), 0u);
    }
    // The same failing call again, this time for its trace, which names the frame ID it was given.
    EXPECT_EQ(testing_support::captureStdout(
                  [&] { row->setPreviousFrameTween(row->frames[0]->frameID, 22); }),
              " TovuFrameset::setPreviousFrameTween() " + std::to_string(row->frames[0]->frameID) +
                  "\n");
}

TEST_F(TweenRow, RowWithoutACurrentCellSetsNothing) {
    // No current frame has been chosen on this row, so both setters return false, getTween answers
    // 0 and the only cell stays unchanged.
    TovuFrameset single(nullptr, 1, 1);
    EXPECT_FALSE(single.setTween(11));
    EXPECT_FALSE(single.forceSetTween(11));
    EXPECT_EQ(single.getTween(), 0u);
    EXPECT_EQ(single.frames[0]->getTween(), 0u);
}

// Frames 1 to 3 hold a rectangle at x 10, frame 4 is a new key frame with the
// same rectangle at x 310; Tween on frame 1 moves it in thirds.
TEST(TweenWindow, TweenCommandChoosesLinearAndTweensTheHeldSpan) {
    ensureGtk();
    auto window = std::make_unique<Tovu>("");
    const ColorData fill(200, 0, 0, 255);
    window->addDataToFrame(testing_support::rectangleShape(10, 20, 50, 40, fill), true);
    // Two extensions stretch frame 1 over frames 2 and 3. Adding a frame from frame 3 then creates
    // frame 4, which must be current before its shape is set.
    window->ExtendFrame_onClick();
    window->ExtendFrame_onClick();
    window->setCurrentFrame(3);
    window->AddFrame_onClick();
    window->setCurrentFrame(4);
    window->setFrameData(testing_support::rectangleShape(310, 20, 50, 40, fill), true);
    window->setCurrentFrame(1);
    window->TweenFrame_onClick();

    EXPECT_EQ(window->m_ComboBoxTweenX.get_active_text(), "Linear");
    EXPECT_EQ(window->m_ComboBoxTweenY.get_active_text(), "Linear");
    // The 300 between the two rectangles is split over three steps, 100 for each frame.
    const double expected[] = {10, 110, 210, 310};
    for (unsigned int f = 1; f <= 4; ++f) {
        window->setCurrentFrame(f);
        // The code 11, linear on both axes, covers the held span only. Frame 4 serves as the
        // target but is not tweened itself.
        EXPECT_EQ(window->getTween(), f <= 3 ? 11u : 0u) << f;
        EXPECT_NEAR(testing_support::firstShapeX(*window), expected[f - 1], 1e-9) << f;
    }
}

} // namespace
