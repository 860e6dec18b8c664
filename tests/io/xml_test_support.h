#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "io/basicxml.h"

// What a reader did with one text: the lexer's and the builder's answers and
// everything it wrote to standard output.
struct XmlReadResult {
    bool parsed = false;
    bool built = false;
    std::string output;
};

inline XmlReadResult readXml(BasicXml& xml, const std::string& text) {
    XmlReadResult result;
    testing::internal::CaptureStdout();
    result.parsed = xml.parse(text);
    result.built = result.parsed && xml.tokenize();
    result.output = testing::internal::GetCapturedStdout();
    return result;
}

inline std::vector<std::string> tokenValues(const BasicXml& xml) {
    std::vector<std::string> values;
    for (const XmlToken& token : xml.getTokens()) {
        values.push_back(token.getValue());
    }
    return values;
}

// A compact picture of a tree: name[attr=value,...]"text"(child,child).
inline std::string describe(const XmlTag& tag) {
    std::string out = tag.getName();
    if (!tag.getProperties().empty()) {
        out += '[';
        for (std::size_t k = 0; k < tag.getProperties().size(); ++k) {
            const XmlTagProperty& property = tag.getProperties()[k];
            out += (k ? "," : "") + property.getName() + "=" + property.getValue();
        }
        out += ']';
    }
    if (!tag.text.empty()) {
        out += "\"" + tag.text + "\"";
    }
    if (!tag.children.empty()) {
        out += '(';
        for (std::size_t k = 0; k < tag.children.size(); ++k) {
            out += (k ? "," : "") + describe(tag.children[k]);
        }
        out += ')';
    }
    return out;
}

// A test-name form of a case's text: bytes outside a safe set become %XX, so
// that distinct texts keep distinct names.
inline std::string caseLabel(const std::string& text) {
    static const std::string safe = "<>/=.-_:!?&'*+,()";
    std::string label;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((byte < 128 && std::isalnum(byte)) || safe.find(c) != std::string::npos) {
            label += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            label += escaped;
        }
    }
    return label;
}
