#pragma once

#include <string>
#include <vector>

#include "io/projectfilewriter.h"
#include "shape/colordata.h"
#include "shape/pointdata.h"
#include "shape/strokecolordata.h"
#include "shape/vectordata.h"

// The text of an SVG image of one frame: one group per layer, bottom layer
// first, one group per shape inside it with its rotation pivot as the
// transform centre, and one path element per filled outline; a closed
// outline's path ends with "Z", an outline is stroked with the stage's round
// caps and miter limit, and a colour's alpha below 255 is written as its
// opacity.
class SvgWriter {
public:
    virtual ~SvgWriter();

    // The XML declaration, the comment naming the program and the opening
    // svg element, one entry per write.
    static std::vector<std::string> opening(const ProjectFileWriter::Stage& stage);
    static std::string closing();
    // A layer group around the shape text of that layer's cell; the label
    // is escaped for the attribute.
    static std::string layerGroup(unsigned int layer, const std::string& label,
                                  const std::string& shapes);
    // The shape groups and path elements of one command list. Every element
    // it opens is closed, also for an outline without a closing command.
    static std::string shapes(const std::vector<VectorData>& commands);

private:
    SvgWriter() = default;

    void append(const VectorData& command);
    void openShapeGroup(const VectorData& command);
    void openPath(const VectorData& command);
    void appendPathData(const std::string& data);
    void closePath();
    void finish();

    std::string text;
    bool shapeGroupOpen = false;
    bool pathOpen = false;
    ColorData fill;
    StrokeColorData stroke;
    unsigned int openFills = 0;
    PointData pen;
};
