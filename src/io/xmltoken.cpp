#include "io/xmltoken.h"

#include <utility>

XmlToken::XmlToken() = default;

XmlToken::XmlToken(std::string value, bool quoted) : value(std::move(value)), quoted(quoted) {}

XmlToken::~XmlToken() = default;

void XmlToken::setValue(std::string v) {
    value = std::move(v);
}

const std::string& XmlToken::getValue() const {
    return value;
}

bool XmlToken::isQuoted() const {
    return quoted;
}
