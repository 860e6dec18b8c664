// A shape drawn without an outline leaves its path on the stage's context;
// the tool overlays and the pointer's feedback square draw only their own
// paths on top of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "stage_window_test.h"

namespace {

// An oval from (100, 100) to (300, 200) as the oval tool builds it, filled
// and drawn without an outline.
std::vector<VectorData> ovalWithoutOutline(const ColorData& fill) {
    std::vector<VectorData> v =
        TovuStage::ovalShape(PointData(100, 100), PointData(300, 200)).vectorData;
    v[1].fillColor = fill;
    v[2].stroke.setThickness(0);
    return v;
}

const ColorData kRed(239, 41, 41, 255);

// Points along the oval's four segments, in stage coordinates, leaving out
// those within `margin` of the oval's box: the overlays draw their boxes,
// handles and nodes there.
std::vector<PointData> outlinePoints(const std::vector<VectorData>& v, double margin) {
    std::vector<PointData> points;
    PointData from = v[3].points[0];
    for (const VectorData& c : v) {
        if (c.vectorType != VectorData::TYPE_CURVE_CUBIC) {
            continue;
        }
        const PointData &p1 = c.points[0], &p2 = c.points[1], &p3 = c.points[2];
        for (int k = 0; k <= 100; ++k) {
            const double t = k / 100.0, s = 1 - t;
            const double x =
                s * s * s * from.x + 3 * s * s * t * p1.x + 3 * s * t * t * p2.x + t * t * t * p3.x;
            const double y =
                s * s * s * from.y + 3 * s * s * t * p1.y + 3 * s * t * t * p2.y + t * t * t * p3.y;
            if (x > 100 + margin && x < 300 - margin && y > 100 + margin && y < 200 - margin) {
                points.push_back(testing_support::exactly(x, y));
            }
        }
        from = p3;
    }
    return points;
}

class OverlayPathTest : public stagetest::StageWindowTest {};

// The pixels the outline runs through show only the red fill and the white
// stage: no overlay strokes the oval's path.
TEST_F(OverlayPathTest, AToolsOverlayLeavesAShapeWithoutOutlineUnstroked) {
    const struct {
        const char* name;
        stagetest::Tool tool;
        // A second click turns the select tool to rotate mode, where a press
        // beside the box has the overlay draw the shapes, then the box.
        bool pressInRotateMode;
    } tools[] = {{"SelectionBox", stagetest::SELECT, false},
                 {"RotateModePress", stagetest::SELECT, true},
                 {"Nodes", stagetest::NODE, false},
                 {"EyedropBox", stagetest::EYEDROP, false}};
    const std::vector<VectorData> oval = ovalWithoutOutline(kRed);
    const std::vector<PointData> outline = outlinePoints(oval, 6);
    ASSERT_GT(outline.size(), 100u);
    for (const auto& t : tools) {
        SCOPED_TRACE(t.name);
        put(oval);
        chooseTool(t.tool);
        click(200, 150);
        ASSERT_EQ(stage().selectedShapes, std::vector<unsigned int>{0});
        if (t.pressInRotateMode) {
            click(200, 150);
            ASSERT_TRUE(stage().rotateMode);
            press(450, 150);
        }
        const auto shown = input->picture();
        int stroked = 0;
        for (const PointData& p : outline) {
            const PointData w = at(p.x, p.y);
            const stagetest::Pixel pixel =
                stagetest::pixelAt(shown, static_cast<int>(w.x), static_cast<int>(w.y));
            // Red over white keeps red near its full value; a black or cyan
            // line across the pixel takes it down.
            if (pixel.r < 200) {
                ++stroked;
            }
        }
        EXPECT_EQ(stroked, 0);
        if (t.pressInRotateMode) {
            release();
        }
    }
}

bool sameOutside(const Cairo::RefPtr<Cairo::ImageSurface>& a,
                 const Cairo::RefPtr<Cairo::ImageSurface>& b, int x0, int y0, int x1, int y1) {
    for (int y = 0; y < a->get_height(); ++y) {
        for (int x = 0; x < a->get_width(); ++x) {
            if (x >= x0 && x < x1 && y >= y0 && y < y1) {
                continue;
            }
            const stagetest::Pixel p = stagetest::pixelAt(a, x, y), q = stagetest::pixelAt(b, x, y);
            if (p.a != q.a || p.r != q.r || p.g != q.g || p.b != q.b) {
                return false;
            }
        }
    }
    return true;
}

// Drag updates that come before the next draw paint the pointer's square on
// the last draw's picture, and nothing else: the half-transparent oval
// whose path the pass between them left is not filled a second time.
TEST_F(OverlayPathTest, TheFeedbackSquarePaintsOnlyItself) {
    put(ovalWithoutOutline(ColorData(0, 0, 255, 128)));
    chooseTool(stagetest::ZOOM);
    press(450, 150);
    const auto before = input->picture();
    for (int update = 0; update < 2; ++update) {
        quietly(
            [&] { g_signal_emit_by_name(stage()._dragGesture->gobj(), "drag-update", 0.0, 0.0); });
    }
    const auto after = input->picture();
    const PointData p = at(450, 150);
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    EXPECT_TRUE(sameOutside(before, after, x - 4, y - 4, x + 5, y + 5));
    release();
}

} // namespace
