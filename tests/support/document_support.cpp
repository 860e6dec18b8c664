#include "support/document_support.h"

#include <sstream>

#include "support/gtk_support.h"

namespace testing_support {

void WindowFixture::SetUp() {
    ensureGtk();
    captureStdout([&] { window = std::make_unique<Tovu>(""); });
}

void WindowFixture::TearDown() {
    captureStdout([&] { window.reset(); });
}

VectorDataManager rectangleShape(double x, double y, double w, double h, ColorData fill,
                                 StrokeColorData stroke) {
    // The rectangle tool's own shape, built in the given colours.
    const ColorData currentFill = TovuStage::fillColor;
    const StrokeColorData currentStroke = TovuStage::stroke;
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
            return command.getPoints()[0].x;
        }
    }
    return -1;
}

namespace {

unsigned char channel(const std::shared_ptr<Cairo::ImageSurface>& surface, int x, int y,
                      int offset) {
    surface->flush();
    const unsigned char* data = surface->get_data();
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
