/*
 * Turns a document into project-file text that ProjectInterpreter can take back. The line
 * functions keep no state between calls, so the nesting is up to the caller: root opening, stage
 * line, then for each layer its opening, its cells in frame order and its closing, and the root
 * closing last. The walk over a whole description follows that order and hands each cell to a
 * helper that pairs a key frame's opening with its body and closing. Element names, attribute
 * positions and number separators are a contract with the reader, so a change here needs the same
 * change there.
 */
#include "io/projectfilewriter.h"

#include "io/exporttext.h"
#include "shape/stringhelper.h"

namespace {

// The leading blank lets callers join attributes directly. The value goes in unescaped, so it must
// not hold a double quote.
std::string quoted(const std::string& name, const std::string& value) {
    return " " + name + "=\"" + value + "\"";
}

std::string truth(bool value) {
    return value ? "true" : "false";
}

// A stage value as the reader takes it back: a whole number within the
// stage's range (a size outside it would be written as "4.29497e+09" and
// read back as 4).
std::string stageValue(double value, double lowest = ProjectStage::MIN_VALUE,
                       double highest = ProjectStage::MAX_VALUE) {
    // Both comparisons are false for NaN, which therefore ends at lowest, and the cast below only
    // sees values that fit. The cast drops the fraction: 800.9 gives 800, 40000 gives 32767 and
    // 0.4 gives 1 with the default range.
    const double kept = value >= highest ? highest : value >= lowest ? value : lowest;
    return std::to_string(static_cast<unsigned int>(kept));
}

// About the length of a command's line, so that a body is seldom copied
// while it grows.
constexpr std::size_t kAverageLine = 40;

// One shared cell returned by reference, so that lines can choose between it and a stored cell
// without copying a command list.
const ProjectCell& emptyCell() {
    static const ProjectCell cell;
    return cell;
}

} // namespace

ProjectFileWriter::~ProjectFileWriter() = default;

// checkRoot refuses a file whose root has another name, whose first attribute is not the version,
// or whose version it does not know.
std::string ProjectFileWriter::rootOpening() {
    return "<Ozmira version=\"2020.03.10\">";
}

std::string ProjectFileWriter::rootClosing() {
    return "</Ozmira>";
}

// The reader cuts colour channels at a comma and a blank, so that separator must stay. It ignores
// the layer and frame counts here and grows the document from the numbered elements instead.
std::string ProjectFileWriter::stageLine(const Stage& stage, unsigned int layers,
                                         unsigned int frames) {
    const ColorData& bg = stage.background;
    const std::string background = "rgb(" + std::to_string(bg.r) + ", " + std::to_string(bg.g) +
                                   ", " + std::to_string(bg.b) + ")";
    return "<stage" + quoted("width", stageValue(stage.width)) +
           quoted("height", stageValue(stage.height)) + quoted("background", background) +
           quoted("fps", stageValue(stage.fps, 0, ProjectStage::MAX_FRAME_RATE)) +
           quoted("layers", std::to_string(layers)) + quoted("frames", std::to_string(frames)) +
           " />";
}

// The number is part of the element name: the reader takes whatever follows "layer" as the layer
// to fill.
std::string ProjectFileWriter::layerOpening(unsigned int layer, const std::string& label,
                                            bool visible, bool locked) {
    std::string safeLabel = label;
    for (char& c : safeLabel) {
        if (c == '"')
            c = '\'';
    }
    // "<", "&" and ">" as character references, so that the file is XML.
    return "<layer" + std::to_string(layer) + quoted("label", ExportText::xmlEscaped(safeLabel)) +
           quoted("visible", truth(visible)) + quoted("locked", truth(locked)) + ">";
}

std::string ProjectFileWriter::layerClosing(unsigned int layer) {
    return "</layer" + std::to_string(layer) + ">";
}

// Both frameLine and appendCell ask this, so an opening line left open is matched by a closing
// one.
bool ProjectFileWriter::hasBody(SpanState span) {
    return span == SpanState::None || span == SpanState::Start;
}

std::string ProjectFileWriter::frameLine(unsigned int frame, SpanState span, unsigned int tween) {
    std::string extend;
    switch (span) {
    case SpanState::None:
        break;
    case SpanState::Start:
        extend = quoted("extend", "start");
        break;
    case SpanState::Mid:
        extend = quoted("extend", "mid");
        break;
    case SpanState::End:
        extend = quoted("extend", "end");
        break;
    // A number cast to SpanState can lie outside the four names; the empty text tells appendCell
    // to leave the cell out.
    default:
        return std::string();
    }
    const std::string tweenText =
        tween == 0 ? std::string() : quoted("tween", std::to_string(tween));
    return "<frame" + std::to_string(frame) + extend + tweenText + (hasBody(span) ? ">" : " />");
}

std::string ProjectFileWriter::frameClosing(unsigned int frame) {
    return "</frame" + std::to_string(frame) + ">";
}

// A fill without its end, or an end without its fill, would make the file
// unreadable: an unmatched end is left out and open fills are closed at the
// end of the body. The drawing tools always write both. The lines are
// appended to one text, which a save does for every command of the document.
std::string ProjectFileWriter::body(const std::vector<VectorData>& commands) {
    std::string out;
    out.reserve(kAverageLine * commands.size());
    unsigned int openFills = 0;
    for (const VectorData& command : commands) {
        if (command.getType() == VectorData::TYPE_ENDFILL) {
            // The test also keeps the unsigned count from wrapping below zero.
            if (openFills == 0)
                continue;
            --openFills;
        }
        if (command.getType() == VectorData::TYPE_FILL)
            ++openFills;
        appendCommandLine(out, command);
    }
    // For fill, fill, end the count goes 1, 2, 1, so one more closing line is added here.
    for (; openFills > 0; --openFills)
        appendCommandLine(out, VectorData(VectorData::TYPE_ENDFILL));
    return out;
}

void ProjectFileWriter::appendCommandLine(std::string& out, const VectorData& command) {
    switch (command.getType()) {
    case VectorData::TYPE_INIT:
        // Without exactly one point no coordinates are written, and readShape then supplies the
        // point 0 0.
        if (command.points.size() != 1) {
            out += "<init/>\n";
        } else {
            appendElement(out, "<init>", command, 1, "</init>\n");
        }
        break;
    case VectorData::TYPE_FILL:
        out += "<fill color=\"rgba";
        command.fillColor.appendTo(out);
        out += "\">\n";
        break;
    case VectorData::TYPE_STROKE:
        // The reader finds these attributes by position, not by name: colour must stay first and
        // thickness second.
        out += "\t<stroke color=\"rgba";
        command.stroke.ColorData::appendTo(out);
        out += "\" thickness=\"";
        out += StringHelper::doubleToString(command.stroke.thickness);
        out += "\"/>\n";
        break;
    case VectorData::TYPE_MOVE:
        appendElement(out, "\t<move>", command, 1, "</move>\n");
        break;
    case VectorData::TYPE_LINE:
        appendElement(out, "\t<line>", command, 1, "</line>\n");
        break;
    case VectorData::TYPE_CURVE_QUADRATIC:
    case VectorData::TYPE_CURVE_CUBIC:
        appendElement(out, "\t<curve>", command, 3, "</curve>\n");
        break;
    case VectorData::TYPE_CLOSE_PATH:
        out += "\t<closepath/>\n";
        break;
    case VectorData::TYPE_ENDFILL:
        out += "</fill>\n";
        break;
    default:
        break;
    }
}

// The first count points between the two tags, in the default form of a
// double (six significant digits); a point the command lacks is written as
// 0 0.
void ProjectFileWriter::appendElement(std::string& out, const char* opening,
                                      const VectorData& command, std::size_t count,
                                      const char* closing) {
    out += opening;
    for (std::size_t i = 0; i < count; ++i) {
        // Filling in missing points keeps the amount of numbers fixed, as the reader pairs them by
        // position: a curve always has six, and a move without points is written as 0 0.
        const PointData p = i < command.points.size() ? command.points[i] : PointData();
        if (i > 0)
            out += ' ';
        StringHelper::appendDouble(out, p.x);
        out += ' ';
        StringHelper::appendDouble(out, p.y);
    }
    out += closing;
}

std::vector<std::string> ProjectFileWriter::lines(const ProjectDocument& document) {
    Stage stage;
    const ProjectStage& given = document.stage;
    stage.width = given.width.value_or(stage.width);
    stage.height = given.height.value_or(stage.height);
    stage.fps = given.fps.value_or(stage.fps);
    stage.background = given.background.value_or(stage.background);
    const unsigned int layerCount = static_cast<unsigned int>(document.layers.size());

    std::vector<std::string> out{rootOpening(), stageLine(stage, layerCount, document.frameCount)};
    for (unsigned int i = 1; i <= layerCount; ++i) {
        const ProjectLayer& layer = document.layers[i - 1];
        out.push_back(layerOpening(i, layer.label.value_or("Layer " + std::to_string(i)),
                                   layer.visible, layer.locked));
        for (unsigned int j = 1; j <= document.frameCount; ++j) {
            // The map holds only some cells, yet each frame up to frameCount gets its element:
            // with three frames and only cell 2 stored, 1 and 3 are written as empty key frames.
            const auto found = layer.cells.find(j);
            appendCell(out, j, found == layer.cells.end() ? emptyCell() : found->second);
        }
        out.push_back(layerClosing(i));
    }
    out.push_back(rootClosing());
    return out;
}

void ProjectFileWriter::appendCell(std::vector<std::string>& out, unsigned int frame,
                                   const ProjectCell& cell) {
    const std::string line = frameLine(frame, cell.span, cell.tween);
    if (line.empty())
        return;
    out.push_back(line);
    // The body's last line end puts the closing on its own line, so this one entry can span
    // several lines. Commands stored in a held cell are not written.
    if (hasBody(cell.span))
        out.push_back(body(cell.commands) + frameClosing(frame));
}
