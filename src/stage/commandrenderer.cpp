/*
 * Replays a command list onto a cairo context in one pass. Path commands extend the context's path
 * and a bounding box in step, while stroke commands only store the pen for later. The end-fill
 * command then spends what was gathered: it tests the pointer, fills, and strokes. A fill command
 * drops the path and the box together, so the box has to follow each change to the path or the
 * pointer test could miss a shape.
 */
#include "stage/commandrenderer.h"

#include <pangomm/fontdescription.h>
#include <pangomm/layout.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const char* const SAMPLE_TEXT = "Hello, world";

// Commands read from a file may carry fewer points than their kind needs;
// such a command draws nothing.
bool hasPoints(const VectorData& command, std::size_t n) {
    return command.points.size() >= n;
}

} // namespace

CommandRenderer::CubicControls CommandRenderer::quadraticToCubic(const PointData& from,
                                                                 const PointData& control,
                                                                 const PointData& end) {
    // Raises the quadratic to a cubic that traces the same curve: each control lies two thirds of
    // the way from an end point to the quadratic's control. From (0, 0) through (30, 60) to (60,
    // 0) the controls are (20, 40) and (40, 40).
    return {from.x + (control.x - from.x) * 2 / 3, from.y + (control.y - from.y) * 2 / 3,
            control.x + (end.x - control.x) / 3, control.y + (end.y - control.y) / 3};
}

CommandRenderer::CommandRenderer(const Cairo::RefPtr<Cairo::Context>& cr, const Settings& settings)
    : cr(cr), settings(settings), shiftX(settings.originX + settings.offsetX),
      shiftY(settings.originY + settings.offsetY) {
    // A path left open by an earlier pass (an outline without thickness, the
    // polygon in progress) still counts for this pass's hit test.
    bounds.reset();
    double x1, y1, x2, y2;
    // An empty path reports all zeros, which puts (0, 0) in the box; a box that is too large only
    // costs an exact test.
    cr->get_path_extents(x1, y1, x2, y2);
    bounds.add(x1, y1);
    bounds.add(x2, y2);
}

void CommandRenderer::render(const std::vector<VectorData>& commands, unsigned int& hitShape) {
    const auto count = static_cast<unsigned int>(commands.size());
    for (unsigned int i = 0; i < count; ++i) {
        step(commands[i], i, hitShape);
    }
}

void CommandRenderer::step(const VectorData& command, unsigned int index, unsigned int& hitShape) {
    switch (command.vectorType) {
    case VectorData::TYPE_INIT:
        shapeStart = index;
        break;
    case VectorData::TYPE_FILL:
        beginFill(command.fillColor);
        break;
    case VectorData::TYPE_CLOSE_PATH:
        cr->close_path();
        break;
    case VectorData::TYPE_STROKE:
        // The pen stays in force for later shapes until another stroke command replaces it.
        line = command.stroke;
        break;
    case VectorData::TYPE_MOVE:
        if (hasPoints(command, 1)) {
            moveTo(command.points[0]);
        }
        break;
    case VectorData::TYPE_LINE:
        if (hasPoints(command, 1)) {
            lineTo(command.points[0]);
        }
        break;
    case VectorData::TYPE_CURVE_QUADRATIC:
        // Two points are enough, because a third stored point is not read.
        if (hasPoints(command, 2)) {
            quadraticTo(command.points[0], command.points[1]);
        }
        break;
    case VectorData::TYPE_CURVE_CUBIC:
        if (hasPoints(command, 3)) {
            cubicTo(command.points[0], command.points[1], command.points[2]);
        }
        break;
    case VectorData::TYPE_ENDFILL:
        endFill(hitShape);
        break;
    case VectorData::TYPE_TEXT:
        if (settings.paint) {
            drawSampleText();
        }
        break;
    // TYPE_IMAGE ends up here and draws nothing.
    default:
        break;
    }
}

void CommandRenderer::moveTo(const PointData& p) {
    cr->move_to(p.x + shiftX, p.y + shiftY);
    bounds.add(p.x + shiftX, p.y + shiftY);
    // Kept without the shift, because quadraticTo computes its controls in stored coordinates and
    // adds the shift afterwards.
    current = p;
}

void CommandRenderer::lineTo(const PointData& p) {
    cr->line_to(p.x + shiftX, p.y + shiftY);
    bounds.add(p.x + shiftX, p.y + shiftY);
    current = p;
}

void CommandRenderer::quadraticTo(const PointData& control, const PointData& end) {
    const CubicControls c = quadraticToCubic(current, control, end);
    cr->curve_to(c.x1 + shiftX, c.y1 + shiftY, c.x2 + shiftX, c.y2 + shiftY, end.x + shiftX,
                 end.y + shiftY);
    // A Bézier curve stays inside the hull of its end and control points, so adding the controls
    // makes the box cover the curve without solving for its extremes.
    bounds.add(c.x1 + shiftX, c.y1 + shiftY);
    bounds.add(c.x2 + shiftX, c.y2 + shiftY);
    bounds.add(end.x + shiftX, end.y + shiftY);
    current = end;
}

// The current point stays: a quadratic after a cubic starts from the last
// move, line or quadratic end.
void CommandRenderer::cubicTo(const PointData& c1, const PointData& c2, const PointData& end) {
    cr->curve_to(c1.x + shiftX, c1.y + shiftY, c2.x + shiftX, c2.y + shiftY, end.x + shiftX,
                 end.y + shiftY);
    bounds.add(c1.x + shiftX, c1.y + shiftY);
    bounds.add(c2.x + shiftX, c2.y + shiftY);
    bounds.add(end.x + shiftX, end.y + shiftY);
}

void CommandRenderer::beginFill(const ColorData& colour) {
    fill = colour;
    // Counts fills still open: after two fill commands in a row, the next two end-fills both fill,
    // with the later colour.
    ++fillCounter;
    cr->begin_new_path();
    bounds.reset();
}

void CommandRenderer::endFill(unsigned int& hitShape) {
    // The outline is tested with the pen that strokes it.
    if (line.getThickness() > 0) {
        cr->set_line_width(line.getThickness() * settings.lineScale);
        cr->set_line_cap(Cairo::Context::LineCap::ROUND);
    }
    // Must run before the painting below, since stroke() consumes the path being tested.
    hitTest(hitShape);
    if (fillCounter > 0) {
        if (settings.paint) {
            setSource(fill);
            // The path is preserved because the outline still needs it.
            cr->fill_preserve();
        }
        --fillCounter;
    }
    if (line.getThickness() > 0) {
        if (settings.paint) {
            setSource(line);
            cr->stroke();
        } else {
            // Drops the path as stroke() would, so a pass that only tests leaves the same path
            // behind as one that paints.
            cr->begin_new_path();
        }
        bounds.reset();
    }
}

// The box test only spares the exact tests where they must answer false.
void CommandRenderer::hitTest(unsigned int& hitShape) {
    if (!settings.testPointer) {
        return;
    }
    const double px = settings.pointerX;
    const double py = settings.pointerY;
    if (bounds.contains(px, py, 0) && cr->in_fill(px, py)) {
        // Overwrites an earlier hit, so among overlapping fills the one drawn last wins.
        hitShape = shapeStart;
        return;
    }
    // A shape without an outline shows none to point at.
    if (hitShape == NO_SHAPE && line.getThickness() > 0 && bounds.contains(px, py, penReach()) &&
        cr->in_stroke(px, py)) {
        hitShape = shapeStart;
    }
}

void CommandRenderer::drawSampleText() {
    auto layout = Pango::Layout::create(cr);
    layout->set_text(SAMPLE_TEXT);
    Pango::FontDescription font;
    font.set_family("Verdana");
    font.set_weight(static_cast<Pango::Weight>(400));
    layout->set_font_description(font);
    // Appears at the context's current point in its current source; the blue set below colours
    // only the second text.
    layout->show_in_cairo_context(cr);
    cr->set_font_size(32);
    cr->set_source_rgb(0, 0, 1);
    cr->move_to(10 + settings.offsetX, 50 + settings.offsetY);
    cr->show_text(SAMPLE_TEXT);
}

void CommandRenderer::setSource(const ColorData& colour) {
    const double f = settings.alpha;
    // Alpha scales the colour as well as the opacity: opaque red at 0.5 becomes (0.5, 0, 0, 0.5).
    cr->set_source_rgba(colour.getR() / 255.0 * f, colour.getG() / 255.0 * f,
                        colour.getB() / 255.0 * f, colour.getA() / 255.0 * f);
}

// How far the present pen can reach beyond the path's points: half the line
// width, stretched by a square cap or a miter join.
double CommandRenderer::penReach() const {
    double reach = 1;
    if (cr->get_line_join() == Cairo::Context::LineJoin::MITER) {
        reach = std::max(reach, cr->get_miter_limit());
    }
    if (cr->get_line_cap() == Cairo::Context::LineCap::SQUARE) {
        reach = std::max(reach, std::sqrt(2.0));
    }
    // With width 4, a miter join and a limit of 10, the reach is 4 / 2 * 10 + 1 = 21.
    return cr->get_line_width() / 2 * reach + 1;
}

void CommandRenderer::Bounds::reset() {
    // The inverted infinite box contains no point at any finite margin, and the first add() sets
    // all four sides.
    x1 = y1 = std::numeric_limits<double>::infinity();
    x2 = y2 = -std::numeric_limits<double>::infinity();
}

void CommandRenderer::Bounds::add(double x, double y) {
    x1 = std::min(x1, x);
    y1 = std::min(y1, y);
    x2 = std::max(x2, x);
    y2 = std::max(y2, y);
}

bool CommandRenderer::Bounds::contains(double x, double y, double margin) const {
    return x >= x1 - margin && x <= x2 + margin && y >= y1 - margin && y <= y2 + margin;
}
