// Pointer input through the stage's drag gesture in a shown window, with the
// toolkit painting between the steps.
#include <gtest/gtest.h>

#include "stage_window_test.h"

namespace {

class StageInputTest : public stagetest::StageWindowTest {};

TEST_F(StageInputTest, RectangleDragLandsWhereItWasDrawn) {
    chooseTool(stagetest::RECTANGLE);
    input->drag(at(100, 80), at(220, 150));
    const auto v = frame();
    ASSERT_GE(v.size(), 4u);
    EXPECT_EQ(v[3].getType(), VectorData::TYPE_MOVE);
    EXPECT_EQ(v[3].points[0].x, 100);
    EXPECT_EQ(v[3].points[0].y, 80);
}

} // namespace
