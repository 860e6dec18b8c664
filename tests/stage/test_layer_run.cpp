// The stage's draw paints the layers below and above the current one from
// pictures it keeps of them; what it shows is the picture the layers' lists
// paint one by one (to the rounding of a channel), after a step away and
// back, an edit, a hidden layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/tovu.h"
#include "stage/stage_test_support.h"
#include "support/document_support.h"
#include "support/gtk_support.h"

using testing_support::captureStdout;
using testing_support::pumpEvents;

namespace {

const unsigned int kLayers = 3;
const unsigned int kSquaresPerCell = 200; // 10 commands each: a run of thousands

class LayerRunTest : public testing_support::TimelineWindowFixture {
protected:
    void SetUp() override {
        TimelineWindowFixture::SetUp();
        captureStdout([&] {
            for (unsigned int layer = 2; layer <= kLayers; ++layer) {
                window->LayerAdd_onClick();
            }
            window->AddFrame_onClick();
            for (unsigned int layer = 1; layer <= kLayers; ++layer) {
                for (unsigned int frame = 1; frame <= 2; ++frame) {
                    fill(layer, frame);
                }
            }
            window->m_TovuLayerManager.setCurrentLayer(2);
            window->m_TovuFramesetManager.setCurrentFrame(1);
        });
        pumpEvents(100);
    }
    // Squares with half-pixel outlines, overlapping the squares of the
    // other layers and frames, each in colours and at a place of its own.
    void fill(unsigned int layer, unsigned int frame) {
        window->m_TovuLayerManager.setCurrentLayer(layer);
        window->m_TovuFramesetManager.setCurrentFrame(frame);
        std::vector<VectorData> v;
        for (unsigned int s = 0; s < kSquaresPerCell; ++s) {
            const unsigned int k = s * 7 + layer * 13 + frame * 29;
            const ColorData fill(k * 37 % 256, k * 91 % 256, k * 53 % 256, 255);
            stagetest::append(v,
                              stagetest::rectangleShape(
                                  (k * 17) % 300 + 0.5, (k * 23) % 250 + layer * 10.5, 20 + k % 40,
                                  15 + k % 30, fill,
                                  stagetest::strokeOf(k % 256, 0, 255 - k % 256, 255, 1 + k % 3)));
        }
        window->setFrameData(VectorDataManager(v), true);
    }
    Cairo::RefPtr<Cairo::ImageSurface> newSurface() {
        return Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32,
                                           window->m_TovuStage.get_width(),
                                           window->m_TovuStage.get_height());
    }
    // The stage as the toolkit has it draw.
    Cairo::RefPtr<Cairo::ImageSurface> drawn() {
        auto surface = newSurface();
        captureStdout([&] {
            GtkWidget* widget = GTK_WIDGET(window->m_TovuStage.gobj());
            GtkSnapshot* snapshot = gtk_snapshot_new();
            GTK_WIDGET_GET_CLASS(widget)->snapshot(widget, snapshot);
            GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
            if (node != nullptr) {
                gsk_render_node_draw(node, Cairo::Context::create(surface)->cobj());
                gsk_render_node_unref(node);
            }
        });
        surface->flush();
        return surface;
    }
    // The work area, then every shown layer's list of the current frame
    // painted on its own, bottom to top.
    Cairo::RefPtr<Cairo::ImageSurface> listByList() {
        auto surface = newSurface();
        auto cr = Cairo::Context::create(surface);
        captureStdout([&] {
            const unsigned int current = window->getCurrentLayer();
            window->m_TovuStage.clearScreen(cr);
            for (unsigned int layer = 1; layer <= kLayers; ++layer) {
                window->m_TovuLayerManager.setCurrentLayer(layer);
                window->m_TovuStage.renderFrame(cr, window->getFrameData(false).vectorData, 1);
            }
            window->m_TovuLayerManager.setCurrentLayer(current);
        });
        surface->flush();
        return surface;
    }
    // The largest difference of a colour channel between two pictures.
    static int largestDifference(const Cairo::RefPtr<Cairo::ImageSurface>& a,
                                 const Cairo::RefPtr<Cairo::ImageSurface>& b) {
        if (a->get_width() != b->get_width() || a->get_height() != b->get_height()) {
            return 256;
        }
        int largest = 0;
        for (int y = 0; y < a->get_height(); ++y) {
            const unsigned char* p = a->get_data() + y * a->get_stride();
            const unsigned char* q = b->get_data() + y * b->get_stride();
            for (int x = 0; x < 4 * a->get_width(); ++x) {
                largest = std::max(largest, std::abs(int(p[x]) - int(q[x])));
            }
        }
        return largest;
    }
};

} // namespace

TEST_F(LayerRunTest, TheDrawShowsWhatTheListsPaintOneByOne) {
    ASSERT_GT(window->m_TovuStage.get_width(), 0);
    const struct {
        const char* what;
        void (*change)(Tovu&);
    } cases[] = {
        {"first draw", [](Tovu&) {}},
        {"step away and back",
         [](Tovu& w) {
             w.m_TovuFramesetManager.setCurrentFrame(2);
             w.m_TovuFramesetManager.setCurrentFrame(1);
         }},
        {"next frame", [](Tovu& w) { w.m_TovuFramesetManager.setCurrentFrame(2); }},
        {"a shape added to the layer below",
         [](Tovu& w) {
             w.m_TovuLayerManager.setCurrentLayer(1);
             w.addDataToFrame(
                 testing_support::rectangleShape(40, 40, 200, 100, ColorData(0, 0, 0, 255)), true);
             w.m_TovuLayerManager.setCurrentLayer(2);
         }},
        {"the layer above hidden",
         [](Tovu& w) {
             w.m_TovuLayerManager.setCurrentLayer(3);
             w.ShowHideLayer_onClick();
             w.m_TovuLayerManager.setCurrentLayer(2);
         }},
        {"the top layer current", [](Tovu& w) { w.m_TovuLayerManager.setCurrentLayer(3); }},
    };
    for (const auto& c : cases) {
        captureStdout([&] { c.change(*window); });
        pumpEvents(50);
        const unsigned int keptBefore = window->m_TovuStage.keptRunPaints();
        const auto picture = drawn();
        // The layers above are laid over the rest as one picture, which may
        // round an edge pixel's channel differently by one.
        EXPECT_LE(largestDifference(picture, listByList()), 1) << c.what;
        EXPECT_GT(window->m_TovuStage.keptRunPaints(), keptBefore) << c.what;
    }
}
