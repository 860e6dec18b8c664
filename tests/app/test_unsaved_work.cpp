// Unsaved work: every change that a save would write marks the title with
// "*", and New, Close, Open, Quit and the window's close ask about it first;
// the question is answered or dismissed the ways a user can.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

#include "app/tovu.h"
#include "io/test_project_support.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "timeline/layer.h"
#include "timeline/layerrenamedialog.h"

using testing_support::activate;
using testing_support::captureStdout;
using testing_support::clickCell;
using testing_support::clickLayerHeader;
using testing_support::clickLayerLabel;
using testing_support::enterText;
using testing_support::shapeCount;

namespace {

// Two layers of three plain frames; frame 1 of layer 1 holds the worked
// example's triangle and eases out on x and in on y, frame 3 tweens x alone.
std::string projectText() {
    const std::string& example = project_test::workedExampleText();
    const size_t from = example.find("<init>");
    const std::string triangle = example.substr(from, example.find("</frame1>") - from);
    return "<Ozmira version=\"2020.03.10\">\n"
           "<stage width=\"800\" height=\"600\" background=\"rgb(255, 255, 255)\" fps=\"12\" "
           "layers=\"2\" frames=\"3\" />\n"
           "<layer1 label=\"Layer 1\" visible=\"true\" locked=\"false\">\n"
           "<frame1 tween=\"32\">\n" +
           triangle +
           "</frame1>\n<frame2>\n</frame2>\n<frame3 tween=\"10\">\n</frame3>\n"
           "</layer1>\n"
           "<layer2 label=\"Layer 2\" visible=\"true\" locked=\"false\">\n"
           "<frame1>\n</frame1>\n<frame2>\n</frame2>\n<frame3>\n</frame3>\n"
           "</layer2>\n"
           "</Ozmira>\n";
}

// Public, so that the tables of changes can reach the window.
class UnsavedWorkTest : public ::testing::Test {
public:
    void SetUp() override {
        testing_support::ensureGtk();
        char pattern[] = "/tmp/ozmira-unsaved-XXXXXX";
        folder = mkdtemp(pattern);
        path = folder + "/project.tvd";
        std::ofstream(path) << projectText();
        openProject();
    }
    void TearDown() override {
        captureStdout([&] { window.reset(); });
        std::system(("rm -rf '" + folder + "'").c_str());
    }
    void openProject() {
        captureStdout([&] {
            window.reset();
            window = std::make_unique<Tovu>(path);
        });
    }
    bool marked() { return window->get_title().raw().rfind("*", 0) == 0; }
    Gtk::MessageDialog& question() { return window->m_MessageDialogUnsaved; }
    void answer(Gtk::ResponseType response) { testing_support::answerDialog(question(), response); }
    // Escape in the dialog runs its "close" key binding.
    void pressEscapeInQuestion() {
        captureStdout([&] { g_signal_emit_by_name(question().gobj(), "close"); });
    }
    void draw() {
        captureStdout([&] {
            testing_support::drawShape(
                *window, testing_support::rectangleShape(100, 100, 20, 20, ColorData(1, 2, 3)));
        });
    }

    std::string folder;
    std::string path;
    std::unique_ptr<Tovu> window;
};

} // namespace

// Each change below is written by a save; after it the title is marked and
// New asks before it discards the document. A change is a window action,
// after a click on a layer's label or a frame cell when one is named, or a
// control of its own.
TEST_F(UnsavedWorkTest, EveryChangeASaveWritesMarksTheTitleAndNewAsks) {
    using Control = std::function<void(UnsavedWorkTest&)>;
    const struct {
        const char* name;
        const char* action;
        unsigned int layer, frame; // clicked first unless 0
        Control control;
    } cases[] = {
        {"add a layer", "win.LayerAdd", 0, 0, nullptr},
        {"delete a layer", "win.LayerDelete", 0, 0, nullptr},
        {"raise a layer", "win.RaiseLayer", 1, 0, nullptr},
        {"lower a layer", "win.LowerLayer", 2, 0, nullptr},
        {"a layer to the top", "win.RaiseToTopLayer", 1, 0, nullptr},
        {"a layer to the bottom", "win.LowerToBottomLayer", 2, 0, nullptr},
        {"hide a layer", "win.ShowHideLayer", 0, 0, nullptr},
        {"lock a layer", "win.LockUnlockLayer", 0, 0, nullptr},
        {"add a frame", "win.AddFrame", 0, 0, nullptr},
        {"extend a frame", "win.ExtendFrame", 0, 0, nullptr},
        {"duplicate a frame", "win.DuplicateFrame", 0, 0, nullptr},
        {"remove a frame", "win.RemoveFrame", 0, 0, nullptr},
        {"tween a frame", "win.TweenFrame", 0, 2, nullptr},
        {"remove a tween", "win.RemoveTweenFrame", 0, 1, nullptr},
        {"choose an easing", nullptr, 0, 1,
         [](UnsavedWorkTest& t) {
             captureStdout([&] { t.window->m_ComboBoxTweenX.set_active_text("Ease In"); });
         }},
        {"the header's eye", nullptr, 0, 0,
         [](UnsavedWorkTest& t) { clickLayerHeader(*t.window, 1, 5); }},
        {"the header's lock", nullptr, 0, 0,
         [](UnsavedWorkTest& t) { clickLayerHeader(*t.window, 1, TovuLayer::LOCK_AREA_X + 5); }},
        {"rename a layer", "win.LayerRename", 0, 0,
         [](UnsavedWorkTest&) {
             LayerRenameDialog* dialog = testing_support::shownRenameDialog();
             ASSERT_NE(dialog, nullptr);
             enterText(dialog->m_EntryLayerLabel, "Sky");
         }},
        {"stage width", nullptr, 0, 0,
         [](UnsavedWorkTest& t) { enterText(t.window->m_EntryStageWid, "640"); }},
        {"stage height", nullptr, 0, 0,
         [](UnsavedWorkTest& t) { enterText(t.window->m_EntryStageHgt, "480"); }},
        {"frame rate", nullptr, 0, 0,
         [](UnsavedWorkTest& t) { enterText(t.window->m_EntryStageFPS, "24"); }},
        {"background", nullptr, 0, 0,
         [](UnsavedWorkTest& t) {
             testing_support::chooseColour(t.window->m_ColorButtonStage, Gdk::RGBA("#102030"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openProject();
        ASSERT_FALSE(marked());
        if (c.layer != 0) {
            clickLayerLabel(*window, c.layer);
        }
        if (c.frame != 0) {
            clickCell(*window, 1, c.frame);
        }
        if (c.action != nullptr) {
            activate(*window, c.action);
        }
        if (c.control) {
            c.control(*this);
        }
        EXPECT_TRUE(marked());
        activate(*window, "win.New");
        EXPECT_TRUE(question().get_visible());
        answer(Gtk::ResponseType::NO);
        EXPECT_FALSE(question().get_visible());
        EXPECT_TRUE(marked());
    }
}

// Moving about, choosing tools and showing the panels change nothing a save
// writes: the title stays unmarked, and the tween lists, which show each
// frame's easing, leave every frame's tween as it was (set one at a time,
// they would write 12 into frame 3 on their way from 32 to 10).
TEST_F(UnsavedWorkTest, MovingAboutMarksNothing) {
    clickCell(*window, 1, 1);
    clickCell(*window, 1, 3);
    EXPECT_EQ(window->getTween(), 10u);
    clickCell(*window, 1, 2);
    clickLayerLabel(*window, 2);
    clickLayerLabel(*window, 1);
    activate(*window, "win.PreviousFrame");
    activate(*window, "win.PreviousFrame");
    EXPECT_EQ(window->getTween(), 32u);
    testing_support::chooseTool(*window, 6);
    captureStdout([&] { window->m_ToggleButtonOnion.set_active(true); });
    EXPECT_FALSE(marked());
}

// Escape and the title bar's close dismiss the question as No does, and the
// question is there again for the next New.
TEST_F(UnsavedWorkTest, DismissingTheQuestionKeepsTheDocumentAndItIsAskedAgain) {
    const struct {
        const char* name;
        std::function<void(UnsavedWorkTest&)> dismiss;
    } ways[] = {
        {"Escape", [](UnsavedWorkTest& t) { t.pressEscapeInQuestion(); }},
        {"the title bar's close", [](UnsavedWorkTest& t) { t.question().close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        openProject();
        activate(*window, "win.LayerAdd");
        activate(*window, "win.New");
        ASSERT_TRUE(question().get_visible());
        way.dismiss(*this);
        testing_support::pumpEvents();
        EXPECT_FALSE(question().get_visible());
        EXPECT_EQ(window->m_TovuLayerManager.layerCount(), 3u);
        activate(*window, "win.Close");
        EXPECT_TRUE(question().get_visible());
        answer(Gtk::ResponseType::YES);
        EXPECT_FALSE(question().get_visible());
        EXPECT_EQ(window->m_TovuLayerManager.layerCount(), 1u);
        EXPECT_EQ(window->get_title().raw(), "Untitled - Ozmira");
    }
}

// Quit and the window's close ask first while the title is marked: No (or
// dismissing the question) keeps the window with its drawing, Yes ends.
TEST_F(UnsavedWorkTest, QuitAndTheWindowsCloseAskWhileTheDocumentIsUnsaved) {
    const struct {
        const char* name;
        std::function<void(Tovu&)> quit;
    } ways[] = {
        {"Quit", [](Tovu& w) { activate(w, "win.Quit"); }},
        {"the title bar's close", [](Tovu& w) { captureStdout([&] { w.close(); }); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        openProject();
        captureStdout([&] { window->show(); });
        clickCell(*window, 1, 2);
        draw();
        way.quit(*window);
        EXPECT_TRUE(question().get_visible());
        answer(Gtk::ResponseType::NO);
        testing_support::pumpEvents(50);
        EXPECT_TRUE(window->get_visible());
        EXPECT_EQ(shapeCount(*window), 1u);
        way.quit(*window);
        pressEscapeInQuestion();
        testing_support::pumpEvents(50);
        EXPECT_TRUE(window->get_visible());
        way.quit(*window);
        answer(Gtk::ResponseType::YES);
        EXPECT_TRUE(testing_support::waitFor([&] { return !window->get_visible(); }));
        EXPECT_FALSE(question().get_visible());
    }
}
