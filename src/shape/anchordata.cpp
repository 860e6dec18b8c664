/*
 * Builds anchors on PointData's coordinate rules.
 */
#include "shape/anchordata.h"

AnchorData::AnchorData() : PointData() {}

AnchorData::AnchorData(double x_, double y_) : PointData(x_, y_) {}

AnchorData::~AnchorData() = default;

AnchorData AnchorData::clone() {
    // Fields are set directly because the two-number constructor would truncate again: 0.29 would
    // become 0.28.
    AnchorData c;
    c.x = keptToHundredths(x);
    c.y = keptToHundredths(y);
    return c;
}
