#include "shape/pointdata.h"

#include <cmath>
#include <cstdint>

double PointData::hundredths(double v) {
    const double scaled = v * 100.0;
    int32_t whole;
    if (std::isnan(scaled)) {
        whole = 0;
    } else if (scaled >= 2147483648.0) {
        whole = INT32_MAX;
    } else if (scaled <= -2147483649.0) {
        whole = INT32_MIN;
    } else {
        whole = static_cast<int32_t>(scaled); // truncation toward zero, in range
    }
    return whole / 100.0;
}

PointData::PointData() = default;

PointData::PointData(double x_, double y_) : x(hundredths(x_)), y(hundredths(y_)) {}

PointData::~PointData() = default;

PointData PointData::clone() {
    return PointData(x, y);
}
