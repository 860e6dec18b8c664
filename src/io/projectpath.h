#pragma once

#include <string>

// The project file's path rule, shared by Save and Open.
class ProjectPath {
public:
    ProjectPath() = delete;
    virtual ~ProjectPath();

    // The path with ".tvd" appended unless its last four characters already
    // read ".tvd" in any case: "a/b.TVD" stays, "a/b.xml" becomes "a/b.xml.tvd".
    static std::string withExtension(const std::string& path);
};
