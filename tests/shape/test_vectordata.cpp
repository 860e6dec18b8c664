// Drawing commands.
#include <gtest/gtest.h>

#include <type_traits>

#include "shape/anchordata.h"
#include "shape/colordata.h"
#include "shape/pointdata.h"
#include "shape/stringhelper.h"
#include "shape/strokecolordata.h"
#include "shape/tovudo.h"
#include "shape/unre.h"
#include "shape/vectordata.h"
#include "shape/vectordatamanager.h"

namespace {

// The numbers themselves are pinned, so inserting or reordering a type shifts the values after it
// and fails here. A new type can go after 10 without disturbing the others.
TEST(DrawingCommands, TypeValues) {
    EXPECT_EQ(VectorData::TYPE_INIT, 0);
    EXPECT_EQ(VectorData::TYPE_FILL, 1);
    EXPECT_EQ(VectorData::TYPE_CLOSE_PATH, 2);
    EXPECT_EQ(VectorData::TYPE_ENDFILL, 3);
    EXPECT_EQ(VectorData::TYPE_STROKE, 4);
    EXPECT_EQ(VectorData::TYPE_MOVE, 5);
    EXPECT_EQ(VectorData::TYPE_LINE, 6);
    EXPECT_EQ(VectorData::TYPE_CURVE_QUADRATIC, 7);
    EXPECT_EQ(VectorData::TYPE_CURVE_CUBIC, 8);
    EXPECT_EQ(VectorData::TYPE_TEXT, 9);
    EXPECT_EQ(VectorData::TYPE_IMAGE, 10);
}

TEST(DrawingCommands, EveryClassHasAVirtualDestructor) {
    EXPECT_TRUE(std::has_virtual_destructor<PointData>::value);
    EXPECT_TRUE(std::has_virtual_destructor<AnchorData>::value);
    EXPECT_TRUE(std::has_virtual_destructor<ColorData>::value);
    EXPECT_TRUE(std::has_virtual_destructor<StrokeColorData>::value);
    EXPECT_TRUE(std::has_virtual_destructor<VectorData>::value);
    EXPECT_TRUE(std::has_virtual_destructor<VectorDataManager>::value);
    EXPECT_TRUE(std::has_virtual_destructor<TovuDo>::value);
    EXPECT_TRUE(std::has_virtual_destructor<UnRe>::value);
    EXPECT_TRUE(std::has_virtual_destructor<StringHelper>::value);
    EXPECT_TRUE((std::is_base_of<PointData, AnchorData>::value));
    EXPECT_TRUE((std::is_base_of<ColorData, StrokeColorData>::value));
    // Plain values: copies never throw, moves of the lists never copy.
    static_assert(std::is_nothrow_copy_constructible<PointData>::value, "PointData");
    static_assert(std::is_nothrow_copy_constructible<StrokeColorData>::value, "StrokeColorData");
    // A class that declares its destructor gets no implicit move constructor. This trait would
    // then be answered by the copy constructor, which has a point list to allocate and may throw,
    // so a lost move stops the build here instead of turning into silent copying when a
    // std::vector of commands grows.
    static_assert(std::is_nothrow_move_constructible<VectorData>::value, "VectorData");
    static_assert(std::is_nothrow_move_constructible<VectorDataManager>::value,
                  "VectorDataManager");
    static_assert(std::is_nothrow_move_constructible<TovuDo>::value, "TovuDo");
    static_assert(std::is_nothrow_move_constructible<UnRe>::value, "UnRe");
}

TEST(DrawingCommands, EmptyCommand) {
    VectorData v;
    EXPECT_TRUE(v.points.empty());
    EXPECT_EQ(v.getPointCount(), 0u);
    // A command nobody has coloured is opaque white in both fill and stroke.
    EXPECT_EQ(v.fillColor.toString(), "(255, 255, 255, 255)");
    EXPECT_EQ(v.stroke.toString(), "(255, 255, 255, 255, 0)");
    EXPECT_EQ(v.getFillString(), "");

    VectorData m(VectorData::TYPE_MOVE);
    EXPECT_EQ(m.getType(), VectorData::TYPE_MOVE);
    m.setType(VectorData::TYPE_LINE);
    EXPECT_EQ(m.vectorType, VectorData::TYPE_LINE);
}

TEST(DrawingCommands, CloneKeepsPointsAndDropsFillText) {
    VectorData v(VectorData::TYPE_CURVE_CUBIC);
    v.fillColor = ColorData(1, 2, 3, 4);
    v.stroke = StrokeColorData(5, 6, 7, 8);
    v.stroke.setThickness(3.5);
    v.setFillString("gradient");
    PointData p;
    // The fields are set directly so that the PointData constructor cannot adjust them first. In
    // binary, 1.15 * 100 comes out just below 115, so a clone that simply cut off the digits would
    // give 1.14 instead of the 1.15 expected below. The y value shows that clone does bring points
    // onto the grid: 2.555 becomes 2.55.
    p.x = 1.15;
    p.y = 2.555; // off the hundredths grid
    v.setPoints({p, PointData(12.34, 0.28), PointData(-1, -2)});

    VectorData c = v.clone();
    EXPECT_EQ(c.getType(), VectorData::TYPE_CURVE_CUBIC);
    EXPECT_TRUE(c.fillColor.equalTo(v.fillColor));
    EXPECT_TRUE(c.stroke.equalTo(v.stroke));
    EXPECT_EQ(c.stroke.getThickness(), 3.5);
    ASSERT_EQ(c.points.size(), 3u);
    EXPECT_EQ(c.getPointCount(), 3u);
    EXPECT_EQ(c.points[0].x, 1.15);
    EXPECT_EQ(c.points[0].y, 2.55);
    EXPECT_EQ(c.points[1].x, 12.34);
    EXPECT_EQ(c.points[1].y, 0.28);
    EXPECT_EQ(c.getFillString(), "");

    // Copy construction and assignment keep the fill text that clone drops, so code that needs the
    // text must copy the command rather than clone it.
    VectorData copy = v;
    EXPECT_EQ(copy.points[0].x, 1.15);
    EXPECT_EQ(copy.getFillString(), "gradient");
    VectorData assigned;
    assigned = v;
    EXPECT_EQ(assigned.points[0].x, 1.15);
    EXPECT_EQ(assigned.getFillString(), "gradient");
}

TEST(DrawingCommands, CloneNeverReadsPastThePoints) {
    VectorData v(VectorData::TYPE_CURVE_CUBIC);
    v.setPoints({PointData(1, 1), PointData(2, 2), PointData(3, 3)});
    v.points.pop_back(); // public field changed behind setPoints' back
    // A cubic normally holds three points and this one now has two. A clone that went by the type,
    // or by a count remembered from setPoints, would read index 2 of a two-element list.
    VectorData c = v.clone();
    EXPECT_EQ(c.points.size(), 2u);
}

TEST(DrawingCommands, GetPointsHandsOutACopy) {
    VectorData v(VectorData::TYPE_CURVE_CUBIC);
    v.setPoints({PointData(1, 2), PointData(3, 4), PointData(5, 6)});
    std::vector<PointData> got = v.getPoints();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].x, 5.0);
    EXPECT_EQ(got[2].y, 6.0);
    // Changing a value and then the length of the returned list checks both ways in which a shared
    // list would show up in the command.
    got[0].x = 99;
    got.pop_back();
    EXPECT_EQ(v.points[0].x, 1.0);
    EXPECT_EQ(v.points.size(), 3u);
    EXPECT_EQ(v.getPointCount(), 3u);
}

} // namespace
