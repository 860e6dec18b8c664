/*
 * Paints the layer panel's icons with fixed horizontal coordinates suited to pictures 16 wide. The
 * eye and padlock place themselves by the canvas height, so they stay near the middle of a taller
 * picture. Shapes are layered from back to front, with ink outlines under or around the colours.
 * The plus, the cross and the end bar of the move arrows share one helper for outlined bars.
 */
#include "layer_icon_painter.h"

#include <cmath>

namespace {
const Colour kInk{0.18, 0.20, 0.21};
const Colour kWhite{1, 1, 1};
const Colour kIris{0.20, 0.45, 0.80};
const Colour kGold{0.93, 0.74, 0.16};
const Colour kSteel{0.58, 0.60, 0.62};
const Colour kPale{0.80, 0.81, 0.79};
const Colour kGreen{0.31, 0.65, 0.09};
const Colour kRed{0.85, 0.12, 0.12};
const Colour kArrow{0.20, 0.40, 0.64};
const Colour kOnion{0.80, 0.35, 0.70};
} // namespace

void LayerIconPainter::eye(const Canvas& canvas, bool open) const {
    const auto& cr = canvas.context();
    const double cy = canvas.height() / 2.0;
    if (!open) {
        cr->move_to(1.5, cy - 1);
        cr->curve_to(4.5, cy + 3, 11.5, cy + 3, 14.5, cy - 1);
        canvas.setColour(kInk.withAlpha(0.6));
        cr->set_line_width(1.4);
        cr->stroke();
        for (double x : {4.0, 8.0, 12.0})
            canvas.strokeLine(x, cy + 2, x + (x - 8) * 0.25, cy + 4.5, kInk.withAlpha(0.6), 1);
        return;
    }
    cr->move_to(1, cy);
    cr->curve_to(4, cy - 5.5, 12, cy - 5.5, 15, cy);
    cr->curve_to(12, cy + 5.5, 4, cy + 5.5, 1, cy);
    cr->close_path();
    canvas.fillAndOutline(kWhite, kInk, 1.2);
    cr->arc(8, cy, 2.8, 0, 2 * M_PI);
    canvas.setColour(kIris);
    cr->fill();
    cr->arc(8, cy, 1.3, 0, 2 * M_PI);
    canvas.setColour(kInk);
    cr->fill();
    // The small white glint goes on last, up and left of the centre, so that the pupil does not
    // cover it.
    cr->arc(7, cy - 1, 0.7, 0, 2 * M_PI);
    canvas.setColour(kWhite);
    cr->fill();
}

void LayerIconPainter::padlock(const Canvas& canvas, bool closed) const {
    const auto& cr = canvas.context();
    const double top = canvas.height() / 2.0 - 1;
    // The shackle starts 1 below the body's top edge, and the body painted later hides that end.
    cr->move_to(5, top + 1);
    if (closed) {
        cr->line_to(5, top - 2);
        cr->arc(8, top - 2, 3, M_PI, 2 * M_PI);
        cr->line_to(11, top + 1);
    } else {
        cr->line_to(5, top - 4);
        cr->arc(8, top - 4, 3, M_PI, 2 * M_PI);
        // The open shackle is raised by 2 and its right leg stops 2.5 above the body, which leaves
        // the visible gap.
        cr->line_to(11, top - 2.5);
    }
    canvas.setColour(kInk);
    cr->set_line_width(2.6);
    // The same path is stroked twice, so it must be kept here: steel 1.2 wide over ink 2.6 wide
    // leaves a rim of 0.7 on each side.
    cr->stroke_preserve();
    canvas.setColour(kSteel);
    cr->set_line_width(1.2);
    cr->stroke();
    canvas.roundedRect(3, top, 10, 7.5, 1.2);
    canvas.fillAndOutline(closed ? kGold : kPale, kInk, 1);
    cr->arc(8, top + 3, 1.1, 0, 2 * M_PI);
    canvas.setColour(kInk);
    cr->fill();
    cr->rectangle(7.5, top + 3, 1, 2.5);
    cr->fill();
}

void LayerIconPainter::bars(const Canvas& canvas, const std::vector<Segment>& segments,
                            const Colour& colour) const {
    // All the outlines go down before any colour, so where bars cross, no ink cuts through the
    // coloured centre. The widths leave a rim of 0.9 on each side.
    for (bool outline : {true, false})
        for (const Segment& bar : segments)
            canvas.strokeLine(bar.x1, bar.y1, bar.x2, bar.y2, outline ? kInk : colour,
                              outline ? 4.2 : 2.4);
}

void LayerIconPainter::add(const Canvas& canvas) const {
    bars(canvas, {{8, 2.5, 8, 13.5}, {2.5, 8, 13.5, 8}}, kGreen);
}

void LayerIconPainter::remove(const Canvas& canvas) const {
    bars(canvas, {{3.5, 3.5, 12.5, 12.5}, {12.5, 3.5, 3.5, 12.5}}, kRed);
}

void LayerIconPainter::moveArrow(const Canvas& canvas, bool down, bool toEnd) const {
    const auto& cr = canvas.context();
    cr->save();
    if (down) {
        // Mirrors the drawing top to bottom: y becomes height - y, so in a 16-high picture a tip
        // at 2 lands at 14. The bar is flipped too, and restore ends the mirroring.
        cr->translate(0, canvas.height());
        cr->scale(1, -1);
    }
    // With a bar at y = 2, whose outline reaches down to 4.1, the tip moves to 5 to stay clear of
    // it.
    const double tip = toEnd ? 5 : 2;
    if (toEnd)
        bars(canvas, {{3, 2, 13, 2}}, kArrow);
    cr->move_to(8, tip);
    cr->line_to(14, tip + 6);
    cr->line_to(10.5, tip + 6);
    cr->line_to(10.5, 14.5);
    cr->line_to(5.5, 14.5);
    cr->line_to(5.5, tip + 6);
    cr->line_to(2, tip + 6);
    cr->close_path();
    canvas.fillAndOutline(kArrow, kInk, 1);
    cr->restore();
}

void LayerIconPainter::onion(const Canvas& canvas) const {
    const auto& cr = canvas.context();
    const double alphas[] = {0.25, 0.5, 1.0};
    for (int step = 0; step < 3; ++step) {
        // The centres lie at x = 4.5, 8 and 11.5, closer than the diameter of 8, so each stronger
        // circle overlaps the fainter one before it.
        cr->arc(4.5 + step * 3.5, 8, 4, 0, 2 * M_PI);
        canvas.fillAndOutline(kOnion.withAlpha(alphas[step]), kInk.withAlpha(alphas[step]), 1);
    }
}

void LayerIconPainter::onionLayer(const Canvas& canvas) const {
    const auto& cr = canvas.context();
    const double alphas[] = {0.3, 1.0, 0.3};
    for (int step = 0; step < 3; ++step) {
        // The sheets are stacked from the bottom up at y = 12.5, 8.5 and 4.5. The faint top sheet
        // overlaps the solid middle one, which shows through it.
        const double y = 12.5 - step * 4;
        cr->move_to(8, y - 3);
        cr->line_to(15, y);
        cr->line_to(8, y + 3);
        cr->line_to(1, y);
        cr->close_path();
        const Colour colour = step == 1 ? kOnion : kPale;
        canvas.fillAndOutline(colour.withAlpha(alphas[step]), kInk.withAlpha(alphas[step]), 1);
    }
}
