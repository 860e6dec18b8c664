/*
 * Stores an element's name and attributes and derives copies, comparisons and debug text from
 * them. Constructors and setters take their arguments by value and move them in, so a caller's
 * temporary is not copied. Children sit by value in one vector, so a tag owns its whole subtree.
 */
#include "io/xmltag.h"

#include <utility>

XmlTag::XmlTag() = default;

XmlTag::XmlTag(std::string name) : name(std::move(name)) {}

XmlTag::XmlTag(std::string name, std::vector<XmlTagProperty> properties)
    : name(std::move(name)), properties(std::move(properties)) {}

XmlTag::~XmlTag() = default;

void XmlTag::setName(std::string n) {
    name = std::move(n);
}

const std::string& XmlTag::getName() const {
    return name;
}

void XmlTag::setProperties(std::vector<XmlTagProperty> p) {
    properties = std::move(p);
}

const std::vector<XmlTagProperty>& XmlTag::getProperties() const {
    return properties;
}

XmlTag XmlTag::clone() const {
    return XmlTag(name, properties);
}

// Replaces name and attributes; this tag's own children and text stay as they were.
void XmlTag::copy(const XmlTag& other) {
    name = other.name;
    properties = other.properties;
}

bool XmlTag::equalTo(const XmlTag& other) const {
    if (name != other.name || properties.size() != other.properties.size()) {
        return false;
    }
    // The sizes are known to match here, so k is a valid index in both lists.
    for (std::size_t k = 0; k < properties.size(); ++k) {
        if (!properties[k].equalTo(other.properties[k])) {
            return false;
        }
    }
    return true;
}

std::size_t XmlTag::addChild(XmlTag child) {
    children.push_back(std::move(child));
    return children.size();
}

// The reference holds only until children changes, since addChild may reallocate the vector.
// Out-of-range calls share one static tag.
const XmlTag& XmlTag::getChild(std::size_t n) const {
    static const XmlTag empty;
    return n < children.size() ? children[n] : empty;
}

std::string XmlTag::toString() const {
    std::string out;
    appendDebugText(out);
    return out;
}

// Appends to one buffer so that a deep tree is not copied once per level.
void XmlTag::appendDebugText(std::string& out) const {
    out += name;
    out += ' ';
    for (const XmlTagProperty& property : properties) {
        out += property.toString();
        out += ' ';
    }
    out += '\n';
    // Each descendant gets a single tab whatever its depth, and its text already ends in a
    // newline, so a blank line follows a leaf.
    for (const XmlTag& child : children) {
        out += '\t';
        child.appendDebugText(out);
        out += '\n';
    }
}
