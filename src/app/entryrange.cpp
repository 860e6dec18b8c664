/*
 * Turns the text of a numeric entry into a checked number and a number back into text. A text must
 * pass three tests in turn: its form, its range and, where asked, that it is whole. The refusal
 * message and the entry's width come from the same bounds, so changing a bound changes them
 * together.
 */
#include "app/entryrange.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <locale>
#include <sstream>

#include "shape/stringhelper.h"

namespace {

// The cast matters: std::isdigit is undefined for the negative values a plain char can hold.
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// An optional sign, digits, and a fraction after a point: "12", "-0.5", ".5".
bool isDecimal(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    bool digits = false;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            digits = true;
        }
    }
    // "-" and "." fail for want of a digit; "1e5" and "1 2" fail because the scan stops before the
    // end.
    return digits && i == text.size();
}

constexpr double kNoPosition = 1e15;

std::string wholeText(double value) {
    return std::to_string(static_cast<long long>(value));
}

} // namespace

EntryRange::EntryRange(std::string n, double low, double high, bool w)
    : name(std::move(n)), lowest(low), highest(high), whole(w) {}

EntryRange::~EntryRange() = default;

std::optional<double> EntryRange::read(const std::string& text) const {
    const std::string number = StringHelper::trim(text);
    if (!isDecimal(number)) {
        return std::nullopt;
    }
    const double value = StringHelper::toDouble(number);
    if (value < lowest || value > highest || (whole && value != std::floor(value))) {
        return std::nullopt;
    }
    return value;
}

std::string EntryRange::refusal() const {
    return name + " takes " + (whole ? "a whole number" : "a number") + " from " +
           wholeText(lowest) + " to " + wholeText(highest);
}

int EntryRange::characters() const {
    const std::size_t longest = std::max(wholeText(lowest).size(), wholeText(highest).size());
    // The 3 is a point and two decimals: -21474836 has 9 characters, so such an entry needs 12.
    return static_cast<int>(longest + (whole ? 0 : 3));
}

std::string EntryRange::show(double value) const {
    // The stage's "no extent" (the largest double) is no position.
    if (!(std::abs(value) <= kNoPosition)) {
        // The negated comparison sends NaN here too, since NaN fails every comparison.
        return StringHelper::doubleToString(value);
    }
    // Rounding comes before the zero test, so -0.001 becomes -0, equals 0 and shows as "0.0".
    const double hundredths = std::round(value * 100) / 100;
    if (hundredths == 0 && !whole) {
        return "0.0";
    }
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.setf(std::ios::fixed);
    text.precision(2);
    text << hundredths;
    std::string shown = text.str();
    // Two decimals are present, so the trim stops at the point at the latest: 12.50 gives "12.5"
    // and 100.00 gives "100.", which then loses its point.
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.') {
        shown.pop_back();
    }
    return shown == "-0" ? "0" : shown;
}
