#pragma once

#include <string>
#include <vector>

// Static conversions between text and numbers. Never instantiated.
class StringHelper {
public:
    StringHelper() = delete;
    virtual ~StringHelper();

    static std::string toLower(std::string s);
    static std::string toUpper(std::string s);
    static std::string integerToString(int v);
    static std::string unsignedIntegerToString(unsigned int v);
    // "0.0" for zero; otherwise general notation, six significant digits.
    static std::string doubleToString(double v);
    // Appends v as a formatted output stream writes a double by default, in
    // the classic locale: general notation with six significant digits and no
    // trailing zeros ("0" for zero, "-0" for negative zero, "12.5",
    // "1.23457e+06", "1e-05").
    static void appendDouble(std::string& out, double v);
    // Leading decimal integer, 0 when none; out-of-range values saturate.
    static int toInteger(std::string s);
    static unsigned int toUnsignedInteger(std::string s);
    static long toLong(std::string s);
    static double toDouble(std::string s);
    static bool toBoolean(std::string s);
    static std::vector<std::string> split(const std::string& text, const std::string& delimiter);
    static std::string trim(std::string s);
};
