/*
 * Draws the transform handles as dark shapes over a slightly larger light copy, plus a separate
 * picture for straightening a curve. Each handle method runs its drawing twice, halo pass first,
 * and builds paths that the two halo helpers paint and clear. Sizes come mostly from the canvas
 * width, so the handles expect square pictures.
 */
#include "handle_painter.h"

#include <algorithm>
#include <cmath>

namespace {
const Colour kHandle{0.05, 0.18, 0.45};
const Colour kHalo{1, 1, 1, 0.9};
const Colour kNode{0.0, 0.62, 0.62};
const Colour kOldCurve{0.45, 0.45, 0.45, 0.8};
} // namespace

void HandlePainter::haloStroke(const Canvas& canvas, double lineWidth, bool halo) const {
    const auto& cr = canvas.context();
    canvas.setColour(halo ? kHalo : kHandle);
    // Two extra units of width leave a rim of 1 on each side of the dark stroke.
    cr->set_line_width(halo ? lineWidth + 2 : lineWidth);
    cr->stroke();
}

void HandlePainter::haloHead(const Canvas& canvas, double x, double y, double angle, double size,
                             bool halo) const {
    const auto& cr = canvas.context();
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    // The base is 1.5 times as wide as the head is long: at angle 0 the back corners lie at x -
    // size and y plus or minus 0.75 x size.
    const double spread = size * 0.75;
    cr->move_to(x, y);
    cr->line_to(x - size * cosine - spread * sine, y - size * sine + spread * cosine);
    cr->line_to(x - size * cosine + spread * sine, y - size * sine - spread * cosine);
    cr->close_path();
    if (halo) {
        canvas.setColour(kHalo);
        cr->set_line_width(2);
        // The outline widens the halo by 1 all round, and the path must survive it for the fill
        // below.
        cr->stroke_preserve();
    }
    canvas.setColour(halo ? kHalo : kHandle);
    cr->fill();
}

void HandlePainter::scaleArrow(const Canvas& canvas, double angle) const {
    const auto& cr = canvas.context();
    const double cx = canvas.width() / 2.0;
    const double cy = canvas.height() / 2.0;
    // Reach as far as the picture allows along the angle, diagonals included.
    const double reach = (canvas.width() / 2.0 - 1.5) /
                         std::max(std::abs(std::cos(angle)), std::abs(std::sin(angle)));
    const double dx = std::cos(angle) * reach;
    const double dy = std::sin(angle) * reach;
    for (bool halo : {true, false}) {
        // The shaft stops at 0.6 of the reach so that its round ends stay hidden under the heads.
        cr->move_to(cx - dx * 0.6, cy - dy * 0.6);
        cr->line_to(cx + dx * 0.6, cy + dy * 0.6);
        haloStroke(canvas, 2, halo);
        haloHead(canvas, cx + dx, cy + dy, angle, 3.8, halo);
        haloHead(canvas, cx - dx, cy - dy, angle + M_PI, 3.8, halo);
    }
}

void HandlePainter::move(const Canvas& canvas) const {
    const auto& cr = canvas.context();
    const double c = canvas.width() / 2.0;
    const double reach = c - 1;
    for (bool halo : {true, false}) {
        // Both shafts go into one path, so a single stroke paints the cross in each pass.
        cr->move_to(c - reach * 0.6, c);
        cr->line_to(c + reach * 0.6, c);
        cr->move_to(c, c - reach * 0.6);
        cr->line_to(c, c + reach * 0.6);
        haloStroke(canvas, 1.4, halo);
        for (int quarter = 0; quarter < 4; ++quarter) {
            const double angle = quarter * M_PI / 2;
            haloHead(canvas, c + reach * std::cos(angle), c + reach * std::sin(angle), angle, 3,
                     halo);
        }
    }
}

void HandlePainter::rotateCorner(const Canvas& canvas, Corner corner) const {
    const auto& cr = canvas.context();
    const bool east = corner == Corner::NorthEast || corner == Corner::SouthEast;
    const bool south = corner == Corner::SouthEast || corner == Corner::SouthWest;
    const double size = canvas.width();
    const double cx = east ? size - 1 : 1;
    const double cy = south ? size - 1 : 1;
    // The quarter of the circle that faces into the picture.
    const double start = east ? (south ? M_PI : M_PI / 2) : (south ? -M_PI / 2 : 0);
    const double end = start + M_PI / 2;
    const double radius = size - 5;
    const double inset = 0.3;
    for (bool halo : {true, false}) {
        // The inset shortens the arc at both ends to make room for the heads: at radius 10 it
        // leaves a gap of 3, less than the head length of 4, so they still overlap.
        cr->arc(cx, cy, radius, start + inset, end - inset);
        haloStroke(canvas, 1.8, halo);
        // The heads follow the tangents: a quarter turn back at the start and a quarter turn
        // forward at the end, so they point away from each other.
        haloHead(canvas, cx + radius * std::cos(start), cy + radius * std::sin(start),
                 start - M_PI / 2, 4, halo);
        haloHead(canvas, cx + radius * std::cos(end), cy + radius * std::sin(end), end + M_PI / 2,
                 4, halo);
    }
}

void HandlePainter::rotationCentre(const Canvas& canvas) const {
    const auto& cr = canvas.context();
    const double c = canvas.width() / 2.0;
    for (bool halo : {true, false}) {
        cr->arc(c, c, 4, 0, 2 * M_PI);
        // The ring is stroked before the cross hairs are added because the two use different line
        // widths.
        haloStroke(canvas, 1.4, halo);
        cr->move_to(c, 1.5);
        cr->line_to(c, canvas.height() - 1.5);
        cr->move_to(1.5, c);
        cr->line_to(canvas.width() - 1.5, c);
        haloStroke(canvas, 1, halo);
    }
    cr->arc(c, c, 1.5, 0, 2 * M_PI);
    canvas.setColour(kHandle);
    cr->fill();
}

void HandlePainter::straighten(const Canvas& canvas) const {
    const auto& cr = canvas.context();
    cr->move_to(3, 13);
    cr->curve_to(2, 4, 8, 2, 13, 3);
    canvas.setColour(kOldCurve);
    cr->set_line_width(1);
    cr->set_dash(std::vector<double>{1.5, 1.5}, 0);
    cr->stroke();
    // The dash pattern persists in the context and would otherwise break up the solid line that
    // follows.
    cr->unset_dash();
    canvas.strokeLine(3, 13, 13, 3, kHandle, 1.8);
    for (const double point : {3.0, 13.0}) {
        // The nodes sit on the line's ends, (3, 13) and (13, 3), and are painted last to cover
        // them.
        cr->rectangle(point - 2.5, 16 - point - 2.5, 5, 5);
        canvas.fillAndOutline(kNode, kHandle, 1);
    }
}
