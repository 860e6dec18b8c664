/*
 * Sends key and pointer events through the X server's XTest extension, so that they reach the
 * window by the toolkit's normal event path. usePrivateDisplay must run before GDK opens a
 * display, since it changes DISPLAY; the constructor then opens a second connection, shows the
 * window and gives it the focus. The larger actions are built from sendKey and pointAt, and settle
 * lets the toolkit handle what was sent. Keys go to whatever holds the focus, and buttons to
 * whatever lies under the pointer.
 */
#include "support/x_input.h"

// Before the X headers, whose macros (None, Bool) would rename its names.
#include <gtest/gtest.h>

#include <gdk/x11/gdkx.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/gtk_support.h"

namespace testing_support {

namespace {

// Process id of the Xvfb started here, 0 while there is none.
pid_t privateServer = 0;

void stopPrivateServer() {
    if (privateServer > 0) {
        kill(privateServer, SIGTERM);
        // Waiting after the signal reaps the child, so that no zombie is left.
        waitpid(privateServer, nullptr, 0);
        privateServer = 0;
    }
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

unsigned long keysymOf(const std::string& name) {
    static const std::pair<const char*, const char*> modifiers[] = {
        {"ctrl", "Control_L"}, {"shift", "Shift_L"}, {"alt", "Alt_L"}};
    for (const auto& m : modifiers) {
        if (name == m.first) {
            return XStringToKeysym(m.second);
        }
    }
    // "a" becomes 0x61 directly, while longer names such as "BackSpace" are looked up by Xlib.
    if (name.size() == 1) {
        // Printable Latin-1 characters are their own key symbols.
        return static_cast<unsigned char>(name[0]);
    }
    return XStringToKeysym(name.c_str());
}

} // namespace

void XInput::usePrivateDisplay() {
    // An open GDK display would not follow a changed DISPLAY, and a second server is not needed.
    if (gdk_display_get_default() != nullptr || privateServer > 0) {
        return;
    }
    int fds[2];
    // The pipe carries the display number that Xvfb picks back to this process.
    ASSERT_EQ(pipe(fds), 0);
    privateServer = fork();
    ASSERT_GE(privateServer, 0);
    if (privateServer == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        // Reached only when exec fails. _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    // With this write end left open, the read below would never see the end of the pipe if Xvfb
    // died without answering.
    close(fds[1]);
    std::string number;
    char c;
    // Xvfb writes its number once it is ready, so this read is also the wait for it: "99" and a
    // newline give DISPLAY ":99".
    while (read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    std::atexit(stopPrivateServer);
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

XInput::XInput(Gtk::Window& w) : window(w), display(XOpenDisplay(nullptr)), surface(0) {
    EXPECT_NE(display, nullptr) << "no X display";
    captureStdout([&] {
        window.show();
        // The focus request below needs a viewable window, so mapping comes first.
        waitFor([&] { return window.get_mapped(); });
    });
    surface = gdk_x11_surface_get_xid(window.get_surface()->gobj());
    XRaiseWindow(display, surface);
    XSetInputFocus(display, surface, RevertToParent, CurrentTime);
    XSync(display, False);
    // Keys sent before the toolkit has seen the focus change could be lost.
    EXPECT_TRUE(waitFor([&] { return window.is_active(); })) << "the window never had the focus";
    settle(100);
}

XInput::~XInput() {
    if (display != nullptr) {
        XCloseDisplay(display);
    }
}

void XInput::settle(int ms) {
    // Requests wait in this connection's buffer; XSync sends them and returns once the server has
    // processed them, so the main loop can then receive their events.
    XSync(display, False);
    captureStdout([&] { pumpEvents(ms); });
}

void XInput::sendKey(unsigned long keysym, bool press) {
    // XTest takes key codes, not symbols, so the symbol must exist on the current keyboard map.
    const KeyCode code = XKeysymToKeycode(display, keysym);
    ASSERT_NE(code, 0) << "no key for the key symbol " << keysym;
    XTestFakeKeyEvent(display, code, press ? True : False, CurrentTime);
}

void XInput::key(const std::string& keys) {
    std::vector<unsigned long> held;
    for (const std::string& name : split(keys, '+')) {
        held.push_back(keysymOf(name));
    }
    for (unsigned long keysym : held) {
        sendKey(keysym, true);
    }
    // Released in reverse: "ctrl+a" presses Control_L, a, then releases a, Control_L. Shift is not
    // added here, so a capital is written "shift+a".
    for (auto k = held.rbegin(); k != held.rend(); ++k) {
        sendKey(*k, false);
    }
    settle();
}

void XInput::type(const std::string& text) {
    for (char c : text) {
        // Each byte is taken as one Latin-1 symbol, so the text should be plain ASCII.
        const unsigned long keysym = static_cast<unsigned char>(c);
        const KeyCode code = XKeysymToKeycode(display, keysym);
        // A character on the key's second level needs Shift.
        const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != keysym;
        // For 'A' the key's unshifted symbol is 'a', which differs, so Shift is held around the
        // key; for 'a' it is not.
        if (shifted) {
            sendKey(XStringToKeysym("Shift_L"), true);
        }
        sendKey(keysym, true);
        sendKey(keysym, false);
        if (shifted) {
            sendKey(XStringToKeysym("Shift_L"), false);
        }
        settle(15);
    }
    settle();
}

void XInput::pointAt(Gtk::Widget& widget, double x, double y) {
    auto native = widget.get_native();
    ASSERT_NE(native, nullptr);
    graphene_point_t in{static_cast<float>(x), static_cast<float>(y)};
    graphene_point_t out;
    // The position passes through three systems: widget to native widget, then to its surface by
    // adding the shadow offset, then to the root window, which XTest's absolute motion expects.
    ASSERT_TRUE(gtk_widget_compute_point(widget.gobj(), GTK_WIDGET(native->gobj()), &in, &out));
    double shadowX = 0, shadowY = 0;
    gtk_native_get_surface_transform(native->gobj(), &shadowX, &shadowY);
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(display, surface, DefaultRootWindow(display),
                          static_cast<int>(out.x + shadowX), static_cast<int>(out.y + shadowY),
                          &rootX, &rootY, &child);
    // Screen -1 means the one the pointer is on.
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    settle(20);
}

void XInput::click(Gtk::Widget& widget, double x, double y) {
    pointAt(widget, x, y);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    // Lets the toolkit handle the press before the release is sent.
    settle(30);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    settle();
}

void XInput::drag(Gtk::Widget& widget, double x1, double y1, double x2, double y2) {
    pointAt(widget, x1, y1);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    settle(30);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        // From 0 to 80 the pointer stops at 10, 20 and so on; the last step lands exactly on the
        // end point.
        pointAt(widget, x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
    }
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    settle();
}

void XInput::click(Gtk::Widget& widget) {
    // The centre comes from the allocated size, so the widget must be laid out.
    click(widget, widget.get_width() / 2.0, widget.get_height() / 2.0);
}

void XInput::typeInto(Gtk::Entry& entry, const std::string& text) {
    click(entry);
    // With everything selected, the first typed character replaces the old text. An empty text
    // types nothing, hence the BackSpace. Enter is not pressed, so the entry is not activated.
    key("ctrl+a");
    if (text.empty()) {
        key("BackSpace");
    }
    type(text);
}

} // namespace testing_support
