#pragma once

#include <dirent.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "io/projectdocument.h"
#include "shape/vectordata.h"

namespace project_test {

// The points default to none for commands that carry no coordinates, such as closing a path or
// ending a fill.
inline VectorData command(VectorData::type type, std::vector<PointData> points = {}) {
    VectorData v(type);
    v.setPoints(std::move(points));
    return v;
}

inline VectorData fill(ColorData color) {
    VectorData v(VectorData::TYPE_FILL);
    v.fillColor = color;
    return v;
}

inline VectorData stroke(StrokeColorData color) {
    VectorData v(VectorData::TYPE_STROKE);
    v.stroke = color;
    return v;
}

// The closed triangle of the worked example: corners (20, 10), (50, 10),
// (35, 40), pivot (35, 25), each edge a cubic with both control points at
// its midpoint.
inline std::vector<VectorData> triangle() {
    StrokeColorData outline(164, 0, 0, 255);
    outline.setThickness(3);
    // The pivot is the middle of the bounding box: x runs from 20 to 50 and y from 10 to 40, which
    // gives (35, 25).
    return {command(VectorData::TYPE_INIT, {PointData(35, 25)}),
            fill(ColorData(239, 41, 41, 255)),
            stroke(outline),
            command(VectorData::TYPE_MOVE, {PointData(20, 10)}),
            command(VectorData::TYPE_CURVE_CUBIC,
                    {PointData(35, 10), PointData(35, 10), PointData(50, 10)}),
            command(VectorData::TYPE_CURVE_CUBIC,
                    {PointData(42.5, 25), PointData(42.5, 25), PointData(35, 40)}),
            command(VectorData::TYPE_CURVE_CUBIC,
                    {PointData(27.5, 25), PointData(27.5, 25), PointData(20, 10)}),
            command(VectorData::TYPE_CLOSE_PATH),
            command(VectorData::TYPE_ENDFILL)};
}

// One layer "Layer 1", 800 by 600 on white at 12 fps, frame 1 opening a
// tweened held span that frame 2 ends, the triangle in frame 1.
inline ProjectDocument workedExample() {
    ProjectDocument document;
    document.stage.width = 800;
    document.stage.height = 600;
    document.stage.fps = 12;
    document.stage.background = ColorData(255, 255, 255, 255);
    document.frameCount = 2;
    // A default document must already have its first layer, as layer 0 is used here without being
    // added. Cells are keyed by frame number, counted from 1.
    document.layers[0].label = "Layer 1";
    document.layers[0].cells[1] = ProjectCell{SpanState::Start, 11, triangle()};
    document.layers[0].cells[2] = ProjectCell{SpanState::End, 11, {}};
    return document;
}

inline const std::string& workedExampleText() {
    // Static, so the returned reference stays valid after the call.
    static const std::string text =
        "<Ozmira version=\"2020.03.10\">\n"
        "<stage width=\"800\" height=\"600\" background=\"rgb(255, 255, 255)\" fps=\"12\" "
        "layers=\"1\" frames=\"2\" />\n"
        "<layer1 label=\"Layer 1\" visible=\"true\" locked=\"false\">\n"
        "<frame1 extend=\"start\" tween=\"11\">\n"
        "<init>35 25</init>\n"
        "<fill color=\"rgba(239, 41, 41, 255)\">\n"
        "\t<stroke color=\"rgba(164, 0, 0, 255)\" thickness=\"3\"/>\n"
        "\t<move>20 10</move>\n"
        "\t<curve>35 10 35 10 50 10</curve>\n"
        "\t<curve>42.5 25 42.5 25 35 40</curve>\n"
        "\t<curve>27.5 25 27.5 25 20 10</curve>\n"
        "\t<closepath/>\n"
        "</fill>\n"
        "</frame1>\n"
        "<frame2 extend=\"end\" tween=\"11\" />\n"
        "</layer1>\n"
        "</Ozmira>\n";
    return text;
}

inline std::string contentOf(const std::string& path) {
    // A file that can't be opened gives an empty string, just as an empty file does. Binary mode
    // keeps every byte for exact comparisons.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A new folder under /tmp, named from `prefix`, removed with all it holds.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        path = mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { remove(); }
    // Also for a child process of the test, which ends without unwinding.
    void remove() const { std::system(("rm -rf '" + path + "'").c_str()); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string path;
};

// The names in a folder, sorted and separated by blanks; "none" when it is empty.
inline std::string filesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* directory = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(directory)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(directory);
    }
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : " ") + name;
    return list.empty() ? "none" : list;
}

// The text of a file written one entry per line.
inline std::string joined(const std::vector<std::string>& lines) {
    // The last entry gets a line end too, and an empty list gives an empty text.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace project_test
