// The exported pictures against the stage's own: a document is composited by
// the window as the stage shows it, then exported as a PNG (read back
// through cairo) and as an SVG (rendered by rsvg-convert), and every pixel
// of both must match the stage's, corners and border included.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "test_project_support.h"

using testing_support::captureStdout;
using testing_support::CompositeImage;
using testing_support::statusText;

namespace {

const int kWidth = 160;
const int kHeight = 120;
const ColorData kBackground(230, 200, 90, 255);

void quietly(const std::function<void()>& action) {
    captureStdout(action);
}

// The largest difference of one channel between two pictures, and where.
struct Difference {
    int largest = 0;
    int x = -1, y = -1;
    std::string expected, found;
};

// A 160 by 120 stage on a coloured background with a half-transparent
// rectangle under a faint outline, and a closed rectangle with a thick opaque
// outline over it, both well inside the stage.
class ExportedPictureTest : public testing::Test {
protected:
    void SetUp() override {
        testing_support::ensureGtk();
        char pattern[] = "/tmp/ozmira-pictures-XXXXXX";
        folder = mkdtemp(pattern);
        TovuStage::stageBG = kBackground;
        quietly([&] { window = std::make_unique<Tovu>(""); });
        window->m_TovuStage.stageWidth = kWidth;
        window->m_TovuStage.stageHeight = kHeight;
        StrokeColorData faint(0, 0, 0, 100);
        faint.setThickness(4);
        StrokeColorData thick(200, 30, 30, 255);
        thick.setThickness(12);
        quietly([&] {
            window->addDataToFrame(
                testing_support::rectangleShape(20, 20, 70, 50, ColorData(40, 90, 200, 128), faint),
                true);
            window->addDataToFrame(
                testing_support::rectangleShape(70, 45, 60, 50, ColorData(30, 160, 60, 255), thick),
                true);
        });
    }
    void TearDown() override {
        quietly([&] { window.reset(); });
        TovuStage::stageBG = ColorData(255, 255, 255, 255);
        std::system(("rm -rf '" + folder + "'").c_str());
    }

    // The stage's own pixels: the window composites the layers at origin
    // (0, 0). The thin outline the stage draws around itself frames the
    // picture and is not part of it, so the border pixels, which no shape
    // reaches, are the background colour.
    std::string stagePixel(const CompositeImage& stage, int x, int y) const {
        if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) {
            std::ostringstream rgb;
            rgb << kBackground.getR() << " " << kBackground.getG() << " " << kBackground.getB();
            return rgb.str();
        }
        return stage.rgb(x, y);
    }

    CompositeImage stagePicture() {
        window->m_TovuStage.origin = PointData(0, 0);
        CompositeImage stage;
        quietly([&] { stage = testing_support::composite(*window, &Tovu::renderFrames); });
        return stage;
    }

    Difference compare(const CompositeImage& picture) {
        const CompositeImage stage = stagePicture();
        Difference worst;
        EXPECT_EQ(kWidth, picture.surface->get_width());
        EXPECT_EQ(kHeight, picture.surface->get_height());
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                int expected[3], found[3];
                std::istringstream(stagePixel(stage, x, y)) >> expected[0] >> expected[1] >>
                    expected[2];
                std::istringstream(picture.rgb(x, y)) >> found[0] >> found[1] >> found[2];
                for (int c = 0; c < 3; ++c) {
                    const int difference = std::abs(expected[c] - found[c]);
                    if (difference > worst.largest) {
                        worst = {difference, x, y, stagePixel(stage, x, y), picture.rgb(x, y)};
                    }
                }
            }
        }
        return worst;
    }

    std::string folder;
    std::unique_ptr<Tovu> window;
};

void expectClose(const Difference& d, int tolerance) {
    EXPECT_LE(d.largest, tolerance) << "at " << d.x << ", " << d.y << " the stage shows "
                                    << d.expected << ", the picture " << d.found;
}

} // namespace

TEST_F(ExportedPictureTest, PngMatchesTheStage) {
    const std::string path = folder + "/picture.png";
    quietly([&] { window->exportPNGTo(path, false); });
    ASSERT_EQ("Exported to " + path, statusText(*window));
    expectClose(compare(CompositeImage{Cairo::ImageSurface::create_from_png(path)}), 1);
}

TEST_F(ExportedPictureTest, SvgMatchesTheStage) {
    const std::string svg = folder + "/picture.svg";
    quietly([&] { window->doExportSvg(svg); });
    ASSERT_EQ("Exported to " + svg, statusText(*window));
    // The SVG image holds the shapes only; the viewer paints the background.
    const std::string png = folder + "/rendered.png";
    const std::string render = "rsvg-convert --background-color='#E6C85A' -o '" + png + "' '" +
                               svg + "' 2>'" + folder + "/rsvg.log'";
    ASSERT_EQ(0, std::system(render.c_str())) << project_test::contentOf(folder + "/rsvg.log");
    expectClose(compare(CompositeImage{Cairo::ImageSurface::create_from_png(png)}), 2);
}
