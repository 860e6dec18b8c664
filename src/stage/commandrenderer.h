#pragma once

#include <cairomm/context.h>

#include <vector>

#include "shape/colordata.h"
#include "shape/pointdata.h"
#include "shape/strokecolordata.h"
#include "shape/vectordata.h"

// One pass of a command list onto a cairo context: builds each shape's path,
// fills and strokes it at its end-fill command and tests it against the
// pointer on the way. The colours, fill counter and current point of a pass
// start afresh with every renderer.
class CommandRenderer {
public:
    // Where and how a pass draws. A stored point (x, y) is drawn at
    // (x + originX + offsetX, y + originY + offsetY); the sample text of
    // TYPE_TEXT only at the offset. Every colour channel is multiplied by
    // alpha; stroke widths by lineScale. The pointer is in user space.
    struct Settings {
        double originX = 0, originY = 0;
        double offsetX = 0, offsetY = 0;
        double alpha = 1;
        double lineScale = 1;
        double pointerX = 0, pointerY = 0;
        // false: build each path and test it against the pointer, paint nothing.
        bool paint = true;
        // false: the pointer is not tested and the hit is left as it was.
        bool testPointer = true;
    };

    // The two control points of the cubic that draws the quadratic curve
    // from `from` through control `control` to `end`.
    struct CubicControls {
        double x1, y1, x2, y2;
    };
    static CubicControls quadraticToCubic(const PointData& from, const PointData& control,
                                          const PointData& end);

    static constexpr unsigned int NO_SHAPE = 0xFFFFFFFF;

    CommandRenderer(const Cairo::RefPtr<Cairo::Context>& cr, const Settings& settings);

    // Draws `commands`; `hitShape` is set to the TYPE_INIT index of a shape
    // under the pointer: a fill that contains it always wins, an outline
    // only while `hitShape` still names no shape.
    void render(const std::vector<VectorData>& commands, unsigned int& hitShape);

private:
    // The bounding box of every point the current path has seen; it holds the
    // path's fill and, widened by the pen, its stroke.
    struct Bounds {
        double x1, y1, x2, y2;
        void reset();
        void add(double x, double y);
        bool contains(double x, double y, double margin) const;
    };

    void step(const VectorData& command, unsigned int index, unsigned int& hitShape);
    void moveTo(const PointData& p);
    void lineTo(const PointData& p);
    void quadraticTo(const PointData& control, const PointData& end);
    void cubicTo(const PointData& c1, const PointData& c2, const PointData& end);
    void beginFill(const ColorData& colour);
    void endFill(unsigned int& hitShape);
    void hitTest(unsigned int& hitShape);
    void drawSampleText();
    void setSource(const ColorData& colour);
    double penReach() const;

    Cairo::RefPtr<Cairo::Context> cr;
    Settings settings;
    double shiftX, shiftY;
    ColorData fill;
    StrokeColorData line;
    unsigned int fillCounter = 0;
    PointData current;
    unsigned int shapeStart = NO_SHAPE;
    Bounds bounds;
};
