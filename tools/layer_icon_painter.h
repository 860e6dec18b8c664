#pragma once

#include "canvas.h"

#include <vector>

// Draws the layer header icons (16 x 24) and the layer buttons (16 x 16).
class LayerIconPainter {
public:
    void eye(const Canvas& canvas, bool open) const;
    void padlock(const Canvas& canvas, bool closed) const;
    void add(const Canvas& canvas) const;
    void remove(const Canvas& canvas) const;
    // An arrow up or down; toEnd adds the bar of the top or bottom it moves to.
    void moveArrow(const Canvas& canvas, bool down, bool toEnd) const;
    // Three copies of a shape fading into the past.
    void onion(const Canvas& canvas) const;
    // A stack of layers, the ones below the edited layer faded.
    void onionLayer(const Canvas& canvas) const;

private:
    struct Segment {
        double x1, y1, x2, y2;
    };
    // Bars with rounded ends in the colour, outlined; all outlines go under all bars so
    // crossing bars join cleanly.
    void bars(const Canvas& canvas, const std::vector<Segment>& segments,
              const Colour& colour) const;
};
