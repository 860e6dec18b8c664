/*
 * Declares the name and value pair that a tag holds in its attribute list. It owns both strings,
 * and the getters lend references that last no longer than the object.
 */
#pragma once

#include <string>

// One attribute of an element; the value is kept without its quotes.
class XmlTagProperty {
public:
    XmlTagProperty();
    XmlTagProperty(std::string name, std::string value);
    XmlTagProperty(const XmlTagProperty&) = default;
    // The declared destructor suppresses implicit moves; noexcept lets a growing vector move its
    // elements instead of copying both strings.
    XmlTagProperty(XmlTagProperty&&) noexcept = default;
    XmlTagProperty& operator=(const XmlTagProperty&) = default;
    XmlTagProperty& operator=(XmlTagProperty&&) noexcept = default;
    virtual ~XmlTagProperty();

    void setName(std::string name);
    void setValue(std::string value);
    const std::string& getName() const;
    const std::string& getValue() const;

    XmlTagProperty clone() const;
    void copy(const XmlTagProperty& other);
    bool equalTo(const XmlTagProperty& other) const;
    // name="value"
    std::string toString() const;

private:
    std::string name;
    std::string value;
};
