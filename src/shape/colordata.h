/*
 * Declares a colour that starts as opaque white and whose setters lower larger values to 255; the
 * fields are public, so a direct write skips that cap.
 */
#pragma once

#include <string>

// An RGBA colour, each channel 0 to 255.
class ColorData {
public:
    unsigned int r = 255;
    unsigned int g = 255;
    unsigned int b = 255;
    unsigned int a = 255;

    ColorData();
    ColorData(unsigned int r, unsigned int g, unsigned int b);
    ColorData(unsigned int r, unsigned int g, unsigned int b, unsigned int a);
    ColorData(const ColorData&) = default;
    ColorData& operator=(const ColorData&) = default;
    virtual ~ColorData();

    void setR(unsigned int v);
    void setG(unsigned int v);
    void setB(unsigned int v);
    void setA(unsigned int v);
    unsigned int getR() const;
    unsigned int getG() const;
    unsigned int getB() const;
    unsigned int getA() const;

    ColorData clone();
    // Compares stored values: a red of 300 differs from 255 here, though their clones are equal.
    bool equalTo(ColorData other) const;
    void copy(ColorData other);
    // "(R, G, B, A)"
    std::string toString() const;
    // Appends the same text to out.
    void appendTo(std::string& out) const;
};
