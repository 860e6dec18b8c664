#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "io/xmltagproperty.h"

// One element of the XML reader's tree: a name, its attributes in document
// order (duplicates kept), its text content and its child elements.
class XmlTag {
public:
    std::vector<XmlTag> children;
    // Empty when the element has no text.
    std::string text;

    XmlTag();
    explicit XmlTag(std::string name);
    XmlTag(std::string name, std::vector<XmlTagProperty> properties);
    // The declared destructor would otherwise leave copying as the only way
    // to grow a child list: each growth would copy whole subtrees.
    XmlTag(const XmlTag&) = default;
    XmlTag(XmlTag&&) noexcept = default;
    XmlTag& operator=(const XmlTag&) = default;
    XmlTag& operator=(XmlTag&&) noexcept = default;
    virtual ~XmlTag();

    void setName(std::string name);
    const std::string& getName() const;
    void setProperties(std::vector<XmlTagProperty> properties);
    const std::vector<XmlTagProperty>& getProperties() const;

    // Name and attributes only, without children or text.
    XmlTag clone() const;
    void copy(const XmlTag& other);
    // Same name and pairwise equal attributes in order; children and text are not compared.
    bool equalTo(const XmlTag& other) const;
    // Appends the child; answers the new child count.
    std::size_t addChild(XmlTag child);
    // Child n, or an empty element when n is out of range.
    const XmlTag& getChild(std::size_t n) const;
    // A debug text of the element and its descendants.
    std::string toString() const;

private:
    std::string name;
    std::vector<XmlTagProperty> properties;

    void appendDebugText(std::string& out) const;
};
