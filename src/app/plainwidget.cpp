/*
 * Builds a file chooser from a raw GTK instance and configures it through the gtkmm wrapper before
 * handing ownership to the caller. It is returned hidden and with no response handler, so the
 * caller connects and shows it.
 */
#include "app/plainwidget.h"

std::unique_ptr<Gtk::FileChooserDialog>
newFileChooserDialog(Gtk::Window& parent, const Glib::ustring& title,
                     Gtk::FileChooser::Action action, const Glib::ustring& accept,
                     const FileDialogFilter& filter, const std::string& folder) {
    // The properties are name and value pairs read up to the closing nullptr; dropping it would
    // make GTK read past the arguments.
    auto* instance =
        g_object_new(GTK_TYPE_FILE_CHOOSER_DIALOG, "title", title.c_str(), "action",
                     static_cast<GtkFileChooserAction>(action), "use-header-bar", FALSE, nullptr);
    auto dialog =
        std::make_unique<PlainWidget<Gtk::FileChooserDialog>>(GTK_FILE_CHOOSER_DIALOG(instance));
    dialog->set_transient_for(parent);
    dialog->set_modal(true);
    dialog->add_button("Cancel", kFileDialogCancel);
    dialog->add_button(accept, kFileDialogAccept);
    auto fileFilter = Gtk::FileFilter::create();
    fileFilter->set_name(filter.name);
    fileFilter->add_mime_type(filter.mimeType);
    fileFilter->add_pattern(filter.pattern);
    dialog->add_filter(fileFilter);
    if (!folder.empty()) {
        dialog->set_current_folder(Gio::File::create_for_path(folder));
    }
    return dialog;
}
