// The stage's renderer entry points, the empty-stage painter and the debug
// dump of the current frame.
#include <iostream>

#include "app/tovu.h"
#include "stage/commandrenderer.h"
#include "stage/stage.h"

void TovuStage::renderFrame(const std::shared_ptr<Cairo::Context>& context, bool p_force) {
    renderCurrentFrame(context, p_force, 0, 0);
}

void TovuStage::renderFrameOffset(const std::shared_ptr<Cairo::Context>& context, bool p_force,
                                  double ox, double oy) {
    renderCurrentFrame(context, p_force, ox, oy);
}

// The current layer's frame, then the polygon or pencil shape in progress on
// top of it, so that shape shows over every layer drawn.
void TovuStage::renderCurrentFrame(const std::shared_ptr<Cairo::Context>& context, bool p_force,
                                   double ox, double oy) {
    Tovu::timestamp_IN();
    std::cout << " TovuStage::renderFrame p_force " << (p_force ? 1 : 0) << "\n";
    const VectorDataManager frame = win->getFrameData(p_force);
    renderFrameOffset(context, frame.vectorData, 1, ox, oy);
    if (!_polyVectors.vectorData.empty()) {
        Tovu::timestamp_IN();
        std::cout << " TovuStage::renderFrame _polyVectors " << _polyVectors.vectorData.size()
                  << "\n";
        renderFrameOffset(context, _polyVectors.vectorData, 1, ox, oy);
        Tovu::timestamp_OUT();
    }
    Tovu::timestamp_OUT();
}

void TovuStage::renderFrame(const std::shared_ptr<Cairo::Context>& context,
                            const std::vector<VectorData>& v, double alpha) {
    renderFrameOffset(context, v, alpha, 0, 0);
}

void TovuStage::renderFrameOffset(const std::shared_ptr<Cairo::Context>& context,
                                  const std::vector<VectorData>& v, double alpha, double ox,
                                  double oy) {
    Tovu::timestamp_IN();
    std::cout << " TovuStage::renderFrame v " << v.size() << " \n";
    renderList(context, v, alpha, ox, oy);
    Tovu::timestamp_OUT();
}

void TovuStage::renderOnionFrame(const std::shared_ptr<Cairo::Context>& context,
                                 const std::vector<VectorData>& v, double alpha) {
    Tovu::timestamp_IN();
    std::cout << " TovuStage::renderOnionFrame v " << v.size() << "\n";
    renderList(context, v, alpha, 0, 0);
    Tovu::timestamp_OUT();
}

void TovuStage::renderList(const std::shared_ptr<Cairo::Context>& context,
                           const std::vector<VectorData>& v, double alpha, double ox, double oy) {
    CommandRenderer::Settings settings;
    settings.originX = origin.x;
    settings.originY = origin.y;
    settings.offsetX = ox;
    settings.offsetY = oy;
    settings.alpha = alpha;
    settings.lineScale = zoomValue;
    settings.pointerX = mouseXY.x;
    settings.pointerY = mouseXY.y;
    CommandRenderer(context, settings).render(v, mouseOnShape);
}

void TovuStage::clearScreen(const std::shared_ptr<Cairo::Context>& context) {
    paintWorkArea(context, get_allocated_width(), get_allocated_height());
    mouseOnShape = _NO_SELECTION;
}

// Grey work area over the whole widget, then the stage rectangle in the
// background colour (its alpha is not used) with a thin black outline.
void TovuStage::paintWorkArea(const std::shared_ptr<Cairo::Context>& context, int width,
                              int height) {
    context->set_source_rgb(0.75, 0.75, 0.75);
    context->rectangle(0, 0, width, height);
    context->fill();
    context->set_source_rgb(stageBG.getR() / 255.0, stageBG.getG() / 255.0, stageBG.getB() / 255.0);
    context->rectangle(origin.x, origin.y, stageWidth, stageHeight);
    context->fill_preserve();
    context->set_source_rgb(0, 0, 0);
    context->set_line_width(0.2);
    context->stroke();
}

namespace {

void printChannels(const ColorData& c) {
    std::cout << c.getR() / 255.0 << ", " << c.getG() / 255.0 << ", " << c.getB() / 255.0 << ", "
              << c.getA() / 255.0 << "\n";
}

void printPoint(const char* lead, double x, double y) {
    std::cout << lead << x << ", " << y << "\n";
}

} // namespace

void TovuStage::printVectors() {
    const VectorDataManager frame = win->getFrameData(false);
    const std::vector<VectorData>& v = frame.vectorData;
    std::cout << " TovuStage::printVectors <\n";
    Tovu::timestamp();
    std::cout << std::string(25, ' ') << v.size() << "\n\n\n\n\n\n";
    StrokeColorData line;
    unsigned int fillCounter = 0;
    PointData current;
    const std::string indent17(17, ' ');
    for (const VectorData& command : v) {
        const auto& p = command.points;
        switch (command.vectorType) {
        case VectorData::TYPE_INIT:
            std::cout << "INIT (new shape!)\n";
            break;
        case VectorData::TYPE_FILL:
            std::cout << "FILL = ";
            printChannels(command.fillColor);
            ++fillCounter;
            break;
        case VectorData::TYPE_CLOSE_PATH:
            std::cout << "CLOSE_PATH\n";
            break;
        case VectorData::TYPE_ENDFILL:
            std::cout << "ENDFILL - fillCtr = " << fillCounter << "\n";
            if (fillCounter > 0) {
                std::cout << "         set_source_rgba\n         fill_preserve\n";
                --fillCounter;
            }
            std::cout << "set_source_rgba\nset_line_width = " << line.getThickness()
                      << "\nset_line_cap = Cairo::LINE_CAP_ROUND\nstroke\n";
            break;
        case VectorData::TYPE_STROKE:
            std::cout << "STROKE = ";
            printChannels(command.stroke);
            line = command.stroke;
            break;
        case VectorData::TYPE_MOVE:
        case VectorData::TYPE_LINE:
            if (p.size() >= 1) {
                printPoint(command.vectorType == VectorData::TYPE_MOVE ? "MOVE " : "LINE ",
                           p[0].x + origin.x, p[0].y + origin.y);
                current = p[0];
            }
            break;
        case VectorData::TYPE_CURVE_QUADRATIC:
            if (p.size() >= 2) {
                const auto c = CommandRenderer::quadraticToCubic(current, p[0], p[1]);
                printPoint("CURVE_QUADRATIC ", p[0].x + origin.x, p[0].y + origin.y);
                printPoint(std::string(16, ' ').c_str(), p[1].x + origin.x, p[1].y + origin.y);
                printPoint("        curve_to ", c.x1 + origin.x, c.y1 + origin.y);
                printPoint(indent17.c_str(), c.x2 + origin.x, c.y2 + origin.y);
                printPoint(indent17.c_str(), p[1].x + origin.x, p[1].y + origin.y);
                current = p[1];
            }
            break;
        case VectorData::TYPE_CURVE_CUBIC:
            std::cout << "CURVE_CUBIC\n";
            if (p.size() >= 3) {
                printPoint("        curve_to ", p[0].x + origin.x, p[0].y + origin.y);
                printPoint(indent17.c_str(), p[1].x + origin.x, p[1].y + origin.y);
                printPoint(indent17.c_str(), p[2].x + origin.x, p[2].y + origin.y);
            }
            break;
        case VectorData::TYPE_TEXT:
            std::cout << "TEXT\n";
            break;
        case VectorData::TYPE_IMAGE:
            std::cout << "IMAGE\n";
            break;
        default:
            std::cout << "default " << static_cast<int>(command.vectorType) << "\n";
            break;
        }
    }
}
