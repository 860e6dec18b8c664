// The exported pictures against the stage's own: each document is composited
// by the window as the stage shows it, then exported as a PNG (read back
// through cairo) and as an SVG (rendered by rsvg-convert), and every pixel
// of both must match the stage's, corners, line ends and border included.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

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

// An outline the way the pencil and the polygon tools leave an open one: a
// pivot, a fill, a stroke, a start point and cubic segments, no closing
// command.
VectorDataManager openOutline(const std::vector<PointData>& points, ColorData fill,
                              const StrokeColorData& stroke) {
    VectorDataManager shape;
    shape.addInit(points.front());
    shape.addFill(fill);
    shape.addLineStyle(stroke);
    shape.addMove(points.front());
    for (std::size_t i = 1; i + 2 < points.size(); i += 3) {
        shape.addCubic(points[i], points[i + 1], points[i + 2]);
    }
    shape.addEndFill();
    return shape;
}

StrokeColorData pen(ColorData colour, double thickness) {
    StrokeColorData stroke(colour.getR(), colour.getG(), colour.getB(), colour.getA());
    stroke.setThickness(thickness);
    return stroke;
}

struct Picture {
    const char* name;
    std::function<std::vector<VectorDataManager>()> shapes;
};

// A half-transparent rectangle under a faint outline, and a closed
// rectangle with a thick opaque outline over it, both well inside the stage.
std::vector<VectorDataManager> rectangles() {
    return {testing_support::rectangleShape(20, 20, 70, 50, ColorData(40, 90, 200, 128),
                                            pen(ColorData(0, 0, 0, 100), 4)),
            testing_support::rectangleShape(70, 45, 60, 50, ColorData(30, 160, 60, 255),
                                            pen(ColorData(200, 30, 30, 255), 12))};
}

// A freehand stroke in the editor's first colours, two cubics from (20, 90)
// to (140, 40): both of its ends are open.
std::vector<VectorDataManager> pencilStroke() {
    return {openOutline({PointData(20, 90), PointData(40, 30), PointData(60, 30), PointData(80, 60),
                         PointData(100, 90), PointData(120, 90), PointData(140, 40)},
                        ColorData(239, 41, 41, 255), pen(ColorData(164, 0, 0, 255), 3))};
}

// Two straight edges meeting at (80, 40) at 20 degrees, drawn 10 wide: the
// stage mitres the corner into a spike up to y 11, short of cairo's limit.
std::vector<VectorDataManager> sharpCorner() {
    const PointData left(69.42, 100), top(80, 40), right(90.58, 100);
    const PointData upper((left.x + top.x) / 2, (left.y + top.y) / 2);
    const PointData lower((top.x + right.x) / 2, (top.y + right.y) / 2);
    return {openOutline({left, upper, upper, top, lower, lower, right}, ColorData(30, 160, 60, 255),
                        pen(ColorData(40, 40, 160, 255), 10))};
}

void PrintTo(const Picture& picture, std::ostream* out) {
    *out << picture.name;
}

const Picture kPictures[] = {
    {"Rectangles", rectangles}, {"PencilStroke", pencilStroke}, {"SharpCorner", sharpCorner}};

// A 160 by 120 stage on a coloured background holding the picture's shapes.
class ExportedPictureTest : public testing::TestWithParam<Picture> {
protected:
    void SetUp() override {
        testing_support::ensureGtk();
        char pattern[] = "/tmp/ozmira-pictures-XXXXXX";
        folder = mkdtemp(pattern);
        TovuStage::stageBG = kBackground;
        quietly([&] { window = std::make_unique<Tovu>(""); });
        window->m_TovuStage.stageWidth = kWidth;
        window->m_TovuStage.stageHeight = kHeight;
        quietly([&] {
            for (const VectorDataManager& shape : GetParam().shapes()) {
                window->addDataToFrame(shape, true);
            }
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

TEST_P(ExportedPictureTest, PngMatchesTheStage) {
    const std::string path = folder + "/picture.png";
    quietly([&] { window->exportPNGTo(path, false); });
    ASSERT_EQ("Exported to " + path, statusText(*window));
    expectClose(compare(CompositeImage{Cairo::ImageSurface::create_from_png(path)}), 1);
}

TEST_P(ExportedPictureTest, SvgMatchesTheStage) {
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

INSTANTIATE_TEST_SUITE_P(Pictures, ExportedPictureTest, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Picture>& info) {
                             return std::string(info.param.name);
                         });
