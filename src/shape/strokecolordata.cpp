#include "shape/strokecolordata.h"

#include <locale>
#include <sstream>

StrokeColorData::StrokeColorData() : ColorData() {}

StrokeColorData::StrokeColorData(unsigned int r_, unsigned int g_, unsigned int b_)
    : ColorData(r_, g_, b_) {}

StrokeColorData::StrokeColorData(unsigned int r_, unsigned int g_, unsigned int b_, unsigned int a_)
    : ColorData(r_, g_, b_, a_) {}

StrokeColorData::StrokeColorData(double t) : ColorData() {
    setThickness(t);
}

StrokeColorData::~StrokeColorData() = default;

void StrokeColorData::setThickness(double t) {
    // "a value below 0 is stored as 0"; NaN is not below 0 but is not a
    // usable width either, so it is stored as 0 as well.
    thickness = (t < 0.0 || t != t) ? 0.0 : t;
}

double StrokeColorData::getThickness() const {
    return thickness;
}

StrokeColorData StrokeColorData::clone() {
    StrokeColorData c(getR(), getG(), getB(), getA());
    c.setThickness(getThickness());
    return c;
}

std::string StrokeColorData::toString() const {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os << "(" << r << ", " << g << ", " << b << ", " << a << ", " << thickness << ")";
    return os.str();
}
