#pragma once

#include <string>
#include <vector>

#include "io/projectdocument.h"
#include "shape/colordata.h"
#include "shape/vectordata.h"

// The lines of a project file, byte for byte. Values stand in double quotes;
// a layer label's double quotes become single quotes, and its "<", "&" and
// ">" character references. The stage's width, height and frame rate are whole numbers within
// the stage's range. Each function answers one line without its line end, except the
// body, whose lines each end with "\n".
class ProjectFileWriter {
public:
    // The stage settings the stage line shows.
    struct Stage {
        double width = 800;
        double height = 600;
        ColorData background;
        unsigned int fps = 12;
    };

    ProjectFileWriter() = delete;
    virtual ~ProjectFileWriter();

    static std::string rootOpening();
    static std::string rootClosing();
    static std::string stageLine(const Stage& stage, unsigned int layers, unsigned int frames);
    static std::string layerOpening(unsigned int layer, const std::string& label, bool visible,
                                    bool locked);
    static std::string layerClosing(unsigned int layer);
    // A key frame's cell (SpanState::None or Start) is an element with a body.
    static bool hasBody(SpanState span);
    // The opening line of a key frame, the single line of a held cell, or
    // the empty text for a state the file does not know.
    static std::string frameLine(unsigned int frame, SpanState span, unsigned int tween);
    static std::string frameClosing(unsigned int frame);
    // One line per command the file stores, each ended by "\n"; every fill
    // element is closed.
    static std::string body(const std::vector<VectorData>& commands);

    // The whole file of a document description, one entry per line. Stage
    // settings the description leaves open take the new stage's values.
    static std::vector<std::string> lines(const ProjectDocument& document);

private:
    // The command's line and its "\n", or nothing for a kind the file does
    // not store.
    static void appendCommandLine(std::string& out, const VectorData& command);
    static void appendElement(std::string& out, const char* opening, const VectorData& command,
                              std::size_t count, const char* closing);
    static void appendCell(std::vector<std::string>& out, unsigned int frame,
                           const ProjectCell& cell);
};
