// Tween interpolation: a tweened held cell shows its span's key frame moved
// and recoloured towards the next key frame. The result is computed on every
// read and never stored.
#include <algorithm>
#include <cmath>
#include <vector>

#include "timeline/frameset.h"

namespace {

// Where a tweened cell stands: positions from 1, S the span's key frame, E the
// next key frame, and the easing digits of the two axes.
struct TweenSpan {
    unsigned int s;
    unsigned int i;
    unsigned int e;
    unsigned int x;
    unsigned int y;
};

// The nearest cell before position i that opens a span, 0 for none.
unsigned int spanStart(const TovuFrameset::Cells& frames, unsigned int i) {
    for (unsigned int p = i - 1; p >= 1; --p) {
        if (frames[p - 1]->getExtension() == TovuFrame::EXTENSION_START) {
            return p;
        }
    }
    return 0;
}

// The nearest key frame after position i, 0 for none.
unsigned int nextKeyFrame(const TovuFrameset::Cells& frames, unsigned int i) {
    for (unsigned int p = i + 1; p <= frames.size(); ++p) {
        if (frames[p - 1]->isKeyFrame()) {
            return p;
        }
    }
    return 0;
}

// The shapes of the cell at position p, empty for none.
ShownShapes keyFrameShapes(const TovuFrameset::Cells& frames, unsigned int p) {
    return p != 0 ? frames[p - 1]->shownShapes() : ShownShapes::none();
}

// Coordinate a of the span's key frame moved towards b by one easing digit.
double eased(const TweenSpan& t, unsigned int digit, double a, double b) {
    const double d = b - a;
    switch (digit) {
    case 1:
        return a + d * (static_cast<double>(t.i - t.s) / static_cast<double>(t.e - t.s));
    case 2:
        return a + d * std::pow(0.66667, static_cast<double>(t.e - t.i));
    case 3: {
        double v = d * 0.3334;
        for (unsigned int step = 1; step < t.i - t.s; ++step) {
            v *= 0.6667;
        }
        return a + (d - v);
    }
    default:
        return a;
    }
}

// A colour channel or a thickness under the X digit. Linear multiplies before
// dividing so that a whole-number result is not truncated one below.
double blended(const TweenSpan& t, double a, double b) {
    if (a == b) {
        return a;
    }
    if (t.x == 1) {
        return (b - a) * static_cast<double>(t.i - t.s) / static_cast<double>(t.e - t.s) + a;
    }
    return eased(t, t.x, a, b);
}

unsigned int blendedChannel(const TweenSpan& t, unsigned int a, unsigned int b) {
    const double v = std::trunc(blended(t, a, b));
    return static_cast<unsigned int>(std::clamp(v, 0.0, 255.0));
}

ColorData blendedColour(const TweenSpan& t, const ColorData& a, const ColorData& b) {
    return ColorData(blendedChannel(t, a.r, b.r), blendedChannel(t, a.g, b.g),
                     blendedChannel(t, a.b, b.b), blendedChannel(t, a.a, b.a));
}

// The points both commands have, up to `count`, each axis by its own digit.
void interpolatePoints(const TweenSpan& t, VectorData& a, const VectorData& b, size_t count) {
    const size_t n = std::min({count, a.points.size(), b.points.size()});
    for (size_t k = 0; k < n; ++k) {
        a.points[k].x = eased(t, t.x, a.points[k].x, b.points[k].x);
        a.points[k].y = eased(t, t.y, a.points[k].y, b.points[k].y);
    }
}

// Both colours; a fill command carries no stroke thickness of its own.
void interpolateColours(const TweenSpan& t, VectorData& a, const VectorData& b) {
    const ColorData line = blendedColour(t, a.stroke, b.stroke);
    StrokeColorData stroke(line.r, line.g, line.b, line.a);
    if (a.vectorType == VectorData::TYPE_STROKE) {
        stroke.setThickness(std::max(0.0, blended(t, a.stroke.thickness, b.stroke.thickness)));
    }
    a.fillColor = blendedColour(t, a.fillColor, b.fillColor);
    a.stroke = stroke;
}

// Command a of the span's key frame moved towards its partner b; pairs of
// different kinds, and kinds without a rule, stay as they are.
void interpolateCommand(const TweenSpan& t, VectorData& a, const VectorData& b) {
    if (a.vectorType != b.vectorType) {
        return;
    }
    switch (a.vectorType) {
    case VectorData::TYPE_INIT:
    case VectorData::TYPE_MOVE:
        interpolatePoints(t, a, b, 1);
        break;
    case VectorData::TYPE_CURVE_QUADRATIC:
    case VectorData::TYPE_CURVE_CUBIC:
        interpolatePoints(t, a, b, 3);
        break;
    case VectorData::TYPE_FILL:
    case VectorData::TYPE_STROKE:
        interpolateColours(t, a, b);
        break;
    default:
        break;
    }
}

} // namespace

VectorDataManager TovuFrameset::getFrameTweenData(unsigned int index) {
    std::vector<VectorData> scratch;
    return VectorDataManager(shownTweenShapes(index, scratch, true).commands);
}

ShownShapes TovuFrameset::shownTweenShapes(unsigned int index, std::vector<VectorData>& scratch,
                                           bool resolveTweens) {
    if (index >= frames.size()) {
        return ShownShapes::none();
    }
    TovuFrame* cell = frames[index].get();
    const unsigned int code = cell->getTween();
    if (code == 0 || cell->isKeyFrame()) {
        return cell->shownShapes();
    }
    const unsigned int i = index + 1;
    const unsigned int s = spanStart(frames, i);
    const unsigned int e = nextKeyFrame(frames, i);
    const ShownShapes a = keyFrameShapes(frames, s);
    const ShownShapes b = keyFrameShapes(frames, e);
    if (s == 0 || a.commands.size() != b.commands.size() || !resolveTweens) {
        return a;
    }
    scratch = a.commands;
    const TweenSpan t{s, i, e, code / 10, code - 10 * (code / 10)};
    for (size_t k = 0; k < scratch.size(); ++k) {
        interpolateCommand(t, scratch[k], b.commands[k]);
    }
    return {scratch, {a.name.source, b.name.source, code, i - s, e - s}};
}
