// The passes that run between draws test the pointer against the shapes but
// leave the picture to the next draw.
#include <gtest/gtest.h>

#include <cairomm/cairomm.h>

#include <algorithm>

#include "app/tovu.h"
#include "stage/commandrenderer.h"
#include "stage_window_test.h"
#include "support/document_support.h"
#include "support/gtk_support.h"

using testing_support::captureStdout;
using testing_support::rectangleShape;

namespace {

std::shared_ptr<Cairo::ImageSurface> blankImage() {
    auto image = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, 200, 200);
    auto cr = Cairo::Context::create(image);
    cr->set_source_rgb(1, 1, 1);
    cr->paint();
    return image;
}

bool untouched(const std::shared_ptr<Cairo::ImageSurface>& image) {
    image->flush();
    const unsigned char* data = image->get_data();
    for (int y = 0; y < image->get_height(); ++y) {
        for (int x = 0; x < image->get_width() * 4; ++x) {
            if (data[y * image->get_stride() + x] != 255) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

TEST(HitTestPass, FindsTheShapeUnderThePointerWithoutPainting) {
    VectorDataManager shapes =
        rectangleShape(10, 10, 50, 50, ColorData(255, 0, 0, 255), StrokeColorData(0, 0, 255, 255));
    shapes.push(rectangleShape(100, 100, 50, 50, ColorData(0, 255, 0, 255)));
    const std::vector<VectorData> commands = shapes.getVectorData();
    const struct {
        double x, y;
        unsigned int hit;
    } cases[] = {{30, 30, 0}, {120, 120, 10}, {80, 80, CommandRenderer::NO_SHAPE}};
    for (const auto& c : cases) {
        for (bool paint : {true, false}) {
            auto image = blankImage();
            CommandRenderer::Settings settings;
            settings.pointerX = c.x;
            settings.pointerY = c.y;
            settings.paint = paint;
            unsigned int hit = CommandRenderer::NO_SHAPE;
            CommandRenderer(Cairo::Context::create(image), settings).render(commands, hit);
            EXPECT_EQ(hit, c.hit) << c.x << " paint " << paint;
            EXPECT_EQ(untouched(image), !paint);
        }
    }
}

class DragPassTest : public stagetest::StageWindowTest {};

bool samePicture(const std::shared_ptr<Cairo::ImageSurface>& a,
                 const std::shared_ptr<Cairo::ImageSurface>& b) {
    a->flush();
    b->flush();
    const std::size_t bytes = static_cast<std::size_t>(a->get_stride()) * a->get_height();
    return std::equal(a->get_data(), a->get_data() + bytes, b->get_data());
}

TEST_F(DragPassTest, ADragUpdateFollowsThePointerAndLeavesTheLastPicture) {
    put(rectangleShape(10, 10, 50, 50, ColorData(255, 0, 0, 255),
                       stagetest::strokeOf(0, 0, 0, 255, 2))
            .vectorData);
    chooseTool(stagetest::ZOOM);
    press(200, 200);
    moveTo(30, 30); // the pointer over the rectangle
    EXPECT_EQ(stage().mouseOnShape, 0u);
    // The pass between draws marks nothing on the last draw's picture (the
    // update is sent without a draw after it).
    const auto before = input->picture();
    quietly([&] { g_signal_emit_by_name(stage()._dragGesture->gobj(), "drag-update", 0.0, 0.0); });
    EXPECT_EQ(stage().mouseOnShape, TovuStage::_NO_SELECTION); // back at the press point
    const auto after = input->picture();
    // Only the pointer's 6-pixel brush mark reaches it.
    const PointData p = at(200, 200);
    const int bx = static_cast<int>(p.x), by = static_cast<int>(p.y);
    auto painter = Cairo::Context::create(before);
    painter->rectangle(bx - 4, by - 4, 8, 8);
    painter->clip();
    painter->set_source(after, 0, 0);
    painter->paint();
    EXPECT_TRUE(samePicture(before, after));
    release();
}

// An outline is found under the pointer where its own pen strokes it, not
// where the pen of the shape drawn before it would: the first square's
// 20-wide outline reaches 10 pixels beyond its edges, the second square's
// 1-wide outline half a pixel. Both a quick click (its release comes before
// the next draw) and a click with a draw in between find what is shown.
TEST_F(DragPassTest, AnOutlineIsFoundWhereItsOwnPenStrokesIt) {
    std::vector<VectorData> v = rectangleShape(30, 30, 20, 20, ColorData(255, 0, 0, 255),
                                               stagetest::strokeOf(0, 0, 0, 255, 20))
                                    .vectorData;
    stagetest::append(v, rectangleShape(100, 100, 50, 50, ColorData(0, 255, 0, 255),
                                        stagetest::strokeOf(0, 0, 0, 255, 1))
                             .vectorData);
    put(v);
    chooseTool(stagetest::SELECT);
    const struct {
        double x, y;
        std::vector<unsigned int> selected;
    } cases[] = {
        {22, 40, {0}},    // on the thick outline, outside its square's fill
        {92, 120, {}},    // 8 pixels off the thin outline
        {100, 120, {10}}, // on the thin outline
    };
    for (const auto& c : cases) {
        for (bool quick : {true, false}) {
            input->click(at(300, 300)); // on empty stage: nothing selected
            if (quick) {
                input->quickClick(at(c.x, c.y));
            } else {
                input->click(at(c.x, c.y));
            }
            EXPECT_EQ(stage().getSelectedShapes(), c.selected)
                << c.x << ", " << c.y << (quick ? " quick" : "");
        }
    }
}
