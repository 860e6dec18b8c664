#pragma once

#include <string>
#include <vector>

#include "shape/colordata.h"
#include "shape/pointdata.h"
#include "shape/strokecolordata.h"
#include "shape/vectordata.h"

// The drawing statements of one frame's command list, in one of two forms:
// the Mirelan script form ("Draw:MoveTo(20, 10, screen)") or the HTML5
// canvas form ("screen.moveTo(20, 10);"). The canvas form states a fill or
// stroke style only when it differs from the one the canvas already holds
// within the same text.
class DrawingStatements {
public:
    enum class Form { Script, Canvas };

    virtual ~DrawingStatements();

    static std::string of(const std::vector<VectorData>& commands, Form form);

private:
    explicit DrawingStatements(Form form);

    void append(const VectorData& command);
    void appendFill(const VectorData& command);
    void appendStroke(const VectorData& command);
    void appendPoint(const char* script, const char* canvas, const PointData& p);
    void appendQuadratic(const VectorData& command);
    void appendCubic(const VectorData& command);
    void appendEndFill();
    void appendCanvasFill();
    void appendCanvasStroke();
    std::string point(const PointData& p) const;

    Form form;
    std::string text;
    ColorData fill;
    StrokeColorData stroke;
    unsigned int openFills = 0;
    PointData pen;
    // What the canvas holds from earlier statements of this text.
    ColorData lastFill{0, 0, 0, 255};
    StrokeColorData lastStroke{0, 0, 0, 255};
    bool fillStyleWritten = false;
    bool fillStyleWrittenForShape = false;
    bool strokeStyleWritten = false;
    bool strokeStyleCurrent = false;
    bool lineWidthCurrent = false;
};
