/*
 * Lays out a complete one-frame program as a fixed list of entries around the stage's size, its
 * background and the given statements.
 */
#include "io/mirelanwriter.h"

#include "shape/stringhelper.h"

MirelanWriter::~MirelanWriter() = default;

std::vector<std::string> MirelanWriter::lines(const ProjectFileWriter::Stage& stage,
                                              const std::string& statements) {
    const ColorData& bg = stage.background;
    // The name bgcolor has to agree in the declaration, in the clearing function that reads it and
    // in main, where Mirel:RGB is given it. The statements are a single entry, so the tab indents
    // only their first line.
    return {"Var:Number bgcolor;\n",
            "function ozmira_screencls() {",
            "\tDraw:RectFill(0, 0, " + StringHelper::doubleToString(stage.width) + ", " +
                StringHelper::doubleToString(stage.height) + ", bgcolor, screen)",
            "}",
            "function render() {",
            "\tozmira_screencls()",
            "\tmr_f1()",
            "}",
            "function mr_f1() {",
            "\t" + statements,
            "}",
            "function main() {",
            "\t//add variable initialization...",
            "\tMirel:RGB(" + StringHelper::integerToString(bg.getR()) + ", " +
                StringHelper::integerToString(bg.getG()) + "," +
                StringHelper::integerToString(bg.getB()) + ", bgcolor)",
            "}"};
}
