#pragma once

#include <string>

#include "shape/colordata.h"

// Text pieces shared by the Mirelan, HTML5 and SVG exports.
class ExportText {
public:
    ExportText() = delete;
    virtual ~ExportText();

    // A coordinate or thickness as a stream writes a double by default: six
    // significant digits, trailing zeros dropped ("12.5", "0", "1.23457e+06").
    static std::string number(double value);
    // Red, green and blue as six upper-case hexadecimal digits ("EF2929").
    static std::string rrggbb(const ColorData& color);
    // The path with ending appended unless its last characters already read
    // ending in any case: "a/b.SVG" stays, "a/b" becomes "a/b.svg".
    static std::string withEnding(const std::string& path, const std::string& ending);
    // Text for an XML attribute value or element content: markup characters
    // become character references, and control characters that XML does not
    // allow are dropped.
    static std::string xmlEscaped(const std::string& text);
};
