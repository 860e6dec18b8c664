#include "shape/anchordata.h"

AnchorData::AnchorData() : PointData() {}

AnchorData::AnchorData(double x_, double y_) : PointData(x_, y_) {}

AnchorData::~AnchorData() = default;

AnchorData AnchorData::clone() {
    return AnchorData(x, y);
}
