// Edits on a tweened in-between frame. Its shapes are interpolated from the
// key frames on every read, so the frame takes no shape edit: the drawing,
// select and node tools change nothing there, the status bar names the key
// frame to edit, and the key frame keeps exactly what it held.
#include <gtest/gtest.h>

#include <memory>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "support/stage_input.h"
#include "timeline/frameset.h"

using testing_support::activate;
using testing_support::chooseTool;
using testing_support::clickCell;
using testing_support::outlineStarts;
using testing_support::statusText;

namespace {

using Starts = std::vector<double>;

constexpr int kSelectTool = 1;
constexpr int kNodeTool = 2;
constexpr int kRectangleTool = 6;

// Frame 1 holds a rectangle from x 0 to 30, held over frames 2 and 3 and
// tweened towards key frame 4, whose rectangle runs from x 90 to 120: frame 2
// shows the rectangle from x 30 to 60.
class TweenInBetweenTest : public testing_support::DrawingWindowFixture {
protected:
    void SetUp() override {
        DrawingWindowFixture::SetUp();
        drawRectangleAt(0);
        activate(*window, "win.ExtendFrame");
        activate(*window, "win.ExtendFrame");
        activate(*window, "win.AddFrame");
        drawRectangleAt(90);
        clickCell(*window, 1, 1);
        activate(*window, "win.TweenFrame");
        keyFrame = keyFrameCommands();
        clickCell(*window, 1, 2);
    }
    std::vector<VectorData> keyFrameCommands() {
        return window->m_TovuFramesetManager.getFrameDataAt(1).vectorData;
    }
    // Where the rectangle starts on frame 2, as the stage shows it.
    double shownStart() {
        for (const VectorData& c : window->getFrameData(false).vectorData) {
            if (c.vectorType == VectorData::TYPE_MOVE) {
                return c.points[0].x;
            }
        }
        return -1;
    }
    void expectKeyFrameUnchanged() {
        const std::vector<VectorData> now = keyFrameCommands();
        ASSERT_EQ(now.size(), keyFrame.size());
        for (size_t i = 0; i < now.size(); ++i) {
            ASSERT_EQ(now[i].points.size(), keyFrame[i].points.size()) << i;
            for (size_t k = 0; k < now[i].points.size(); ++k) {
                EXPECT_EQ(now[i].points[k].x, keyFrame[i].points[k].x) << i << " " << k;
                EXPECT_EQ(now[i].points[k].y, keyFrame[i].points[k].y) << i << " " << k;
            }
        }
    }

    std::vector<VectorData> keyFrame;
};

} // namespace

TEST_F(TweenInBetweenTest, TheInBetweenShowsTheInterpolatedRectangle) {
    EXPECT_EQ(window->getCurrentFrame(), 2u);
    EXPECT_EQ(shownStart(), 30);
    EXPECT_EQ(outlineStarts(*window, 1, 1), Starts{0});
}

struct ToolEdit {
    const char* name;
    int tool;
    // The gesture on frame 2, in stage coordinates.
    void (*gesture)(testing_support::StageInput& input);
};

const ToolEdit kToolEdits[] = {
    {"drawing a rectangle", kRectangleTool,
     [](testing_support::StageInput& in) { in.drag(in.onStage(200, 20), in.onStage(230, 60)); }},
    {"moving the rectangle", kSelectTool,
     [](testing_support::StageInput& in) {
         in.drag(in.onStage(50, 10), in.onStage(70, 30)); // a box selects it by its corner
         in.drag(in.onStage(45, 40), in.onStage(85, 50));
     }},
    {"dragging a corner", kNodeTool,
     [](testing_support::StageInput& in) {
         in.drag(in.onStage(50, 10), in.onStage(70, 30)); // a box selects the corner at (60, 20)
         in.drag(in.onStage(60, 20), in.onStage(80, 25));
     }},
};

void PrintTo(const ToolEdit& edit, std::ostream* out) {
    *out << edit.name;
}

class TweenInBetweenEdit : public TweenInBetweenTest,
                           public ::testing::WithParamInterface<ToolEdit> {};

// The edit changes nothing and records nothing; the undo after it takes back
// the edit before it (the rectangle of key frame 4), and key frame 1 still
// holds exactly what it held.
TEST_P(TweenInBetweenEdit, ChangesNothingAndTheKeyFrameKeepsItsShapes) {
    const ToolEdit& edit = GetParam();
    chooseTool(*window, edit.tool);
    const size_t records = window->m_UnRe.stack.size();
    edit.gesture(*input);
    expectKeyFrameUnchanged();
    EXPECT_EQ(shownStart(), 30);
    EXPECT_EQ(window->m_UnRe.stack.size(), records);
    EXPECT_EQ(statusText(*window), "Frame 2 is a tweened in-between: edit key frame 1");
    activate(*window, "win.Undo");
    expectKeyFrameUnchanged();
    EXPECT_EQ(outlineStarts(*window, 1, 4), Starts{});
    EXPECT_EQ(outlineStarts(*window, 1, 1), Starts{0});
}

INSTANTIATE_TEST_SUITE_P(Tools, TweenInBetweenEdit, ::testing::ValuesIn(kToolEdits),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// The window's shape commands refuse the in-between too.
TEST_F(TweenInBetweenTest, ShapeCommandsChangeNothingOnTheInBetween) {
    activate(*window, "win.SelectAll");
    for (const char* command : {"win.Delete", "win.FlipHorizontal", "win.FlipVertical",
                                "win.Duplicate", "win.RaiseToTop", "win.CutFrame"}) {
        activate(*window, command);
        expectKeyFrameUnchanged();
    }
    EXPECT_EQ(shownStart(), 30);
}

// Without its tween the frame is an ordinary held frame again: a drawing on
// it goes to the key frame, and its undo gives the key frame back exactly.
TEST_F(TweenInBetweenTest, WithoutTheTweenTheHeldFrameTakesEditsAgain) {
    activate(*window, "win.RemoveTweenFrame");
    chooseTool(*window, kRectangleTool);
    drawRectangleAt(200);
    EXPECT_EQ(outlineStarts(*window, 1, 1), (Starts{0, 200}));
    activate(*window, "win.Undo");
    expectKeyFrameUnchanged();
}

// The status bar's message changes while the stage paints a drag on the
// in-between: the toolkit takes the new text without a complaint, and the
// message shows once the drag has painted.
TEST_F(TweenInBetweenTest, ADragThatChangesTheStatusLeavesTheConsoleQuiet) {
    chooseTool(*window, kSelectTool);
    input->drag(input->onStage(50, 10), input->onStage(70, 30));
    window->updateStatus("Ready");
    input->settle();
    testing_support::ToolkitComplaints complaints;
    input->drag(input->onStage(45, 40), input->onStage(85, 50));
    input->settle();
    std::string said;
    for (const std::string& message : complaints.messages) {
        said += message + "\n";
    }
    EXPECT_TRUE(complaints.messages.empty()) << said;
    EXPECT_EQ(statusText(*window), "Frame 2 is a tweened in-between: edit key frame 1");
}
