/*
 * Applies the hundredths grid to coordinates: the two-number constructor truncates, while clone
 * first checks whether a value is already on the grid.
 */
#include "shape/pointdata.h"

#include <cmath>
#include <cstdint>

double PointData::hundredths(double v) {
    const double scaled = v * 100.0;
    int32_t whole;
    // NaN must be caught first: it fails both comparisons below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(scaled)) {
        whole = 0;
    } else if (scaled >= 2147483648.0) {
        whole = INT32_MAX;
    } else if (scaled <= -2147483649.0) {
        whole = INT32_MIN;
    } else {
        // The bounds above lie one past the int32_t limits because 2147483647.5 still truncates
        // into range.
        whole = static_cast<int32_t>(scaled); // truncation toward zero, in range
    }
    return whole / 100.0;
}

double PointData::keptToHundredths(double v) {
    const double whole = std::round(v * 100.0);
    const bool inRange = whole >= INT32_MIN && whole <= INT32_MAX;
    // 0.29 * 100 falls just below 29 but rounds to it, and 29 / 100.0 equals 0.29, so it is kept;
    // 0.257 rounds to 0.26, differs, and truncates to 0.25.
    return inRange && whole / 100.0 == v ? v : hundredths(v);
}

PointData::PointData() = default;

PointData::PointData(double x_, double y_) : x(hundredths(x_)), y(hundredths(y_)) {}

PointData::~PointData() = default;

PointData PointData::clone() {
    PointData c;
    c.x = keptToHundredths(x);
    c.y = keptToHundredths(y);
    return c;
}
