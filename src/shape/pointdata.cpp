#include "shape/pointdata.h"

#include <algorithm>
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

namespace {

// How far, relative to its size, a coordinate may lie off a hundredth and
// still count as on it: far more than the rounding of a few additions or
// products, far less than any offset a pointer or a typed number gives.
constexpr double kGridTolerance = 1e-12;

} // namespace

double PointData::keptToHundredths(double v) {
    const double whole = std::round(v * 100.0);
    if (whole >= INT32_MIN && whole <= INT32_MAX) {
        const double grid = whole / 100.0 + 0.0; // never "-0"
        if (std::fabs(v - grid) <= kGridTolerance * std::max(1.0, std::fabs(grid))) {
            return grid;
        }
    }
    return hundredths(v);
}

PointData::PointData() = default;

PointData::PointData(double x_, double y_) : x(hundredths(x_)), y(hundredths(y_)) {}

PointData::~PointData() = default;

PointData PointData::clone() {
    return onGrid(x, y);
}

PointData PointData::onGrid(double x, double y) {
    PointData p;
    p.x = keptToHundredths(x);
    p.y = keptToHundredths(y);
    return p;
}
