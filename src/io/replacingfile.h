#pragma once

#include <fstream>
#include <string>

// A file written under a temporary name beside its target and moved over the
// target only once it is complete, so a failed write never costs the file
// that stood at the target before. A target that is a symbolic link stands
// for the file the link ends at: that file is replaced and the link kept. A
// target that is no plain file (a device, a pipe) is written in place, since
// a rename would put a plain file where it stood.
class ReplacingFile {
public:
    explicit ReplacingFile(std::string target);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // Removes the temporary file unless it was committed.
    virtual ~ReplacingFile();

    // The file that is replaced: the given path, or the file its links end at.
    const std::string& getTarget() const;
    // Where the lines go until the commit: in the target's folder, the
    // target's name with "~" and the process ID before its extension
    // ("a/drawing.tvd" gives "a/drawing~4711.tvd"); the target itself when
    // it is written in place.
    const std::string& getTemporaryPath() const;

    // Closes the stream written on the temporary path and, when every byte
    // reached the file and the file is on the disk (fsync), renames it over
    // the target and flushes the folder's entries. Answers whether the
    // target now holds the new file; on false the target is untouched.
    bool commit(std::ofstream& stream);

private:
    std::string target;
    bool inPlace;
    std::string temporaryPath;
    bool committed = false;
};
