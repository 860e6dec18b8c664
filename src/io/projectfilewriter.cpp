#include "io/projectfilewriter.h"

#include <locale>
#include <sstream>

#include "io/exporttext.h"
#include "shape/stringhelper.h"

namespace {

std::string quoted(const std::string& name, const std::string& value) {
    return " " + name + "=\"" + value + "\"";
}

std::string truth(bool value) {
    return value ? "true" : "false";
}

std::string rgba(const ColorData& color) {
    return "rgba" + color.toString();
}

// A stage value as the reader takes it back: a whole number within the
// stage's range (a size outside it would be written as "4.29497e+09" and
// read back as 4).
std::string stageValue(double value, double lowest = ProjectStage::MIN_VALUE,
                       double highest = ProjectStage::MAX_VALUE) {
    const double kept = value >= highest ? highest : value >= lowest ? value : lowest;
    return std::to_string(static_cast<unsigned int>(kept));
}

const ProjectCell& emptyCell() {
    static const ProjectCell cell;
    return cell;
}

} // namespace

ProjectFileWriter::~ProjectFileWriter() = default;

std::string ProjectFileWriter::rootOpening() {
    return "<Ozmira version=\"2020.03.10\">";
}

std::string ProjectFileWriter::rootClosing() {
    return "</Ozmira>";
}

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
// end of the body. The drawing tools always write both.
std::string ProjectFileWriter::body(const std::vector<VectorData>& commands) {
    std::string out;
    unsigned int openFills = 0;
    for (const VectorData& command : commands) {
        if (command.getType() == VectorData::TYPE_ENDFILL) {
            if (openFills == 0)
                continue;
            --openFills;
        }
        if (command.getType() == VectorData::TYPE_FILL)
            ++openFills;
        const std::string line = commandLine(command);
        if (!line.empty())
            out += line + "\n";
    }
    for (; openFills > 0; --openFills)
        out += commandLine(VectorData(VectorData::TYPE_ENDFILL)) + "\n";
    return out;
}

std::string ProjectFileWriter::commandLine(const VectorData& command) {
    switch (command.getType()) {
    case VectorData::TYPE_INIT:
        if (command.points.size() != 1)
            return "<init/>";
        return "<init>" + coordinates(command, 1) + "</init>";
    case VectorData::TYPE_FILL:
        return "<fill color=\"" + rgba(command.fillColor) + "\">";
    case VectorData::TYPE_STROKE:
        return "\t<stroke color=\"" + rgba(command.stroke) + "\" thickness=\"" +
               StringHelper::doubleToString(command.stroke.thickness) + "\"/>";
    case VectorData::TYPE_MOVE:
        return "\t<move>" + coordinates(command, 1) + "</move>";
    case VectorData::TYPE_LINE:
        return "\t<line>" + coordinates(command, 1) + "</line>";
    case VectorData::TYPE_CURVE_QUADRATIC:
    case VectorData::TYPE_CURVE_CUBIC:
        return "\t<curve>" + coordinates(command, 3) + "</curve>";
    case VectorData::TYPE_CLOSE_PATH:
        return "\t<closepath/>";
    case VectorData::TYPE_ENDFILL:
        return "</fill>";
    default:
        return std::string();
    }
}

// The first count points in the default form of a double (six significant
// digits); a point the command lacks is written as 0 0.
std::string ProjectFileWriter::coordinates(const VectorData& command, std::size_t count) {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    for (std::size_t i = 0; i < count; ++i) {
        const PointData p = i < command.points.size() ? command.points[i] : PointData();
        os << (i == 0 ? "" : " ") << p.x << ' ' << p.y;
    }
    return os.str();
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
    if (hasBody(cell.span))
        out.push_back(body(cell.commands) + frameClosing(frame));
}
