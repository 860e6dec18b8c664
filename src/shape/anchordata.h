#pragma once

#include "shape/pointdata.h"

// A point used by the stage's selection handles.
class AnchorData : public PointData {
public:
    AnchorData();
    AnchorData(double x, double y);
    AnchorData(const AnchorData&) = default;
    AnchorData& operator=(const AnchorData&) = default;
    ~AnchorData() override;

    // An AnchorData rebuilt through the hundredths rule.
    AnchorData clone();
};
