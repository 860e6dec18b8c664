#pragma once

// A point of the shape model. A point built from two numbers keeps only
// hundredths, truncated toward zero.
class PointData {
public:
    double x = 0.0;
    double y = 0.0;

    PointData();
    PointData(double x, double y);
    PointData(const PointData&) = default;
    PointData& operator=(const PointData&) = default;
    virtual ~PointData();

    // A new point kept to hundredths: each coordinate through keptToHundredths,
    // so a point on the hundredths grid comes back unchanged.
    PointData clone();
    // The point (x, y) kept to hundredths that way: the rule applied once,
    // also to coordinates that are on the grid already.
    static PointData onGrid(double x, double y);

    // The hundredths rule for one coordinate: trunc(v * 100) as a signed 32-bit
    // integer, divided by 100. NaN gives 0; a hundredfold beyond the signed
    // 32-bit range (infinities included) is clamped to INT32_MIN / INT32_MAX.
    static double hundredths(double v);
    // A coordinate that lies on the hundredths grid (a whole number of
    // hundredths, as the rule stores it) as that grid value; any other through
    // the rule. The rule itself is not idempotent on doubles (1.16 is stored
    // as 1.15999..., whose hundredfold truncates to 115), so applying it to a
    // stored value again would wear coordinates down by a hundredth at a time.
    // A value that arithmetic on grid values left a few units of the last
    // place off the grid (0.57 + 1 gives 1.5699999999999998) counts as on it.
    static double keptToHundredths(double v);
};
