/*
 * Keeps one name and value pair, moved in by the constructor and setters and lent out by const
 * reference. Copies and comparisons cover both strings, and comparison is exact, including letter
 * case.
 */
#include "io/xmltagproperty.h"

#include <utility>

XmlTagProperty::XmlTagProperty() = default;

XmlTagProperty::XmlTagProperty(std::string name, std::string value)
    : name(std::move(name)), value(std::move(value)) {}

XmlTagProperty::~XmlTagProperty() = default;

void XmlTagProperty::setName(std::string n) {
    name = std::move(n);
}

void XmlTagProperty::setValue(std::string v) {
    value = std::move(v);
}

const std::string& XmlTagProperty::getName() const {
    return name;
}

const std::string& XmlTagProperty::getValue() const {
    return value;
}

XmlTagProperty XmlTagProperty::clone() const {
    return XmlTagProperty(name, value);
}

void XmlTagProperty::copy(const XmlTagProperty& other) {
    name = other.name;
    value = other.value;
}

bool XmlTagProperty::equalTo(const XmlTagProperty& other) const {
    return name == other.name && value == other.value;
}

// The value goes between the quotes unchanged, with no escaping: name x and value 1 give x="1".
std::string XmlTagProperty::toString() const {
    return name + "=\"" + value + "\"";
}
