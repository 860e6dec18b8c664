/*
 * Runs the application's life cycle around its main windows. Startup comes first and sets the keys
 * and the menu bar from MenuDescription; after that, activating or opening creates windows through
 * create_appwindow(). Each window is allocated there and deleted by on_hide_window() once it is
 * hidden.
 */
#include "app/gtktovuapp.h"

#include <iostream>

#include "app/about.h"
#include "app/menudescription.h"
#include "app/tovu.h"

const char* const GtkTovuApp::application_id = "org.ozmira.Ozmira";

GtkTovuApp::GtkTovuApp(std::string path)
    : Gtk::Application(application_id, Gio::Application::Flags::HANDLES_OPEN),
      startupPath(std::move(path)) {
    Glib::set_application_name(TovuAbout::app_title.c_str());
}

GtkTovuApp::~GtkTovuApp() {}

Glib::RefPtr<GtkTovuApp> GtkTovuApp::create(std::string path) {
    return Glib::make_refptr_for_instance<GtkTovuApp>(new GtkTovuApp(std::move(path)));
}

Tovu* GtkTovuApp::create_appwindow() {
    auto window = new Tovu(startupPath);
    add_window(*window);
    // The final true connects the handler after the default one, so the window is deleted only
    // when its own hide handling is done. Hiding a main window therefore destroys it.
    window->signal_hide().connect(
        sigc::bind(sigc::mem_fun(*this, &GtkTovuApp::on_hide_window), window), true);
    window->set_show_menubar(true);
    window->show();
    return window;
}

void GtkTovuApp::on_hide_window(Gtk::Window* window) {
    delete window;
}

void GtkTovuApp::on_activate() {
    create_appwindow()->present();
}

void GtkTovuApp::on_open(const Gio::Application::type_vec_files&, const Glib::ustring&) {
    Tovu* window = nullptr;
    auto windows = get_windows();
    if (!windows.empty()) {
        // Gives null for a window of another type, and a new main window is then created.
        window = dynamic_cast<Tovu*>(windows[0]);
    }
    if (window == nullptr) {
        window = create_appwindow();
    }
    window->New_onClick();
    window->present();
}

void GtkTovuApp::on_startup() {
    // The base class must do its own startup before keys and menus are set.
    Gtk::Application::on_startup();
    menuBuilder = Gtk::Builder::create();
    installAccelerators();
    installMenuBar();
    std::cout << "on_startup B  " << std::flush;
}

// The table's keys, each replacing what its action had; then the keys that the
// menu items show, which the toolkit only displays, for the actions that have
// no key of their own yet.
void GtkTovuApp::installAccelerators() {
    for (const auto& accel : MenuDescription::accelerators()) {
        // Sets the whole key list of the action, so with two entries for one action the later one
        // holds.
        set_accels_for_action(accel.action, {accel.key});
    }
    for (const auto& accel : MenuDescription::menuAccelerators()) {
        // win.Save keeps its key from the table, while win.Undo, which is not in it, gets the
        // menu's <Primary>z.
        if (get_accels_for_action(accel.action).empty()) {
            set_accels_for_action(accel.action, {accel.key});
        }
    }
}

void GtkTovuApp::installMenuBar() {
    try {
        menuBuilder->add_from_string(MenuDescription::interfaceDescription(TovuAbout::app_title));
    } catch (const Glib::Error& error) {
        std::cerr << "Building menus failed: " << error.what();
    }
    // If the description failed to load, there is no such object, the cast gives null and the
    // program runs on without a menu bar.
    auto menu = std::dynamic_pointer_cast<Gio::Menu>(menuBuilder->get_object("MenuBar"));
    if (menu) {
        std::cout << "on_startup A  " << std::flush;
        set_menubar(menu);
    } else {
        g_warning("GMenu not found");
    }
}
