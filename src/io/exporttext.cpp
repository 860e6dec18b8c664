/*
 * Formats numbers, colours, paths and escaped text through static functions that keep no state
 * between calls.
 */
#include "io/exporttext.h"

#include <locale>
#include <sstream>

#include "app/tovu.h"
#include "shape/stringhelper.h"

ExportText::~ExportText() = default;

std::string ExportText::number(double value) {
    std::ostringstream out;
    // Under a global locale with a decimal comma, 12.5 would otherwise come out as "12,5".
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

std::string ExportText::rrggbb(const ColorData& color) {
    return Tovu::int255ToHex(color.getR()) + Tovu::int255ToHex(color.getG()) +
           Tovu::int255ToHex(color.getB());
}

std::string ExportText::withEnding(const std::string& path, const std::string& ending) {
    // The size is checked first because the unsigned subtraction would wrap for a short path. Only
    // the path is lowered, so ending has to be given in lower case.
    if (path.size() >= ending.size() &&
        StringHelper::toLower(path.substr(path.size() - ending.size())) == ending) {
        return path;
    }
    return path + ending;
}

std::string ExportText::xmlEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // The cast keeps UTF-8 bytes from 0x80 up, which are negative where char is signed.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                out += c;
            break;
        }
    }
    return out;
}
