/*
 * Draws each tool icon as cairo paths on a 24-unit square grid, in the colours of the style given
 * to the constructor. paint maps the grid onto the canvas and paintGlyph picks the drawing method,
 * so those methods can use fixed coordinates whatever the button size. Parts are painted from back
 * to front, and later shapes often cover the ends or edges of earlier ones, so the order of calls
 * within a method matters. Methods that turn or move the context restore it before they return.
 */
#include "tool_icon_painter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kGrid = 24.0;
const Colour kGraphite{0.25, 0.25, 0.27};
const Colour kRubber{0.96, 0.58, 0.64};
} // namespace

void ToolIconPainter::paint(const Canvas& canvas, Glyph glyph) const {
    const auto& cr = canvas.context();
    // The smaller side sets the scale and the translation splits what is left over. A 48 x 32
    // canvas gives a scale of 1.33, a 32-unit square and an offset of (8, 0). Both sides must be
    // above zero, since cairo rejects a zero scale.
    const double scale = std::min(canvas.width(), canvas.height()) / kGrid;
    cr->save();
    cr->translate((canvas.width() - kGrid * scale) / 2, (canvas.height() - kGrid * scale) / 2);
    cr->scale(scale, scale);
    paintGlyph(canvas, glyph);
    cr->restore();
}

void ToolIconPainter::paintGlyph(const Canvas& canvas, Glyph glyph) const {
    // There is no default case, so a compiler that checks enum switches can point out a new Glyph
    // without a drawing.
    switch (glyph) {
    case Glyph::Select:
        return select(canvas);
    case Glyph::Node:
        return node(canvas);
    case Glyph::Poly:
        return poly(canvas);
    case Glyph::Pencil:
        return pencil(canvas);
    case Glyph::Oval:
        return oval(canvas);
    case Glyph::Rectangle:
        return rectangle(canvas);
    case Glyph::Stroke:
        return stroke(canvas);
    case Glyph::Fill:
        return fill(canvas);
    case Glyph::Eyedrop:
        return eyedrop(canvas);
    case Glyph::Zoom:
        return zoom(canvas);
    case Glyph::Eraser:
        return eraser(canvas);
    case Glyph::Marquee:
        return marquee(canvas);
    case Glyph::Text:
        return text(canvas);
    }
}

void ToolIconPainter::select(const Canvas& canvas) const {
    const auto& cr = canvas.context();
    cr->move_to(6.5, 2.5);
    cr->line_to(6.5, 19.5);
    cr->line_to(10.5, 15.5);
    cr->line_to(13.5, 21.5);
    cr->line_to(16.5, 20.0);
    cr->line_to(13.5, 14.5);
    cr->line_to(18.5, 14.5);
    cr->close_path();
    style.fillShape(canvas, style.ink, 1.2);
    // A paler sliver laid inside the arrow's left edge and head, so it has to follow the ink
    // shape.
    cr->move_to(7.8, 5.6);
    cr->line_to(7.8, 16.4);
    cr->line_to(10.9, 13.3);
    cr->line_to(15.2, 13.3);
    cr->close_path();
    canvas.setColour(style.paper.withAlpha(0.35));
    cr->fill();
}

void ToolIconPainter::nodeMark(const Canvas& canvas, double x, double y, double size) const {
    canvas.context()->rectangle(x - size / 2, y - size / 2, size, size);
    style.fillShape(canvas, style.accent2);
}

void ToolIconPainter::node(const Canvas& canvas) const {
    const auto& cr = canvas.context();
    cr->move_to(2.5, 21);
    // The two curves meet at (12, 8) with their control points, (7, 8) and (17, 8), on the same
    // horizontal. That keeps the join smooth and makes the handle line at y = 8 its tangent.
    cr->curve_to(4, 12, 7, 8, 12, 8);
    cr->curve_to(17, 8, 20, 12, 21.5, 21);
    canvas.setColour(style.ink);
    cr->set_line_width(1.8);
    cr->stroke();
    canvas.strokeLine(4, 8, 20, 8, style.ink, 1.0);
    for (double x : {4.0, 20.0}) {
        cr->arc(x, 8, 2, 0, 2 * M_PI);
        style.fillShape(canvas, style.paper);
    }
    nodeMark(canvas, 12, 8, 5);
}

void ToolIconPainter::poly(const Canvas& canvas) const {
    const auto& cr = canvas.context();
    // Both the outline and the corner squares are read from this table, so moving a point moves
    // its square as well.
    const double points[][2] = {{3.5, 17}, {8, 4}, {19, 3.5}, {21, 14}, {12, 21}};
    cr->move_to(points[0][0], points[0][1]);
    for (const auto& point : points)
        cr->line_to(point[0], point[1]);
    cr->close_path();
    style.fillShape(canvas, style.accent.withAlpha(0.8), 1.5);
    for (const auto& point : points) {
        cr->rectangle(point[0] - 1.5, point[1] - 1.5, 3, 3);
        style.fillShape(canvas, style.paper);
    }
}

void ToolIconPainter::alongDiagonal(const Canvas& canvas) const {
    const auto& cr = canvas.context();
    cr->save();
    cr->translate(3, 21);
    // y grows downwards, so the negative angle turns x up and to the right. A point 24.5 along x,
    // the pencil's far end, lands near (20.3, 3.7) on the grid.
    cr->rotate(-M_PI / 4);
}

void ToolIconPainter::tip(const Canvas& canvas, double length, double halfWidth) const {
    const auto& cr = canvas.context();
    cr->move_to(0, 0);
    cr->line_to(length, -halfWidth);
    cr->line_to(length, halfWidth);
    cr->close_path();
}

void ToolIconPainter::pencil(const Canvas& canvas) const {
    const auto& cr = canvas.context();
    alongDiagonal(canvas);
    tip(canvas, 6, 3);
    style.fillShape(canvas, {0.95, 0.84, 0.66});
    // The lead has the same slope as the wooden cone, 1.1 / 2.2 = 3 / 6, so its edges run along
    // the cone's. Change one tip and the other must keep the ratio.
    tip(canvas, 2.2, 1.1);
    canvas.setColour(kGraphite);
    cr->fill();
    // The parts butt together along x: body 6 to 19, metal 19 to 21.5, rubber 21.5 to 24.5.
    cr->rectangle(6, -3, 13, 6);
    style.fillShape(canvas, style.wood);
    cr->rectangle(19, -3, 2.5, 6);
    style.fillShape(canvas, style.metal);
    cr->rectangle(21.5, -3, 3, 6);
    style.fillShape(canvas, kRubber);
    cr->restore();
}

void ToolIconPainter::oval(const Canvas& canvas) const {
    const auto& cr = canvas.context();
    cr->save();
    cr->translate(12, 12);
    cr->scale(9.5, 7);
    cr->arc(0, 0, 1, 0, 2 * M_PI);
    // Dropping the scale before outlining keeps the line equally thick all round; the path is
    // already an ellipse with half-axes 9.5 and 7.
    cr->restore();
    style.fillShape(canvas, style.accent, 1.5);
}

void ToolIconPainter::rectangle(const Canvas& canvas) const {
    canvas.context()->rectangle(3, 5.5, 18, 13);
    style.fillShape(canvas, style.accent2, 1.5);
}

void ToolIconPainter::stroke(const Canvas& canvas) const {
    const auto& cr = canvas.context();
    canvas.roundedRect(3, 3, 13, 13, 2.5);
    canvas.setColour(style.ink);
    cr->set_line_width(4.2);
    // Keeps the path for a second, narrower pass. The 2.6 line over the 4.2 one leaves (4.2 - 2.6)
    // / 2 = 0.8 of ink showing on each side.
    cr->stroke_preserve();
    canvas.setColour(style.accent);
    cr->set_line_width(2.6);
    cr->stroke();
    cr->save();
    // Puts the brush's point at the square's lower right corner, with its handle running down and
    // to the right.
    cr->translate(15.5, 15.5);
    cr->rotate(M_PI / 4);
    cr->move_to(0, 0);
    cr->curve_to(1.5, -2.2, 3.5, -2, 4, -2);
    cr->line_to(4, 2);
    cr->curve_to(3.5, 2, 1.5, 2.2, 0, 0);
    style.fillShape(canvas, style.accent, 0.8);
    cr->rectangle(4, -2, 2.5, 4);
    style.fillShape(canvas, style.metal, 0.8);
    cr->rectangle(6.5, -1.3, 4.5, 2.6);
    style.fillShape(canvas, style.wood, 0.8);
    cr->restore();
}

void ToolIconPainter::fill(const Canvas& canvas) const {
    const auto& cr = canvas.context();
    cr->save();
    cr->translate(10, 13);
    cr->rotate(0.6);
    // Going from 0 to pi through negative angles draws the upper half of the circle, since y
    // points down. The ends at y = -5 lie under the paint ellipse drawn later.
    cr->arc_negative(0, -5, 5, 0, M_PI);
    canvas.setColour(style.ink);
    cr->set_line_width(1.2);
    cr->stroke();
    cr->move_to(-6.5, -4);
    cr->line_to(6.5, -4);
    cr->line_to(5, 7);
    cr->line_to(-5, 7);
    cr->close_path();
    style.fillShape(canvas, style.metal, 1.2);
    cr->save();
    cr->translate(0, -4);
    cr->scale(6.5, 1.8);
    cr->arc(0, 0, 1, 0, 2 * M_PI);
    // Undoes only the ellipse's scaling; the bucket's tilt stays until the outer restore, after
    // which the spill is drawn in plain grid coordinates.
    cr->restore();
    style.fillShape(canvas, style.accent, 1.0);
    cr->restore();
    cr->move_to(17.5, 7);
    cr->curve_to(20, 8, 21, 11, 21, 15);
    cr->curve_to(22.5, 17.5, 22.5, 20.5, 20.5, 20.5);
    cr->curve_to(18.5, 20.5, 18.5, 17.5, 20, 15);
    cr->curve_to(20, 12, 19, 10, 16.5, 8.5);
    cr->close_path();
    style.fillShape(canvas, style.accent, 0.9);
}

void ToolIconPainter::eyedrop(const Canvas& canvas) const {
    const auto& cr = canvas.context();
    alongDiagonal(canvas);
    tip(canvas, 4, 1.2);
    style.fillShape(canvas, style.paper, 0.8);
    cr->rectangle(4, -2, 12, 4);
    style.fillShape(canvas, style.paper, 1.0);
    // The liquid is inset 0.8 from the tube's sides and ends at 9.6, well short of the tube's end
    // at 16, so the dropper looks partly full.
    cr->rectangle(4.6, -1.2, 5, 2.4);
    canvas.setColour(style.accent);
    cr->fill();
    cr->rectangle(16, -3.2, 2.5, 6.4);
    style.fillShape(canvas, style.metal);
    canvas.roundedRect(18.5, -2.8, 6, 5.6, 2.5);
    style.fillShape(canvas, style.ink.mixedWith(style.accent, 0.3));
    cr->restore();
}

void ToolIconPainter::zoom(const Canvas& canvas) const {
    const auto& cr = canvas.context();
    // The handle goes first so that the rim covers its inner end: that end is about 6.4 from the
    // lens centre, and the rim spans 5.5 to 7.5.
    canvas.strokeLine(14.5, 14.5, 21, 21, style.ink, 4);
    cr->arc(10, 10, 6.5, 0, 2 * M_PI);
    canvas.setColour(style.accent2.mixedWith(style.paper, 0.7).withAlpha(0.8));
    cr->fill_preserve();
    canvas.setColour(style.ink);
    cr->set_line_width(2);
    cr->stroke();
    canvas.strokeLine(7, 10, 13, 10, style.ink, 1.6);
    canvas.strokeLine(10, 7, 10, 13, style.ink, 1.6);
}

void ToolIconPainter::eraser(const Canvas& canvas) const {
    const auto& cr = canvas.context();
    canvas.strokeLine(3, 21, 21, 21, style.ink.withAlpha(0.5), 1);
    cr->save();
    cr->translate(12, 12);
    cr->rotate(-M_PI / 4);
    // The two blocks share the edge at x = -2. After the turn the rubber end points down and left,
    // and its lowest corner reaches about y = 21.5, just over the line drawn before it.
    cr->rectangle(-9, -4.5, 7, 9);
    style.fillShape(canvas, kRubber, 1.2);
    cr->rectangle(-2, -4.5, 11, 9);
    style.fillShape(canvas, style.accent2, 1.2);
    cr->restore();
}

void ToolIconPainter::marquee(const Canvas& canvas) const {
    const auto& cr = canvas.context();
    cr->rectangle(3.5, 5.5, 17, 13);
    canvas.setColour(style.paper);
    cr->set_line_width(1.6);
    // The solid paper line stays visible in the gaps of the ink dashes, which keeps the frame
    // readable on dark and light backgrounds.
    cr->stroke_preserve();
    canvas.setColour(style.ink);
    cr->set_dash(std::vector<double>{2.5, 2}, 0);
    cr->stroke();
    // The dash would otherwise carry over to the outlines of the corner marks.
    cr->unset_dash();
    for (double x : {3.5, 20.5})
        for (double y : {5.5, 18.5})
            nodeMark(canvas, x, y, 3);
}

void ToolIconPainter::text(const Canvas& canvas) const {
    const auto& cr = canvas.context();
    // The letter is a fixed outline, mirrored about x = 12, so it does not depend on installed
    // fonts.
    cr->move_to(4.5, 3.5);
    cr->line_to(19.5, 3.5);
    cr->line_to(19.5, 8);
    cr->line_to(18, 8);
    cr->line_to(17, 6);
    cr->line_to(13.5, 6);
    cr->line_to(13.5, 18);
    cr->line_to(16, 19);
    cr->line_to(16, 20.5);
    cr->line_to(8, 20.5);
    cr->line_to(8, 19);
    cr->line_to(10.5, 18);
    cr->line_to(10.5, 6);
    cr->line_to(7, 6);
    cr->line_to(6, 8);
    cr->line_to(4.5, 8);
    cr->close_path();
    style.fillShape(canvas, style.ink.mixedWith(style.accent2, 0.25), 0.8);
}
