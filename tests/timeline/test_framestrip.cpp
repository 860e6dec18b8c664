// The strip that shows a row's cells in the shown window: each cell's picture
// in its own 8-pixel column in frame order, presses and keys handed to the
// cell they are meant for, and the cells in view painted as the view scrolls.
#include <gtest/gtest.h>

#include <string>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "timeline/frame.h"
#include "timeline/frameset.h"
#include "timeline/framesmanager.h"

using testing_support::captureStdout;
using testing_support::clickThroughDragGesture;
using testing_support::pumpEvents;
using testing_support::waitFor;

namespace {

// The bytes of an 8 x 23 cell: the cell picture as a cell shows it, one pixel
// up, or the strip's column `column` (from 0).
std::string pictureBytes(const std::string& name) {
    auto surface =
        Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, TovuFrame::WIDTH, 23);
    auto cr = Cairo::Context::create(surface);
    auto picture = Gdk::Pixbuf::create_from_resource("/tovu/share/frame/" + name + ".png");
    Gdk::Cairo::set_source_pixbuf(cr, picture, 0, -1);
    cr->paint();
    surface->flush();
    std::string bytes;
    for (int y = 0; y < 23; ++y) {
        bytes.append(reinterpret_cast<const char*>(surface->get_data() + y * surface->get_stride()),
                     TovuFrame::WIDTH * 4);
    }
    return bytes;
}

class FrameStripTest : public testing_support::TimelineWindowFixture {
protected:
    TovuFramesetManager& column() { return window->m_TovuFramesetManager; }
    void grow(unsigned int frames) {
        captureStdout([&] {
            while (column().frameCount() < frames) {
                column().extendFrame();
            }
        });
        pumpEvents(100);
    }
    // What the strip of a layer paints, as the toolkit asks it to.
    Cairo::RefPtr<Cairo::ImageSurface> painted(unsigned int layer) {
        GtkWidget* widget = GTK_WIDGET(strip(layer).gobj());
        GtkSnapshot* snapshot = gtk_snapshot_new();
        GTK_WIDGET_GET_CLASS(widget)->snapshot(widget, snapshot);
        GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
        auto surface = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32,
                                                   strip(layer).get_width(), 23);
        if (node != nullptr) {
            auto cr = Cairo::Context::create(surface);
            gsk_render_node_draw(node, cr->cobj());
            gsk_render_node_unref(node);
        }
        surface->flush();
        return surface;
    }
    std::string columnBytes(const Cairo::RefPtr<Cairo::ImageSurface>& surface, int column) {
        std::string bytes;
        for (int y = 0; y < 23; ++y) {
            bytes.append(reinterpret_cast<const char*>(surface->get_data() +
                                                       y * surface->get_stride() +
                                                       4 * TovuFrame::WIDTH * column),
                         TovuFrame::WIDTH * 4);
        }
        return bytes;
    }
    // Asks the key handler of a layer's strip, as a key press on it does
    // while it has the focus.
    bool press(unsigned int layer, unsigned int keyval) {
        double x = 0, y = 0;
        auto keys = testing_support::controllerFor<Gtk::EventControllerKey>(strip(layer), x, y);
        if (!keys) {
            ADD_FAILURE() << "no key controller handles the strip";
            return false;
        }
        gboolean handled = false;
        captureStdout([&] {
            g_signal_emit_by_name(keys->gobj(), "key-pressed", keyval, 0u, GdkModifierType(0),
                                  &handled);
        });
        return handled;
    }
};

} // namespace

// Column p of the strip shows the picture of the cell at frame p: the empty
// key frame of a span, its held cells, the current one and a drawn key frame.
TEST_F(FrameStripTest, EachColumnShowsThePictureOfTheCellAtThatFrame) {
    grow(4);
    captureStdout([&] {
        window->setCurrentFrame(4);
        window->AddFrame_onClick();
        window->addDataToFrame(testing_support::rectangleShape(5, 5, 20, 20, ColorData()), true);
    });
    pumpEvents(100);
    const auto surface = painted(1);
    ASSERT_GE(surface->get_width(), 5 * TovuFrame::WIDTH);
    for (unsigned int p = 1; p <= 5; ++p) {
        EXPECT_EQ(columnBytes(surface, p - 1), pictureBytes(cell(1, p)->pictureName()))
            << "frame " << p << " should show " << cell(1, p)->pictureName();
    }
    EXPECT_EQ(cell(1, 5)->pictureName(), "drawn_cur_sel");
    EXPECT_NE(pictureBytes("drawn_cur_sel"), pictureBytes("blank"));
}

// A press reaches the cell under the pointer in its own coordinates; the
// click's end gives that cell the keys, which step from it.
TEST_F(FrameStripTest, PressesAndKeysGoToTheCellTheyAreMeantFor) {
    grow(6);
    const std::string out =
        captureStdout([&] { clickThroughDragGesture(strip(1), 3 * TovuFrame::WIDTH + 5, 11); });
    EXPECT_NE(out.find("\n5 11\n"), std::string::npos) << out;
    EXPECT_EQ(window->getCurrentFrame(), 4u);
    EXPECT_EQ(strip(1).focusedCell(), cell(1, 4));
    EXPECT_TRUE(press(1, GDK_KEY_period));
    EXPECT_EQ(window->getCurrentFrame(), 5u);
    EXPECT_EQ(strip(1).focusedCell(), cell(1, 5));
    EXPECT_TRUE(press(1, GDK_KEY_comma));
    EXPECT_TRUE(press(1, GDK_KEY_comma));
    EXPECT_EQ(window->getCurrentFrame(), 3u);
    EXPECT_TRUE(press(1, GDK_KEY_a));
    EXPECT_EQ(window->getCurrentFrame(), 3u);
    EXPECT_EQ(strip(1).cellAt(6 * TovuFrame::WIDTH), nullptr);
    EXPECT_EQ(strip(1).cellAt(-1), nullptr);
}

// Only the cells in view are painted; scrolling paints the others, with the
// picture of their state at that moment.
TEST_F(FrameStripTest, ScrollingPaintsTheCellsThatComeIntoView) {
    const unsigned int frames = 600;
    grow(frames);
    TovuFrame* first = cell(1, 1);
    TovuFrame* last = cell(1, frames);
    ASSERT_GT(strip(1).get_width(), window->m_ScrolledWindowFrames.get_width());
    captureStdout(
        [&] { first->setFrameData(testing_support::rectangleShape(5, 5, 20, 20, ColorData())); });
    EXPECT_TRUE(waitFor([&] { return first->drawnPictureName() == first->pictureName(); }));
    EXPECT_EQ(last->drawnPictureName(), "") << "a cell out of view was painted";
    auto scroll = window->m_ScrolledWindowFrames.get_hadjustment();
    scroll->set_value(scroll->get_upper() - scroll->get_page_size());
    EXPECT_TRUE(waitFor([&] { return last->drawnPictureName() != ""; }));
    EXPECT_EQ(last->drawnPictureName(), "drawn");
}

// The view keeps the cell that takes the keyboard focus in view, a cell that
// the row has only just grown by included.
TEST_F(FrameStripTest, TheViewFollowsTheFocusedCell) {
    grow(600);
    auto scroll = window->m_ScrolledWindowFrames.get_hadjustment();
    // The strip's left edge in the view's coordinates, with the view at 0.
    double left = 0, y = 0;
    strip(1).translate_coordinates(window->m_ScrolledWindowFrames, 0, 0, left, y);
    auto inView = [&](unsigned int frame) {
        const double x = left + TovuFrame::WIDTH * (frame - 1.0) - scroll->get_value();
        return x >= 0 && x + TovuFrame::WIDTH <= scroll->get_page_size();
    };
    ASSERT_FALSE(inView(600));
    captureStdout([&] { window->setCurrentFrame(600); });
    pumpEvents(100);
    EXPECT_TRUE(inView(600));
    captureStdout([&] { window->AddFrame_onClick(); });
    ASSERT_EQ(window->getCurrentFrame(), 601u);
    EXPECT_TRUE(waitFor([&] { return inView(601); }));
    captureStdout([&] { window->setCurrentFrame(1); });
    pumpEvents(100);
    EXPECT_TRUE(inView(1));
}

// Rows below the view do not paint a frame command's change; scrolling down
// to them paints their cells as they are then.
TEST_F(FrameStripTest, RowsOutOfViewPaintOnceTheViewReachesThem) {
    grow(4);
    captureStdout([&] {
        while (window->m_TovuLayerManager.layerCount() < 40) {
            testing_support::activate(*window, "win.LayerAdd");
        }
    });
    pumpEvents(200);
    // Frame 1 of the top row: the view follows the focus to it.
    captureStdout([&] { clickThroughDragGesture(strip(1), 4, 11); });
    auto scroll = window->m_ScrolledWindowFrames.get_vadjustment();
    ASSERT_TRUE(waitFor([&] { return scroll->get_value() == 0; }));
    ASSERT_TRUE(
        waitFor([&] { return cell(1, 1)->drawnPictureName() == cell(1, 1)->pictureName(); }));
    ASSERT_LT(scroll->get_page_size(), 20 * 23.0) << "the view shows every row";
    const std::string frame2Before = cell(40, 2)->drawnPictureName();
    const unsigned int paintsBefore = strip(40).paintCount();
    captureStdout([&] { testing_support::activate(*window, "win.NextFrame"); });
    ASSERT_EQ(window->getCurrentFrame(), 2u);
    EXPECT_TRUE(
        waitFor([&] { return cell(1, 2)->drawnPictureName() == cell(1, 2)->pictureName(); }));
    pumpEvents(100);
    EXPECT_EQ(strip(40).paintCount(), paintsBefore) << "a row out of view was painted";
    EXPECT_EQ(cell(40, 2)->drawnPictureName(), frame2Before);
    scroll->set_value(scroll->get_upper() - scroll->get_page_size());
    EXPECT_TRUE(
        waitFor([&] { return cell(40, 2)->drawnPictureName() == cell(40, 2)->pictureName(); }));
    EXPECT_NE(cell(40, 2)->pictureName(), frame2Before);
}
