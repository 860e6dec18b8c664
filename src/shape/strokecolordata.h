/*
 * Adds a line width to the four-channel colour. The inherited copy and equalTo handle the channels
 * only, so thickness must be copied or compared separately.
 */
#pragma once

#include <string>

#include "shape/colordata.h"

// A colour with a stroke thickness, never negative.
class StrokeColorData : public ColorData {
public:
    double thickness = 0.0;

    StrokeColorData();
    StrokeColorData(unsigned int r, unsigned int g, unsigned int b);
    StrokeColorData(unsigned int r, unsigned int g, unsigned int b, unsigned int a);
    // Leaves the colour at opaque white; explicit keeps a bare number from turning into a stroke.
    explicit StrokeColorData(double thickness);
    StrokeColorData(const StrokeColorData&) = default;
    StrokeColorData& operator=(const StrokeColorData&) = default;
    ~StrokeColorData() override;

    void setThickness(double t);
    double getThickness() const;

    // Hides the base clone, which is not virtual: a call through a ColorData reference returns a
    // plain colour without thickness.
    StrokeColorData clone();
    // "(R, G, B, A, thickness)"
    std::string toString() const;
};
