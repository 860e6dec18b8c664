/*
 * Feeds short project texts to ProjectInterpreter and checks the outcome, the document it builds
 * and its trace. Most tests wrap a fragment in a valid root, pass it through one shared read
 * helper and look up the resulting cell by layer and frame, both counted from 1. Others build a
 * document, write it with ProjectFileWriter and read the text again, so that reader and writer are
 * held to each other. The expected values also fix how malformed input is treated: what is
 * clamped, what counts as 0, what is ignored and what makes the whole document refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <tuple>

#include "io/projectfilewriter.h"
#include "io/projectinterpreter.h"
#include "shape/stringhelper.h"
#include "test_project_support.h"
#include "timeline/documentlimits.h"
#include "xml_test_support.h"

using namespace project_test;
using Outcome = ProjectInterpreter::Outcome;

namespace {

// The version has to be one the reader accepts and has to be the first attribute, or tests built
// on this root would end in UnknownVersion.
std::string inRoot(const std::string& body) {
    return "<Ozmira version=\"2020.03.10\">" + body + "</Ozmira>";
}

// Reads the text with the diagnostics kept off the test output.
struct Read {
    Outcome outcome;
    // Held by value, so it stays usable after the interpreter that built it is gone.
    ProjectDocument document;
    std::string trace;
};

// Standard output is captured and dropped, while the trace stream is returned for tests that look
// into it. GoogleTest allows one capture of standard output at a time, so this must not be called
// while a test has its own capture open.
Read readText(const std::string& text) {
    std::ostringstream trace;
    ProjectInterpreter interpreter(trace);
    testing::internal::CaptureStdout();
    const Outcome outcome = interpreter.read(text);
    testing::internal::GetCapturedStdout();
    return {outcome, interpreter.getDocument(), trace.str()};
}

// The cell as the document holds it; a cell the file never named is an
// empty key frame.
const ProjectCell& cellAt(const ProjectDocument& document, unsigned int layer, unsigned int frame) {
    // Static, because the function returns a reference and a local cell would be gone by then.
    static const ProjectCell untouched;
    // Layers sit in a vector counted from 0, cells in a map keyed by the frame number itself. A
    // layer of 0 wraps to a huge index, so at() throws for it just as for a layer past the end,
    // and the test fails instead of reading stray memory.
    const auto& cells = document.layers.at(layer - 1).cells;
    const auto found = cells.find(frame);
    return found == cells.end() ? untouched : found->second;
}

// The reference points into the document passed in, so callers keep their Read in a named variable
// for as long as they use the commands.
const std::vector<VectorData>& commandsAt(const ProjectDocument& document, unsigned int layer,
                                          unsigned int frame) {
    return cellAt(document, layer, frame).commands;
}

// Reads a fragment that should give exactly one command in layer 1, frame 1. The result lives in a
// static Read that the next call overwrites, so a returned reference is good only until then.
const VectorData& onlyCommand(const std::string& body) {
    static Read read;
    read = readText(inRoot(body));
    const std::vector<VectorData>& commands = commandsAt(read.document, 1, 1);
    // A function that returns a value cannot use ASSERT, so a wrong count is recorded here and the
    // code below still has to cope with an empty list.
    EXPECT_EQ(commands.size(), 1u) << body;
    static const VectorData none;
    return commands.empty() ? none : commands.front();
}

std::string colorText(const ColorData& c) {
    return c.toString();
}

} // namespace

// Root name and version are matched exactly: a lower-case root is NotProject, and a version that
// is not the first attribute is UnknownVersion. Size is limited per number and in total: layer
// 10000 loads alone, but 10000 layers by 1000 frames make 10 million cells and are refused. A
// number too long for 32 bits is still TooLarge, and a negative one loads.
TEST(ProjectReader, OutcomeOfRootAndText) {
    const std::pair<std::string, Outcome> cases[] = {
        {"", Outcome::Empty},
        {"just text", Outcome::NotXml},
        {"<Ozmira version=\"2020.03.10\">", Outcome::NotXml},
        {"<Ozmira version=\"2020.03.10\"></Ozmira>", Outcome::Loaded},
        {"<Ozmira version=\"2019.10.14\"></Ozmira>", Outcome::Loaded},
        {"<Ozmira version=\"2021.01.01\"></Ozmira>", Outcome::UnknownVersion},
        {"<Ozmira></Ozmira>", Outcome::UnknownVersion},
        {"<Ozmira a=\"1\" version=\"2020.03.10\"></Ozmira>", Outcome::UnknownVersion},
        {"<ozmira version=\"2020.03.10\"></ozmira>", Outcome::NotProject},
        {"<svg version=\"2020.03.10\"></svg>", Outcome::NotProject},
        {"<Ozmira version=\"2020.03.10\"><layer10001/></Ozmira>", Outcome::TooLarge},
        {"<Ozmira version=\"2020.03.10\"><frame100001/></Ozmira>", Outcome::TooLarge},
        {"<Ozmira version=\"2020.03.10\"><layer-1/></Ozmira>", Outcome::Loaded},
        {"<Ozmira version=\"2020.03.10\"><frame-1/></Ozmira>", Outcome::Loaded},
        {"<Ozmira version=\"2020.03.10\"><frame99999999999/></Ozmira>", Outcome::TooLarge},
        {"<Ozmira version=\"2020.03.10\"><layer10000/></Ozmira>", Outcome::Loaded},
        // A few bytes that would take the editor gigabytes.
        {"<Ozmira version=\"2020.03.10\"><layer100/><frame100000/></Ozmira>", Outcome::TooLarge},
        {"<Ozmira version=\"2020.03.10\"><layer10000/><frame1000/></Ozmira>", Outcome::TooLarge},
        {"\xEF\xBB\xBF<Ozmira version=\"2020.03.10\"></Ozmira>\n \t\n", Outcome::Loaded},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(readText(text).outcome, expected) << text;
    }
}

// The limit holds for the cells of the whole document, whichever element
// makes it grow past it.
TEST(ProjectReader, CellLimit) {
    // The division rounds down, so 100 layers of limit / 100 frames can never exceed the limit,
    // and one frame more in each layer must exceed it.
    const unsigned long limit = DocumentLimits::MAX_CELLS;
    // 100 layers: the frames of a document at the limit stay within MAX_FRAMES.
    const std::string atLimit = "<layer100/><frame" + std::to_string(limit / 100) + "/>";
    const std::string beyond = "<layer100/><frame" + std::to_string(limit / 100 + 1) + "/>";
    // Here the frames come first and are within bounds with one layer; it is the later layer
    // element that multiplies them past the limit.
    const std::string grownByLayers = "<frame" + std::to_string(limit / 100) + "/><layer101/>";
    EXPECT_EQ(readText(inRoot(atLimit)).outcome, Outcome::Loaded);
    EXPECT_EQ(readText(inRoot(beyond)).outcome, Outcome::TooLarge);
    EXPECT_EQ(readText(inRoot(grownByLayers)).outcome, Outcome::TooLarge);
}

// The first elements are acceptable and would give three layers, two frames and a shape. The
// refusal comes only at the last element, so this shows that what was already read is thrown away
// and a new document of one empty layer and one frame remains.
TEST(ProjectReader, RefusedDocumentIsLeftNew) {
    const Read read = readText(inRoot("<layer3 label=\"x\"><frame2><init>1 2</init></frame2>"
                                      "</layer3><layer20000/>"));
    ASSERT_EQ(read.outcome, Outcome::TooLarge);
    EXPECT_EQ(read.document.layers.size(), 1u);
    EXPECT_EQ(read.document.frameCount, 1u);
    EXPECT_TRUE(read.document.layers[0].cells.empty());
}

TEST(ProjectReader, DeepNestingFailsWithoutCrashing) {
    // The tags are never closed, so the text is not well-formed and NotXml is the right answer at
    // any depth. The depth matters because a parser that recurses once per level could run out of
    // stack before it gets to report that.
    std::string text = "<Ozmira version=\"2020.03.10\">";
    for (int i = 0; i < 20000; ++i)
        text += "<a>";
    EXPECT_EQ(readText(text).outcome, Outcome::NotXml);
}

TEST(ProjectReader, WorkedExampleReadsBackAndWritesTheSameText) {
    const Read read = readText(workedExampleText());
    ASSERT_EQ(read.outcome, Outcome::Loaded);
    // Comparing the whole text catches anything the example holds that is lost, reordered or
    // formatted differently between reading and writing.
    EXPECT_EQ(joined(ProjectFileWriter::lines(read.document)), workedExampleText());
    EXPECT_EQ(read.document.currentLayer, 1u);
    EXPECT_EQ(read.document.currentFrame, 2u);
}

// The words true and false stand for codes 11 and 0. Other text is read as a number from its
// leading digits, so "12abc" gives 12 and "x" gives 0. A negative number wraps as unsigned: -1
// becomes 4294967295.
TEST(ProjectReader, TweenValues) {
    const std::pair<std::string, unsigned int> cases[] = {
        {"true", 11},
        {"false", 0},
        {"23", 23},
        {"12abc", 12},
        {"", 0},
        {"x", 0},
        {"4294967295", 4294967295u},
        {"-1", 4294967295u},
    };
    for (const auto& [value, code] : cases) {
        const Read read = readText(inRoot("<frame1 tween=\"" + value + "\"/>"));
        EXPECT_EQ(cellAt(read.document, 1, 1).tween, code) << value;
    }
}

// The words are case-sensitive, and one that is not known gives None instead of an error.
TEST(ProjectReader, ExtendValues) {
    const std::pair<std::string, SpanState> cases[] = {
        {"start", SpanState::Start}, {"mid", SpanState::Mid},    {"end", SpanState::End},
        {"none", SpanState::None},   {"START", SpanState::None},
    };
    for (const auto& [value, span] : cases) {
        const Read read = readText(inRoot("<frame1 extend=\"" + value + "\"/>"));
        EXPECT_EQ(cellAt(read.document, 1, 1).span, span) << value;
    }
}

// One fill element gives two commands, the fill and its end. The attribute's name plays no part,
// only its value: text starting with "rgb" is taken as a colour, anything else as a name with
// opaque white beside it. That is why "rgbx" ends as four zeros and not as a name. An rgb value
// gets alpha 255, and channels out of range, -1 included, end at 255.
TEST(ProjectReader, FillColours) {
    struct Case {
        std::string element;
        std::string color;
        std::string name;
    };
    const Case cases[] = {
        {"<fill color=\"rgba(1, 2, 3, 4)\"/>", "(1, 2, 3, 4)", ""},
        {"<fill color=\"rgb(10, 20, 30)\"/>", "(10, 20, 30, 255)", ""},
        {"<fill anything=\"rgba(300, -1, 7, 8)\"/>", "(255, 255, 7, 8)", ""},
        {"<fill color=\"gradient1\"/>", "(255, 255, 255, 255)", "gradient1"},
        // A colour with too few numbers: a missing number counts as 0.
        {"<fill color=\"rgba(9, 8)\"/>", "(9, 8, 0, 0)", ""},
        {"<fill color=\"rgbx\"/>", "(0, 0, 0, 0)", ""},
        // No attribute at all: an empty name, the builder's plain fill.
        {"<fill/>", "(255, 255, 255, 255)", ""},
    };
    for (const Case& c : cases) {
        const Read read = readText(inRoot(c.element));
        const std::vector<VectorData>& commands = commandsAt(read.document, 1, 1);
        // Must stop the test on a wrong count, since both commands are indexed below.
        ASSERT_EQ(commands.size(), 2u) << c.element;
        EXPECT_EQ(commands[0].getType(), VectorData::TYPE_FILL);
        EXPECT_EQ(colorText(commands[0].fillColor), c.color) << c.element;
        EXPECT_EQ(commands[0].getFillString(), c.name) << c.element;
        EXPECT_EQ(commands[1].getType(), VectorData::TYPE_ENDFILL);
    }
}

// The first attribute is the colour and the second the thickness, whatever they are called. A
// negative or absent thickness becomes 0, and a stroke without attributes is all zeros.
TEST(ProjectReader, StrokeByPosition) {
    struct Case {
        std::string element;
        // Red, green, blue, alpha and then thickness, as the stroke's own toString prints them.
        std::string stroke;
    };
    const Case cases[] = {
        {"<stroke color=\"rgba(164, 0, 0, 255)\" thickness=\"3\"/>", "(164, 0, 0, 255, 3)"},
        {"<stroke a=\"rgb(1, 2, 3)\" b=\"2.5\"/>", "(1, 2, 3, 255, 2.5)"},
        {"<stroke color=\"rgba(1, 2, 3, 4)\" thickness=\"-4\"/>", "(1, 2, 3, 4, 0)"},
        {"<stroke color=\"rgba(1, 2, 3, 4)\"/>", "(1, 2, 3, 4, 0)"},
        {"<stroke/>", "(0, 0, 0, 0, 0)"},
    };
    for (const Case& c : cases) {
        const VectorData& v = onlyCommand(c.element);
        EXPECT_EQ(v.getType(), VectorData::TYPE_STROKE) << c.element;
        EXPECT_EQ(v.stroke.toString(), c.stroke) << c.element;
    }
}

// An init takes exactly two numbers and falls back to 0 0 otherwise, so "7" does not become 7 0.
// Moves and curves are filled up with zeros instead: a curve of "1 2 3" gives (1, 2), (3, 0), (0,
// 0). Coordinates are cut to two decimals towards zero, so 1.239 becomes 1.23 and -1.239 becomes
// -1.23.
TEST(ProjectReader, PointsOfShapeElements) {
    struct Case {
        std::string element;
        VectorData::type type;
        std::vector<std::pair<double, double>> points;
    };
    const Case cases[] = {
        {"<init>35 25</init>", VectorData::TYPE_INIT, {{35, 25}}},
        {"<init></init>", VectorData::TYPE_INIT, {{0, 0}}},
        {"<init/>", VectorData::TYPE_INIT, {{0, 0}}},
        {"<init>7</init>", VectorData::TYPE_INIT, {{0, 0}}},
        {"<init>1 2 3</init>", VectorData::TYPE_INIT, {{0, 0}}},
        {"<move>1.239 -1.239</move>", VectorData::TYPE_MOVE, {{1.23, -1.23}}},
        {"<move>5</move>", VectorData::TYPE_MOVE, {{5, 0}}},
        {"<move/>", VectorData::TYPE_MOVE, {{0, 0}}},
        {"<curve>1 2 3 4 5 6</curve>", VectorData::TYPE_CURVE_CUBIC, {{1, 2}, {3, 4}, {5, 6}}},
        {"<cubiccurve>1 2 3 4 5 6</cubiccurve>",
         VectorData::TYPE_CURVE_CUBIC,
         {{1, 2}, {3, 4}, {5, 6}}},
        {"<curve>1 2 3</curve>", VectorData::TYPE_CURVE_CUBIC, {{1, 2}, {3, 0}, {0, 0}}},
        {"<move>1.5e3 x</move>", VectorData::TYPE_MOVE, {{1500, 0}}},
        {"<closepath/>", VectorData::TYPE_CLOSE_PATH, {}},
    };
    for (const Case& c : cases) {
        const VectorData& v = onlyCommand(c.element);
        EXPECT_EQ(v.getType(), c.type) << c.element;
        // Guards the loop below, which indexes both lists by the expected size.
        ASSERT_EQ(v.points.size(), c.points.size()) << c.element;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_DOUBLE_EQ(v.points[i].x, c.points[i].first) << c.element;
            EXPECT_DOUBLE_EQ(v.points[i].y, c.points[i].second) << c.element;
        }
    }
}

// Element names are case-sensitive, so Init is unknown here. An unknown element adds no command of
// its own, but its children are still read, which is how the move inside the group gets through.
TEST(ProjectReader, IgnoredElements) {
    const Read read = readText(inRoot("<line>1 2</line><text>a</text><Init>1 2</Init>"
                                      "<group><move>3 4</move></group>"));
    const std::vector<VectorData>& commands = commandsAt(read.document, 1, 1);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].getType(), VectorData::TYPE_MOVE);
}

// Width, height and frame rate are kept within 1 to 32767, the largest image
// side cairo can make.
TEST(ProjectReader, StageValuesStayInRange) {
    // The size, and the frame rate, which may be 0 (a document that does not play).
    const std::tuple<std::string, unsigned int, unsigned int> cases[] = {
        {"-5", 1, 0},
        {"0", 1, 0},
        {"", 1, 0},
        {"x", 1, 0},
        {"1", 1, 1},
        {"999", 999, 999},
        {"1000", 1000, 999},
        {"32767", 32767, 999},
        {"32768", 32767, 999},
        {"4294967291", 32767, 999},
        {"99999999999999999999", 32767, 999},
        {"640.9", 640, 640},
        {"-0.5", 1, 0},
    };
    // The same text goes into all three attributes, so each row shows both ranges at once: "1000"
    // is kept as a size but becomes 999 as a frame rate. 4294967291 is what -5 would be as a
    // 32-bit unsigned number; it must clamp to the top, while "-5" itself clamps to the bottom.
    for (const auto& [value, size, fps] : cases) {
        const Read read = readText(inRoot("<stage width=\"" + value + "\" height=\"" + value +
                                          "\" fps=\"" + value + "\"/>"));
        const ProjectStage& stage = read.document.stage;
        EXPECT_EQ(stage.width, size) << value;
        EXPECT_EQ(stage.height, size) << value;
        EXPECT_EQ(stage.fps, fps) << value;
    }
}

// Stage numbers are read up to the first character that is not part of a whole number, so
// 1.23457e+06 gives 1, unlike coordinates, where an exponent counts. The background's alpha is
// replaced by 255. The layers and frames attributes do not grow the document; only layer and frame
// elements do.
TEST(ProjectReader, StageSettings) {
    const Read read =
        readText(inRoot("<stage width=\"1280.5\" height=\"1.23457e+06\" fps=\"24\" "
                        "background=\"rgba(1, 2, 3, 4)\" layers=\"9\" frames=\"9\" />"));
    const ProjectStage& stage = read.document.stage;
    EXPECT_EQ(stage.width, 1280u);
    EXPECT_EQ(stage.height, 1u);
    EXPECT_EQ(stage.fps, 24u);
    // The optional is dereferenced next, which is undefined when it is empty.
    ASSERT_TRUE(stage.background.has_value());
    EXPECT_EQ(stage.background->toString(), "(1, 2, 3, 255)");
    EXPECT_EQ(read.document.layers.size(), 1u);
    EXPECT_EQ(read.document.frameCount, 1u);

    // Settings the file does not give stay empty, so they can be told apart from settings given as
    // 0 or clamped.
    const Read none = readText(inRoot("<stage other=\"1\"/>"));
    EXPECT_FALSE(none.document.stage.width.has_value());
    EXPECT_FALSE(none.document.stage.background.has_value());
}

// Naming layer 3 in a document of one layer creates layers 2 and 3; the one in between has no
// label, and the attributes go to the new layer 3, which also becomes current.
TEST(ProjectReader, SingleLayerElementGrowsTheDocument) {
    const Read read = readText(inRoot("<layer3 label=\"Top\" visible=\"false\" locked=\"1\"/>"));
    ASSERT_EQ(read.document.layers.size(), 3u);
    EXPECT_FALSE(read.document.layers[0].label.has_value());
    EXPECT_FALSE(read.document.layers[1].label.has_value());
    EXPECT_EQ(read.document.layers[2].label, std::optional<std::string>("Top"));
    EXPECT_FALSE(read.document.layers[2].visible);
    EXPECT_TRUE(read.document.layers[2].locked);
    EXPECT_EQ(read.document.currentLayer, 3u);
    // The trace is matched to the exact tabs and line end, so any change to the wording of these
    // messages shows up here.
    EXPECT_NE(read.trace.find("\t\t\t\t\tl_tagname LAYER\t3\t3\n"), std::string::npos)
        << read.trace;
    EXPECT_NE(read.trace.find("\t\t\t\t\t\tA l_properties[2].getName() locked = 1 ? 1\n"),
              std::string::npos)
        << read.trace;
}

// The second element names a layer that already exists, so nothing grows and its label goes to the
// layer that was current, layer 2. Only then does layer 1 become current.
TEST(ProjectReader, LayersOutOfOrderLabelTheCurrentLayer) {
    const Read read = readText(inRoot("<layer2/><layer1 label=\"Late\"/>"));
    ASSERT_EQ(read.document.layers.size(), 2u);
    EXPECT_EQ(read.document.layers[1].label, std::optional<std::string>("Late"));
    EXPECT_FALSE(read.document.layers[0].label.has_value());
    EXPECT_EQ(read.document.currentLayer, 1u);
}

// A negative number grows nothing and makes the first layer or frame
// current, as 0 does.
TEST(ProjectReader, NegativeNumbersAreClampedToTheFirst) {
    // Layer attributes and frame attributes differ here: the label goes to layer 2, current until
    // then, but the tween goes to frame 1, the clamped target, and not to frame 3.
    const Read read =
        readText(inRoot("<layer2/><frame3/><layer-1 label=\"Low\">"
                        "<frame-2 tween=\"11\"><move>1 2</move></frame-2></layer-1>"));
    ASSERT_EQ(read.outcome, Outcome::Loaded);
    ASSERT_EQ(read.document.layers.size(), 2u);
    EXPECT_EQ(read.document.frameCount, 3u);
    EXPECT_EQ(read.document.layers[1].label, std::optional<std::string>("Low"))
        << "the attributes go to the layer that was current";
    EXPECT_EQ(read.document.currentLayer, 1u);
    EXPECT_EQ(read.document.currentFrame, 1u);
    EXPECT_EQ(cellAt(read.document, 1, 1).tween, 11u);
    EXPECT_EQ(commandsAt(read.document, 1, 1).size(), 1u);
}

// Any element name starting with "layer" is taken as a layer, and one with no digits after it
// counts as 0, the first layer. As above, the label still lands on layer 2, while the shape inside
// goes to layer 1.
TEST(ProjectReader, LayerNumberWithoutDigitsIsTheFirstLayer) {
    const Read read =
        readText(inRoot("<layer2/><layers label=\"Bottom\"><move>1 1</move></layers>"));
    EXPECT_EQ(read.document.layers[1].label, std::optional<std::string>("Bottom"));
    EXPECT_EQ(read.document.currentLayer, 1u);
    EXPECT_EQ(commandsAt(read.document, 1, 1).size(), 1u);
}

// Only "true", in either case, and "1" switch a flag on; "yes" and an empty value switch it off.
TEST(ProjectReader, BooleanFlags) {
    const std::pair<std::string, bool> cases[] = {
        {"TRUE", true}, {"1", true}, {"true", true}, {"yes", false}, {"0", false}, {"", false},
    };
    for (const auto& [value, visible] : cases) {
        const Read read = readText(inRoot("<layer1 visible=\"" + value + "\"/>"));
        EXPECT_EQ(read.document.layers[0].visible, visible) << value;
    }
}

// Closing tags do not restore the earlier position. Frame 3 stays current after layer 1 ends, so
// the init in layer 2 lands in frame 3 of that layer.
TEST(ProjectReader, ShapesOutsideFramesGoToTheCurrentFrame) {
    const Read read =
        readText(inRoot("<layer1><frame3/></layer1><layer2><init>1 1</init></layer2>"));
    EXPECT_EQ(read.document.frameCount, 3u);
    EXPECT_EQ(commandsAt(read.document, 2, 3).size(), 1u);
    EXPECT_EQ(read.document.currentLayer, 2u);
    EXPECT_EQ(read.document.currentFrame, 3u);
}

// Unknown elements around layers, frames and shapes are passed through at every level, and the
// shape still finds its cell.
TEST(ProjectReader, ElementsAnywhereInTheTree) {
    const Read read =
        readText(inRoot("<doc><x><layer2><y><frame2><z><move>1 2</move></z></frame2></y></layer2>"
                        "</x></doc>"));
    ASSERT_EQ(read.document.layers.size(), 2u);
    EXPECT_EQ(commandsAt(read.document, 2, 2).size(), 1u);
}

// A shape read in the mid or end cell of a span is stored in the cell that starts the span, so the
// move written in frame 3 ends up in frame 1.
TEST(ProjectReader, HeldCellsPassShapesToTheirKeyFrame) {
    const Read read = readText(inRoot("<frame1 extend=\"start\"/><frame2 extend=\"mid\"/>"
                                      "<frame3 extend=\"end\"><move>1 2</move></frame3>"));
    EXPECT_EQ(commandsAt(read.document, 1, 1).size(), 1u);
    EXPECT_TRUE(commandsAt(read.document, 1, 3).empty());

    // There is no earlier frame to take the shape, and the held cell itself must stay empty.
    const Read first = readText(inRoot("<frame1 extend=\"end\"><move>1 2</move></frame1>"));
    EXPECT_TRUE(commandsAt(first.document, 1, 1).empty());

    // Shapes written before the cell became held stay in the cell itself.
    const Read before =
        readText(inRoot("<frame2><move>1 2</move></frame2><frame2 extend=\"end\"/>"));
    EXPECT_EQ(commandsAt(before.document, 1, 2).size(), 1u);
}

// A file may come back to a cell after another one: its commands keep the
// order of the file, in whichever cell they land.
TEST(ProjectReader, ACellReadAgainKeepsItsCommandsInTheFilesOrder) {
    const Read read = readText(inRoot("<frame1><move>1 1</move></frame1>"
                                      "<frame2><move>2 2</move></frame2>"
                                      "<frame1><move>3 3</move><init>4 4</init></frame1>"
                                      "<layer2><frame1><move>5 5</move></frame1></layer2>"
                                      "<layer1><frame2><move>6 6</move></frame2></layer1>"));
    // Each first point in the text has its own x, from 1 to 6, so the list of x values tells which
    // commands landed in a cell and in what order.
    const auto xs = [&](unsigned int layer, unsigned int frame) {
        std::vector<double> out;
        for (const VectorData& command : commandsAt(read.document, layer, frame)) {
            out.push_back(command.points.at(0).x);
        }
        return out;
    };
    // Frame 1 is opened again after frame 2, and its new commands are appended behind the first
    // one instead of replacing it.
    EXPECT_EQ(xs(1, 1), (std::vector<double>{1, 3, 4}));
    EXPECT_EQ(xs(1, 2), (std::vector<double>{2, 6}));
    EXPECT_EQ(xs(2, 1), (std::vector<double>{5}));
}

// A fill whose element holds a frame element ends in another cell; the
// saved file must still read back.
TEST(ProjectReader, FillSplitAcrossFramesSavesReadably) {
    // The fill starts in frame 1, then the nested element makes frame 2 current, so the end of the
    // fill is recorded there. Reading the saved text must give a complete pair in frame 1 and
    // nothing in frame 2.
    const Read read = readText(inRoot("<fill color=\"rgb(1, 2, 3)\"><frame2/></fill>"));
    ASSERT_EQ(read.outcome, Outcome::Loaded);
    const Read again = readText(joined(ProjectFileWriter::lines(read.document)));
    ASSERT_EQ(again.outcome, Outcome::Loaded);
    EXPECT_EQ(commandsAt(again.document, 1, 1).size(), 2u);
    EXPECT_TRUE(commandsAt(again.document, 1, 2).empty());
}

// Frame 0 adds no frame, so the count stays 4, and the tween goes to frame 1.
TEST(ProjectReader, FrameNumberZeroIsTheFirstFrame) {
    const Read read = readText(inRoot("<frame4/><frame0 tween=\"11\"/>"));
    EXPECT_EQ(read.document.frameCount, 4u);
    EXPECT_EQ(read.document.currentFrame, 1u);
    EXPECT_EQ(cellAt(read.document, 1, 1).tween, 11u);
}

// Every label a layer can hold reads back as itself; bytes cairo cannot
// draw (not UTF-8, overlong, surrogates, non-characters) become "_".
TEST(ProjectReader, LabelsRoundTripAndCanBeDrawn) {
    // Each bad byte becomes an underscore of its own, so a label keeps its length in bytes: a
    // broken sequence of three bytes gives three underscores. Blank labels must come back
    // untrimmed, and an empty one as an empty string, not as a missing label.
    const std::pair<std::string, std::string> cases[] = {
        {" ", " "},
        {"\t", "\t"},
        {"  ", "  "},
        {"", ""},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"\xFF", "_"},
        {"a\xC3", "a_"},
        {"\xE2\x82x", "__x"},
        {"\xC0\xAF", "__"},
        {"\xED\xA0\x80", "___"},
        {"\xEF\xBF\xBE", "___"},
        {"\xEF\xB7\x90", "___"},
        {"\xF4\x90\x80\x80", "____"},
        {"\xC3\xA9\x80", "\xC3\xA9_"},
    };
    for (const auto& [label, drawable] : cases) {
        ProjectDocument document;
        document.layers[0].label = label;
        const Read read = readText(joined(ProjectFileWriter::lines(document)));
        ASSERT_EQ(read.outcome, Outcome::Loaded) << caseLabel(label);
        EXPECT_EQ(read.document.layers[0].label, std::optional<std::string>(drawable))
            << caseLabel(label);
    }
}

// A double quote would end the attribute it is written in, so it comes back as a single quote.
// This is a label that changes on its way through a file.
TEST(ProjectReader, LabelWithQuoteRoundTrips) {
    ProjectDocument document;
    document.layers[0].label = "Bob\"s";
    const Read read = readText(joined(ProjectFileWriter::lines(document)));
    ASSERT_EQ(read.outcome, Outcome::Loaded);
    EXPECT_EQ(read.document.layers[0].label, std::optional<std::string>("Bob's"));
}

// Runs of blanks separate numbers without producing empty ones, and a word that is not a number
// still takes its place as 0, so later numbers keep their position.
TEST(ProjectReader, ParseNumbers) {
    const std::pair<std::string, std::vector<double>> cases[] = {
        {"35 25", {35, 25}}, {"  1.5   -2 ", {1.5, -2}},   {"", {}},
        {"a 3", {0, 3}},     {"1e+06 1e-05", {1e6, 1e-5}},
    };
    for (const auto& [text, numbers] : cases) {
        EXPECT_EQ(ProjectInterpreter::parseNumbers(text), numbers) << text;
    }
}

// The answer has four channels for "rgba(" and three for "rgb(", with 0 for those missing.
// Channels are separated by a comma and a space: without the spaces only the first is read, giving
// 1, 0, 0, 0. Text with neither opening gives an empty list.
TEST(ProjectReader, ParseColorString) {
    const std::pair<std::string, std::vector<int>> cases[] = {
        {"rgba(239, 41, 41, 255)", {239, 41, 41, 255}},
        {"rgb(10, 20, 30)", {10, 20, 30}},
        {"rgba(1, 2, 3, 4) tail", {1, 2, 3, 4}},
        {"rgba(1,2,3,4)", {1, 0, 0, 0}},
        {"rgb(7)", {7, 0, 0}},
        {"rgba(", {0, 0, 0, 0}},
        {"rgb(", {0, 0, 0}},
        {"rgba", {}},
        {"#ff0000", {}},
        {"", {}},
    };
    for (const auto& [text, channels] : cases) {
        testing::internal::CaptureStdout();
        const std::vector<int> answer = ProjectInterpreter::parseColorString(text);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(answer, channels) << text;
        // The message is printed only when the text is refused as a colour; short or odd colours
        // are accepted silently.
        EXPECT_EQ(out, channels.empty() ? "?!?" + text + "\n" : "") << text;
    }
}

// The reader's own number parsing must give the very same doubles as the
// program's general conversion, bit for bit.
TEST(ProjectReader, NumbersMatchTheGeneralConversion) {
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "5.",
                                      ".5",
                                      "-.5",
                                      "1.2.3",
                                      "12abc",
                                      "+3",
                                      "1e5",
                                      "-2E-3",
                                      "1ex",
                                      "\t4",
                                      "-",
                                      ".",
                                      "",
                                      "999999999999999",
                                      "1234567890123456",
                                      "0.1",
                                      "42.35",
                                      "-1e+06",
                                      "0.000001"};
    // A fixed seed makes the same texts on every run, so a failure can be repeated. The
    // multiplication is meant to wrap, which is well defined for unsigned numbers.
    unsigned long seed = 12345;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 6364136223846793005ul + 1442695040888963407ul;
        std::string text = (seed >> 63) ? "-" : "";
        text += std::to_string((seed >> 20) % 100000000);
        // About two texts in three get a fraction. With up to 8 digits before the point and 6
        // after it, these texts have at most 14 digits; longer numbers are covered only by the
        // list above.
        if ((seed >> 10) % 3 != 0)
            text += "." + std::to_string((seed >> 40) % 1000000);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const std::vector<double> numbers = ProjectInterpreter::parseNumbers(text);
        // Trimmed first, because parseNumbers drops the blanks around a number while splitting.
        const double expected = StringHelper::toDouble(StringHelper::trim(text));
        // Blank text holds no number at all, so there is nothing to compare with the general
        // conversion.
        if (StringHelper::trim(text).empty()) {
            EXPECT_TRUE(numbers.empty()) << text;
            continue;
        }
        ASSERT_EQ(numbers.size(), 1u) << text;
        // Compares the bytes because == takes 0 and -0 as equal, and the "-0" row has to keep its
        // sign.
        EXPECT_EQ(std::memcmp(&numbers[0], &expected, sizeof expected), 0)
            << text << " " << numbers[0] << " " << expected;
    }
}

// Coordinates as the shape model stores them must come back unchanged from
// their written text, or every save and open would move some by 0.01.
TEST(ProjectReader, StoredCoordinatesReadBackUnchanged) {
    std::vector<VectorData> moves;
    // Covers x from about -3000 to 3000. The step of 37 shares no factor with 100, so all
    // hundredths from .00 to .99 turn up without testing each coordinate.
    for (int k = -300000; k <= 300000; k += 37) {
        // The extra 0.005 puts x halfway between two hundredths, where a difference in rounding is
        // most likely to show. The stored point, not this raw value, is what the text must
        // reproduce.
        moves.push_back(command(VectorData::TYPE_MOVE, {PointData(k / 100.0 + 0.005, 38.625)}));
    }
    const Read read = readText(inRoot("<frame1>" + ProjectFileWriter::body(moves) + "</frame1>"));
    const std::vector<VectorData>& back = commandsAt(read.document, 1, 1);
    ASSERT_EQ(back.size(), moves.size());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // Exact equality on purpose: a tolerance would hide small drift that adds up over repeated
        // saves.
        EXPECT_EQ(back[i].points[0].x, moves[i].points[0].x) << i;
        // The model keeps 38.625 as 38.62, and the reader must arrive at the same double as that
        // literal.
        EXPECT_EQ(back[i].points[0].y, 38.62);
    }
}
