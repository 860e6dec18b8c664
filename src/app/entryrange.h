#pragma once

#include <optional>
#include <string>

// The numbers a numeric entry of the property panel takes: from `lowest` to
// `highest`, whole numbers only or any number, and the entry's name for the
// message that refuses every other text.
class EntryRange {
public:
    EntryRange(std::string name, double lowest, double highest, bool whole);
    virtual ~EntryRange();

    // The number a text says, blanks around it allowed. Empty or blank text,
    // anything but a plain decimal number, a fraction where only whole
    // numbers go and a number outside the range give nothing.
    std::optional<double> read(const std::string& text) const;
    // "<Name> takes a (whole) number from A to B".
    std::string refusal() const;
    // The characters of the longest text in the range, sign and hundredths
    // included.
    int characters() const;
    // A value as the entry shows it: the whole number, to hundredths (the
    // precision of every stored point), without an exponent; "0.0" for a zero
    // that is not a whole-number entry's.
    std::string show(double value) const;

private:
    std::string name;
    double lowest;
    double highest;
    bool whole;
};
