#include "io/replacingfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace {

std::string temporaryPathFor(const std::string& target) {
    const std::string::size_type slash = target.rfind('/');
    const std::string::size_type nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string::size_type dot = target.rfind('.');
    if (dot == std::string::npos || dot <= nameStart)
        dot = target.size();
    return target.substr(0, dot) + "~" + std::to_string(getpid()) + target.substr(dot);
}

} // namespace

ReplacingFile::ReplacingFile(std::string target)
    : target(std::move(target)), temporaryPath(temporaryPathFor(this->target)) {}

ReplacingFile::~ReplacingFile() {
    if (!committed)
        std::remove(temporaryPath.c_str());
}

const std::string& ReplacingFile::getTarget() const {
    return target;
}

const std::string& ReplacingFile::getTemporaryPath() const {
    return temporaryPath;
}

bool ReplacingFile::commit(std::ofstream& stream) {
    if (!stream.is_open())
        return false;
    stream.close();
    if (stream.fail())
        return false;
    // The new file keeps the permissions of the one it replaces.
    struct stat existing;
    if (stat(target.c_str(), &existing) == 0)
        chmod(temporaryPath.c_str(), existing.st_mode & 07777);
    committed = std::rename(temporaryPath.c_str(), target.c_str()) == 0;
    return committed;
}
