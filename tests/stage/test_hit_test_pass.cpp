// The passes that run between draws test the pointer against the shapes but
// leave the picture to the next draw.
#include <gtest/gtest.h>

#include <cairomm/cairomm.h>

#include "app/tovu.h"
#include "stage/commandrenderer.h"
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

class DragPassTest : public testing_support::WindowFixture {};

TEST_F(DragPassTest, ADragUpdateFollowsThePointerAndLeavesTheLastPicture) {
    captureStdout([&] {
        window->addDataToFrame(rectangleShape(10, 10, 50, 50, ColorData(255, 0, 0, 255)), true);
    });
    TovuStage& stage = window->m_TovuStage;
    auto image = blankImage();
    stage.cr = Cairo::Context::create(image);
    stage.origin = PointData(0, 0);
    captureStdout([&] {
        stage.beginDrag(120, 120, false);
        stage.updateDrag(-90, -90, false); // the pointer over the rectangle
    });
    EXPECT_EQ(stage.mouseOnShape, 0u);
    captureStdout([&] { stage.updateDrag(60, 60, false); });
    EXPECT_EQ(stage.mouseOnShape, TovuStage::_NO_SELECTION);
    captureStdout([&] { window->forceRenderFrames(); });
    captureStdout([&] { stage.endDrag(60, 60, false); });
    // Only the pointer's brush mark and the cleared work area reach the kept
    // context: the rectangle's red does not.
    image->flush();
    const unsigned char* red = image->get_data() + 30 * image->get_stride() + 30 * 4;
    EXPECT_FALSE(red[2] == 255 && red[1] == 0 && red[0] == 0);
}
