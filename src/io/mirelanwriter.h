#pragma once

#include <string>
#include <vector>

#include "io/projectfilewriter.h"

// The lines of a Mirelan program that draws one frame: a screen-clearing
// function, the frame's drawing function mr_f1 and the background set-up.
class MirelanWriter {
public:
    MirelanWriter() = delete;
    virtual ~MirelanWriter();

    // One entry per write; the first ends with its own line end, so the
    // file's second line is empty. statements is the frame's script form.
    static std::vector<std::string> lines(const ProjectFileWriter::Stage& stage,
                                          const std::string& statements);
};
