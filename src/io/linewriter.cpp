/*
 * Writes single lines through a stream and an opened flag that the caller keeps between calls.
 */
#include "io/linewriter.h"

LineWriter::~LineWriter() = default;

bool LineWriter::write(const std::string& path, const std::string& line, std::ofstream& stream,
                       bool& opened) {
    if (!opened) {
        stream.open(path, std::ios::out | std::ios::trunc);
        // Set even if opening fails, so a later call appends instead of truncating.
        opened = true;
    } else if (!stream.is_open()) {
        stream.open(path, std::ios::out | std::ios::app);
    }
    if (!stream.is_open())
        return false;
    stream << line << '\n';
    stream.flush();
    return stream.good();
}
