#include "shape/stringhelper.h"

#include <cctype>
#include <cerrno>
#include <climits>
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

std::string StringHelper::doubleToString(double v) {
    if (v == 0.0)
        return "0.0";
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os << v; // default general notation, precision 6
    return os.str();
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
