// Pointer input through the stage's drag gesture in a shown window, with the
// toolkit painting between the steps.
#include <gtest/gtest.h>

#include "app/tovu.h"
#include "stage/stage.h"
#include "stage_test_support.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "support/stage_input.h"

namespace {

using testing_support::captureStdout;

class StageInputTest : public testing_support::WindowFixture {
protected:
    void chooseTool(int tool) {
        captureStdout(
            [&] { window->activate_action("win.Tool", Glib::Variant<int>::create(tool)); });
    }
    stagetest::SavedStageState savedState;
};

TEST_F(StageInputTest, RectangleDragLandsWhereItWasDrawn) {
    testing_support::StageInput input(*window);
    chooseTool(6);
    input.drag(input.onStage(100, 80), input.onStage(220, 150));
    const auto frame = window->getFrameData(true).vectorData;
    ASSERT_GE(frame.size(), 4u);
    EXPECT_EQ(frame[3].getType(), VectorData::TYPE_MOVE);
    EXPECT_EQ(frame[3].points[0].x, 100);
    EXPECT_EQ(frame[3].points[0].y, 80);
}

} // namespace
