/*
 * Completes a project path's extension; the length test comes first because the tail's start would
 * underflow on shorter paths.
 */
#include "io/projectpath.h"

#include "shape/stringhelper.h"

ProjectPath::~ProjectPath() = default;

std::string ProjectPath::withExtension(const std::string& path) {
    static const std::string extension = ".tvd";
    if (path.size() >= extension.size() &&
        StringHelper::toLower(path.substr(path.size() - extension.size())) == extension) {
        return path;
    }
    return path + extension;
}
