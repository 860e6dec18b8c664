#include "app/plainwidget.h"

std::unique_ptr<Gtk::FileChooserDialog> newFileChooserDialog(const Glib::ustring& title,
                                                             Gtk::FileChooser::Action action) {
    auto* instance =
        g_object_new(GTK_TYPE_FILE_CHOOSER_DIALOG, "title", title.c_str(), "action",
                     static_cast<GtkFileChooserAction>(action), "use-header-bar", FALSE, nullptr);
    return std::make_unique<PlainWidget<Gtk::FileChooserDialog>>(GTK_FILE_CHOOSER_DIALOG(instance));
}
