#pragma once

#include <gtkmm.h>

#include <memory>

// A gtkmm widget around an instance of the toolkit's own class instead of
// gtkmm's derived class. GTK 4.8's status bar and file chooser dialog look up
// their template under the instance's class when they are disposed; for a
// gtkmm-derived class that lookup fails with a Gtk-CRITICAL and the status
// bar's inner widgets are left behind. The wrapper is owned like any other
// gtkmm widget built by its constructor.
template <typename Widget> class PlainWidget : public Widget {
public:
    explicit PlainWidget(typename Widget::BaseObjectType* instance) : Widget(instance) {}
};

// The answers of a file dialog's buttons.
constexpr int kFileDialogAccept = -5;
constexpr int kFileDialogCancel = -6;

// The one filter of a file dialog.
struct FileDialogFilter {
    Glib::ustring name;
    Glib::ustring mimeType;
    Glib::ustring pattern;
};

// A new modal file chooser dialog of the toolkit's own class, without a
// header bar, transient for `parent`, with the buttons "Cancel"
// (kFileDialogCancel) and `accept` (kFileDialogAccept) and one filter. It
// starts in `folder` unless that is empty.
std::unique_ptr<Gtk::FileChooserDialog>
newFileChooserDialog(Gtk::Window& parent, const Glib::ustring& title,
                     Gtk::FileChooser::Action action, const Glib::ustring& accept,
                     const FileDialogFilter& filter, const std::string& folder);
