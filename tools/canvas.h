#pragma once

#include <cairomm/context.h>
#include <cairomm/surface.h>

#include <string>

// An RGBA colour with channels from 0 to 1.
struct Colour {
    double r, g, b, a = 1.0;

    Colour withAlpha(double alpha) const { return {r, g, b, alpha}; }
    Colour mixedWith(const Colour& other, double amount) const;
};

// One picture being drawn: an image surface of a fixed size and format with its context.
class Canvas {
public:
    Canvas(int width, int height, Cairo::Surface::Format format = Cairo::Surface::Format::ARGB32);

    const Cairo::RefPtr<Cairo::Context>& context() const { return cr; }
    int width() const { return w; }
    int height() const { return h; }

    void setColour(const Colour& colour) const;
    void fillRect(double x, double y, double width, double height, const Colour& colour) const;
    void roundedRect(double x, double y, double width, double height, double radius) const;
    // Fills the current path with the colour and outlines it, clearing the path.
    void fillAndOutline(const Colour& fill, const Colour& outline, double lineWidth) const;
    void strokeLine(double x1, double y1, double x2, double y2, const Colour& colour,
                    double lineWidth) const;
    // A filled triangular arrow head with its tip at (x, y), pointing along angle.
    void arrowHead(double x, double y, double angle, double length, double halfWidth,
                   const Colour& colour) const;

    // Writes the picture as a PNG, creating the folders of the path as needed.
    void save(const std::string& path) const;

private:
    int w;
    int h;
    Cairo::RefPtr<Cairo::ImageSurface> surface;
    Cairo::RefPtr<Cairo::Context> cr;
};
