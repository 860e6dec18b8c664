// Layer compositing and onion skin, checked on the pixels of the stage image.
#include <gtest/gtest.h>

#include <memory>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"

using testing_support::captureStdout;
using testing_support::composite;
using testing_support::CompositeImage;
using testing_support::ensureGtk;
using testing_support::rectangleShape;

namespace {

const ColorData kRed(255, 0, 0, 255);
const ColorData kGreen(0, 255, 0, 255);
const ColorData kBlue(0, 0, 255, 255);
const StrokeColorData kNoStroke(0, 0, 0, 0);

// Stage point (x, y) in the image: the stage origin is (50, 50) in a new document.
int px(double x) {
    return static_cast<int>(x) + 50;
}

class CompositingTest : public testing_support::WindowFixture {
protected:
    void put(unsigned int layer, unsigned int frame, double x, ColorData fill) {
        captureStdout([&] {
            window->m_TovuLayerManager.setCurrentLayer(layer);
            window->m_TovuFramesetManager.setCurrentFrame(frame);
            window->addDataToFrame(rectangleShape(x, 100, 60, 60, fill, kNoStroke), true);
        });
    }
    CompositeImage render(void (Tovu::*pass)() = &Tovu::renderFrames) {
        CompositeImage image;
        captureStdout([&] { image = composite(*window, pass); });
        return image;
    }
};

} // namespace

TEST_F(CompositingTest, HigherLayersCoverLowerOnesAndTheCurrentLayerIsKept) {
    captureStdout([&] {
        window->LayerAdd_onClick();
        window->LayerAdd_onClick();
    });
    put(1, 1, 0, kRed);
    put(2, 1, 30, kGreen);
    put(3, 1, 40, kBlue);
    captureStdout([&] { window->m_TovuLayerManager.setCurrentLayer(2); });
    auto image = render();
    EXPECT_EQ(image.rgb(px(10), px(130)), "255 0 0");      // layer 1 alone
    EXPECT_EQ(image.rgb(px(35), px(130)), "0 255 0");      // layer 2 over layer 1
    EXPECT_EQ(image.rgb(px(50), px(130)), "0 0 255");      // layer 3 over both
    EXPECT_EQ(image.rgb(px(300), px(130)), "255 255 255"); // the stage background
    EXPECT_EQ(window->getCurrentLayer(), 2u);
}

TEST_F(CompositingTest, AHiddenLayerNeverShows) {
    captureStdout([&] { window->LayerAdd_onClick(); });
    put(1, 1, 0, kRed);
    put(2, 1, 30, kGreen);
    captureStdout([&] { window->ShowHideLayer_onClick(); }); // hides layer 2
    auto image = render();
    EXPECT_EQ(image.rgb(px(10), px(130)), "255 0 0");
    EXPECT_EQ(image.rgb(px(35), px(130)), "255 0 0");
    EXPECT_EQ(image.rgb(px(80), px(130)), "255 255 255");
    captureStdout([&] { window->m_ToggleButtonOnion.set_active(true); });
    image = render();
    EXPECT_EQ(image.rgb(px(80), px(130)), "255 255 255");
}

// Five frames, each with a shape of its own place; the onion view paints the
// neighbours of the current frame faintly and nothing beyond them.
TEST_F(CompositingTest, OnionSkinPaintsTwoFramesEachSideFaintly) {
    captureStdout([&] {
        for (int i = 0; i < 4; ++i) {
            window->AddFrame_onClick();
        }
    });
    ASSERT_EQ(window->m_TovuFramesetManager.frameCount(), 5u);
    for (unsigned int f = 1; f <= 5; ++f) {
        captureStdout([&] {
            window->m_TovuFramesetManager.setCurrentFrame(f);
            window->setFrameData(VectorDataManager(), true);
        });
        put(1, f, 100.0 * f, kRed);
    }
    captureStdout([&] { window->m_ToggleButtonOnion.set_active(true); });
    struct Case {
        unsigned int current;
        int strong;           // the frame painted at full strength
        int faint12, faint07; // the frames at 0.12 and 0.07 (one of each side)
        std::vector<int> absent;
    };
    const Case cases[] = {{1, 1, 2, 3, {4, 5}}, {5, 5, 4, 3, {1, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        captureStdout([&] { window->m_TovuFramesetManager.setCurrentFrame(c.current); });
        auto image = render();
        const int y = px(130);
        auto red = [&](int frame) { return image.r(px(100.0 * frame + 30), y); };
        auto green = [&](int frame) { return image.g(px(100.0 * frame + 30), y); };
        EXPECT_EQ(image.rgb(px(100.0 * c.strong + 30), y), "255 0 0");
        // A faint red leaves much of the white background (the factor also
        // darkens the colour itself): the nearer frame is the stronger one.
        EXPECT_GT(red(c.faint12), green(c.faint12));
        EXPECT_LT(green(c.faint12), 255);
        EXPECT_GT(green(c.faint12), 180);
        EXPECT_LT(green(c.faint12), green(c.faint07));
        EXPECT_LT(green(c.faint07), 255);
        for (int frame : c.absent) {
            EXPECT_EQ(image.rgb(px(100.0 * frame + 30), y), "255 255 255") << frame;
        }
    }
}

TEST_F(CompositingTest, OnionLayerFadesTheOtherLayersWhileDrawing) {
    captureStdout([&] {
        window->LayerAdd_onClick();
        window->LayerAdd_onClick();
    });
    put(1, 1, 0, kRed);
    put(2, 1, 100, kGreen);
    put(3, 1, 200, kBlue);
    captureStdout([&] {
        window->m_TovuLayerManager.setCurrentLayer(2);
        window->m_ToggleButtonOnionLayer.set_active(true);
    });
    CompositeImage image;
    image.surface = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, 1000, 700);
    captureStdout([&] {
        auto saved = window->m_TovuStage.cr;
        window->m_TovuStage.cr = Cairo::Context::create(image.surface);
        window->renderFramesBelowCurrentLayer();
        window->m_TovuStage.renderFrame(window->m_TovuStage.cr, false);
        window->renderFramesAboveCurrentLayer();
        window->m_TovuStage.cr = saved;
    });
    EXPECT_EQ(image.rgb(px(130), px(130)), "0 255 0"); // the edited layer at full strength
    // Layers 1 and 3 at a quarter: mostly background, tinted by their colour.
    EXPECT_GT(image.r(px(30), px(130)), image.g(px(30), px(130)));
    EXPECT_GT(image.g(px(30), px(130)), 150);
    EXPECT_LT(image.g(px(30), px(130)), 230);
    EXPECT_GT(image.b(px(230), px(130)), image.r(px(230), px(130)));
    EXPECT_GT(image.r(px(230), px(130)), 150);
    EXPECT_LT(image.r(px(230), px(130)), 230);
    EXPECT_EQ(window->getCurrentLayer(), 2u);
}

TEST_F(CompositingTest, AnEmptyColumnPaintsOnlyTheStage) {
    captureStdout([&] {
        window->m_TovuLayerManager.removeAllLayers();
        window->m_TovuFramesetManager.removeAllFrames();
    });
    for (auto pass : {&Tovu::renderFrames, &Tovu::renderFramesBelowCurrentLayer,
                      &Tovu::renderFramesAboveCurrentLayer}) {
        auto image = render(pass);
        EXPECT_EQ(image.rgb(px(10), px(10)),
                  pass == &Tovu::renderFramesAboveCurrentLayer ? "0 0 0" : "255 255 255");
    }
    EXPECT_EQ(window->getCurrentLayer(), 0u);
}
