// The main window's construction: widget tree, actions, start-up output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <regex>
#include <set>
#include <unistd.h>

#include "app/about.h"
#include "app/menudescription.h"
#include "app/tovu.h"
#include "support/gtk_support.h"

using testing_support::captureStdout;
using testing_support::ensureGtk;
using testing_support::pumpEvents;

namespace {

// Builds a fresh main window with no project path for each test, then reads its public widgets and
// managers directly to check layout, defaults, actions and messages. SetUp starts GTK first and
// constructs the window inside a stdout capture, so the start-up trace is kept in `output` for the
// test that checks its order. Layout tests list a box's direct children and compare them with the
// expected sequence, while the menu test gathers action names recursively and looks each one up in
// the window. Tests that depend on real sizes or on dialogs also show the window and pump events,
// because layout happens in the main loop.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGtk();
        output = captureStdout([&] { window = std::make_unique<Tovu>(""); });
    }
    std::unique_ptr<Tovu> window;
    std::string output;
};

// Walks the sibling chain, so the result holds direct children only, in the order the box shows
// them. Comparing the whole vector therefore catches a missing, an extra and a misplaced child
// alike. The pointers are borrowed from the parent and must not outlive it.
std::vector<Gtk::Widget*> childrenOf(Gtk::Widget& parent) {
    std::vector<Gtk::Widget*> children;
    for (auto child = parent.get_first_child(); child != nullptr;
         child = child->get_next_sibling()) {
        children.push_back(child);
    }
    return children;
}

// Adds to `out` instead of returning a set, so the recursion and the caller's accelerator names
// all end up in one collection. An action named in several menus counts once.
void collectMenuActions(const Glib::RefPtr<Gio::MenuModel>& model, std::set<std::string>& out) {
    for (int i = 0; i < model->get_n_items(); ++i) {
        const std::string action = testing_support::menuAttribute(model, i, "action");
        if (!action.empty()) {
            out.insert(action);
        }
        // An item can lead to further items through either link, and the actions sit at the
        // leaves. Following only one of the two would leave whole branches of the menu bar
        // unvisited.
        for (const char* link : {"section", "submenu"}) {
            if (auto sub = testing_support::menuLink(model, i, link)) {
                collectMenuActions(sub, out);
            }
        }
    }
}

} // namespace

TEST_F(WindowTest, ConstructionTraceComesInOrder) {
    // regex_match must cover the entire output, hence the open tail at the end. "." does not match
    // a newline in this grammar, so (.|\n)* is what spans several lines. The first three lines
    // must follow each other directly; other output may come only between "layer count 0" and the
    // width lines, or after them. The allocated width may be any number, but get_width() must read
    // 0.
    const std::regex order("gtkmm4 icon name: [^\n]*\n"
                           "gtkmm4 display mouse XY on status bar\n"
                           "layer count 0\n"
                           "(.|\n)*m_EntryStageWid.get_allocated_width\\(\\) [0-9]+\n"
                           "m_EntryStageWid.get_width\\(\\) 0\n(.|\n)*");
    EXPECT_TRUE(std::regex_match(output, order)) << output;
}

TEST_F(WindowTest, RootHoldsMainRowThenStatusBar) {
    EXPECT_EQ(window->get_child(), &window->m_BoxRoot);
    EXPECT_EQ(window->m_BoxRoot.get_orientation(), Gtk::Orientation::VERTICAL);
    EXPECT_EQ(childrenOf(window->m_BoxRoot),
              (std::vector<Gtk::Widget*>{&window->m_BoxMainRow, &window->m_Statusbar}));
    EXPECT_EQ(childrenOf(window->m_BoxMainRow),
              (std::vector<Gtk::Widget*>{&window->m_BoxToolbar, &window->m_PanedMain}));
    // The pointer read-out label exists but belongs to no container, so it appears in neither
    // child list above. Its text can still be set and read.
    EXPECT_EQ(window->m_LabelMouseXY.get_parent(), nullptr);
}

TEST_F(WindowTest, StartsWithANewDocument) {
    EXPECT_EQ(std::string(window->get_title()), "Untitled - " + TovuAbout::app_title);
    EXPECT_EQ(window->tvdPath, "Untitled");
    EXPECT_EQ(testing_support::statusText(*window), "Ready");
    // Layers and frames are numbered from 1, so a count of one goes with a current layer and frame
    // of 1, not 0.
    EXPECT_EQ(window->m_TovuLayerManager.layerCount(), 1u);
    EXPECT_EQ(window->m_TovuFramesetManager.frameCount(), 1u);
    EXPECT_EQ(window->getCurrentLayer(), 1u);
    EXPECT_EQ(window->getCurrentFrame(), 1u);
    EXPECT_EQ(window->m_TovuLayerManager.getLabel(), "Layer 1");
    EXPECT_TRUE(window->toolButtons[0]->get_active());
    EXPECT_EQ(window->currentTool, window->toolButtons[0]);
    // The tool mode is a static of the stage class, shared by every window in the process, so it
    // is checked apart from this window's own button and currentTool.
    EXPECT_EQ(TovuStage::toolMode, MODE_SELECT);
    EXPECT_EQ(window->m_EntryStageWid.get_text(), "800");
    EXPECT_EQ(window->m_EntryStageHgt.get_text(), "600");
    EXPECT_EQ(window->m_EntryStageFPS.get_text(), "12");
    EXPECT_FALSE(window->m_MessageDialogUnsaved.get_visible());
    // The entries hold eight hex digits, red, green, blue and alpha, and the sliders must agree
    // with them: EF is 14 * 16 + 15 = 239 and A4 is 10 * 16 + 4 = 164. Alpha uses another scale:
    // FF in the entry is 100 on the slider.
    EXPECT_EQ(window->m_EntryFillRGBA.get_text(), "EF2929FF");
    EXPECT_EQ(window->m_EntryStrokeRGBA.get_text(), "A40000FF");
    EXPECT_EQ(window->m_ScaleFillR.get_value(), 239);
    EXPECT_EQ(window->m_ScaleFillAlpha.get_value(), 100);
    EXPECT_EQ(window->m_ScaleStrokeR.get_value(), 164);
}

TEST_F(WindowTest, ToolbarHoldsTenToolButtonsBetweenSeparators) {
    auto children = childrenOf(window->m_BoxToolbar);
    // Fourteen is one label, three separators and ten tools. The separators at 1, 4 and 9 split
    // the tools into groups of two, four and four. This is an ASSERT because the fixed indices
    // below would read past the end of a shorter list.
    ASSERT_EQ(children.size(), 14u);
    EXPECT_EQ(children[0], &window->m_LabelToolbar);
    EXPECT_EQ(children[1], &window->m_SeparatorToolbar1);
    EXPECT_EQ(children[4], &window->m_SeparatorToolbar2);
    EXPECT_EQ(children[9], &window->m_SeparatorToolbar3);
    const char* tooltips[] = {"Select Tool",  "Node Tool",      "Poly Tool",   "Pencil Tool",
                              "Oval Tool",    "Rectangle Tool", "Stroke Tool", "Fill Tool",
                              "Eyedrop Tool", "Zoom Tool"};
    ASSERT_EQ(window->toolButtons.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(window->toolButtons[i]->get_tooltip_text(), tooltips[i]);
        // A click on a tool must not take the keyboard focus away from the widget that has it.
        EXPECT_FALSE(window->toolButtons[i]->get_focus_on_click());
        // toolButtons and toolImages run in parallel: the same index must give a button and its
        // own picture.
        EXPECT_EQ(window->toolButtons[i]->get_child(), &window->toolImages[i]);
    }
    // Ties the tool numbering to the toolbar positions: tools 0 and 1 sit at children 2 and 3, the
    // separator takes 4, so tool 2 is child 5.
    EXPECT_EQ(window->toolButtons[2], children[5]);
}

TEST_F(WindowTest, TimelineAreaLayout) {
    EXPECT_EQ(window->m_PanedMain.get_orientation(), Gtk::Orientation::VERTICAL);
    EXPECT_EQ(window->m_PanedMain.get_start_child(), &window->m_BoxTimelineRow);
    EXPECT_EQ(window->m_PanedMain.get_end_child(), &window->m_PanedStage);
    EXPECT_EQ(childrenOf(window->m_BoxTimelineRow),
              (std::vector<Gtk::Widget*>{&window->m_PanedTimeline, &window->m_ScrollbarTimeline}));
    EXPECT_EQ(window->m_PanedTimeline.get_start_child(), &window->m_BoxLayers);
    EXPECT_EQ(window->m_PanedTimeline.get_end_child(), &window->m_BoxFrames);
    // Equal minimum and maximum pin the content width of the layer headers at 330 pixels.
    EXPECT_EQ(window->m_ScrolledWindowLayers.get_min_content_width(), 330);
    EXPECT_EQ(window->m_ScrolledWindowLayers.get_max_content_width(), 330);
    EXPECT_EQ(window->m_ScrolledWindowLayers.get_max_content_height(), 330);
    EXPECT_EQ(window->m_ScrolledWindowFrames.get_max_content_height(), 330);
    EXPECT_TRUE(window->m_ScrolledWindowFrames.get_kinetic_scrolling());
    Gtk::PolicyType h, v;
    window->m_ScrolledWindowLayers.get_policy(h, v);
    EXPECT_EQ(h, Gtk::PolicyType::NEVER);
    window->m_ScrolledWindowFrames.get_policy(h, v);
    // EXTERNAL lets the frame rows scroll without showing scrollbars of their own; the separate
    // timeline and frame scrollbars drive them through shared adjustments. NEVER, on the layer
    // headers, rules out sideways scrolling altogether.
    EXPECT_EQ(h, Gtk::PolicyType::EXTERNAL);
    EXPECT_EQ(v, Gtk::PolicyType::EXTERNAL);
    EXPECT_EQ(v, Gtk::PolicyType::EXTERNAL);
    // A scrolled window wraps a child that cannot scroll by itself in a viewport, so the scrolled
    // window is the grandparent, not the parent.
    EXPECT_EQ(window->m_TovuLayerManager.get_parent()->get_parent(),
              &window->m_ScrolledWindowLayers);
    EXPECT_EQ(window->m_TovuFramesetManager.get_parent()->get_parent(),
              &window->m_ScrolledWindowFrames);
    EXPECT_EQ(window->m_TovuLayerManager.get_orientation(), Gtk::Orientation::VERTICAL);
    EXPECT_EQ(window->m_LabelFrame.get_text(), "L 1 F 1");
    EXPECT_EQ(window->m_LabelTimeline.get_text(), "  Timeline  ");
}

TEST_F(WindowTest, LayerHeadersFrameRowsAndTimelineScrollbarShareOneVerticalAdjustment) {
    auto shared = window->m_ScrolledWindowFrames.get_vadjustment();
    // These compare object identity, not values. With one adjustment object, scrolling any of the
    // three moves the others, which keeps each layer header level with its row of frames.
    EXPECT_EQ(window->m_ScrolledWindowLayers.get_vadjustment(), shared);
    EXPECT_EQ(window->m_ScrollbarTimeline.get_adjustment(), shared);
    EXPECT_EQ(window->m_ScrollbarFrames.get_adjustment(),
              window->m_ScrolledWindowFrames.get_hadjustment());
    // Sideways the two areas must stay independent, or scrolling along the frames would also push
    // the layer headers.
    EXPECT_NE(window->m_ScrolledWindowLayers.get_hadjustment(),
              window->m_ScrolledWindowFrames.get_hadjustment());
}

TEST_F(WindowTest, LayerButtonsInOrderWithTooltipsAndFocusRules) {
    struct Expected {
        Gtk::Widget* button;
        const char* tooltip;
        bool focusOnClick;
    };
    const Expected expected[] = {
        {&window->m_ButtonLayerAdd, "", true},
        {&window->m_ButtonLayerDelete, "", true},
        {&window->m_ButtonLayerMoveTop, "Move Layer to Top", true},
        {&window->m_ButtonLayerMoveUp, "Move Layer Up", false},
        {&window->m_ButtonLayerMoveDown, "Move Layer Down", false},
        {&window->m_ButtonLayerMoveBottom, "Move Layer to Bottom", false},
        {&window->m_ToggleButtonOnion, "Toggle Onion Skin", false},
        {&window->m_ToggleButtonOnionLayer, "Toggle Onion Layer", false},
    };
    auto children = childrenOf(window->m_BoxLayerButtons);
    // Nine is the timeline label plus the eight buttons. The label takes index 0, so table row i
    // is compared with child i + 1.
    ASSERT_EQ(children.size(), 9u);
    EXPECT_EQ(children[0], &window->m_LabelTimeline);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(children[i + 1], expected[i].button);
        EXPECT_EQ(expected[i].button->get_tooltip_text(), expected[i].tooltip);
        EXPECT_EQ(expected[i].button->get_focus_on_click(), expected[i].focusOnClick);
        int w, h;
        expected[i].button->get_size_request(w, h);
        EXPECT_EQ(w, 20);
        EXPECT_EQ(h, 20);
    }
}

TEST_F(WindowTest, StageAreaAndDividers) {
    EXPECT_EQ(window->m_PanedStage.get_start_child(), &window->m_ScrolledWindowStage);
    EXPECT_EQ(window->m_PanedStage.get_end_child(), &window->m_BoxProperties);
    // The divider cannot squeeze the stage below its minimum size, whereas the properties panel
    // may be made smaller than its own.
    EXPECT_FALSE(window->m_PanedStage.get_shrink_start_child());
    EXPECT_TRUE(window->m_PanedStage.get_shrink_end_child());
    EXPECT_EQ(window->m_TovuStage.get_parent()->get_parent(), &window->m_ScrolledWindowStage);
    int w, h;
    window->m_TovuStage.get_size_request(w, h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 700);
    EXPECT_EQ(window->m_PanedMain.get_position(), 200);
    EXPECT_EQ(window->m_PanedTimeline.get_position(), 360);
    EXPECT_EQ(window->m_PanedStage.get_position(), 1280);
    EXPECT_EQ(window->m_ScrollbarProperties.get_adjustment(),
              window->m_ScrolledWindowProperties.get_vadjustment());
    EXPECT_EQ(window->m_BoxPropertiesPanels.get_parent()->get_parent(),
              &window->m_ScrolledWindowProperties);
}

TEST_F(WindowTest, EveryActionOfTheTableIsRegisteredOnce) {
    // The full list of window actions, compared as a set so that the order of registration does
    // not matter. Adding, renaming or removing an action needs the same change here: a missing
    // name and an unexpected one both fail.
    const std::set<std::string> expected = {"New",
                                            "OpenTVD",
                                            "Save",
                                            "SaveAs",
                                            "ExportMR",
                                            "ExportHTML5",
                                            "ExportSVG",
                                            "ExportPNG",
                                            "ExportPNGTransparent",
                                            "ExportPNGSpritesheet",
                                            "ExportPNGSequence",
                                            "ExportAVI",
                                            "Close",
                                            "Quit",
                                            "Undo",
                                            "Redo",
                                            "Cut",
                                            "Copy",
                                            "Paste",
                                            "Delete",
                                            "Duplicate",
                                            "SelectAll",
                                            "Deselect",
                                            "ToggleTimeline",
                                            "ToggleProperties",
                                            "TogglePropertiesFill",
                                            "TogglePropertiesStroke",
                                            "LayerAdd",
                                            "LayerRename",
                                            "LayerDelete",
                                            "ShowHideLayer",
                                            "LockUnlockLayer",
                                            "RaiseLayer",
                                            "LowerLayer",
                                            "RaiseToTopLayer",
                                            "LowerToBottomLayer",
                                            "ShapeGroup",
                                            "ShapeUngroup",
                                            "Raise",
                                            "Lower",
                                            "RaiseToTop",
                                            "LowerToBottom",
                                            "FlipHorizontal",
                                            "FlipVertical",
                                            "RecenterRotationPoint",
                                            "Play",
                                            "PlayFrame",
                                            "Stop",
                                            "PreviousFrame",
                                            "NextFrame",
                                            "AddFrame",
                                            "ExtendFrame",
                                            "DuplicateFrame",
                                            "RemoveFrame",
                                            "CutFrame",
                                            "CopyFrame",
                                            "PasteFrame",
                                            "DeleteFrame",
                                            "TweenFrame",
                                            "RemoveTweenFrame",
                                            "Tool",
                                            "ToolZoom",
                                            "HelpTopic",
                                            "Website",
                                            "CheckUpdate",
                                            "Debug",
                                            "About"};
    auto names = window->list_actions();
    const std::set<std::string> registered(names.begin(), names.end());
    EXPECT_EQ(registered, expected);
    auto tool = window->toolAction;
    ASSERT_TRUE(tool);
    // The member kept by the window must be the very object the action map returns; a state set on
    // a different object would not reach the menu.
    EXPECT_EQ(tool, std::dynamic_pointer_cast<Gio::SimpleAction>(window->lookup_action("Tool")));
    EXPECT_EQ(tool->get_parameter_type().get_string(), "i");
    // The new document's tool is Select, which the Tools menu marks.
    int state = -1;
    tool->get_state(state);
    EXPECT_EQ(state, 1);
    for (const auto& name : registered) {
        if (name != "Tool") {
            // A parameter type without an underlying object means the action takes no argument.
            // Tool is the one action here that needs an integer.
            EXPECT_FALSE(window->lookup_action(name)->get_parameter_type().gobj()) << name;
        }
    }
}

TEST_F(WindowTest, EveryActionTheMenusAndAcceleratorsNameExists) {
    auto builder = Gtk::Builder::create_from_string(
        MenuDescription::interfaceDescription(TovuAbout::app_title));
    auto menu = std::dynamic_pointer_cast<Gio::MenuModel>(builder->get_object("MenuBar"));
    ASSERT_TRUE(menu);
    std::set<std::string> named;
    collectMenuActions(menu, named);
    for (const auto& accel : MenuDescription::accelerators()) {
        named.insert(accel.action);
    }
    // Guards against an empty pass: if the walk through the menus found almost nothing, the loop
    // below would succeed without checking much.
    EXPECT_GT(named.size(), 60u);
    for (const auto& action : named) {
        // Menus and accelerators name actions with the "win." group prefix, while the window
        // registers them without it. The prefix must be confirmed before substr(4) removes it:
        // "win.Save" is looked up as "Save".
        ASSERT_EQ(action.rfind("win.", 0), 0u) << action;
        EXPECT_TRUE(window->lookup_action(action.substr(4))) << action;
    }
}

TEST_F(WindowTest, UnsavedQuestionExistsHidden) {
    EXPECT_FALSE(window->m_MessageDialogUnsaved.get_visible());
    EXPECT_TRUE(window->m_MessageDialogUnsaved.get_modal());
    // Right after construction the question has no parent window set, although it is already
    // modal.
    EXPECT_EQ(window->m_MessageDialogUnsaved.get_transient_for(), nullptr);
}

TEST_F(WindowTest, HelpTopicWritesItsLineOnly) {
    const std::string out = captureStdout([&] { window->activate_action("win.HelpTopic"); });
    // Compares the whole captured output, so any further line printed by the action fails the
    // test.
    EXPECT_EQ(out, "Action activated.\n");
}

TEST_F(WindowTest, PointerReadOutUsesSixDigitNumbers) {
    const struct {
        double x, y;
        // Numbers keep six significant digits: 12.345678 rounds to 12.3457, and 1000000, which
        // needs seven, turns into 1e+06. Whole numbers such as -3 get no decimals, but a pointer
        // at the origin reads 0.0 on both axes.
        const char* text;
    } cases[] = {{0, 0, "X: 0.0 Y: 0.0"},
                 {12.345678, -3, "X: 12.3457 Y: -3"},
                 {1000000, 0.5, "X: 1e+06 Y: 0.5"}};
    for (const auto& c : cases) {
        window->displayMouseXY(c.x, c.y);
        EXPECT_EQ(window->m_LabelMouseXY.get_text(), c.text);
    }
}

TEST_F(WindowTest, StatusBarShowsTheLatestMessage) {
    // Two messages in a row are needed to show that the newer one is displayed over the older.
    window->updateStatus("first");
    window->updateStatus("second");
    EXPECT_EQ(testing_support::statusText(*window), "second");
}

// The status bar and the file dialogs are disposed without a toolkit critical,
// also when a new request replaces a family's dialog that is still open.
TEST_F(WindowTest, FileDialogsAndClosingLeaveTheConsoleQuiet) {
    // The window is shown and settled before the collector below exists, so only messages from the
    // dialogs and from closing are counted.
    window->show();
    pumpEvents(50);
    testing_support::ToolkitComplaints complaints;
    captureStdout([&] {
        for (const char* action : {"win.ExportHTML5", "win.ExportSVG", "win.ExportPNG",
                                   "win.ExportPNGSpritesheet", "win.OpenTVD", "win.SaveAs"}) {
            window->activate_action(action);
            // Gives each dialog time to appear. None is answered, so every later request arrives
            // while earlier dialogs are still open.
            pumpEvents(20);
        }
        // Destroys the window with dialogs still open, then runs the loop once more so that
        // disposal left for later also happens while complaints are being collected. The fixture's
        // pointer is empty afterwards.
        window.reset();
        pumpEvents(20);
    });
    std::string said;
    for (const auto& message : complaints.messages) {
        said += message + "\n";
    }
    EXPECT_TRUE(complaints.messages.empty()) << said;
}

TEST_F(WindowTest, FrameRowsWiderThanTheWindowScrollSideways) {
    captureStdout([&] {
        for (int i = 0; i < 300; ++i) {
            window->m_TovuFramesetManager.extendFrame();
        }
    });
    window->show();
    // Until the first layout the width is 0 and the adjustment's range says nothing about the
    // rows. The extra pumping afterwards lets that range settle.
    testing_support::waitFor([&] { return window->m_ScrolledWindowFrames.get_width() > 0; });
    testing_support::pumpEvents(200);
    auto sideways = window->m_ScrolledWindowFrames.get_hadjustment();
    // The upper bound is the full width of the rows and the page size is the visible part, so more
    // than 100 pixels must be out of view. The width check after it makes sure that the window did
    // not simply grow to fit the rows.
    EXPECT_GT(sideways->get_upper(), sideways->get_page_size() + 100);
    EXPECT_LE(window->get_width(), 1920);
    // The adjustment limits the value to upper minus page size, so this scrolls to the far end.
    // The position is then read through the separate scrollbar to show that it follows.
    sideways->set_value(sideways->get_upper());
    EXPECT_GT(window->m_ScrollbarFrames.get_adjustment()->get_value(), 0);
}

TEST_F(WindowTest, WebsiteWithoutABrowserOpenerSaysSoInTheStatusBar) {
    const char* saved = std::getenv("PATH");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv changes
    // the variable.
    const std::string path = saved ? saved : "";
    char folder[] = "/tmp/ozmira-nopath-XXXXXX";
    // mkdtemp fills in the X characters in place, which is why the template is a writable array.
    // The assertion comes before PATH is changed, so leaving the test here does not disturb the
    // environment of later tests.
    ASSERT_NE(mkdtemp(folder), nullptr);
    // With PATH naming only an empty folder, xdg-open cannot be found and no browser starts,
    // whatever the machine has installed.
    setenv("PATH", folder, 1);
    const std::string out = captureStdout([&] { window->activate_action("win.CheckUpdate"); });
    // PATH belongs to the whole process, so it is put back as soon as the action has run, before
    // any result is checked.
    setenv("PATH", path.c_str(), 1);
    rmdir(folder);
    EXPECT_NE(out.find("Launching default web browser..."), std::string::npos);
    // A shell reports a command it cannot find with exit code 127, and a wait status carries the
    // exit code in its second byte: 127 * 256 = 32512.
    EXPECT_NE(out.find("Tovu::runExternal i 32512"), std::string::npos);
    EXPECT_NE(out.find("l_cmd xdg-open " + TovuAbout::app_website +
                       "/update.php?version=" + TovuAbout::app_version),
              std::string::npos);
    // The message repeats the same address, version query included, that the command was given, so
    // the user can open it by hand.
    EXPECT_EQ(testing_support::statusText(*window),
              "Unable to open a web browser; please visit " + TovuAbout::app_website +
                  "/update.php?version=" + TovuAbout::app_version);
}
