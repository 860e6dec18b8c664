#pragma once

#include <fstream>
#include <string>

// The line writer of every text output: one line per call on a stream that
// the first line opens with truncation and that stays open afterwards.
class LineWriter {
public:
    LineWriter() = delete;
    virtual ~LineWriter();

    // Writes line and "\n" to stream and flushes. When opened is false the
    // stream is first opened on path with truncation (opened becomes true
    // either way); a closed stream is reopened on path for appending. Answers
    // whether the line reached the file: false when the stream could not be
    // opened or when this or an earlier write on it failed (a full disk, a
    // file size limit).
    static bool write(const std::string& path, std::string line, std::ofstream& stream,
                      bool& opened);
};
