/*
 * Paints the emblem and the two pictures built on it, using cairo paths and gradients in one small
 * palette. emblem takes a centre and a radius, so appIcon and about can each call it at the size
 * they need. In about, background has to run first because it fills the whole canvas, and
 * everything else goes over it.
 */
#include "splash_painter.h"

#include <cairomm/pattern.h>

#include <cmath>

namespace {
const Colour kTop{0.12, 0.10, 0.30};
const Colour kBottom{0.02, 0.38, 0.45};
const Colour kRing{0.98, 0.62, 0.20};
const Colour kCurve{0.95, 0.96, 1.0};
const Colour kNode{0.94, 0.16, 0.16};

void addStops(const Cairo::RefPtr<Cairo::LinearGradient>& gradient, const Colour& from,
              const Colour& to) {
    gradient->add_color_stop_rgba(0, from.r, from.g, from.b, from.a);
    gradient->add_color_stop_rgba(1, to.r, to.g, to.b, to.a);
}
} // namespace

void SplashPainter::emblem(const Canvas& canvas, double cx, double cy, double radius) const {
    const auto& cr = canvas.context();
    cr->save();
    cr->translate(cx, cy);
    // One emblem unit becomes radius / 10, line widths included: at radius 62 the ring's 1.6 line
    // comes out about 9.9 wide.
    cr->scale(radius / 10, radius / 10);
    cr->save();
    cr->rotate(-0.5);
    cr->scale(1, 0.45);
    cr->arc(0, 0, 9.5, 0, 2 * M_PI);
    // The path survives the restore but the squash does not, so the pen stays round and the ring
    // keeps an even thickness.
    cr->restore();
    canvas.setColour(kRing);
    cr->set_line_width(1.6);
    cr->stroke();
    cr->arc(0, 0, 5, 0, 2 * M_PI);
    auto sphere = Cairo::LinearGradient::create(-5, -5, 5, 5);
    addStops(sphere, kRing.mixedWith(kCurve, 0.5), kNode);
    cr->set_source(sphere);
    cr->fill();
    cr->move_to(-9, 6);
    cr->curve_to(-4, -8, 4, 8, 9, -6);
    canvas.setColour(kCurve);
    cr->set_line_width(1.1);
    cr->stroke();
    for (double x : {-9.0, 9.0}) {
        cr->rectangle(x - 1.3, (x < 0 ? 6 : -6) - 1.3, 2.6, 2.6);
        canvas.fillAndOutline(kCurve, kTop, 0.5);
    }
    cr->restore();
}

void SplashPainter::appIcon(const Canvas& canvas) const {
    const double size = canvas.width();
    canvas.roundedRect(1, 1, size - 2, size - 2, size / 6);
    auto gradient = Cairo::LinearGradient::create(0, 0, 0, size);
    addStops(gradient, kTop, kBottom);
    canvas.context()->set_source(gradient);
    canvas.context()->fill();
    emblem(canvas, size / 2, size / 2, size * 0.42);
}

void SplashPainter::background(const Canvas& canvas) const {
    const auto& cr = canvas.context();
    auto gradient = Cairo::LinearGradient::create(0, 0, 0, canvas.height());
    addStops(gradient, kTop, kBottom);
    cr->rectangle(0, 0, canvas.width(), canvas.height());
    cr->set_source(gradient);
    cr->fill();
    // Centred on the large emblem in about, so the two positions must change together.
    auto glow = Cairo::RadialGradient::create(100, 120, 0, 100, 120, 110);
    glow->add_color_stop_rgba(0, kRing.r, kRing.g, kRing.b, 0.28);
    glow->add_color_stop_rgba(1, kRing.r, kRing.g, kRing.b, 0);
    cr->rectangle(0, 0, canvas.width(), canvas.height());
    cr->set_source(glow);
    cr->fill();
}

void SplashPainter::centredText(const Canvas& canvas, const std::string& text, double y,
                                double size, const Colour& colour) const {
    const auto& cr = canvas.context();
    cr->select_font_face("Sans", Cairo::ToyFontFace::Slant::NORMAL,
                         Cairo::ToyFontFace::Weight::BOLD);
    cr->set_font_size(size);
    Cairo::TextExtents extents;
    cr->get_text_extents(text, extents);
    // x_bearing is the gap between the pen position and the ink. At width 200, with ink 80 wide
    // and a bearing of 2, the pen starts at 58 and the ink covers 60 to 140.
    cr->move_to((canvas.width() - extents.width) / 2 - extents.x_bearing, y);
    canvas.setColour(colour);
    cr->show_text(text);
}

void SplashPainter::about(const Canvas& canvas) const {
    background(canvas);
    // Onion-skin trail: the emblem's earlier frames, fainter and smaller.
    const auto& cr = canvas.context();
    for (int frame = 0; frame < 3; ++frame) {
        // The group flattens the emblem before it is faded, so its overlapping parts do not show
        // through one another. Opacity rises 0.2, 0.45, 0.7.
        cr->push_group();
        emblem(canvas, 48 + frame * 52, 304, 9 + frame * 2);
        cr->pop_group_to_source();
        cr->paint_with_alpha(0.2 + frame * 0.25);
    }
    emblem(canvas, 100, 120, 62);
    centredText(canvas, "Ozmira", 228, 36, kCurve);
    // Centred on x = 100, while centredText uses the real width; they line up on a canvas 200
    // wide.
    canvas.strokeLine(50, 246, 150, 246, kRing.withAlpha(0.8), 1.5);
    centredText(canvas, "vector animation", 272, 13, kCurve.withAlpha(0.75));
}
