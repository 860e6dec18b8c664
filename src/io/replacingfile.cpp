#include "io/replacingfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <utility>

namespace {

// The most links a chain may hold, as the system's own path lookup allows.
constexpr int kMaxLinks = 40;

// The file a chain of symbolic links ends at, so that the link itself stays
// a link and shows the new content; a path that is no link answers itself,
// and so does a chain that loops.
std::string finalTarget(const std::string& path) {
    std::string current = path;
    for (int link = 0; link < kMaxLinks; ++link) {
        struct stat info;
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::string points(PATH_MAX, '\0');
        const ssize_t length = readlink(current.c_str(), points.data(), points.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= points.size())
            return path;
        points.resize(static_cast<std::size_t>(length));
        const std::string::size_type slash = current.rfind('/');
        // A relative link is read from the folder that holds it.
        if (points.front() != '/' && slash != std::string::npos)
            points.insert(0, current.substr(0, slash + 1));
        current = points;
    }
    return path;
}

std::string temporaryPathFor(const std::string& target) {
    const std::string::size_type slash = target.rfind('/');
    const std::string::size_type nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string::size_type dot = target.rfind('.');
    if (dot == std::string::npos || dot <= nameStart)
        dot = target.size();
    return target.substr(0, dot) + "~" + std::to_string(getpid()) + target.substr(dot);
}

bool isSpecialFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

std::string folderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Asks the system to put the file's bytes (or a folder's entries) on the
// disk before answering, so that they outlast a power cut.
bool flushToDisk(const std::string& path, int flags) {
    const int descriptor = open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool flushed = fsync(descriptor) == 0;
    close(descriptor);
    return flushed;
}

} // namespace

ReplacingFile::ReplacingFile(std::string target)
    : target(finalTarget(target)), inPlace(isSpecialFile(this->target)),
      temporaryPath(inPlace ? this->target : temporaryPathFor(this->target)) {}

ReplacingFile::~ReplacingFile() {
    if (!committed && !inPlace)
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
    if (inPlace)
        return !stream.fail();
    // A disk that fills up may say so only when the last bytes are written
    // out, on closing or on the flush to the disk.
    if (stream.fail() || !flushToDisk(temporaryPath, O_RDONLY))
        return false;
    // The new file keeps the permissions of the one it replaces.
    struct stat existing;
    if (stat(target.c_str(), &existing) == 0)
        chmod(temporaryPath.c_str(), existing.st_mode & 07777);
    committed = std::rename(temporaryPath.c_str(), target.c_str()) == 0;
    // The rename itself lasts once the folder's entries are on the disk; a
    // file system that cannot flush a folder has the new file all the same.
    if (committed)
        flushToDisk(folderOf(target), O_RDONLY | O_DIRECTORY);
    return committed;
}
