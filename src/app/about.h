#pragma once

#include <gtkmm.h>

#include <string>

// The About dialog, and the product's constants that the rest of the program shows.
class TovuAbout : public Gtk::Dialog {
public:
    explicit TovuAbout(Gtk::Window& parent);
    virtual ~TovuAbout();

    static const std::string app_title;
    static const std::string app_version;
    static const std::string app_website;
    static const std::string app_copyright;
    static const std::string app_author;
    static const std::string app_contact;
    static const std::string app_comment;

    static std::string aboutText();

private:
    Gtk::Box m_BoxOuter;
    Gtk::Box m_BoxInner;
    Gtk::Grid m_Grid;
    Gtk::Label m_LabelText;
    Gtk::Picture m_Picture;
};
