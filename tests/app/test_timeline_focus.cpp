// The timeline in the shown window: a click on a frame cell or a layer header
// takes the keyboard focus from a text entry, and the frame columns of every
// row line up.
#include <gtest/gtest.h>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "timeline/frame.h"
#include "timeline/frameset.h"
#include "timeline/layer.h"

using testing_support::captureStdout;
using testing_support::clickThroughDragGesture;
using testing_support::pumpEvents;
using testing_support::waitFor;

namespace {

class TimelineInWindowTest : public testing_support::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        captureStdout([&] { window->show(); });
        waitFor([&] { return window->m_ScrolledWindowFrames.get_width() > 0; });
    }
    TovuFrame* cell(unsigned int layer, unsigned int frame) {
        return window->m_TovuFramesetManager.getFramesetAt(layer)->getFrameAt(frame);
    }
    // The focused widget is the text of the stage's Width entry.
    void focusWidthEntry() {
        window->m_EntryStageWid.grab_focus();
        pumpEvents();
        ASSERT_TRUE(window->get_focus()->is_ancestor(window->m_EntryStageWid));
    }
    // The left edge of a cell in window coordinates.
    double leftOf(TovuFrame* widget) {
        double x = 0, y = 0;
        widget->translate_coordinates(*window, 0, 0, x, y);
        return x;
    }
};

} // namespace

TEST_F(TimelineInWindowTest, AClickOnACellOrALayerHeaderTakesTheFocusFromAnEntry) {
    testing_support::activate(*window, "win.ExtendFrame");
    focusWidthEntry();
    captureStdout([&] { clickThroughDragGesture(*cell(1, 2), 4, 10); });
    EXPECT_EQ(window->get_focus(), cell(1, 2));
    EXPECT_EQ(window->getCurrentFrame(), 2u);

    focusWidthEntry();
    TovuLayer* header = window->m_TovuLayerManager.getLayerAt(1);
    captureStdout([&] { clickThroughDragGesture(*header, 60, 10); });
    EXPECT_EQ(window->get_focus(), header);
}

// Cells built with a row and cells added later have one width.
TEST_F(TimelineInWindowTest, FrameColumnsLineUpInEveryRow) {
    for (int i = 0; i < 3; ++i) {
        testing_support::activate(*window, "win.ExtendFrame");
    }
    testing_support::activate(*window, "win.LayerAdd");
    for (int i = 0; i < 5; ++i) {
        testing_support::activate(*window, "win.ExtendFrame");
    }
    pumpEvents(100);
    ASSERT_EQ(window->m_TovuFramesetManager.frameCount(), 9u);
    for (unsigned int frame = 1; frame <= 9; ++frame) {
        EXPECT_EQ(leftOf(cell(1, frame)), leftOf(cell(2, frame))) << "frame " << frame;
        EXPECT_EQ(cell(1, frame)->get_width(), cell(1, 1)->get_width()) << "frame " << frame;
    }
}
