// The stage renderer drawing one frame of 1,000 filled and outlined ovals and
// rectangles onto a 1280 x 720 image, against a plain cairo loop that builds
// and paints the same paths with no command list in between (the floor).
// Run with standard output sent to /dev/null: the renderer writes its one
// trace line per frame there.
#include <benchmark/benchmark.h>
#include <gtkmm.h>
#include <gtkmm/init.h>

#include <random>
#include <vector>

#include "shape/vectordatamanager.h"
#include "stage/stage.h"

namespace {

constexpr int kShapes = 1000;
constexpr int kWidth = 1280, kHeight = 720;

// One outline: start point and four cubics (three points each).
struct Outline {
    double start[2];
    double curves[4][6];
    ColorData fill;
    StrokeColorData line;
};

Outline ovalOutline(double x1, double y1, double x2, double y2) {
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    const double ax = x1 + 0.4 * (cx - x1), bx = x1 + 1.6 * (cx - x1);
    const double ay = y1 + 0.4 * (cy - y1), by = y1 + 1.6 * (cy - y1);
    return {{x1, cy},
            {{x1, ay, ax, y1, cx, y1},
             {bx, y1, x2, ay, x2, cy},
             {x2, by, bx, y2, cx, y2},
             {ax, y2, x1, by, x1, cy}},
            {},
            {}};
}

Outline rectOutline(double x1, double y1, double x2, double y2) {
    const double corners[5][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    Outline o{{x1, y1}, {}, {}, {}};
    for (int i = 0; i < 4; ++i) {
        const double mx = (corners[i][0] + corners[i + 1][0]) / 2;
        const double my = (corners[i][1] + corners[i + 1][1]) / 2;
        const double c[6] = {mx, my, mx, my, corners[i + 1][0], corners[i + 1][1]};
        std::copy(c, c + 6, o.curves[i]);
    }
    return o;
}

// The same seeded scene every run, in stage coordinates.
std::vector<Outline> scene() {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(0, kWidth - 150), y(0, kHeight - 150), size(10, 140);
    std::uniform_int_distribution<unsigned int> channel(0, 255);
    std::vector<Outline> outlines;
    for (int i = 0; i < kShapes; ++i) {
        const double x1 = x(random), y1 = y(random);
        const double x2 = x1 + size(random), y2 = y1 + size(random);
        Outline o = i % 2 ? rectOutline(x1, y1, x2, y2) : ovalOutline(x1, y1, x2, y2);
        o.fill = ColorData(channel(random), channel(random), channel(random), 200);
        o.line = StrokeColorData(channel(random), channel(random), channel(random), 255);
        o.line.setThickness(2);
        outlines.push_back(o);
    }
    return outlines;
}

std::vector<VectorData> commandList(const std::vector<Outline>& outlines) {
    VectorDataManager m;
    for (const Outline& o : outlines) {
        m.addInit(PointData(o.start[0], o.start[1]));
        m.addFill(o.fill);
        m.addLineStyle(o.line);
        m.addMove(PointData(o.start[0], o.start[1]));
        for (const auto& c : o.curves) {
            m.addCubic(PointData(c[0], c[1]), PointData(c[2], c[3]), PointData(c[4], c[5]));
        }
        m.addClosePath();
        m.addEndFill();
    }
    return m.vectorData;
}

Cairo::RefPtr<Cairo::Context> imageContext() {
    return Cairo::Context::create(
        Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, kWidth, kHeight));
}

void BM_RendererFrame(benchmark::State& state) {
    const std::vector<VectorData> frame = commandList(scene());
    TovuStage stage(nullptr);
    stage.origin = PointData(0, 0);
    stage.mouseXY = PointData(kWidth / 2.0, kHeight / 2.0);
    auto cr = imageContext();
    for (auto _ : state) {
        stage.mouseOnShape = TovuStage::_NO_SELECTION;
        stage.renderFrame(cr, frame, 1);
    }
    benchmark::DoNotOptimize(stage.mouseOnShape);
    state.SetItemsProcessed(state.iterations() * kShapes);
}

// The floor: rgba through the same arithmetic, no model, no hit test.
void BM_PlainCairoFrame(benchmark::State& state) {
    const std::vector<Outline> outlines = scene();
    auto cr = imageContext();
    for (auto _ : state) {
        for (const Outline& o : outlines) {
            cr->begin_new_path();
            cr->move_to(o.start[0], o.start[1]);
            for (const auto& c : o.curves) {
                cr->curve_to(c[0], c[1], c[2], c[3], c[4], c[5]);
            }
            cr->close_path();
            cr->set_source_rgba(o.fill.getR() / 255.0, o.fill.getG() / 255.0, o.fill.getB() / 255.0,
                                o.fill.getA() / 255.0);
            cr->fill_preserve();
            cr->set_source_rgba(o.line.getR() / 255.0, o.line.getG() / 255.0, o.line.getB() / 255.0,
                                o.line.getA() / 255.0);
            cr->set_line_width(o.line.getThickness());
            cr->set_line_cap(Cairo::Context::LineCap::ROUND);
            cr->stroke();
        }
    }
    state.SetItemsProcessed(state.iterations() * kShapes);
}

BENCHMARK(BM_PlainCairoFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The renderer lives on the stage widget, which needs the toolkit.
    gtk_init();
    Gtk::init_gtkmm_internals();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
