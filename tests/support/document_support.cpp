/*
 * Gives tests a main window and the means to draw on it, click it and read it back. The fixtures
 * stack their set-up: the base starts the toolkit and builds the window, and the derived ones show
 * it, wrap its stage in an input driver or choose a tool. The helpers below reach layers and
 * frames by position, the first frame being 1, and put clicks through the widgets' drag gestures.
 * Most calls into the window run inside captureStdout, whose text is dropped here.
 */
#include "support/document_support.h"

#include <sstream>

#include "support/gtk_support.h"
#include "timeline/frame.h"
#include "timeline/frameset.h"
#include "timeline/layer.h"
#include "timeline/layerrenamedialog.h"

namespace testing_support {

void WindowFixture::SetUp() {
    ensureGtk();
    captureStdout([&] { window = std::make_unique<Tovu>(""); });
}

void WindowFixture::TearDown() {
    captureStdout([&] { window.reset(); });
}

void TimelineWindowFixture::SetUp() {
    WindowFixture::SetUp();
    captureStdout([&] { window->show(); });
    // A shown window has no size until the main loop has run its layout, so the loop is pumped
    // until the frame area has a width.
    waitFor([&] { return window->m_ScrolledWindowFrames.get_width() > 0; });
}

TovuFrame* TimelineWindowFixture::cell(unsigned int layer, unsigned int frame) {
    return window->m_TovuFramesetManager.getFramesetAt(layer)->getFrameAt(frame);
}

TovuFrameStrip& TimelineWindowFixture::strip(unsigned int layer) {
    return window->m_TovuFramesetManager.getFramesetAt(layer)->cellStrip;
}

void InputWindowFixture::SetUp() {
    WindowFixture::SetUp();
    // StageInput shows the window itself and waits for the first paint, so no show() is needed
    // before it.
    input = std::make_unique<StageInput>(*window);
}

void InputWindowFixture::TearDown() {
    // StageInput holds references to the window and its stage, so it has to go before the base
    // destroys them.
    input.reset();
    WindowFixture::TearDown();
}

void DrawingWindowFixture::SetUp() {
    InputWindowFixture::SetUp();
    chooseTool(*window, 6);
}

void DrawingWindowFixture::drawRectangleAt(double x) {
    input->drag(input->onStage(x, 20), input->onStage(x + 30, 60));
}

VectorDataManager rectangleShape(double x, double y, double w, double h, ColorData fill,
                                 StrokeColorData stroke) {
    // The rectangle tool's own shape, built in the given colours.
    const ColorData currentFill = TovuStage::fillColor;
    const StrokeColorData currentStroke = TovuStage::stroke;
    // rectShape takes two corners and no colours; those come from static stage state, which is
    // swapped here and put back so later drawings keep their colours.
    TovuStage::fillColor = fill;
    TovuStage::stroke = stroke;
    VectorDataManager shape = TovuStage::rectShape(PointData(x, y), PointData(x + w, y + h));
    TovuStage::fillColor = currentFill;
    TovuStage::stroke = currentStroke;
    return shape;
}

void drawShape(Tovu& window, const VectorDataManager& shape) {
    window.addDataToFrame(shape, false);
    window.stackDo();
}

size_t shapeCount(Tovu& window) {
    size_t count = 0;
    for (auto& command : window.getFrameData(true).getVectorData()) {
        if (command.getType() == VectorData::TYPE_INIT) {
            ++count;
        }
    }
    return count;
}

double firstShapeX(Tovu& window) {
    for (auto& command : window.getFrameData(true).getVectorData()) {
        if (command.getType() == VectorData::TYPE_MOVE) {
            // A shape may well start at -1, so the fallback below tells "no shape" apart only for
            // drawings placed elsewhere.
            return command.getPoints()[0].x;
        }
    }
    return -1;
}

void activate(Tovu& window, const char* action) {
    captureStdout([&] { window.activate_action(action); });
}

void chooseTool(Tovu& window, int tool) {
    // The tool number travels as the action's int parameter, which activate() has no way to pass.
    captureStdout([&] { window.activate_action("win.Tool", Glib::Variant<int>::create(tool)); });
}

void clickCell(Tovu& window, unsigned int layer, unsigned int frame) {
    TovuFrameStrip& strip = window.m_TovuFramesetManager.getFramesetAt(layer)->cellStrip;
    // Frame 3 gives 2 * WIDTH + 2, two pixels inside the third cell. The 1.0 makes the subtraction
    // run in double, not unsigned.
    captureStdout([&] { clickThroughDragGesture(strip, TovuFrame::WIDTH * (frame - 1.0) + 2, 2); });
}

void clickLayerLabel(Tovu& window, unsigned int layer) {
    clickLayerHeader(window, layer, TovuLayer::LABEL_AREA_X + 10);
}

void clickLayerHeader(Tovu& window, unsigned int layer, double x) {
    TovuLayer* header = window.m_TovuLayerManager.getLayerAt(layer);
    captureStdout([&] { clickThroughDragGesture(*header, x, 5); });
}

LayerRenameDialog* shownRenameDialog() {
    // The toolkit lists hidden toplevels as well, hence the visibility test.
    for (Gtk::Window* toplevel : Gtk::Window::list_toplevels()) {
        auto dialog = dynamic_cast<LayerRenameDialog*>(toplevel);
        if (dialog != nullptr && dialog->get_visible()) {
            return dialog;
        }
    }
    return nullptr;
}

std::vector<double> outlineStarts(Tovu& window, unsigned int layer, unsigned int frame) {
    std::vector<double> starts;
    TovuFrame* cell = window.m_TovuFramesetManager.getFramesetAt(layer)->getFrameAt(frame);
    // Reading a null cell prints a trace line, so the read is captured too.
    captureStdout([&] {
        for (const VectorData& command : cell->getFrameData().vectorData) {
            if (command.vectorType == VectorData::TYPE_MOVE && !command.points.empty()) {
                starts.push_back(command.points[0].x);
            }
        }
    });
    return starts;
}

namespace {

unsigned char channel(const std::shared_ptr<Cairo::ImageSurface>& surface, int x, int y,
                      int offset) {
    surface->flush();
    const unsigned char* data = surface->get_data();
    // Rows are found by stride, not width. In the 1000-pixel image the stride is 4000, so red at
    // (2, 1) is byte 4000 + 8 + 2 = 4010.
    return data[y * surface->get_stride() + x * 4 + offset];
}

} // namespace

// ARGB32 is stored as B, G, R, A bytes on little-endian machines.
unsigned char CompositeImage::r(int x, int y) const {
    return channel(surface, x, y, 2);
}
unsigned char CompositeImage::g(int x, int y) const {
    return channel(surface, x, y, 1);
}
unsigned char CompositeImage::b(int x, int y) const {
    return channel(surface, x, y, 0);
}

std::string CompositeImage::rgb(int x, int y) const {
    std::ostringstream out;
    // Without the casts the stream would write the bytes as characters, not numbers.
    out << int(r(x, y)) << " " << int(g(x, y)) << " " << int(b(x, y));
    return out.str();
}

CompositeImage composite(Tovu& window, void (Tovu::*pass)()) {
    CompositeImage image;
    image.surface = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, 1000, 700);
    auto saved = window.m_TovuStage.cr;
    window.m_TovuStage.cr = Cairo::Context::create(image.surface);
    (window.*pass)();
    window.m_TovuStage.cr = saved;
    return image;
}

} // namespace testing_support
