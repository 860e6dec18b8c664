/*
 * Turns a frame's vector commands into text in one pass, appending to a single string as it goes.
 * The script form writes fills and strokes when their commands arrive. The canvas form only
 * remembers them, and writes the styles with fill() and stroke() at the end-fill command, once the
 * outline already stands in the text. The order of the list therefore matters: a fill or stroke
 * command has to come before the end-fill it should apply to.
 */
#include "io/drawingstatements.h"

#include <locale>
#include <sstream>

#include "io/exporttext.h"

namespace {

// A canvas colour: '#RRGGBB' when opaque, else rgba() with the alpha as a
// fraction of 255 in single precision.
std::string canvasColor(const ColorData& color) {
    if (color.getA() == 255)
        return "'#" + ExportText::rrggbb(color) + "'";
    std::ostringstream out;
    // The classic locale keeps the decimal point: a comma would split the alpha into two
    // arguments. An alpha of 51 gives 0.2, and 128 gives 0.501961.
    out.imbue(std::locale::classic());
    out << "'rgba(" << color.getR() << "," << color.getG() << "," << color.getB() << ","
        << static_cast<float>(color.getA()) / 255.0f << ")'";
    return out.str();
}

// The command's point, or the origin for a command that holds too few.
PointData pointAt(const VectorData& command, std::size_t index) {
    return index < command.points.size() ? command.points[index] : PointData(0, 0);
}

} // namespace

DrawingStatements::DrawingStatements(Form form) : form(form) {}

DrawingStatements::~DrawingStatements() = default;

std::string DrawingStatements::of(const std::vector<VectorData>& commands, Form form) {
    // Each call starts with new style flags, so the first fill and the first stroke state their
    // colours instead of relying on what an earlier text left in the canvas.
    DrawingStatements statements(form);
    for (const VectorData& command : commands)
        statements.append(command);
    return statements.text;
}

void DrawingStatements::append(const VectorData& command) {
    switch (command.getType()) {
    case VectorData::TYPE_FILL:
        appendFill(command);
        break;
    case VectorData::TYPE_STROKE:
        appendStroke(command);
        break;
    case VectorData::TYPE_MOVE:
        appendPoint("Draw:MoveTo(", "screen.moveTo(", pointAt(command, 0));
        break;
    case VectorData::TYPE_LINE:
        appendPoint("Draw:LineTo(", "screen.lineTo(", pointAt(command, 0));
        break;
    case VectorData::TYPE_CURVE_QUADRATIC:
        appendQuadratic(command);
        break;
    case VectorData::TYPE_CURVE_CUBIC:
        appendCubic(command);
        break;
    case VectorData::TYPE_CLOSE_PATH:
        // A Mirelan fill closes its outline itself.
        if (form == Form::Canvas)
            text += "screen.closePath();\n";
        break;
    case VectorData::TYPE_ENDFILL:
        appendEndFill();
        break;
    default:
        break;
    }
}

void DrawingStatements::appendFill(const VectorData& command) {
    fill = command.fillColor;
    // Counts the fills still open, so that an end-fill can tell whether it has a fill to end.
    ++openFills;
    fillStyleWrittenForShape = false;
    if (form == Form::Script) {
        text += "\nDraw:BeginFill(0x" + ExportText::rrggbb(fill) + ", " +
                std::to_string(fill.getA()) + ", screen)\n";
    } else {
        text += "\nscreen.beginPath();\n";
    }
}

void DrawingStatements::appendStroke(const VectorData& command) {
    stroke = command.stroke;
    if (form == Form::Script) {
        text += "Draw:LineStyle(" + ExportText::number(stroke.getThickness()) + ", 0x" +
                ExportText::rrggbb(stroke) + ", " + std::to_string(stroke.getA()) + ", screen)\n";
        return;
    }
    // Nothing is written yet, since the canvas applies a style when stroke() runs. The flags are
    // cleared only on a difference from the last stroke drawn, so a repeated style is not stated
    // again.
    if (!stroke.equalTo(lastStroke))
        strokeStyleCurrent = false;
    if (stroke.getThickness() != lastStroke.getThickness())
        lineWidthCurrent = false;
}

void DrawingStatements::appendPoint(const char* script, const char* canvas, const PointData& p) {
    // A quadratic curve that follows begins its statement with this position.
    pen = p;
    if (form == Form::Script) {
        text += script + point(p) + ", screen)\n";
    } else {
        text += canvas + point(p) + ");\n";
    }
}

void DrawingStatements::appendQuadratic(const VectorData& command) {
    const std::string numbers =
        point(pen) + ", " + point(pointAt(command, 0)) + ", " + point(pointAt(command, 1));
    // Moved only after numbers is built, because that text starts with the old position.
    pen = pointAt(command, 1);
    if (form == Form::Script) {
        text += "Draw:CurveTo(" + numbers + ", screen)\n";
    } else {
        text += "screen.quadraticCurveTo(" + numbers + ");\n";
    }
}

void DrawingStatements::appendCubic(const VectorData& command) {
    const std::string numbers = point(pointAt(command, 0)) + ", " + point(pointAt(command, 1)) +
                                ", " + point(pointAt(command, 2));
    if (form == Form::Script) {
        text += "Draw:CubicCurveTo(" + numbers + ", screen)\n";
    } else {
        text += "screen.bezierCurveTo(" + numbers + ");\n";
    }
}

void DrawingStatements::appendEndFill() {
    if (form == Form::Script) {
        if (openFills > 0)
            text += "Draw:EndFill(screen)\n";
    } else {
        // The fill comes first so that the line is painted over its edge.
        if (openFills > 0)
            appendCanvasFill();
        // The stroke needs no open fill; a thickness of 0 means no line.
        if (stroke.getThickness() > 0)
            appendCanvasStroke();
    }
    // Without this check an unmatched end would wrap the unsigned count round to its largest
    // value, and later unmatched ends would pass for matched ones.
    if (openFills > 0)
        --openFills;
}

void DrawingStatements::appendCanvasFill() {
    // The first fill states its colour even when it equals the initial lastFill, because the
    // canvas may hold another colour by then. After that, fills of red, red and blue state red
    // once and blue once.
    if (!fillStyleWritten || (!fill.equalTo(lastFill) && !fillStyleWrittenForShape)) {
        text += "screen.fillStyle = " + canvasColor(fill) + ";\n";
        fillStyleWritten = true;
        fillStyleWrittenForShape = true;
    }
    text += "screen.fill();\n";
    lastFill = fill;
}

void DrawingStatements::appendCanvasStroke() {
    if (!strokeStyleWritten || (!stroke.equalTo(lastStroke) && !strokeStyleCurrent)) {
        text += "screen.strokeStyle = " + canvasColor(stroke) + ";\n";
        strokeStyleWritten = true;
        strokeStyleCurrent = true;
    }
    if (stroke.getThickness() != lastStroke.getThickness() && !lineWidthCurrent) {
        text += "screen.lineWidth = " + ExportText::number(stroke.getThickness()) + ";\n";
        text += "screen.lineCap = 'round';\n";
        lineWidthCurrent = true;
    }
    text += "screen.stroke();\n";
    lastStroke = stroke;
}

std::string DrawingStatements::point(const PointData& p) const {
    return ExportText::number(p.x) + ", " + ExportText::number(p.y);
}
