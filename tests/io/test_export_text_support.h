/*
 * Holds the expected export texts as constants and small builders, so that tests of the bare
 * generators and tests of whole exported files compare against one copy. The three triangle
 * constants give the same drawing in different syntaxes, and svgHead, htmlHead, mirelanProgram and
 * kHtmlTail supply the text around them. Tests join these pieces by plain concatenation, so a line
 * break moved in one piece breaks every comparison built on it.
 */
#pragma once

#include <string>

#include "app/about.h"

// The expected texts of the worked triangle (corners (20, 10), (50, 10),
// (35, 40), pivot (35, 25), fill 239, 41, 41, stroke 164, 0, 0 of thickness 3)
// in each export form.
namespace export_text_test {

// Each straight edge is a cubic curve with both control points on its midpoint: (50, 10) to (35,
// 40) gives 42.5, 25 twice. The leading newline belongs to the text, so inside mirelanProgram the
// tab before it stands alone on its line.
inline const std::string kTriangleScript = "\nDraw:BeginFill(0xEF2929, 255, screen)\n"
                                           "Draw:LineStyle(3, 0xA40000, 255, screen)\n"
                                           "Draw:MoveTo(20, 10, screen)\n"
                                           "Draw:CubicCurveTo(35, 10, 35, 10, 50, 10, screen)\n"
                                           "Draw:CubicCurveTo(42.5, 25, 42.5, 25, 35, 40, screen)\n"
                                           "Draw:CubicCurveTo(27.5, 25, 27.5, 25, 20, 10, screen)\n"
                                           "Draw:EndFill(screen)\n";

// The styles follow the path because a canvas applies whichever style is current when fill() or
// stroke() runs.
inline const std::string kTriangleCanvas = "\nscreen.beginPath();\n"
                                           "screen.moveTo(20, 10);\n"
                                           "screen.bezierCurveTo(35, 10, 35, 10, 50, 10);\n"
                                           "screen.bezierCurveTo(42.5, 25, 42.5, 25, 35, 40);\n"
                                           "screen.bezierCurveTo(27.5, 25, 27.5, 25, 20, 10);\n"
                                           "screen.closePath();\n"
                                           "screen.fillStyle = '#EF2929';\n"
                                           "screen.fill();\n"
                                           "screen.strokeStyle = '#A40000';\n"
                                           "screen.lineWidth = 3;\n"
                                           "screen.lineCap = 'round';\n"
                                           "screen.stroke();\n";

// Unlike the two constants above, this one neither starts nor ends with a newline, so the layer
// group has to add its own.
inline const std::string kTriangleSvg =
    "\t<g inkscape:transform-center-x=\"35\" inkscape:transform-center-y=\"25\">\n"
    "\t\t<path d=\" M 20 10C 35 10 35 10 50 10C 42.5 25 42.5 25 35 40C 27.5 25 27.5 25 20 10 Z\""
    " fill=\"#EF2929\" stroke=\"#A40000\" stroke-width=\"3\" stroke-linecap=\"round\""
    " stroke-linejoin=\"miter\" stroke-miterlimit=\"10\" />\n"
    "\t</g>";

// Stops after the opening svg tag. The size is fixed, so it only fits a stage left at 800 by 600.
inline std::string svgHead() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
           "<!-- Created with Ozmira v" +
           TovuAbout::app_version + " (" + TovuAbout::app_website +
           ") -->\n\n"
           "<svg width=\"800\" height=\"600\" version=\"1.1\" "
           "xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\">\n";
}

// Stops inside ozmira(), right after the canvas context is fetched. The caller appends the start
// code and the closing brace.
inline std::string htmlHead(unsigned int frames) {
    return "<html>\n<head>\n<title>Exported from Ozmira v" + TovuAbout::app_version +
           " </title>\n<script type='text/javascript'>\n\n"
           "var screen;\n\n"
           "var frame = 1;\n\n"
           "var frameMax = " +
           std::to_string(frames) +
           ";\n\n"
           "function ozmira() {\n"
           "\tmain();\n"
           "\tscreen = document.getElementById('screen').getContext('2d');\n";
}

// A Mirelan program whose screen fill and background set-up carry the given
// texts ("800, 600" and "255, 255,255") around the frame's statements.
inline std::string mirelanProgram(const std::string& size, const std::string& rgb,
                                  const std::string& statements) {
    return "Var:Number bgcolor;\n\n"
           "function ozmira_screencls() {\n"
           "\tDraw:RectFill(0, 0, " +
           size +
           ", bgcolor, screen)\n"
           "}\n"
           "function render() {\n"
           "\tozmira_screencls()\n"
           "\tmr_f1()\n"
           "}\n"
           "function mr_f1() {\n"
           "\t" +
           statements +
           "\n"
           "}\n"
           "function main() {\n"
           "\t//add variable initialization...\n"
           "\tMirel:RGB(" +
           rgb +
           ", bgcolor)\n"
           "}\n";
}

// The script sits in the head, so ozmira() waits for onload, when the canvas element exists to be
// looked up. The empty main() is needed because ozmira() calls it first.
inline const std::string kHtmlTail =
    "function main() {\n\t//add variable initialization...\n}\n"
    "</script>\n</head>\n<body align='center' onload='ozmira();' bgcolor='#101010'>\n"
    "<canvas id='screen' width='800' height='600' style='display: block; margin: auto;'>"
    "</canvas>\n</body>\n</html>\n";

} // namespace export_text_test
