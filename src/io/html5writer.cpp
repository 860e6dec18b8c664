/*
 * Builds the page's text in pieces that the caller puts together: the opening, a function for each
 * frame and the closing. In the page, onload calls ozmira, which runs main, fetches the canvas
 * context and then either draws the first frame or starts a timer. The function names written in
 * the different pieces have to agree, since the script finds them by name when it runs.
 */
#include "io/html5writer.h"

#include "app/about.h"
#include "shape/stringhelper.h"

Html5Writer::~Html5Writer() = default;

std::vector<std::string> Html5Writer::opening(const ProjectFileWriter::Stage& stage,
                                              unsigned int frameCount) {
    std::vector<std::string> lines = {
        "<html>\n<head>\n<title>Exported from " + TovuAbout::app_title + " v" +
            TovuAbout::app_version + " </title>\n<script type='text/javascript'>\n",
        "var screen;\n",
        "var frame = 1;\n",
        "var frameMax = " + StringHelper::unsignedIntegerToString(frameCount) + ";\n",
        "function ozmira() {",
        "\tmain();",
        "\tscreen = document.getElementById('screen').getContext('2d');"};
    // This also keeps a rate of 0 away from the division below. The still page clears the stage
    // and calls mr_f1 directly in the start function.
    if (frameCount < 2 || stage.fps == 0) {
        lines.insert(lines.end(), {backgroundFill(stage), stageFill(stage), "\tmr_f1();", "}"});
        return lines;
    }
    // The interval is in whole milliseconds, rounded down: 24 frames per second give 41.
    const int interval = static_cast<int>(1000 / stage.fps);
    // The timer clears the stage, draws the current frame and moves on, going back to 1 after
    // frameMax. The frame function is looked up on window by its number.
    lines.insert(lines.end(),
                 {"\tsetInterval(ozmira_loop, " + StringHelper::integerToString(interval) + ");",
                  "}", "function ozmira_screencls() {", backgroundFill(stage), stageFill(stage),
                  "}", "function ozmira_loop() {", "\tozmira_screencls()",
                  "\twindow['mr_f' + frame]();", "\tframe++;",
                  "\tif (frame > frameMax) { frame = 1; }", "}"});
    return lines;
}

std::string Html5Writer::frameOpening(unsigned int frame) {
    // The loop builds this same name from "mr_f" and the frame number, so the two must change
    // together.
    return "function mr_f" + StringHelper::unsignedIntegerToString(frame) + "() {";
}

std::string Html5Writer::frameClosing() {
    return "}\n";
}

std::vector<std::string> Html5Writer::closing(const ProjectFileWriter::Stage& stage) {
    return {"function main() {\n\t//add variable initialization...\n}",
            "</script>\n</head>\n<body align='center' onload='ozmira();' "
            "bgcolor='#101010'>\n<canvas id='screen' width='" +
                StringHelper::doubleToString(stage.width) + "' height='" +
                StringHelper::doubleToString(stage.height) +
                "' style='display: block; margin: auto;'></canvas>\n</body>\n</html>"};
}

std::string Html5Writer::backgroundFill(const ProjectFileWriter::Stage& stage) {
    const ColorData& bg = stage.background;
    return "\tscreen.fillStyle = \"rgb(" + StringHelper::integerToString(bg.getR()) + ", " +
           StringHelper::integerToString(bg.getG()) + "," +
           StringHelper::integerToString(bg.getB()) + ")\";";
}

std::string Html5Writer::stageFill(const ProjectFileWriter::Stage& stage) {
    return "\tscreen.fillRect(0, 0, " + StringHelper::doubleToString(stage.width) + ", " +
           StringHelper::doubleToString(stage.height) + ");";
}
