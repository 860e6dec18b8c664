#include "io/linewriter.h"

LineWriter::~LineWriter() = default;

bool LineWriter::write(const std::string& path, std::string line, std::ofstream& stream,
                       bool& opened) {
    if (!opened) {
        stream.open(path, std::ios::out | std::ios::trunc);
        opened = true;
    } else if (!stream.is_open()) {
        stream.open(path, std::ios::out | std::ios::app);
    }
    if (!stream.is_open())
        return false;
    // The line and its end in one piece: each flush is then one write.
    line += '\n';
    stream.write(line.data(), static_cast<std::streamsize>(line.size()));
    stream.flush();
    return stream.good();
}
