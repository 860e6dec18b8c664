#pragma once

#include "canvas.h"

// The colours and finish of one icon set. Icons are drawn on a 24-unit grid and scaled.
struct IconStyle {
    Colour ink;
    Colour paper;
    Colour accent;
    Colour accent2;
    Colour wood;
    Colour metal;
    bool shaded;

    // Flat dark outlines with saturated fills.
    static IconStyle classic();
    // The Tango palette with soft vertical shading.
    static IconStyle tango();

    // Fills the current path in the colour (shaded from light to dark when the style says
    // so) and outlines it in ink, clearing the path.
    void fillShape(const Canvas& canvas, const Colour& colour, double lineWidth = 1.0) const;
};
