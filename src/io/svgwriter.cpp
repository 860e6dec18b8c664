#include "io/svgwriter.h"

#include "app/about.h"
#include "io/exporttext.h"
#include "shape/stringhelper.h"

namespace {

// Writes exactly count pairs however many points the command holds, since a path letter needs its
// full set: the single point (5, 7) with count 2 gives the pairs 5 7 and 0 0.
std::string numbers(const std::vector<PointData>& points, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        const PointData p = i < points.size() ? points[i] : PointData(0, 0);
        text += (i == 0 ? "" : " ") + ExportText::number(p.x) + " " + ExportText::number(p.y);
    }
    return text;
}

// The colour's alpha as an attribute ("fill-opacity" for the kind "fill"),
// empty for an opaque colour, which is SVG's default.
std::string opacity(const std::string& kind, const ColorData& color) {
    if (color.getA() >= 255)
        return std::string();
    // SVG takes opacity from 0 to 1, so an alpha of 51 is passed on as 51 / 255 = 0.2.
    return " " + kind + "-opacity=\"" + ExportText::number(color.getA() / 255.0) + "\"";
}

} // namespace

SvgWriter::~SvgWriter() = default;

// The namespaces make the file readable by SVG programs: without them the
// svg element is not known as SVG and the inkscape prefix is unbound.
std::vector<std::string> SvgWriter::opening(const ProjectFileWriter::Stage& stage) {
    return {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>",
            "<!-- Created with " + TovuAbout::app_title + " v" + TovuAbout::app_version + " (" +
                TovuAbout::app_website + ") -->\n",
            "<svg width=\"" + StringHelper::doubleToString(stage.width) + "\" height=\"" +
                StringHelper::doubleToString(stage.height) +
                "\" version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
                "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\">"};
}

std::string SvgWriter::closing() {
    return "</svg>";
}

// The label is escaped because it stands in an attribute; shapes goes in unchanged and must
// already be markup.
std::string SvgWriter::layerGroup(unsigned int layer, const std::string& label,
                                  const std::string& shapes) {
    return "<g\n\tinkscape:label=\"" + ExportText::xmlEscaped(label) + "\"\n" +
           "\tinkscape:groupmode=\"layer\"\n" + "\tid=\"layer" +
           StringHelper::unsignedIntegerToString(layer) + "\">\n" + "\t\t\n" + shapes + "\n</g>";
}

std::string SvgWriter::shapes(const std::vector<VectorData>& commands) {
    SvgWriter writer;
    for (const VectorData& command : commands)
        writer.append(command);
    writer.finish();
    return writer.text;
}

void SvgWriter::append(const VectorData& command) {
    const std::vector<PointData>& p = command.points;
    switch (command.getType()) {
    case VectorData::TYPE_INIT:
        openShapeGroup(command);
        break;
    case VectorData::TYPE_FILL:
        openPath(command);
        break;
    case VectorData::TYPE_STROKE:
        // Only remembered here: it is written when a path closes and stays in force for later
        // paths until another stroke command replaces it.
        stroke = command.stroke;
        break;
    case VectorData::TYPE_MOVE:
        appendPathData(" M " + numbers(p, 1));
        pen = p.empty() ? PointData(0, 0) : p[0];
        break;
    case VectorData::TYPE_LINE:
        appendPathData(" L " + numbers(p, 1));
        pen = p.empty() ? PointData(0, 0) : p[0];
        break;
    case VectorData::TYPE_CURVE_QUADRATIC:
        appendPathData(" Q " + numbers({pen}, 1) + " " + numbers(p, 2));
        pen = p.size() > 1 ? p[1] : PointData(0, 0);
        break;
    case VectorData::TYPE_CURVE_CUBIC:
        appendPathData("C " + numbers(p, 3));
        break;
    case VectorData::TYPE_CLOSE_PATH:
        // Closed, so that a stroke joins its last edge to its first.
        appendPathData(" Z");
        closePath();
        break;
    case VectorData::TYPE_ENDFILL:
        // An outline left open (a pencil stroke) ends with its fill.
        closePath();
        break;
    default:
        break;
    }
}

// An open path is completed first so that it stays inside its own group; only a command with
// exactly one point supplies a transform centre.
void SvgWriter::openShapeGroup(const VectorData& command) {
    closePath();
    if (shapeGroupOpen)
        text += "\t</g>\n";
    if (command.points.size() == 1) {
        const PointData& pivot = command.points[0];
        text += "\t<g inkscape:transform-center-x=\"" + StringHelper::doubleToString(pivot.x) +
                "\" " + "inkscape:transform-center-y=\"" + StringHelper::doubleToString(pivot.y) +
                "\">\n";
    } else {
        text += "\t<g>\n";
    }
    shapeGroupOpen = true;
}

void SvgWriter::openPath(const VectorData& command) {
    closePath();
    text += "\t\t<path d=\"";
    pathOpen = true;
    fill = command.fillColor;
    ++openFills;
}

// Path data outside a path element would break the file; it is left out.
void SvgWriter::appendPathData(const std::string& data) {
    if (pathOpen)
        text += data;
}

void SvgWriter::closePath() {
    if (!pathOpen)
        return;
    text += "\"";
    if (openFills > 0) {
        text += " fill=\"#" + ExportText::rrggbb(fill) + "\"" + opacity("fill", fill);
    }
    if (stroke.getThickness() > 0) {
        text += " stroke=\"#" + ExportText::rrggbb(stroke) + "\"";
        text += " stroke-width=\"" + ExportText::number(stroke.getThickness()) + "\"";
        // The stage's pen: round ends, and corners mitred up to cairo's
        // limit of 10 (SVG's own defaults are flat ends and a limit of 4).
        text += " stroke-linecap=\"round\" stroke-linejoin=\"miter\" stroke-miterlimit=\"10\"";
        text += opacity("stroke", stroke);
    }
    text += " />\n";
    pathOpen = false;
    if (openFills > 0)
        --openFills;
}

void SvgWriter::finish() {
    closePath();
    // No line break follows, as layerGroup puts one before its own closing tag.
    if (shapeGroupOpen)
        text += "\t</g>";
}
