#pragma once

#include <gtkmm.h>

#include <functional>
#include <string>
#include <vector>

class Tovu;

namespace testing_support {

// Starts the toolkit once per test program (needs a display).
void ensureGtk();

// Runs the main loop until nothing is pending, then for `ms` milliseconds more.
void pumpEvents(int ms = 0);

// Runs pumpEvents until `done` answers true or `ms` milliseconds have passed.
bool waitFor(const std::function<bool()>& done, int ms = 3000);

// The message the window's status bar shows.
std::string statusText(Tovu& window);

// Menu model reading: a string attribute ("" when missing), the integer
// target (0 when missing) and a "section" or "submenu" link.
std::string menuAttribute(const Glib::RefPtr<Gio::MenuModel>& model, int item, const char* name);
int menuTarget(const Glib::RefPtr<Gio::MenuModel>& model, int item);
Glib::RefPtr<Gio::MenuModel> menuLink(const Glib::RefPtr<Gio::MenuModel>& model, int item,
                                      const char* link);

// Types `name` into a shown save dialog whose folder is set to `folder`, as
// a user would, and waits until the dialog holds that file; answers whether
// it does.
bool nameFileInDialog(Gtk::FileChooserDialog& dialog, const std::string& folder,
                      const std::string& name);

// Picks the file at `path` in a shown open dialog, as a user would, and
// waits until the dialog holds it; answers whether it does.
bool pickFileInDialog(Gtk::FileChooserDialog& dialog, const std::string& path);

// Puts `text` into an entry and confirms it with Enter, as a user ends an
// edit (the entry's activate signal); the trace is kept out of the output.
void enterText(Gtk::Entry& entry, const std::string& text);

// A colour chosen with a colour button: the button shows it and tells its
// colour-set signal, as when its colour dialog is answered with Select.
void chooseColour(Gtk::ColorButton& button, const Gdk::RGBA& colour);

// Clicks the dialog's button of that answer, as a user does, and waits until
// the dialog is hidden.
void answerDialog(Gtk::Dialog& dialog, int response);

// The first controller of type C on the widget or on the nearest ancestor
// that has one, as the toolkit hands an event on up to it; (x, y) is turned
// into that widget's coordinates. None when no widget up to the window has
// one.
template <typename C> Glib::RefPtr<C> controllerFor(Gtk::Widget& widget, double& x, double& y) {
    for (Gtk::Widget* w = &widget; w != nullptr; w = w->get_parent()) {
        auto controllers = w->observe_controllers();
        for (guint i = 0; i < controllers->get_n_items(); ++i) {
            if (auto found = std::dynamic_pointer_cast<C>(controllers->get_object(i))) {
                double wx = x, wy = y;
                widget.translate_coordinates(*w, x, y, wx, wy);
                x = wx;
                y = wy;
                return found;
            }
        }
    }
    return {};
}

// A primary-button click on a widget as the drag gesture that handles it
// reports one: the gesture's drag begin at (x, y), then its drag end
// without motion.
void clickThroughDragGesture(Gtk::Widget& widget, double x, double y);

// Captures standard output while `action` runs and answers it.
std::string captureStdout(const std::function<void()>& action);

// Collects the toolkit's criticals and warnings (log domain "Gtk"), those it
// logs through the structured API included, while it lives, instead of
// printing them. The innermost of nested collectors takes them.
class ToolkitComplaints {
public:
    ToolkitComplaints();
    ~ToolkitComplaints();
    ToolkitComplaints(const ToolkitComplaints&) = delete;
    ToolkitComplaints& operator=(const ToolkitComplaints&) = delete;

    std::vector<std::string> messages;

private:
    ToolkitComplaints* outer;
};

} // namespace testing_support
