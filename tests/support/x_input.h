#pragma once

#include <gtkmm.h>

#include <string>

struct _XDisplay;

namespace testing_support {

// Real keyboard and pointer input through the X server's test extension, as
// a user's keys and clicks arrive: the server delivers them to the window
// that has the input focus or lies under the pointer, and the toolkit runs
// its whole event path (key bindings, input method, focus moves, gestures).
//
// Input of that kind reaches whatever is on the screen, so a test that sends
// it runs on an X server of its own: `usePrivateDisplay` starts one before
// the toolkit opens its display (a test program whose toolkit already runs
// keeps the display it has).
class XInput {
public:
    // Starts a private X server for this process and points DISPLAY at it,
    // unless the toolkit has opened a display already.
    static void usePrivateDisplay();

    // Shows `window`, waits until it is mapped and gives it the input focus.
    explicit XInput(Gtk::Window& window);
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    // Presses and releases keys named as the toolkit names them, with "+"
    // between modifiers and the key: "Return", "Tab", "ctrl+a", "ctrl+z".
    void key(const std::string& keys);
    // Types every character of `text` as its own key.
    void type(const std::string& text);
    // A primary-button click at (x, y) of `widget`.
    void click(Gtk::Widget& widget, double x, double y);
    // A primary-button drag from (x1, y1) to (x2, y2) of `widget`, in steps.
    void drag(Gtk::Widget& widget, double x1, double y1, double x2, double y2);
    // A click in the middle of `widget`.
    void click(Gtk::Widget& widget);
    // Clicks into `entry`, selects its whole text with Ctrl+A and types
    // `text` over it (nothing typed leaves the entry empty).
    void typeInto(Gtk::Entry& entry, const std::string& text);

    // Lets the toolkit handle what the server has sent.
    void settle(int ms = 60);

private:
    void sendKey(unsigned long keysym, bool press);
    void pointAt(Gtk::Widget& widget, double x, double y);

    Gtk::Window& window;
    _XDisplay* display;
    unsigned long surface;
};

} // namespace testing_support
