#include "shape/stringhelper.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <sstream>

StringHelper::~StringHelper() = default;

// ASCII letters only, whatever the locale: in a single-byte locale
// std::tolower would also change bytes from 128 up, and with them a file name.
std::string StringHelper::toLower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

std::string StringHelper::toUpper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

std::string StringHelper::integerToString(int v) {
    return std::to_string(v);
}

std::string StringHelper::unsignedIntegerToString(unsigned int v) {
    return std::to_string(v);
}

namespace {

// Exact powers of ten: every one up to 1e22 is a double.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestPower = 22;

// The decimal exponents the quick rounding takes on: a value scaled by
// 10^(5 - exponent) needs one multiplication or division by an exact power.
constexpr int kLowestQuickExponent = 5 - kLargestPower;

// a * 10^(5 - exponent): one correctly rounded operation, so within a
// relative 2^-53 of the true product.
double scaled(double a, int exponent) {
    const int k = 5 - exponent;
    return k >= 0 ? a * kPowersOfTen[k] : a / kPowersOfTen[-k];
}

// Rounds a positive finite a to six significant digits, to nearest: digits
// from 100000 to 999999 and the decimal exponent of the first one. The
// exponent is first the one of a itself, where a scaled lies in [10^5, 10^6);
// scaled values lie within 1.2e-10 of the true ones, so unless one lies that
// near halfway between two integers its rounding is the exact one. Near
// halfway (a true tie among them) the answer is false and the exact
// formatter decides.
bool roundToSixDigits(double a, std::uint32_t& digits, int& exponent) {
    exponent = 0;
    while (exponent < kLargestPower && a >= kPowersOfTen[exponent + 1])
        ++exponent;
    if (exponent == kLargestPower)
        return false;
    double m = scaled(a, exponent);
    while (m < 100000) {
        if (--exponent < kLowestQuickExponent)
            return false;
        m = scaled(a, exponent);
    }
    const double whole = std::floor(m);
    const double fraction = m - whole;
    if (std::fabs(fraction - 0.5) < 1e-9)
        return false;
    digits = static_cast<std::uint32_t>(whole) + (fraction > 0.5 ? 1 : 0);
    if (digits == 1000000) {
        digits = 100000;
        ++exponent;
    }
    return true;
}

// Writes the general notation of the C formatted output ("%.6g") at text:
// fixed when the exponent is from -4 to 5, else d.ddddde+XX; trailing zeros
// dropped. Answers the end of what it wrote (at most 13 characters).
char* writeGeneral(char* text, std::uint32_t digits, int exponent) {
    char d[6];
    for (int i = 5; i >= 0; --i) {
        d[i] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    int count = 6; // significant digits without the trailing zeros
    while (count > 1 && d[count - 1] == '0')
        --count;
    char* p = text;
    if (exponent >= -4 && exponent < 6) {
        if (exponent < 0) {
            *p++ = '0';
            *p++ = '.';
            for (int i = -1; i > exponent; --i)
                *p++ = '0';
            return std::copy(d, d + count, p);
        }
        const int whole = exponent + 1;
        for (int i = 0; i < whole; ++i)
            *p++ = i < count ? d[i] : '0';
        if (count > whole) {
            *p++ = '.';
            p = std::copy(d + whole, d + count, p);
        }
        return p;
    }
    *p++ = d[0];
    if (count > 1) {
        *p++ = '.';
        p = std::copy(d + 1, d + count, p);
    }
    *p++ = 'e';
    *p++ = exponent < 0 ? '-' : '+';
    const int e = std::abs(exponent);
    if (e >= 100)
        *p++ = static_cast<char>('0' + e / 100);
    *p++ = static_cast<char>('0' + e / 10 % 10);
    *p++ = static_cast<char>('0' + e % 10);
    return p;
}

// Hundredths below 10^4, the form of every coordinate (points keep
// hundredths): when a is the double nearest to a whole number n of
// hundredths, n / 100 has at most six significant digits and lies far nearer
// to a than half a unit of its sixth digit, so it is the rounded value itself.
// Writes it at text and answers the end, or answers null for another value.
char* writeHundredths(char* text, double a) {
    if (!(a < 10000))
        return nullptr;
    const auto n = static_cast<std::uint32_t>(a * 100 + 0.5);
    if (n / 100.0 != a)
        return nullptr;
    char* p = std::to_chars(text, text + 8, n / 100).ptr;
    const std::uint32_t cents = n % 100;
    if (cents != 0) {
        *p++ = '.';
        *p++ = static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0)
            *p++ = static_cast<char>('0' + cents % 10);
    }
    return p;
}

} // namespace

std::string StringHelper::doubleToString(double v) {
    if (v == 0.0)
        return "0.0";
    std::string out;
    appendDouble(out, v);
    return out;
}

// A project file holds a few numbers per command, so the quick rounding
// takes nearly every value; the standard library's exact formatting
// (as the C formatted output does it in the classic locale) takes the rest.
void StringHelper::appendDouble(std::string& out, double v) {
    if (v == 0.0) {
        out += std::signbit(v) ? "-0" : "0";
        return;
    }
    char text[32];
    text[0] = '-';
    char* const digitsAt = v < 0 ? text + 1 : text;
    const double a = std::fabs(v);
    std::uint32_t digits = 0;
    int exponent = 0;
    char* end = writeHundredths(digitsAt, a);
    if (end == nullptr && std::isfinite(a) && roundToSixDigits(a, digits, exponent))
        end = writeGeneral(digitsAt, digits, exponent);
    if (end == nullptr)
        end = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6).ptr;
    out.append(text, end);
}

long StringHelper::toLong(std::string s) {
    // strtol: skips leading white space, optional sign, digits; stops at the
    // first other character; 0 when there is no number; saturates on overflow.
    errno = 0;
    return std::strtol(s.c_str(), nullptr, 10);
}

int StringHelper::toInteger(std::string s) {
    const long v = toLong(s);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

unsigned int StringHelper::toUnsignedInteger(std::string s) {
    // The same integer as toInteger, answered as unsigned ("-1" gives all bits set).
    return static_cast<unsigned int>(toInteger(s));
}

double StringHelper::toDouble(std::string s) {
    // Decimal only: hexadecimal floats, "inf" and "nan" are not numbers of the
    // project's formats, so only the leading decimal part is parsed.
    const char* p = s.c_str();
    const char* q = p;
    while (*q && std::isspace(static_cast<unsigned char>(*q)))
        ++q;
    std::string num;
    if (*q == '+' || *q == '-')
        num += *q++;
    bool digits = false;
    while (std::isdigit(static_cast<unsigned char>(*q))) {
        num += *q++;
        digits = true;
    }
    if (*q == '.') {
        const char* r = q + 1;
        std::string frac = ".";
        bool fracDigits = false;
        while (std::isdigit(static_cast<unsigned char>(*r))) {
            frac += *r++;
            fracDigits = true;
        }
        if (digits || fracDigits) {
            num += frac;
            q = r;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (*q == 'e' || *q == 'E') {
        const char* r = q + 1;
        std::string ex = "e";
        if (*r == '+' || *r == '-')
            ex += *r++;
        bool expDigits = false;
        while (std::isdigit(static_cast<unsigned char>(*r))) {
            ex += *r++;
            expDigits = true;
        }
        if (expDigits)
            num += ex;
    }
    std::istringstream is(num);
    is.imbue(std::locale::classic());
    double v = 0.0;
    is >> v;
    if (is.fail()) {
        // Out of range for a double: strtod answers ±HUGE_VAL or 0 here.
        return std::strtod(num.c_str(), nullptr);
    }
    return v;
}

bool StringHelper::toBoolean(std::string s) {
    return s == "1" || toLower(s) == "true";
}

std::vector<std::string> StringHelper::split(const std::string& text,
                                             const std::string& delimiter) {
    std::vector<std::string> out;
    if (delimiter.empty()) {
        out.push_back(text);
        return out;
    }
    std::string::size_type pos = 0;
    while (true) {
        const std::string::size_type found = text.find(delimiter, pos);
        const std::string piece =
            text.substr(pos, found == std::string::npos ? std::string::npos : found - pos);
        if (!piece.empty())
            out.push_back(trim(piece));
        if (found == std::string::npos)
            break;
        pos = found + delimiter.size();
    }
    return out;
}

std::string StringHelper::trim(std::string s) {
    const std::string::size_type first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const std::string::size_type last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}
