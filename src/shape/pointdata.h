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

    // A new point rebuilt through the two-number constructor (rule applied again).
    PointData clone();

    // The hundredths rule for one coordinate: trunc(v * 100) as a signed 32-bit
    // integer, divided by 100. NaN gives 0; a hundredfold beyond the signed
    // 32-bit range (infinities included) is clamped to INT32_MIN / INT32_MAX.
    static double hundredths(double v);
};
