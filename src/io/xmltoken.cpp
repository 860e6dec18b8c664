/*
 * Moves a string into the token and lends it back by const reference.
 */
#include "io/xmltoken.h"

#include <utility>

XmlToken::XmlToken() = default;

XmlToken::XmlToken(std::string value) : value(std::move(value)) {}

XmlToken::~XmlToken() = default;

void XmlToken::setValue(std::string v) {
    value = std::move(v);
}

const std::string& XmlToken::getValue() const {
    return value;
}
