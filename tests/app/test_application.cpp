// The application object: accelerators, menu bar, window lifetime, program entry.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "app/about.h"
#include "app/gtktovuapp.h"
#include "app/menudescription.h"
#include "app/tovu.h"
#include "support/gtk_support.h"

using testing_support::ensureGtk;
using testing_support::pumpEvents;

namespace {

// Runs the built program through the shell and returns what it wrote to standard output; error
// output is dropped. The arguments go into the command as they are, so the caller has to quote
// them. A failed popen gives an empty string, which then fails the caller's comparison.
std::string runProgram(const std::string& arguments) {
    // The program runs until its window is hidden; the timeout ends it once the
    // start-up lines are out.
    const std::string command =
        std::string("timeout -s TERM 4 ") + OZMIRA_BINARY + " " + arguments + " 2>/dev/null";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, n);
    }
    // The exit status is ignored, since a run ended by the timeout does not report success.
    pclose(pipe);
    return output;
}

// The menu bar of a window and the menu of one of its items.
GtkWidget* menuBar(Tovu& window) {
    for (GtkWidget* child = gtk_widget_get_first_child(GTK_WIDGET(window.gobj())); child != nullptr;
         child = gtk_widget_get_next_sibling(child)) {
        if (GTK_IS_POPOVER_MENU_BAR(child)) {
            return child;
        }
    }
    return nullptr;
}

GtkWidget* menuOf(GtkWidget* item) {
    for (GtkWidget* part = gtk_widget_get_first_child(item); part != nullptr;
         part = gtk_widget_get_next_sibling(part)) {
        if (GTK_IS_POPOVER(part)) {
            return part;
        }
    }
    return nullptr;
}

bool anyMenuOpen(GtkWidget* bar) {
    for (GtkWidget* item = gtk_widget_get_first_child(bar); item != nullptr;
         item = gtk_widget_get_next_sibling(item)) {
        GtkWidget* menu = menuOf(item);
        if (menu != nullptr && gtk_widget_get_visible(menu)) {
            return true;
        }
    }
    return false;
}

// Sends `signal` with its arguments to the item's event controller of `type`.
template <typename... Arguments>
void tellController(GtkWidget* item, GType type, const char* signal, Arguments... arguments) {
    GListModel* controllers = gtk_widget_observe_controllers(item);
    for (guint i = 0; i < g_list_model_get_n_items(controllers); ++i) {
        GObject* controller = G_OBJECT(g_list_model_get_item(controllers, i));
        if (G_TYPE_CHECK_INSTANCE_TYPE(controller, type)) {
            g_signal_emit_by_name(controller, signal, arguments...);
        }
        g_object_unref(controller);
    }
    g_object_unref(controllers);
}

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGtk();
        app = GtkTovuApp::create("");
        // Registering runs the application's startup without activating it, so tests can read the
        // menu bar and accelerators with no window open.
        app->register_application();
    }
    Glib::RefPtr<GtkTovuApp> app;
};

} // namespace

// The program echoes every argument, the program path first, before anything
// else; only the first after the program path is a project to open.
class ProgramEntry : public ::testing::TestWithParam<std::vector<std::string>> {};

// Builds the command line and the expected echo in the same loop, so they hold the same arguments
// in the same order. The count includes the program path: three arguments are announced as 4.
TEST_P(ProgramEntry, EchoesEveryArgumentAndCountsThem) {
    std::string arguments;
    std::string expected =
        "TOVU g_argv " + std::to_string(GetParam().size() + 1) + "\n * `" + OZMIRA_BINARY + "'\n";
    for (const auto& argument : GetParam()) {
        // The single quotes make the shell pass "with blank" as one argument; an argument with a
        // single quote of its own would break this.
        arguments += " '" + argument + "'";
        expected += " * `" + argument + "'\n";
    }
    const std::string output = runProgram(arguments);
    // Compares just the beginning, because the start-up lines of the running program follow the
    // echo.
    EXPECT_EQ(output.substr(0, expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ProgramEntry,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"/nonexistent/one.tvd"},
                      std::vector<std::string>{"/nonexistent/first.tvd", "with blank", "third"}));

TEST_F(ApplicationTest, AcceleratorsFollowTheTableWithTheLaterRowReplacing) {
    for (const auto& accel : MenuDescription::accelerators()) {
        // Checked on its own after the loop, as a row replaced by a later one would not match the
        // installed key.
        if (accel.action == "win.ExportHTML5") {
            continue;
        }
        auto keys = app->get_accels_for_action(accel.action);
        ASSERT_EQ(keys.size(), 1u) << accel.action;
        guint key = 0, parsedKey = 0;
        GdkModifierType mods{}, parsedMods{};
        // Both sides are parsed and compared as key and modifiers, because one accelerator can be
        // spelled in several ways, such as <Primary> and <Control>.
        gtk_accelerator_parse(keys[0].c_str(), &key, &mods);
        gtk_accelerator_parse(accel.key.c_str(), &parsedKey, &parsedMods);
        EXPECT_EQ(key, parsedKey) << accel.action;
        EXPECT_EQ(mods, parsedMods) << accel.action;
    }
    auto html5 = app->get_accels_for_action("win.ExportHTML5");
    ASSERT_EQ(html5.size(), 1u);
    EXPECT_EQ(html5[0], "<Control>k");
    // The replaced key must have no action left, or two keys would trigger the export.
    EXPECT_TRUE(app->get_actions_for_accel("<Primary>5").empty());
    // Looks up the other way, from key to action: F7 alone, with Shift and with Control must each
    // lead to a different action.
    EXPECT_EQ(app->get_actions_for_accel("F7"), std::vector<Glib::ustring>{"win.AddFrame"});
    EXPECT_EQ(app->get_actions_for_accel("period"), std::vector<Glib::ustring>{"win.NextFrame"});
    EXPECT_EQ(app->get_actions_for_accel("comma"), std::vector<Glib::ustring>{"win.PreviousFrame"});
    EXPECT_EQ(app->get_actions_for_accel("<Shift>F7"),
              std::vector<Glib::ustring>{"win.RemoveFrame"});
    EXPECT_EQ(app->get_actions_for_accel("<Control>F7"),
              std::vector<Glib::ustring>{"win.LayerAdd"});
}

TEST_F(ApplicationTest, MenuBarHasTheEightMenusInOrder) {
    auto menu = app->get_menubar();
    ASSERT_TRUE(menu);
    const char* labels[] = {"_File",   "_Edit",     "_View", "_Layer",
                            "_Object", "_Timeline", "Tools", "_Help"};
    // A wrong count stops the test here, before the loop asks for items that may not exist.
    ASSERT_EQ(menu->get_n_items(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(testing_support::menuAttribute(menu, i, "label"), labels[i]);
    }
}

TEST_F(ApplicationTest, ToolsMenuItemsCarryTargetAndKey) {
    auto menu = app->get_menubar();
    ASSERT_TRUE(menu);
    // Menu positions count from 0, so 6 is the seventh label of the bar, "Tools".
    auto tools = testing_support::menuLink(menu, 6, "submenu");
    ASSERT_TRUE(tools);
    auto section = testing_support::menuLink(tools, 0, "section");
    ASSERT_TRUE(section);
    ASSERT_EQ(section->get_n_items(), 10);
    // One letter per tool in menu order, while tool numbers count from 1: item 0 has target 1 and
    // key "s", item 9 has target 10 and key "z".
    const char* keys = "sapborkgiz";
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(testing_support::menuTarget(section, i), i + 1);
        EXPECT_EQ(testing_support::menuAttribute(section, i, "accel"), std::string(1, keys[i]));
        EXPECT_EQ(testing_support::menuAttribute(section, i, "action"), "win.Tool");
    }
}

TEST_F(ApplicationTest, HidingTheOnlyWindowDeletesItAndEndsTheRun) {
    bool hidden = false;
    // The final argument connects this handler to run after the default one, so the window lookup
    // follows the application's own activation.
    app->signal_activate().connect(
        [&] {
            // Quitting waits for an idle callback, so it happens inside the running main loop and
            // not in the middle of the activation.
            Glib::signal_idle().connect_once([&] {
                ASSERT_EQ(app->get_windows().size(), 1u);
                auto window = dynamic_cast<Tovu*>(app->get_windows()[0]);
                ASSERT_NE(window, nullptr);
                window->activate_action("win.Quit");
                // A failed ASSERT leaves just this callback and not the test, so the flag shows
                // that the callback got to its end.
                hidden = true;
            });
        },
        true);
    EXPECT_EQ(app->run(), 0);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(app->get_windows().empty());
}

// With unsaved work Quit asks first: No keeps the window (and the run), Yes
// ends the run once the answer has been handled.
TEST_F(ApplicationTest, QuitWithUnsavedWorkEndsTheRunOnlyAfterYes) {
    // Stays false if the callback stops early, so the check after the run also covers an ASSERT
    // that failed in there.
    bool keptAfterNo = false;
    app->signal_activate().connect(
        [&] {
            Glib::signal_idle().connect_once([&] {
                auto window = dynamic_cast<Tovu*>(app->get_windows()[0]);
                ASSERT_NE(window, nullptr);
                window->activate_action("win.LayerAdd"); // unsaved work
                window->activate_action("win.Quit");
                ASSERT_TRUE(window->m_MessageDialogUnsaved.get_visible());
                testing_support::answerDialog(window->m_MessageDialogUnsaved,
                                              Gtk::ResponseType::NO);
                // Gives a wrongly accepted Quit time to take effect before the window is checked.
                pumpEvents(50);
                keptAfterNo = app->get_windows().size() == 1 && window->get_visible();
                window->activate_action("win.Quit");
                testing_support::answerDialog(window->m_MessageDialogUnsaved,
                                              Gtk::ResponseType::YES);
            });
        },
        true);
    // That run() returns at all is part of the test: if the Yes did not end it, the test would
    // hang here.
    EXPECT_EQ(app->run(), 0);
    EXPECT_TRUE(keptAfterNo);
    EXPECT_TRUE(app->get_windows().empty());
}

TEST_F(ApplicationTest, EachActivationOpensAnotherWindowAndHidingOneKeepsTheOther) {
    app->activate();
    app->activate();
    ASSERT_EQ(app->get_windows().size(), 2u);
    app->get_windows()[0]->hide();
    // Events are handled before counting, so that work left to the main loop by the hide is done.
    pumpEvents();
    EXPECT_EQ(app->get_windows().size(), 1u);
    // Hides the remaining window so that it does not stay open after the test.
    app->get_windows()[0]->hide();
}

// A tool's key belongs to the action together with its target, so win.Tool(1) and win.Tool(10)
// have different keys although they share one action. Comparing whole lists also rules out a
// second key for an action.
TEST_F(ApplicationTest, MenuKeysAreInstalledToo) {
    const struct {
        const char* action;
        const char* key;
    } cases[] = {
        {"win.Undo", "<Control>z"},      {"win.Redo", "<Control>y"},     {"win.Cut", "<Control>x"},
        {"win.Copy", "<Control>c"},      {"win.Paste", "<Control>v"},    {"win.Delete", "Delete"},
        {"win.SelectAll", "<Control>a"}, {"win.Deselect", "Escape"},     {"win.Tool(1)", "s"},
        {"win.Tool(10)", "z"},           {"win.Duplicate", "<Control>d"}};
    for (const auto& c : cases) {
        EXPECT_EQ(app->get_accels_for_action(c.action), std::vector<Glib::ustring>{c.key})
            << c.action;
    }
}

// The keys of a focused text entry are handed to it by its own window; the
// application's accelerators stay as they are for every window.
TEST_F(ApplicationTest, AcceleratorsStayWhileATextEntryHasTheFocus) {
    Tovu* window = app->create_appwindow();
    // The window needs its events handled before the entry can take the focus, and again
    // afterwards for the focus change to arrive.
    pumpEvents(100);
    window->m_EntryStageWid.grab_focus();
    pumpEvents(50);
    // "h" and Delete are keys a focused entry receives and F7 is not; all three must stay
    // installed all the same.
    EXPECT_EQ(app->get_accels_for_action("win.FlipHorizontal"), std::vector<Glib::ustring>{"h"});
    EXPECT_EQ(app->get_accels_for_action("win.Delete"), std::vector<Glib::ustring>{"Delete"});
    EXPECT_EQ(app->get_accels_for_action("win.AddFrame"), std::vector<Glib::ustring>{"F7"});
    window->hide();
}

// The table marks the borders of the rule. Control counts as text editing with a, c, v, x, z and y
// but not with s, and Control+Shift+X is refused although Control+x passes. Return, Tab and Escape
// do not count as text, and neither does a letter with Alt.
TEST(EntryKeys, OnlyKeysThatTypeOrEditTextGoToAFocusedEntry) {
    using M = Gdk::ModifierType;
    // An empty value of the modifier type, meaning that no modifier is held.
    const M none{};
    const struct {
        guint key;
        M state;
        bool text;
    } cases[] = {
        {GDK_KEY_h, none, true},
        {GDK_KEY_H, M::SHIFT_MASK, true},
        {GDK_KEY_period, none, true},
        {GDK_KEY_minus, none, true},
        {GDK_KEY_space, none, true},
        {GDK_KEY_KP_5, none, true},
        {GDK_KEY_BackSpace, none, true},
        {GDK_KEY_Delete, none, true},
        {GDK_KEY_Home, M::SHIFT_MASK, true},
        {GDK_KEY_End, none, true},
        {GDK_KEY_Left, none, true},
        {GDK_KEY_a, M::CONTROL_MASK, true},
        {GDK_KEY_c, M::CONTROL_MASK, true},
        {GDK_KEY_v, M::CONTROL_MASK, true},
        {GDK_KEY_x, M::CONTROL_MASK, true},
        {GDK_KEY_z, M::CONTROL_MASK, true},
        {GDK_KEY_y, M::CONTROL_MASK, true},
        {GDK_KEY_F1, none, false},
        {GDK_KEY_F2, none, false},
        {GDK_KEY_F5, none, false},
        {GDK_KEY_F6, none, false},
        {GDK_KEY_F7, none, false},
        {GDK_KEY_F7, M::SHIFT_MASK, false},
        {GDK_KEY_F9, none, false},
        {GDK_KEY_F9, M::SHIFT_MASK, false},
        {GDK_KEY_Escape, none, false},
        {GDK_KEY_Page_Up, none, false},
        {GDK_KEY_Return, none, false},
        {GDK_KEY_Tab, none, false},
        {GDK_KEY_s, M::CONTROL_MASK, false},
        {GDK_KEY_X, M::CONTROL_MASK | M::SHIFT_MASK, false},
        {GDK_KEY_h, M::ALT_MASK, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tovu::isTextKey(c.key, c.state), c.text)
            << gdk_keyval_name(c.key) << " with modifiers " << static_cast<int>(c.state);
    }
}

// Choosing File > Export... > Export AVI with the pointer can leave the menu
// bar opening the Edit menu by itself as the submenu closes, as a pointer
// entering "Edit" while the File menu is open does. The command closes it,
// so that the dialog it opens is the only thing over the window.
TEST_F(ApplicationTest, ACommandClosesTheMenuThatTheMenuBarOpenedMeanwhile) {
    Tovu* window = app->create_appwindow();
    pumpEvents(200);
    GtkWidget* bar = menuBar(*window);
    ASSERT_NE(bar, nullptr);
    GtkWidget* file = gtk_widget_get_first_child(bar);
    GtkWidget* edit = gtk_widget_get_next_sibling(file);
    tellController(file, GTK_TYPE_GESTURE_CLICK, "pressed", 1, 5.0, 5.0);
    pumpEvents(50);
    ASSERT_TRUE(gtk_widget_get_visible(menuOf(file)));
    tellController(edit, GTK_TYPE_EVENT_CONTROLLER_MOTION, "enter", 5.0, 5.0);
    pumpEvents(50);
    ASSERT_TRUE(gtk_widget_get_visible(menuOf(edit)));

    testing_support::captureStdout([&] { window->activate_action("win.ExportAVI"); });
    pumpEvents(50);
    EXPECT_FALSE(anyMenuOpen(bar));
    ASSERT_NE(window->imageExportDialog, nullptr);
    EXPECT_TRUE(window->imageExportDialog->get_visible());
    testing_support::answerDialog(*window->imageExportDialog, -6);
    window->hide();
}
