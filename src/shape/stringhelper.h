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
    // Leading decimal integer, 0 when none; out-of-range values saturate.
    static int toInteger(std::string s);
    static unsigned int toUnsignedInteger(std::string s);
    static long toLong(std::string s);
    static double toDouble(std::string s);
    static bool toBoolean(std::string s);
    static std::vector<std::string> split(const std::string& text, const std::string& delimiter);
    static std::string trim(std::string s);
};
