#pragma once

#include "canvas.h"

// Draws the program's emblem and the About picture built around it.
class SplashPainter {
public:
    // The emblem: an orbit ring crossed by a curve with its nodes, centred on (cx, cy).
    void emblem(const Canvas& canvas, double cx, double cy, double radius) const;
    // The emblem on a rounded tile filling the canvas.
    void appIcon(const Canvas& canvas) const;
    // The About picture: a dark gradient, the faded emblem trail and the program name.
    void about(const Canvas& canvas) const;

private:
    void background(const Canvas& canvas) const;
    void centredText(const Canvas& canvas, const std::string& text, double y, double size,
                     const Colour& colour) const;
};
