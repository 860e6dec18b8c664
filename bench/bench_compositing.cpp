// Compositing a document of 10 layers x 200 shapes at one frame, with onion
// skin off and on, against the renderer drawing the same 2,000 shapes from
// one list (the floor); and one drag update of the select and oval tools,
// which composites the layers again. Needs a display (run under xvfb-run)
// and is best run with standard output sent to /dev/null.
#include <benchmark/benchmark.h>
#include <gtkmm.h>
#include <gtkmm/init.h>

#include <memory>
#include <random>

#include "app/tovu.h"

namespace {

constexpr int kLayers = 10;
constexpr int kShapesPerLayer = 200;

VectorDataManager randomShapes(std::mt19937& random, int count) {
    std::uniform_real_distribution<double> x(0, 650), y(0, 450), size(10, 140);
    std::uniform_int_distribution<unsigned int> channel(0, 255);
    VectorDataManager shapes;
    for (int i = 0; i < count; ++i) {
        const double x1 = x(random), y1 = y(random), w = size(random), h = size(random);
        TovuStage::fillColor = ColorData(channel(random), channel(random), channel(random), 200);
        TovuStage::stroke = StrokeColorData(channel(random), channel(random), channel(random), 255);
        TovuStage::stroke.setThickness(2);
        shapes.push(TovuStage::rectShape(PointData(x1, y1), PointData(x1 + w, y1 + h)));
    }
    return shapes;
}

struct Document {
    std::unique_ptr<Tovu> window;
    std::vector<VectorData> allShapes;
    std::shared_ptr<Cairo::ImageSurface> surface;

    Document() {
        static const bool started = [] {
            gtk_init();
            Gtk::init_gtkmm_internals();
            return true;
        }();
        (void)started;
        window = std::make_unique<Tovu>("");
        std::mt19937 random(11);
        VectorDataManager all;
        for (int layer = 1; layer <= kLayers; ++layer) {
            if (layer > 1) {
                window->LayerAdd_onClick();
            }
            VectorDataManager shapes = randomShapes(random, kShapesPerLayer);
            window->addDataToFrame(shapes, true);
            all.push(shapes);
        }
        // Frames around the current one for the onion view.
        for (int f = 0; f < 4; ++f) {
            window->AddFrame_onClick();
        }
        window->setCurrentFrame(3);
        allShapes = all.getVectorData();
        surface = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, 1280, 720);
        window->m_TovuStage.cr = Cairo::Context::create(surface);
    }
};

Document& document() {
    static Document doc;
    return doc;
}

void BM_FloorOneList(benchmark::State& state) {
    Document& doc = document();
    for (auto _ : state) {
        doc.window->m_TovuStage.clearScreen(doc.window->m_TovuStage.cr);
        doc.window->m_TovuStage.renderOnionFrame(doc.window->m_TovuStage.cr, doc.allShapes, 1.0);
        doc.surface->flush();
    }
}

void BM_Composite(benchmark::State& state) {
    Document& doc = document();
    doc.window->m_ToggleButtonOnion.set_active(state.range(0) != 0);
    for (auto _ : state) {
        doc.window->renderFrames();
        doc.surface->flush();
    }
    doc.window->m_ToggleButtonOnion.set_active(false);
}

void BM_DragUpdate(benchmark::State& state) {
    Document& doc = document();
    doc.window->Tool_onClick(static_cast<int>(state.range(0)));
    TovuStage& stage = doc.window->m_TovuStage;
    stage.beginDrag(300, 300, false);
    double dx = 0;
    for (auto _ : state) {
        dx = dx > 100 ? 0 : dx + 1;
        stage.updateDrag(dx, dx / 2, false);
        doc.surface->flush();
    }
    stage.endDrag(dx, dx / 2, false);
    doc.window->Tool_onClick(1);
}

// One edit of frame 1 of the top layer, 200 shapes (2,000 commands), and the
// step recorded for it: the shapes are read, one point moves by 1 (Arg 1) or
// stays (Arg 0, a step that records nothing), and they are written back.
void BM_RecordStep(benchmark::State& state) {
    Document& doc = document();
    doc.window->setCurrentFrame(1);
    double step = state.range(0);
    for (auto _ : state) {
        VectorDataManager shapes = doc.window->getFrameData(true);
        shapes.vectorData[3].points[0].x += step;
        step = -step;
        doc.window->setFrameData(shapes, true);
        doc.window->stackDo();
    }
    doc.window->setCurrentFrame(3);
}

} // namespace

BENCHMARK(BM_FloorOneList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Composite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// 1 select, 5 oval (win.Tool numbers)
BENCHMARK(BM_DragUpdate)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordStep)->Arg(1)->Arg(0)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
