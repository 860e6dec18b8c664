#pragma once

#include <string>
#include <vector>

#include "io/projectfilewriter.h"

// The lines of an HTML5 page that plays a document on a canvas: one drawing
// function per frame, shown in a loop at the frame rate when there are two
// frames or more, else the first frame alone.
class Html5Writer {
public:
    Html5Writer() = delete;
    virtual ~Html5Writer();

    // The page up to the first frame function: the head, the script's
    // variables and the start function with its background fill. A frame
    // rate of 0 gives the still page, showing the first frame, since no
    // interval stands for it.
    static std::vector<std::string> opening(const ProjectFileWriter::Stage& stage,
                                            unsigned int frameCount);
    // A frame function is its opening line, one canvas-form text per layer
    // from the bottom layer up, and the closing line.
    static std::string frameOpening(unsigned int frame);
    static std::string frameClosing();
    // The page after the last frame function; the last entry holds the canvas.
    static std::vector<std::string> closing(const ProjectFileWriter::Stage& stage);

private:
    static std::string backgroundFill(const ProjectFileWriter::Stage& stage);
    static std::string stageFill(const ProjectFileWriter::Stage& stage);
};
