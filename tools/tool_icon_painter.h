#pragma once

#include "canvas.h"
#include "icon_style.h"

// Draws the tool-button icons in one icon style.
class ToolIconPainter {
public:
    enum class Glyph {
        Select,
        Node,
        Poly,
        Pencil,
        Oval,
        Rectangle,
        Stroke,
        Fill,
        Eyedrop,
        Zoom,
        Eraser,
        Marquee,
        Text
    };

    explicit ToolIconPainter(IconStyle style) : style(style) {}

    // Paints the glyph on its 24-unit grid, scaled to fit the canvas and centred.
    void paint(const Canvas& canvas, Glyph glyph) const;

private:
    void paintGlyph(const Canvas& canvas, Glyph glyph) const;
    void select(const Canvas& canvas) const;
    void node(const Canvas& canvas) const;
    void poly(const Canvas& canvas) const;
    void pencil(const Canvas& canvas) const;
    void oval(const Canvas& canvas) const;
    void rectangle(const Canvas& canvas) const;
    void stroke(const Canvas& canvas) const;
    void fill(const Canvas& canvas) const;
    void eyedrop(const Canvas& canvas) const;
    void zoom(const Canvas& canvas) const;
    void eraser(const Canvas& canvas) const;
    void marquee(const Canvas& canvas) const;
    void text(const Canvas& canvas) const;
    // Saves the context and turns it so that x runs up the icon's diagonal from its
    // lower-left corner (for the pencil and the eyedropper); the caller restores.
    void alongDiagonal(const Canvas& canvas) const;
    // The path of a pointed tip from the origin along x.
    void tip(const Canvas& canvas, double length, double halfWidth) const;
    // A small square marking a node, centred on (x, y).
    void nodeMark(const Canvas& canvas, double x, double y, double size) const;

    IconStyle style;
};
