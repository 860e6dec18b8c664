/*
 * Drives gtkmm widgets from inside the test process: it runs the default main loop in short
 * slices, emits the signals that a user's action would raise, and reads back labels, menus,
 * console output and log messages. Waiting is layered: pumpEvents drains the loop, waitFor repeats
 * it until a condition holds, and the dialog and click helpers wait through these two.
 * captureStdout swaps the buffer of std::cout around steps whose handlers may print. The toolkit
 * has to be started with ensureGtk before widgets are built.
 */
#include "support/gtk_support.h"

#include <gtkmm/init.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <sstream>

#include "app/tovu.h"

namespace testing_support {

void ensureGtk() {
    // The static's initialiser runs on the first call only. Without a Gtk::Application, gtkmm's
    // own type wrapping has to be set up by hand after gtk_init.
    static const bool started = [] {
        gtk_init();
        Gtk::init_gtkmm_internals();
        return true;
    }();
    ASSERT_TRUE(started);
}

void pumpEvents(int ms) {
    auto context = Glib::MainContext::get_default();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The body runs before the clock is read, so even ms = 0 dispatches what is pending. The limit
    // is checked only between drains, so a slow handler can overrun it.
    do {
        while (context->pending()) {
            context->iteration(false);
        }
        if (ms > 0) {
            g_usleep(2000);
        }
    } while (std::chrono::steady_clock::now() < end);
}

bool waitFor(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The condition is asked before the clock: one that already holds succeeds with ms = 0, and
    // one met during the last slice still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        pumpEvents(5);
    }
    return true;
}

bool nameFileInDialog(Gtk::FileChooserDialog& dialog, const std::string& folder,
                      const std::string& name) {
    // The chooser takes its folder only once it is up, and checks a typed
    // name before it passes an answer on.
    pumpEvents(300);
    dialog.set_current_folder(Gio::File::create_for_path(folder));
    dialog.set_current_name(name);
    // The paths are compared as plain strings, so `folder` must be absolute and have no trailing
    // slash: "/tmp/a/" with "b" would look for "/tmp/a//b" and time out.
    return waitFor([&] {
        const auto file = dialog.get_file();
        return file && file->get_path() == folder + "/" + name;
    });
}

bool pickFileInDialog(Gtk::FileChooserDialog& dialog, const std::string& path) {
    pumpEvents(300);
    dialog.set_file(Gio::File::create_for_path(path));
    return waitFor([&] {
        const auto file = dialog.get_file();
        return file && file->get_path() == path;
    });
}

void enterText(Gtk::Entry& entry, const std::string& text) {
    entry.set_text(text);
    // set_text alone does not raise activate, so handlers that apply the value on Enter run only
    // through this emission.
    captureStdout([&] { g_signal_emit_by_name(entry.gobj(), "activate"); });
}

void chooseColour(Gtk::ColorButton& button, const Gdk::RGBA& colour) {
    button.set_rgba(colour);
    // The button raises color-set for a user's choice, not for set_rgba, so it is emitted here.
    captureStdout([&] { g_signal_emit_by_name(button.gobj(), "color-set"); });
}

void answerDialog(Gtk::Dialog& dialog, int response) {
    Gtk::Widget* button = dialog.get_widget_for_response(response);
    // A failed assertion leaves only this function; the caller's test body goes on.
    ASSERT_NE(button, nullptr) << "the dialog has no button answering " << response;
    // The wait lies inside the capture too, so lines printed while the dialog closes are also kept
    // out.
    captureStdout([&] {
        g_signal_emit_by_name(button->gobj(), "clicked");
        waitFor([&] { return !dialog.get_visible(); });
    });
}

namespace {

// Depth first, the widget itself included: the status bar keeps its label among its inner
// children.
Gtk::Label* firstLabel(Gtk::Widget& widget) {
    if (auto label = dynamic_cast<Gtk::Label*>(&widget)) {
        return label;
    }
    for (auto child = widget.get_first_child(); child; child = child->get_next_sibling()) {
        if (auto label = firstLabel(*child)) {
            return label;
        }
    }
    return nullptr;
}

} // namespace

std::string statusText(Tovu& window) {
    auto label = firstLabel(window.m_Statusbar);
    return label ? std::string(label->get_text()) : std::string();
}

std::string menuAttribute(const Glib::RefPtr<Gio::MenuModel>& model, int item, const char* name) {
    GVariant* value =
        g_menu_model_get_item_attribute_value(model->gobj(), item, name, G_VARIANT_TYPE_STRING);
    // Null means that the attribute is missing or is no string. Otherwise the variant is a new
    // reference owned here, and its text must be copied before the unref frees it.
    if (value == nullptr) {
        return "";
    }
    std::string text = g_variant_get_string(value, nullptr);
    g_variant_unref(value);
    return text;
}

int menuTarget(const Glib::RefPtr<Gio::MenuModel>& model, int item) {
    GVariant* value =
        g_menu_model_get_item_attribute_value(model->gobj(), item, "target", G_VARIANT_TYPE_INT32);
    // A real target of 0 reads the same as a missing one.
    if (value == nullptr) {
        return 0;
    }
    const int target = g_variant_get_int32(value);
    g_variant_unref(value);
    return target;
}

Glib::RefPtr<Gio::MenuModel> menuLink(const Glib::RefPtr<Gio::MenuModel>& model, int item,
                                      const char* link) {
    // The C call hands over a reference, which the wrapper takes without adding one; a missing
    // link gives an empty pointer.
    return Glib::wrap(g_menu_model_get_item_link(model->gobj(), item, link));
}

namespace {

// A user clicks what the window shows: the window is shown, and the toolkit
// has laid out what changed, before the click reaches a gesture.
void showLaidOut(Gtk::Widget& widget) {
    // A widget outside a window has no root and is left as it is.
    auto* window = dynamic_cast<Gtk::Window*>(widget.get_root());
    if (window == nullptr) {
        return;
    }
    captureStdout([&] {
        window->show();
        int ticks = 0;
        const guint callback = window->add_tick_callback([&](const Glib::RefPtr<Gdk::FrameClock>&) {
            ++ticks;
            return true;
        });
        // Tick callbacks run before the layout phase of their frame, so only the second tick
        // proves that one full layout has passed.
        EXPECT_TRUE(waitFor([&] { return ticks >= 2; })) << "the window was never laid out";
        // The callback refers to the local `ticks`, so it must be gone before this scope ends.
        window->remove_tick_callback(callback);
    });
}

} // namespace

void clickThroughDragGesture(Gtk::Widget& widget, double x, double y) {
    showLaidOut(widget);
    // controllerFor rewrites x and y into the coordinates of the widget that owns the gesture,
    // which may be an ancestor; the emission below relies on that.
    auto gesture = controllerFor<Gtk::GestureDrag>(widget, x, y);
    if (!gesture) {
        ADD_FAILURE() << "no drag gesture handles the widget";
        return;
    }
    g_signal_emit_by_name(gesture->gobj(), "drag-begin", x, y);
    // The arguments are offsets from the press point, so zeros mean a release without motion.
    g_signal_emit_by_name(gesture->gobj(), "drag-end", 0.0, 0.0);
}

std::string captureStdout(const std::function<void()>& action) {
    std::ostringstream captured;
    // Calls may nest: each restores the buffer it found, and the inner text does not reach the
    // outer capture. Output written with printf bypasses this buffer.
    std::streambuf* saved = std::cout.rdbuf(captured.rdbuf());
    try {
        action();
    } catch (...) {
        // `captured` dies as the exception leaves, so std::cout must let go of its buffer first.
        std::cout.rdbuf(saved);
        throw;
    }
    std::cout.rdbuf(saved);
    return captured.str();
}

namespace {

// The collector that takes the toolkit's complaints now, if any.
ToolkitComplaints* collecting = nullptr;

const char* fieldText(const GLogField* fields, gsize count, const char* key) {
    for (gsize i = 0; i < count; ++i) {
        // A negative length marks a null-terminated string; other fields may hold binary data and
        // cannot be read as text.
        if (std::strcmp(fields[i].key, key) == 0 && fields[i].length < 0) {
            return static_cast<const char*>(fields[i].value);
        }
    }
    return nullptr;
}

// Every log message passes through here, those the toolkit logs through the
// structured API (its own warnings) as well as those of g_log; a warning or
// critical of the toolkit goes to the collector while one lives.
GLogWriterOutput writeLogMessage(GLogLevelFlags level, const GLogField* fields, gsize count,
                                 gpointer data) {
    const char* domain = fieldText(fields, count, "GLIB_DOMAIN");
    const bool complaint = (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) != 0;
    // Messages of other domains, lower levels, or without a living collector fall through to
    // GLib's default writer.
    if (collecting != nullptr && complaint && domain != nullptr &&
        std::strcmp(domain, "Gtk") == 0) {
        const char* message = fieldText(fields, count, "MESSAGE");
        collecting->messages.emplace_back(message != nullptr ? message : "");
        return G_LOG_WRITER_HANDLED;
    }
    return g_log_writer_default(level, fields, count, data);
}

} // namespace

// The writer is the process's one log writer, set once.
ToolkitComplaints::ToolkitComplaints() : outer(collecting) {
    // GLib accepts a writer function only once per process, so it stays installed, and
    // `collecting` alone switches collection on and off.
    static const bool installed = [] {
        g_log_set_writer_func(writeLogMessage, nullptr, nullptr);
        return true;
    }();
    (void)installed;
    collecting = this;
}

ToolkitComplaints::~ToolkitComplaints() {
    // Hands collection back to the enclosing collector, or to none. Collectors must therefore end
    // in the reverse order of their creation, as locals do.
    collecting = outer;
}

} // namespace testing_support
