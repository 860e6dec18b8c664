/*
 * Supplies the two icon palettes and paints a finished shape in either flat colour or a gradient,
 * according to the style's shaded flag.
 */
#include "icon_style.h"

#include <cairomm/pattern.h>

namespace {
const Colour kWhite{1, 1, 1};
const Colour kBlack{0, 0, 0};
} // namespace

IconStyle IconStyle::classic() {
    // These values are matched to the struct's fields by position, so reordering the fields means
    // reordering both palettes.
    return {
        {0.13, 0.13, 0.13}, {1, 1, 1}, {0.94, 0.16, 0.16}, {0.20, 0.42, 0.86}, {0.98, 0.78, 0.20},
        {0.62, 0.64, 0.66}, false};
}

IconStyle IconStyle::tango() {
    return {{0.18, 0.20, 0.21},
            {0.93, 0.93, 0.93},
            {0.80, 0.0, 0.0},
            {0.20, 0.40, 0.64},
            {0.93, 0.83, 0.0},
            {0.73, 0.74, 0.71},
            true};
}

void IconStyle::fillShape(const Canvas& canvas, const Colour& colour, double lineWidth) const {
    const auto& cr = canvas.context();
    if (shaded) {
        double x1, y1, x2, y2;
        // The extents must be read while the path exists. They run the gradient from the top left
        // to the bottom right corner of the shape's bounds.
        cr->get_fill_extents(x1, y1, x2, y2);
        auto gradient = Cairo::LinearGradient::create(x1, y1, x2, y2);
        const Colour top = colour.mixedWith(kWhite, 0.45);
        const Colour bottom = colour.mixedWith(kBlack, 0.15);
        gradient->add_color_stop_rgba(0, top.r, top.g, top.b, top.a);
        gradient->add_color_stop_rgba(1, bottom.r, bottom.g, bottom.b, bottom.a);
        cr->set_source(gradient);
        cr->fill_preserve();
        // Replaces the gradient as the source, so the outline is plain ink.
        canvas.setColour(ink);
        cr->set_line_width(lineWidth);
        cr->stroke();
        return;
    }
    canvas.fillAndOutline(colour, ink, lineWidth);
}
