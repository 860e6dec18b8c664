/*
 * Finds the folder of the current project file and shows the about dialog, which is allocated on
 * the click and deleted by its own response handler.
 */
#include <iostream>

#include "app/about.h"
#include "app/tovu.h"

std::string Tovu::documentFolder() {
    if (tvdPath.empty() || tvdPath == "Untitled") {
        return "";
    }
    const std::string folder = Glib::path_get_dirname(tvdPath);
    if (!Glib::file_test(folder, Glib::FileTest::IS_DIR)) {
        return "";
    }
    // A bare file name has the folder "."; Gio makes that an absolute path.
    return Gio::File::create_for_path(folder)->get_path();
}

void Tovu::btnAbout_onClick() {
    auto dialog = new TovuAbout(*this);
    dialog->signal_response().connect(
        sigc::bind(sigc::mem_fun(*this, &Tovu::onAboutResponse), dialog));
    dialog->show();
}

void Tovu::onAboutResponse(int response, TovuAbout* dialog) {
    std::cout << "onAboutResponse response_id " << response << std::endl;
    delete dialog;
}
