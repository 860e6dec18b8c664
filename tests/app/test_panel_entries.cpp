// The property panel's numeric entries as a user types into them: real keys
// on an X server of the test's own, edits confirmed with Enter, with Tab or
// by a click on the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "support/x_input.h"
#include "timeline/frame.h"
#include "timeline/frameset.h"

using testing_support::captureStdout;
using testing_support::statusText;
using testing_support::XInput;

namespace {

// The rectangle every test starts with, in stage coordinates.
constexpr double kLeft = 100, kTop = 100, kWidth = 60, kHeight = 40;
// The curve command that ends at the rectangle's top-right corner.
constexpr unsigned int kTopRightNode = 4;

class PanelKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        XInput::usePrivateDisplay();
        testing_support::ensureGtk();
        captureStdout([&] { window = std::make_unique<Tovu>(startPath()); });
        input = std::make_unique<XInput>(*window);
    }
    void TearDown() override {
        input.reset();
        captureStdout([&] { window.reset(); });
    }
    virtual std::string startPath() { return ""; }

    void drawRectangle() {
        captureStdout([&] {
            testing_support::drawShape(*window,
                                       testing_support::rectangleShape(kLeft, kTop, kWidth, kHeight,
                                                                       ColorData(10, 20, 30, 255)));
        });
    }
    // A real click on a stage point.
    void clickStage(double x, double y) {
        input->click(window->m_TovuStage, x + window->m_TovuStage.origin.x,
                     y + window->m_TovuStage.origin.y);
    }
    void dragStage(double x1, double y1, double x2, double y2) {
        const PointData& o = window->m_TovuStage.origin;
        input->drag(window->m_TovuStage, x1 + o.x, y1 + o.y, x2 + o.x, y2 + o.y);
    }
    void chooseTool(int tool) { testing_support::chooseTool(*window, tool); }
    std::vector<VectorData> frame() { return window->getFrameData(true).getVectorData(); }
    // Every command of the current frame with its points and colours.
    std::string drawing() {
        std::ostringstream out;
        for (const VectorData& command : frame()) {
            out << command.getType() << " " << Tovu::colorToHex(command.fillColor) << " "
                << Tovu::colorToHex(command.stroke) << " " << command.stroke.getThickness();
            for (const PointData& p : command.points) {
                out << " " << p.x << "," << p.y;
            }
            out << "\n";
        }
        return out.str();
    }
    std::string title() { return window->get_title(); }

    std::unique_ptr<Tovu> window;
    std::unique_ptr<XInput> input;
};

// Where an entry is on screen: the tool and selection that show it.
enum class Shows { Stage, Shape, Colours, Node };

// How an edit is confirmed.
enum class Confirm { Enter, Tab, StageClick };

struct EntryCase {
    const char* name;
    Gtk::Entry Tovu::*entry;
    Shows shows;
    // The document's value the entry edits, as text.
    std::string (*value)(Tovu&);
    const char* beyond;
    const char* largest;
    // The value, and the entry's text, once the largest text is confirmed.
    const char* largestValue;
    const char* refusal;
};

std::string number(double v) {
    std::ostringstream out;
    out.precision(12);
    out << v;
    return out.str();
}

std::vector<VectorData> commands(Tovu& w) {
    return w.getFrameData(true).getVectorData();
}

double extreme(Tovu& w, double PointData::*axis, bool lowest) {
    double found = lowest ? 1e300 : -1e300;
    for (const VectorData& c : commands(w)) {
        if (c.getType() == VectorData::TYPE_MOVE || c.getType() == VectorData::TYPE_CURVE_CUBIC) {
            const double v = c.points.back().*axis;
            found = lowest ? std::min(found, v) : std::max(found, v);
        }
    }
    return found;
}

const VectorData& command(Tovu& w, VectorData::type type) {
    static VectorData found;
    for (const VectorData& c : commands(w)) {
        if (c.getType() == type) {
            found = c;
            break;
        }
    }
    return found;
}

const EntryCase kEntries[] = {
    {"StageWidth", &Tovu::m_EntryStageWid, Shows::Stage,
     [](Tovu& w) { return number(w.m_TovuStage.stageWidth); }, "32768", "32767", "32767",
     "Width takes a whole number from 1 to 32767"},
    {"StageHeight", &Tovu::m_EntryStageHgt, Shows::Stage,
     [](Tovu& w) { return number(w.m_TovuStage.stageHeight); }, "100000", "32767", "32767",
     "Height takes a whole number from 1 to 32767"},
    {"FrameRate", &Tovu::m_EntryStageFPS, Shows::Stage,
     [](Tovu& w) { return number(w.m_TovuStage.fps); }, "1000", "999", "999",
     "FPS takes a whole number from 1 to 999"},
    {"Thickness", &Tovu::m_EntryStrokeThickness, Shows::Colours,
     [](Tovu& w) { return number(command(w, VectorData::TYPE_STROKE).stroke.getThickness()); },
     "100", "99", "99", "Thickness takes a whole number from 0 to 99"},
    {"FillRGBA", &Tovu::m_EntryFillRGBA, Shows::Colours,
     [](Tovu& w) { return Tovu::colorToHex(command(w, VectorData::TYPE_FILL).fillColor); },
     "FFFFFFFF0", "FFFFFFFF", "FFFFFFFF", "Fill RGBA takes 1 to 8 hexadecimal digits"},
    {"StrokeRGBA", &Tovu::m_EntryStrokeRGBA, Shows::Colours,
     [](Tovu& w) { return Tovu::colorToHex(command(w, VectorData::TYPE_STROKE).stroke); },
     "1234567G", "12345678", "12345678", "Stroke RGBA takes 1 to 8 hexadecimal digits"},
    {"ShapeX", &Tovu::m_EntryX, Shows::Shape,
     [](Tovu& w) { return number(extreme(w, &PointData::x, true)); }, "21474837", "21474836",
     "21474836", "X takes a number from -21474836 to 21474836"},
    {"ShapeY", &Tovu::m_EntryY, Shows::Shape,
     [](Tovu& w) { return number(extreme(w, &PointData::y, true)); }, "-21474837", "-21474836",
     "-21474836", "Y takes a number from -21474836 to 21474836"},
    {"ShapeWidth", &Tovu::m_EntryWidth, Shows::Shape,
     [](Tovu& w) {
         return number(extreme(w, &PointData::x, false) - extreme(w, &PointData::x, true));
     },
     "32768", "32767", "32767", "Width takes a number from 1 to 32767"},
    {"ShapeHeight", &Tovu::m_EntryHeight, Shows::Shape,
     [](Tovu& w) {
         return number(extreme(w, &PointData::y, false) - extreme(w, &PointData::y, true));
     },
     "0", "32767", "32767", "Height takes a number from 1 to 32767"},
    {"NodeX", &Tovu::m_EntryNodeX, Shows::Node,
     [](Tovu& w) { return number(commands(w)[kTopRightNode].points[2].x); }, "21474837", "21474836",
     "21474836", "Node X takes a number from -21474836 to 21474836"},
    {"NodeY", &Tovu::m_EntryNodeY, Shows::Node,
     [](Tovu& w) { return number(commands(w)[kTopRightNode].points[2].y); }, "-21474837",
     "-21474836", "-21474836", "Node Y takes a number from -21474836 to 21474836"},
};

void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << c.name;
}

const Confirm kConfirms[] = {Confirm::Enter, Confirm::Tab, Confirm::StageClick};

class EntryTableTest : public PanelKeysTest,
                       public ::testing::WithParamInterface<std::tuple<EntryCase, Confirm>> {
protected:
    void SetUp() override {
        PanelKeysTest::SetUp();
        drawRectangle();
    }
    // Brings the entry on screen: the select tool with nothing selected for
    // the stage entries, the rectangle selected for the shape and colour
    // entries, its top-right node for the node entries.
    void show(Shows shows) {
        chooseTool(shows == Shows::Node ? 2 : 1);
        if (shows == Shows::Shape || shows == Shows::Colours) {
            clickStage(kLeft + kWidth / 2, kTop + kHeight / 2);
            ASSERT_FALSE(window->m_TovuStage.selectedShapes.empty());
        }
        if (shows == Shows::Colours) {
            if (!window->propFillExpanded) {
                input->click(window->m_ButtonFill);
            }
            if (!window->propStrokeExpanded) {
                input->click(window->m_ButtonStroke);
            }
        }
        if (shows == Shows::Node) {
            dragStage(kLeft + kWidth - 10, kTop - 10, kLeft + kWidth + 10, kTop + 10);
            ASSERT_EQ(window->m_TovuStage.selectedNodes, std::vector<unsigned int>{kTopRightNode});
        }
    }
    void confirm(Confirm how) {
        switch (how) {
        case Confirm::Enter:
            input->key("Return");
            break;
        case Confirm::Tab:
            input->key("Tab");
            break;
        case Confirm::StageClick:
            clickStage(600, 500);
            break;
        }
    }
};

std::string caseName(const ::testing::TestParamInfo<std::tuple<EntryCase, Confirm>>& info) {
    const char* confirms[] = {"Enter", "Tab", "StageClick"};
    return std::string(std::get<0>(info.param).name) + "_" +
           confirms[static_cast<int>(std::get<1>(info.param))];
}

} // namespace

// Empty text, a blank, a word, and a number beyond the range are refused with
// the range's message, and the entry shows its value again: the document,
// its drawing, the undo history and the title stay as they were. The
// largest number of the range is taken whole.
TEST_P(EntryTableTest, RefusesWhatIsNoNumberOfItsRangeAndTakesItsLargest) {
    const EntryCase& c = std::get<0>(GetParam());
    const Confirm how = std::get<1>(GetParam());
    Gtk::Entry& entry = (*window).*(c.entry);
    for (const char* text : {"", " ", "xyz", c.beyond}) {
        SCOPED_TRACE(std::string("text \"") + text + "\"");
        show(c.shows);
        window->updateStatus("Ready");
        const std::string value = c.value(*window);
        const std::string shown = entry.get_text();
        const std::string drawn = drawing();
        const size_t steps = window->m_UnRe.stack.size();
        const std::string titleBefore = title();
        input->typeInto(entry, text);
        confirm(how);
        EXPECT_EQ(c.value(*window), value);
        // A click on the stage that ends the selection also hides its entries.
        if (entry.get_mapped()) {
            EXPECT_EQ(std::string(entry.get_text()), shown);
        }
        EXPECT_EQ(statusText(*window), c.refusal);
        EXPECT_EQ(drawing(), drawn);
        EXPECT_EQ(window->m_UnRe.stack.size(), steps);
        EXPECT_EQ(title(), titleBefore);
    }
    show(c.shows);
    window->updateStatus("Ready");
    input->typeInto(entry, c.largest);
    confirm(how);
    EXPECT_EQ(c.value(*window), c.largestValue);
    if (entry.get_mapped()) {
        EXPECT_EQ(std::string(entry.get_text()), c.largestValue);
    }
    EXPECT_NE(statusText(*window), c.refusal);
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryTableTest,
                         ::testing::Combine(::testing::ValuesIn(kEntries),
                                            ::testing::ValuesIn(kConfirms)),
                         caseName);

// A value typed without Enter is the value a command finds: the command
// takes it first, as leaving the entry would.
TEST_F(PanelKeysTest, ACommandTakesTheTypedValueFirst) {
    input->typeInto(window->m_EntryStageWid, "400");
    captureStdout([&] { window->activate_action("win.AddFrame"); });
    EXPECT_EQ(window->m_TovuStage.stageWidth, 400);
    EXPECT_EQ(std::string(window->m_EntryStageWid.get_text()), "400");
    EXPECT_EQ(window->m_TovuFramesetManager.frameCount(), 2u);
}

// Each size entry holds its whole range and writes only its own size.
TEST_F(PanelKeysTest, AHeightEditKeepsAWidthOfFiveDigits) {
    input->typeInto(window->m_EntryStageWid, "12000");
    input->key("Return");
    input->typeInto(window->m_EntryStageHgt, "700");
    input->key("Return");
    EXPECT_EQ(window->m_TovuStage.stageWidth, 12000);
    EXPECT_EQ(window->m_TovuStage.stageHeight, 700);
    EXPECT_EQ(std::string(window->m_EntryStageWid.get_text()), "12000");
}

// A new size puts the stage in the middle of the work area, as New does.
TEST_F(PanelKeysTest, ANewStageSizeCentresTheStage) {
    const TovuStage& stage = window->m_TovuStage;
    ASSERT_GE(stage.get_width(), 1200) << "the work area is narrower than the new stage";
    input->typeInto(window->m_EntryStageWid, "1200");
    input->key("Return");
    input->typeInto(window->m_EntryStageHgt, "300");
    input->key("Tab");
    EXPECT_EQ(stage.origin.x, std::floor((stage.get_width() - 1200) / 2.0));
    EXPECT_EQ(stage.origin.y, std::floor((stage.get_height() - 300) / 2.0));
}

namespace {

enum Tool { SELECT, NODE, POLY, PENCIL, OVAL, RECTANGLE, STROKE, FILL, EYEDROP, ZOOM };

} // namespace

// The lit tool button and the Tools menu's marked item are the tool in use,
// however it was chosen.
TEST_F(PanelKeysTest, TheToolShownIsTheToolInUse) {
    const auto shows = [&](Tool tool, int mode) {
        std::vector<int> lit;
        for (int i = 0; i < 10; ++i) {
            if (window->toolButtons[i]->get_active()) {
                lit.push_back(i);
            }
        }
        EXPECT_EQ(lit, std::vector<int>{tool});
        int marked = 0;
        window->toolAction->get_state(marked);
        EXPECT_EQ(marked, tool + 1);
        EXPECT_EQ(TovuStage::toolMode, mode);
    };
    {
        SCOPED_TRACE("the Oval button");
        input->click(*window->toolButtons[OVAL]);
        shows(OVAL, MODE_DRAW_OVAL);
    }
    {
        SCOPED_TRACE("the lit Oval button again");
        input->click(*window->toolButtons[OVAL]);
        shows(OVAL, MODE_DRAW_OVAL);
    }
    {
        SCOPED_TRACE("Rectangle from the Tools menu");
        captureStdout([&] { window->activate_action("win.Tool", Glib::Variant<int>::create(6)); });
        shows(RECTANGLE, MODE_DRAW_RECT);
    }
    {
        SCOPED_TRACE("a finished polygon");
        input->click(*window->toolButtons[POLY]);
        for (auto [x, y] : {std::pair{50, 50}, {150, 50}, {100, 150}, {50, 50}}) {
            clickStage(x, y);
        }
        shows(SELECT, MODE_SELECT);
        EXPECT_EQ(testing_support::shapeCount(*window), 1u);
    }
}

// With the select tool and nothing selected, the stage's settings stay in
// view after a command.
TEST_F(PanelKeysTest, TheStagePanelStaysWhileNothingIsSelected) {
    for (const char* command :
         {"win.AddFrame", "win.DuplicateFrame", "win.LayerAdd", "win.NextFrame", "win.Deselect"}) {
        SCOPED_TRACE(command);
        captureStdout([&] { window->activate_action(command); });
        input->settle();
        EXPECT_TRUE(window->m_BoxPropStage.get_mapped());
    }
}

namespace {

// A square of `side` at (x, y) as a project file holds it.
std::string square(int x, int y, int side) {
    std::ostringstream out;
    const int half = side / 2;
    out << "<init>" << x + half << " " << y + half << "</init>\n"
        << "<fill color=\"rgba(10, 20, 30, 255)\">\n"
        << "\t<stroke color=\"rgba(0, 0, 0, 255)\" thickness=\"0\"/>\n"
        << "\t<move>" << x << " " << y << "</move>\n";
    const int corners[][2] = {{x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
    int fromX = x, fromY = y;
    for (const auto& c : corners) {
        const int midX = (fromX + c[0]) / 2, midY = (fromY + c[1]) / 2;
        out << "\t<curve>" << midX << " " << midY << " " << midX << " " << midY << " " << c[0]
            << " " << c[1] << "</curve>\n";
        fromX = c[0];
        fromY = c[1];
    }
    out << "\t<closepath/>\n</fill>\n";
    return out.str();
}

// 24 frames; frame 12 holds a 40 px square at (50, 60), frame 24 an 80 px
// square at (300, 200).
class TwoPosesTest : public PanelKeysTest {
protected:
    std::string startPath() override {
        char pattern[] = "/tmp/ozmira-poses-XXXXXX";
        folder = mkdtemp(pattern);
        const std::string path = folder + "/poses.tvd";
        std::ofstream(path) << "<Ozmira version=\"2020.03.10\">\n"
                               "<stage width=\"800\" height=\"600\" background=\"rgb(255, 255, "
                               "255)\" fps=\"12\" layers=\"1\" frames=\"24\" />\n"
                               "<layer1 label=\"Layer 1\" visible=\"true\" locked=\"false\">\n"
                               "<frame12>\n"
                            << square(50, 60, 40) << "</frame12>\n<frame24>\n"
                            << square(300, 200, 80) << "</frame24>\n</layer1>\n</Ozmira>\n";
        return path;
    }
    void TearDown() override {
        PanelKeysTest::TearDown();
        std::system(("rm -rf '" + folder + "'").c_str());
    }
    void clickFrame(unsigned int frame) {
        input->click(window->m_TovuFramesetManager.getFramesetAt(1)->cellStrip,
                     TovuFrame::WIDTH * (frame - 1.0) + TovuFrame::WIDTH / 2, 4);
    }
    std::string folder;
};

} // namespace

// The shape entries show the selection on the frame the user is on.
TEST_F(TwoPosesTest, TheShapeEntriesFollowTheSelectionToAnotherFrame) {
    clickFrame(24);
    ASSERT_EQ(window->getCurrentFrame(), 24u);
    chooseTool(1);
    clickStage(340, 240);
    ASSERT_FALSE(window->m_TovuStage.selectedShapes.empty());
    ASSERT_EQ(std::string(window->m_EntryX.get_text()), "300");
    clickFrame(12);
    ASSERT_EQ(window->getCurrentFrame(), 12u);
    EXPECT_EQ(std::string(window->m_EntryX.get_text()), "50");
    EXPECT_EQ(std::string(window->m_EntryY.get_text()), "60");
    EXPECT_EQ(std::string(window->m_EntryWidth.get_text()), "40");
    EXPECT_EQ(std::string(window->m_EntryHeight.get_text()), "40");
}

// Opening a file, with the select tool and nothing selected, shows the
// stage's settings: the file's.
TEST_F(TwoPosesTest, TheStagePanelShowsTheOpenedFilesStage) {
    EXPECT_TRUE(window->m_BoxPropStage.get_mapped());
    EXPECT_EQ(std::string(window->m_EntryStageWid.get_text()), "800");
}
