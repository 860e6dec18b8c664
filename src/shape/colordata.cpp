/*
 * Caps colour channels at 255 and turns them into text. Constructors with arguments, clone and
 * copy all go through the setters; equalTo and appendTo read the fields as stored.
 */
#include "shape/colordata.h"

#include <charconv>

namespace {
unsigned int clamp255(unsigned int v) {
    return v > 255u ? 255u : v;
}
} // namespace

ColorData::ColorData() = default;

ColorData::ColorData(unsigned int r_, unsigned int g_, unsigned int b_) {
    setR(r_);
    setG(g_);
    setB(b_);
    setA(255);
}

ColorData::ColorData(unsigned int r_, unsigned int g_, unsigned int b_, unsigned int a_) {
    setR(r_);
    setG(g_);
    setB(b_);
    setA(a_);
}

ColorData::~ColorData() = default;

void ColorData::setR(unsigned int v) {
    r = clamp255(v);
}
void ColorData::setG(unsigned int v) {
    g = clamp255(v);
}
void ColorData::setB(unsigned int v) {
    b = clamp255(v);
}
void ColorData::setA(unsigned int v) {
    a = clamp255(v);
}
unsigned int ColorData::getR() const {
    return r;
}
unsigned int ColorData::getG() const {
    return g;
}
unsigned int ColorData::getB() const {
    return b;
}
unsigned int ColorData::getA() const {
    return a;
}

// A channel written directly to its field as 300 comes out of the clone as 255.
ColorData ColorData::clone() {
    return ColorData(getR(), getG(), getB(), getA());
}

bool ColorData::equalTo(ColorData other) const {
    return r == other.r && g == other.g && b == other.b && a == other.a;
}

void ColorData::copy(ColorData other) {
    setR(other.getR());
    setG(other.getG());
    setB(other.getB());
    setA(other.getA());
}

std::string ColorData::toString() const {
    std::string out;
    appendTo(out);
    return out;
}

void ColorData::appendTo(std::string& out) const {
    // The fields can bypass the cap, so the buffer fits four ten-digit values: 40 digits, three
    // two-character separators and two brackets make 48.
    char text[48];
    char* p = text;
    *p++ = '(';
    for (const unsigned int channel : {r, g, b, a}) {
        // Only the first channel finds p right after the bracket, so it gets no separator.
        if (p != text + 1) {
            *p++ = ',';
            *p++ = ' ';
        }
        p = std::to_chars(p, text + sizeof text, channel).ptr;
    }
    *p++ = ')';
    out.append(text, p);
}
