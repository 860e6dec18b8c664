/*
 * Wraps a Cairo image surface and its context in small drawing helpers and writes the pixels out
 * as a PNG. The helpers share the context's path, source and line width, which persist between
 * calls. Those that fill or stroke also clear the path, so start them with none pending.
 */
#include "canvas.h"

#include <cmath>
#include <filesystem>

// An amount of 0 gives this colour and 1 gives the other, alpha included; nothing clamps values
// outside that range.
Colour Colour::mixedWith(const Colour& other, double amount) const {
    auto mix = [amount](double from, double to) { return from + (to - from) * amount; };
    return {mix(r, other.r), mix(g, other.g), mix(b, other.b), mix(a, other.a)};
}

Canvas::Canvas(int width, int height, Cairo::Surface::Format format)
    : w(width), h(height), surface(Cairo::ImageSurface::create(format, width, height)),
      cr(Cairo::Context::create(surface)) {
    cr->set_line_cap(Cairo::Context::LineCap::ROUND);
    cr->set_line_join(Cairo::Context::LineJoin::ROUND);
}

void Canvas::setColour(const Colour& colour) const {
    cr->set_source_rgba(colour.r, colour.g, colour.b, colour.a);
}

void Canvas::fillRect(double x, double y, double width, double height, const Colour& colour) const {
    cr->rectangle(x, y, width, height);
    setColour(colour);
    cr->fill();
}

// Builds the path without painting it. The new sub-path stops a line being drawn from an earlier
// point, and Cairo joins the four arcs with the straight sides.
void Canvas::roundedRect(double x, double y, double width, double height, double radius) const {
    cr->begin_new_sub_path();
    cr->arc(x + width - radius, y + radius, radius, -M_PI / 2, 0);
    cr->arc(x + width - radius, y + height - radius, radius, 0, M_PI / 2);
    cr->arc(x + radius, y + height - radius, radius, M_PI / 2, M_PI);
    cr->arc(x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cr->close_path();
}

void Canvas::fillAndOutline(const Colour& fill, const Colour& outline, double lineWidth) const {
    setColour(fill);
    cr->fill_preserve();
    setColour(outline);
    cr->set_line_width(lineWidth);
    cr->stroke();
}

void Canvas::strokeLine(double x1, double y1, double x2, double y2, const Colour& colour,
                        double lineWidth) const {
    cr->move_to(x1, y1);
    cr->line_to(x2, y2);
    setColour(colour);
    cr->set_line_width(lineWidth);
    cr->stroke();
}

void Canvas::arrowHead(double x, double y, double angle, double length, double halfWidth,
                       const Colour& colour) const {
    // At angle 0, length 4 and half width 3, a tip at (10, 10) gets back corners (6, 13) and (6,
    // 7).
    const double backX = x - length * std::cos(angle);
    const double backY = y - length * std::sin(angle);
    const double sideX = -std::sin(angle) * halfWidth;
    const double sideY = std::cos(angle) * halfWidth;
    cr->move_to(x, y);
    cr->line_to(backX + sideX, backY + sideY);
    cr->line_to(backX - sideX, backY - sideY);
    cr->close_path();
    setColour(colour);
    cr->fill();
}

void Canvas::save(const std::string& path) const {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, so there is no folder to create.
    if (!parent.empty())
        std::filesystem::create_directories(parent);
    surface->flush();
    surface->write_to_png(path);
}
