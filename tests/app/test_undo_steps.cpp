// Undo steps and the unsaved mark tell the truth: every recorded step is one
// that undo visibly takes back, a command with nothing to do changes nothing,
// Undo and Redo mark the title as every change does, and no command grows a
// document past what Open reads back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "support/stage_input.h"

using testing_support::activate;
using testing_support::captureStdout;
using testing_support::statusText;

namespace {

using Starts = std::vector<double>;

// A window started on a project file in a folder of its own, as the
// command line starts it: Save writes that file without a dialog.
class ProjectFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ensureGtk();
        char pattern[] = "/tmp/ozmira-steps-XXXXXX";
        folder = mkdtemp(pattern);
        path = folder + "/steps.tvd";
    }
    void TearDown() override {
        captureStdout([&] { window.reset(); });
        std::system(("rm -rf '" + folder + "'").c_str());
    }
    void reopen() {
        captureStdout([&] {
            window.reset();
            window = std::make_unique<Tovu>(path);
        });
    }
    bool marked() { return window->get_title().raw().rfind('*', 0) == 0; }

    std::string folder;
    std::string path;
    std::unique_ptr<Tovu> window;
};

// A new document named after its file. Rectangles are drawn with the
// rectangle tool and told apart by the x where their outlines start.
class UndoStepsTest : public ProjectFolderTest {
protected:
    void SetUp() override {
        ProjectFolderTest::SetUp();
        reopen();
        input = std::make_unique<testing_support::StageInput>(*window);
        testing_support::chooseTool(*window, 6);
    }
    void TearDown() override {
        input.reset();
        ProjectFolderTest::TearDown();
    }

    void drawRectangleAt(double x) {
        input->drag(input->onStage(x, 20), input->onStage(x + 30, 60));
    }
    // A window action, as its key runs it.
    void press(const char* action) {
        activate(*window, action);
        input->settle();
    }
    Starts shown() {
        return testing_support::outlineStarts(*window, window->getCurrentLayer(),
                                              window->getCurrentFrame());
    }
    int cursor() { return window->m_UnRe.stackIndex; }
    // Ctrl+Shift+V on the saved frame that shows the rectangle at 10.
    void expectPasteFrameChangesNothing() {
        const int before = cursor();
        press("win.PasteFrame");
        EXPECT_EQ(shown(), Starts{10});
        EXPECT_FALSE(marked());
        EXPECT_EQ(cursor(), before);
    }
    // Quit asks about unsaved work; the question is answered No.
    bool quitAsks() {
        press("win.Quit");
        Gtk::MessageDialog& question = window->m_MessageDialogUnsaved;
        const bool asked = question.get_visible();
        testing_support::answerDialog(question, Gtk::ResponseType::NO);
        return asked && window->get_visible();
    }

    std::unique_ptr<testing_support::StageInput> input;
};

} // namespace

TEST_F(UndoStepsTest, PasteFrameWithNothingCopiedLeavesTheFrameAsItWas) {
    drawRectangleAt(10);
    press("win.Save");
    expectPasteFrameChangesNothing();
    press("win.Undo"); // takes back the drawing itself
    EXPECT_EQ(shown(), Starts{});
}

// A paste that changes the frame is one step, undone by one Undo; a paste of
// what the frame already holds changes nothing and records nothing.
TEST_F(UndoStepsTest, PasteFrameIsOneStepAndMarksTheTitle) {
    drawRectangleAt(10);
    press("win.CopyFrame");
    press("win.AddFrame");
    drawRectangleAt(70);
    drawRectangleAt(90);
    press("win.Save");
    press("win.PasteFrame");
    EXPECT_EQ(shown(), Starts{10});
    EXPECT_TRUE(marked());
    press("win.Undo");
    EXPECT_EQ(shown(), (Starts{70, 90}));
    press("win.Redo");
    EXPECT_EQ(shown(), Starts{10});
    press("win.Save");
    expectPasteFrameChangesNothing();
}

// After a save, Undo and Redo change the document the save wrote: the title
// is marked and Quit asks. An Undo with nothing to take back marks nothing.
TEST_F(UndoStepsTest, UndoAndRedoMarkTheTitle) {
    press("win.Save");
    press("win.Undo");
    EXPECT_FALSE(marked());
    drawRectangleAt(10);
    press("win.Save");
    ASSERT_FALSE(marked());
    press("win.Undo");
    EXPECT_EQ(shown(), Starts{});
    EXPECT_TRUE(marked());
    EXPECT_TRUE(quitAsks());
    press("win.Save");
    press("win.Redo");
    EXPECT_EQ(shown(), Starts{10});
    EXPECT_TRUE(marked());
    EXPECT_TRUE(quitAsks());
}

// A click held on a node for a third of a second moves nothing: it records
// no step and leaves the saved title, and Ctrl+Z takes back the drawing.
TEST_F(UndoStepsTest, AClickHeldOnANodeMarksNothing) {
    drawRectangleAt(10);
    press("win.Save");
    testing_support::chooseTool(*window, 2);
    input->click(input->onStage(25, 40)); // inside: the rectangle is selected
    const int before = cursor();
    input->press(input->onStage(40.4, 20.3)); // its second corner
    input->hold(20);
    input->release();
    EXPECT_EQ(cursor(), before);
    EXPECT_FALSE(marked());
    press("win.Undo");
    EXPECT_EQ(shown(), Starts{});
}

// A frame command that leaves every cell as a save writes it marks nothing:
// Add Frame and Duplicate Frame onto the empty key frame after an empty
// frame, Remove Frame shifting empty frames or on the only, empty frame. One
// that changes the document marks.
TEST_F(UndoStepsTest, AFrameCommandMarksTheTitleOnlyWhenItChangesTheDocument) {
    press("win.AddFrame"); // two empty key frames
    const struct {
        unsigned int frame;
        const char* action;
        bool changes;
    } cases[] = {
        {1, "win.AddFrame", false},    {1, "win.DuplicateFrame", false},
        {1, "win.RemoveFrame", false}, {2, "win.RemoveFrame", true}, // frame 2 goes
        {1, "win.RemoveFrame", false}, {1, "win.ExtendFrame", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame) + " " + c.action);
        press("win.Save");
        testing_support::clickCell(*window, 1, c.frame);
        press(c.action);
        EXPECT_EQ(marked(), c.changes);
    }
    EXPECT_EQ(window->m_TovuFramesetManager.frameCount(), 2u);
}

// ---- spans as a file may hold them ----

namespace {

// A window opened on one layer of five frames: a drawn key frame (with the
// attributes `opener`), then the cells `held`, then empty plain frames.
class FileSpansTest : public ProjectFolderTest {
protected:
    void open(const std::string& opener, const std::vector<std::string>& held) {
        std::ofstream file(path);
        file << "<Ozmira version=\"2020.03.10\">\n"
                "<stage width=\"800\" height=\"600\" background=\"rgb(255, 255, 255)\" "
                "fps=\"12\" layers=\"1\" frames=\"5\" />\n"
                "<layer1 label=\"Ink\" visible=\"true\" locked=\"false\">\n"
                "<frame1"
             << opener
             << ">\n<init>10 10</init>\n<fill color=\"rgba(0, 0, 255, 255)\">\n"
                "\t<stroke color=\"rgba(0, 0, 0, 255)\" thickness=\"1\"/>\n"
                "\t<move>10 10</move>\n\t<curve>25 10 25 10 40 10</curve>\n"
                "\t<curve>40 25 40 25 40 40</curve>\n\t<closepath/>\n</fill>\n</frame1>\n";
        for (unsigned int f = 2; f <= 5; ++f) {
            const std::string n = std::to_string(f);
            file << (f - 2 < held.size() ? "<frame" + n + held[f - 2] + " />\n"
                                         : "<frame" + n + ">\n</frame" + n + ">\n");
        }
        file << "</layer1>\n</Ozmira>\n";
        file.close();
        reopen();
        ASSERT_EQ(statusText(*window), "Loaded " + path);
    }
    std::string saved() {
        activate(*window, "win.Save");
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

} // namespace

// A frame command repairs the spans of the row it works on, so a span that a
// file left unfinished is closed, and a tween set on a span gives every cell
// of it the code: when that changes what a save writes, the title is marked,
// even where the frames the command works on stay as they were.
TEST_F(FileSpansTest, ARepairOrATweenOfASpanMarksTheTitle) {
    using Held = std::vector<std::string>;
    const Held unfinished = {" extend=\"mid\""};
    const Held finished = {" extend=\"end\""};
    const Held halfTweened = {" extend=\"mid\"", " extend=\"end\" tween=\"11\""};
    const Held tweened = {" extend=\"mid\" tween=\"11\"", " extend=\"end\" tween=\"11\""};
    const struct {
        const char* opener;
        Held held;
        unsigned int frame;
        const char* action;
        bool changes;
    } cases[] = {
        {" extend=\"start\"", unfinished, 4, "win.AddFrame", true},
        {" extend=\"start\"", unfinished, 4, "win.DuplicateFrame", true},
        {" extend=\"start\"", unfinished, 4, "win.RemoveFrame", true},
        {" extend=\"start\"", finished, 4, "win.AddFrame", false},
        {" extend=\"start\"", finished, 4, "win.RemoveFrame", false},
        {" extend=\"start\" tween=\"11\"", halfTweened, 1, "win.TweenFrame", true},
        {" extend=\"start\" tween=\"11\"", tweened, 1, "win.TweenFrame", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.opener) + " " + c.held.back() + " " + std::to_string(c.frame) +
                     " " + c.action);
        open(c.opener, c.held);
        const std::string before = saved();
        testing_support::clickCell(*window, 1, c.frame);
        activate(*window, c.action);
        EXPECT_EQ(marked(), c.changes);
        const std::string after = saved();
        EXPECT_EQ(after != before, c.changes) << before << "\n----\n" << after;
    }
}

// ---- the document's limits ----

namespace {

// A window opened on a document of `layers` layers and `frames` frames, its
// last frame current, as Open leaves a file of that size.
class DocumentLimitsTest : public ProjectFolderTest {
protected:
    void open(unsigned int layers, unsigned int frames) {
        std::ofstream(path) << "<Ozmira version=\"2020.03.10\"><layer" << layers << "/><frame"
                            << frames << "/></Ozmira>\n";
        reopen();
        ASSERT_EQ(statusText(*window), "Loaded " + path);
    }
    unsigned int layers() { return window->m_TovuLayerManager.layerCount(); }
    unsigned int frames() { return window->m_TovuFramesetManager.frameCount(); }
};

} // namespace

// At the last of 100,000 frames, F7, F5 and F6 would each need a frame more:
// each is refused with its reason and changes nothing, and the file saved
// afterwards opens again. At frame 1 F7 needs no new frame and works.
TEST_F(DocumentLimitsTest, NoFrameCommandGrowsADocumentPastTheFramesOpenReads) {
    open(1, 100000);
    const struct {
        const char* action;
        const char* message;
    } cases[] = {
        {"win.AddFrame", "Unable to add a frame: a document holds at most 100000 frames"},
        {"win.ExtendFrame", "Unable to extend the frame: a document holds at most 100000 frames"},
        {"win.DuplicateFrame",
         "Unable to duplicate the frame: a document holds at most 100000 frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        activate(*window, c.action);
        EXPECT_EQ(frames(), 100000u);
        EXPECT_EQ(window->getCurrentFrame(), 100000u);
        EXPECT_EQ(statusText(*window), c.message);
        EXPECT_FALSE(marked());
    }
    activate(*window, "win.Save");
    reopen();
    EXPECT_EQ(statusText(*window), "Loaded " + path);
    EXPECT_EQ(frames(), 100000u);

    testing_support::clickCell(*window, 1, 1);
    activate(*window, "win.AddFrame");
    EXPECT_EQ(frames(), 100000u);
    EXPECT_EQ(window->getCurrentFrame(), 2u);
    EXPECT_EQ(statusText(*window).rfind("Unable", 0), std::string::npos);
}

// Ten layers of 100,000 frames hold as many cells as Open reads: Ctrl+F7
// is refused and changes nothing.
TEST_F(DocumentLimitsTest, AddLayerKeepsADocumentWithinTheCellsOpenReads) {
    open(10, 100000);
    activate(*window, "win.LayerAdd");
    EXPECT_EQ(layers(), 10u);
    EXPECT_EQ(window->getCurrentLayer(), 10u);
    EXPECT_EQ(statusText(*window), "Unable to add a layer: a document holds at most 1000000 "
                                   "cells (layers times frames)");
    EXPECT_FALSE(marked());
}
