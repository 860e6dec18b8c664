// The timeline in the shown window: a click on a frame cell or a layer header
// takes the keyboard focus from a text entry, and the frame columns of every
// row line up, and the headers and the rows show the same span.
#include <gtest/gtest.h>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "support/x_input.h"
#include "timeline/frame.h"
#include "timeline/frameset.h"
#include "timeline/layer.h"

using testing_support::captureStdout;
using testing_support::clickThroughDragGesture;
using testing_support::pumpEvents;

namespace {

// Extends the frames `extends` times, then adds layers up to `layers`.
void growTimeline(Tovu& window, int extends, unsigned int layers) {
    captureStdout([&] {
        for (int i = 0; i < extends; ++i) {
            testing_support::activate(window, "win.ExtendFrame");
        }
        while (window.m_TovuLayerManager.layerCount() < layers) {
            testing_support::activate(window, "win.LayerAdd");
        }
    });
}

class TimelineInWindowTest : public testing_support::TimelineWindowFixture {
protected:
    // The focused widget is the text of the stage's Width entry.
    void focusWidthEntry() {
        window->m_EntryStageWid.grab_focus();
        pumpEvents();
        ASSERT_TRUE(window->get_focus()->is_ancestor(window->m_EntryStageWid));
    }
    // The left edge of a widget in window coordinates.
    double leftOf(Gtk::Widget& widget) {
        double x = 0, y = 0;
        widget.translate_coordinates(*window, 0, 0, x, y);
        return x;
    }
};

} // namespace

TEST_F(TimelineInWindowTest, AClickOnACellOrALayerHeaderTakesTheFocusFromAnEntry) {
    testing_support::activate(*window, "win.ExtendFrame");
    focusWidthEntry();
    // The middle of frame 2.
    captureStdout([&] { clickThroughDragGesture(strip(1), TovuFrame::WIDTH + 4, 10); });
    EXPECT_EQ(window->get_focus(), &strip(1));
    EXPECT_EQ(strip(1).focusedCell(), cell(1, 2));
    EXPECT_EQ(window->getCurrentFrame(), 2u);

    focusWidthEntry();
    TovuLayer* header = window->m_TovuLayerManager.getLayerAt(1);
    captureStdout([&] { clickThroughDragGesture(*header, 60, 10); });
    EXPECT_EQ(window->get_focus(), header);
}

// Cells built with a row and cells added later have one width: a point of
// the window above or below frame F of one row is frame F of the other.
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
    for (unsigned int layer = 1; layer <= 2; ++layer) {
        EXPECT_GE(strip(layer).get_width(), 9 * TovuFrame::WIDTH) << "layer " << layer;
        EXPECT_EQ(strip(layer).cellAt(9 * TovuFrame::WIDTH + 1.0), nullptr) << "layer " << layer;
    }
    for (unsigned int frame = 1; frame <= 9; ++frame) {
        const double x = leftOf(strip(1)) + TovuFrame::WIDTH * (frame - 0.5);
        for (unsigned int layer = 1; layer <= 2; ++layer) {
            EXPECT_EQ(strip(layer).cellAt(x - leftOf(strip(layer))), cell(layer, frame))
                << "frame " << frame << " layer " << layer;
        }
    }
}

namespace {

// A document of several layers, shown and painted, with a lower layer current.
class ManyLayersTest : public TimelineInWindowTest {
protected:
    static constexpr unsigned int kLayers = 40;
    void SetUp() override {
        TimelineInWindowTest::SetUp();
        growTimeline(*window, 3, kLayers);
        captureStdout([&] { clickThroughDragGesture(strip(2), 4, 10); });
        pumpEvents(200);
        ASSERT_EQ(window->getCurrentLayer(), 2u);
    }
    // Counts the changes of the window's keyboard focus while it lives.
    struct FocusChanges {
        explicit FocusChanges(Gtk::Window& window)
            : watch(window.property_focus_widget().signal_changed().connect([this] { ++count; })) {}
        ~FocusChanges() { watch.disconnect(); }
        unsigned int count = 0;
        sigc::connection watch;
    };
    unsigned int headerDraws() {
        unsigned int draws = 0;
        for (unsigned int layer = 1; layer <= kLayers; ++layer) {
            draws += window->m_TovuLayerManager.getLayerAt(layer)->drawCount();
        }
        return draws;
    }
};

} // namespace

// A frame command makes a frame current in every row, but only the current
// layer's row takes the keyboard focus, once: the keys go to its cell.
TEST_F(ManyLayersTest, AStepGivesTheFocusOnceToTheCurrentRowsCell) {
    for (const char* action : {"win.NextFrame", "win.PreviousFrame", "win.AddFrame"}) {
        SCOPED_TRACE(action);
        FocusChanges changes(*window);
        testing_support::activate(*window, action);
        const unsigned int frame = window->getCurrentFrame();
        EXPECT_LE(changes.count, 1u);
        EXPECT_EQ(window->get_focus(), &strip(2));
        EXPECT_EQ(strip(2).focusedCell(), cell(2, frame));
        pumpEvents(50);
    }
    EXPECT_EQ(window->getCurrentLayer(), 2u);
}

// The stage's paint and every command's pass make each layer current in turn
// and the current one again; a header is drawn again only when what it
// shows changed.
TEST_F(ManyLayersTest, HeadersRedrawOnlyWhenWhatTheyShowChanged) {
    const unsigned int before = headerDraws();
    captureStdout([&] {
        testing_support::activate(*window, "win.NextFrame");
        window->forceRenderFrames();
    });
    pumpEvents(200);
    EXPECT_EQ(headerDraws(), before);

    TovuLayer* second = window->m_TovuLayerManager.getLayerAt(2);
    TovuLayer* third = window->m_TovuLayerManager.getLayerAt(3);
    const unsigned int secondDraws = second->drawCount();
    const unsigned int thirdDraws = third->drawCount();
    captureStdout([&] { clickThroughDragGesture(*third, 60, 10); });
    EXPECT_TRUE(testing_support::waitFor([&] { return third->drawCount() > thirdDraws; }));
    EXPECT_GT(second->drawCount(), secondDraws) << "the header that lost the selection";
    EXPECT_EQ(headerDraws(), before + 2);
}

// The headers and the rows scroll as one: their views are as tall, so that
// steps with the bottom row current leave the view where it is.
TEST_F(ManyLayersTest, HeadersAndRowsShowTheSameSpanAtTheBottomRow) {
    auto vertical = window->m_ScrolledWindowFrames.get_vadjustment();
    vertical->set_value(vertical->get_upper() - vertical->get_page_size());
    pumpEvents(100);
    captureStdout([&] { clickThroughDragGesture(strip(kLayers), 4, 10); });
    pumpEvents(100);
    ASSERT_EQ(window->getCurrentLayer(), kLayers);
    EXPECT_EQ(window->m_ScrolledWindowLayers.get_height(),
              window->m_ScrolledWindowFrames.get_height());
    const double value = vertical->get_value();
    for (const char* action : {"win.NextFrame", "win.PreviousFrame", "win.NextFrame"}) {
        testing_support::activate(*window, action);
        pumpEvents(50);
        EXPECT_EQ(vertical->get_value(), value) << action;
        EXPECT_EQ(vertical->get_value() + vertical->get_page_size(), vertical->get_upper())
            << action;
    }
}

namespace {

// Real clicks, drags and keys on the timeline's columns, through the X
// server: each column has one set of controllers for all its rows.
class ColumnInputTest : public testing_support::TimelineWindowFixture {
protected:
    static constexpr unsigned int kLayers = 5;
    void SetUp() override {
        testing_support::XInput::usePrivateDisplay();
        TimelineWindowFixture::SetUp();
        growTimeline(*window, 5, kLayers);
        input = std::make_unique<testing_support::XInput>(*window);
    }
    void TearDown() override {
        input.reset();
        TimelineWindowFixture::TearDown();
    }
    TovuLayer& header(unsigned int layer) { return *window->m_TovuLayerManager.getLayerAt(layer); }
    // The middle of frame `frame` of a strip.
    static double middleOf(unsigned int frame) { return TovuFrame::WIDTH * (frame - 0.5); }
    std::unique_ptr<testing_support::XInput> input;
};

} // namespace

// A press acts on the row under it and on no other, the keys go to the
// row that has the focus, and a drag released over another row ends on the
// row it began on.
TEST_F(ColumnInputTest, APressGoesToTheRowUnderItAndTheKeysToTheFocusedRow) {
    const struct { unsigned int layer, frame; } cells[] = {{1, 1}, {3, 4}, {kLayers, 6}, {2, 2}};
    for (const auto& c : cells) {
        captureStdout([&] { input->click(strip(c.layer), middleOf(c.frame), 10); });
        EXPECT_EQ(window->getCurrentLayer(), c.layer) << "frame " << c.frame;
        EXPECT_EQ(window->getCurrentFrame(), c.frame) << "layer " << c.layer;
        EXPECT_EQ(window->get_focus(), &strip(c.layer));
    }
    captureStdout([&] { input->key("period"); });
    EXPECT_EQ(window->getCurrentLayer(), 2u);
    EXPECT_EQ(window->getCurrentFrame(), 3u);
    EXPECT_EQ(strip(2).focusedCell(), cell(2, 3));

    // The eye of layer 4 hides layer 4 only.
    captureStdout([&] { input->click(header(4), 8, 10); });
    for (unsigned int layer = 1; layer <= kLayers; ++layer) {
        EXPECT_EQ(header(layer).isVisible(), layer != 4) << "layer " << layer;
    }
    // Pressed on the label of layer 3, released over the eye of layer 1.
    captureStdout([&] { input->drag(header(3), 60, 10, 8, 10 - 2.0 * header(1).get_height()); });
    EXPECT_EQ(window->getCurrentLayer(), 3u);
    EXPECT_TRUE(header(1).isVisible());
    EXPECT_EQ(window->get_focus(), &header(3));
    // Pressed on frame 2 of layer 5, released over frame 5 of layer 1.
    const double rowHeight = window->m_TovuFramesetManager.getFramesetAt(1)->get_height();
    captureStdout(
        [&] { input->drag(strip(kLayers), middleOf(2), 10, middleOf(5), 10 - 4 * rowHeight); });
    EXPECT_EQ(window->getCurrentLayer(), kLayers);
    EXPECT_EQ(window->getCurrentFrame(), 2u);
    EXPECT_EQ(window->get_focus(), &strip(kLayers));
    EXPECT_EQ(strip(kLayers).focusedCell(), cell(kLayers, 2));
}
