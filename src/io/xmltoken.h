#pragma once

#include <string>

// One lexical token of the XML reader, as the reader hands it out (a copy of
// its value): a name, a number, a quoted value (without its quotes) or a
// single character such as "<", a blank or a tab.
class XmlToken {
public:
    XmlToken();
    explicit XmlToken(std::string value);
    XmlToken(const XmlToken&) = default;
    XmlToken(XmlToken&&) noexcept = default;
    XmlToken& operator=(const XmlToken&) = default;
    XmlToken& operator=(XmlToken&&) noexcept = default;
    virtual ~XmlToken();

    void setValue(std::string value);
    const std::string& getValue() const;

private:
    std::string value;
};
