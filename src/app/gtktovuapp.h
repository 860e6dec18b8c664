#pragma once

#include <gtkmm.h>

#include <string>

class Tovu;

// The application: installs the accelerators and the menu bar and opens one
// main window per activation.
class GtkTovuApp : public Gtk::Application {
public:
    static Glib::RefPtr<GtkTovuApp> create(std::string path);
    virtual ~GtkTovuApp();

    Tovu* create_appwindow();
    void on_hide_window(Gtk::Window* window);

    static const char* const application_id;

protected:
    explicit GtkTovuApp(std::string path);
    void on_open(const Gio::Application::type_vec_files& files, const Glib::ustring& hint) override;
    void on_startup() override;
    void on_activate() override;

private:
    void installAccelerators();
    void installMenuBar();

    std::string startupPath;
    Glib::RefPtr<Gtk::Builder> menuBuilder;
};
