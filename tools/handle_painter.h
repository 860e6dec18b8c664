#pragma once

#include "canvas.h"

// Draws the select tool's handles and the node panel's Straighten picture. Handles are
// dark with a light halo so they read on any stage colour.
class HandlePainter {
public:
    enum class Corner { NorthEast, NorthWest, SouthEast, SouthWest };

    // A two-headed scale arrow through the centre, at the angle (radians, y down).
    void scaleArrow(const Canvas& canvas, double angle) const;
    // The four-way arrow of the move square.
    void move(const Canvas& canvas) const;
    // A quarter-turn arrow curving round the given corner of the picture.
    void rotateCorner(const Canvas& canvas, Corner corner) const;
    // The centre of rotation: a ring with cross hairs.
    void rotationCentre(const Canvas& canvas) const;
    // A straight segment between two nodes, with the curve it replaces.
    void straighten(const Canvas& canvas) const;

private:
    // Each handle is drawn twice: first its light halo, then the dark handle over it, so
    // that no halo covers a dark part. These stroke or fill the path for one of the passes.
    void haloStroke(const Canvas& canvas, double lineWidth, bool halo) const;
    // An arrow head at (x, y) pointing along the angle.
    void haloHead(const Canvas& canvas, double x, double y, double angle, double size,
                  bool halo) const;
};
