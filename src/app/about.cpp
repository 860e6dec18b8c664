/*
 * Holds the product's constants and builds the About dialog from them. The constants are defined
 * once here, with the version and website taken from the build settings or else from the defaults
 * below. aboutText() joins them with the licence notice, and the constructor puts that text beside
 * a picture and shows the dialog at once.
 */
#include "app/about.h"

// Settings of the build; see CMakeLists.txt.
#ifndef OZMIRA_VERSION
#define OZMIRA_VERSION "1.0.0"
#endif
#ifndef OZMIRA_WEBSITE
#define OZMIRA_WEBSITE "https://ozmira.org"
#endif

const std::string TovuAbout::app_title = "Ozmira";
const std::string TovuAbout::app_version = OZMIRA_VERSION;
const std::string TovuAbout::app_website = OZMIRA_WEBSITE;
const std::string TovuAbout::app_copyright = "Copyright (C) 2026";
const std::string TovuAbout::app_author = "The Ozmira developers";
const std::string TovuAbout::app_contact = "developers@ozmira.org";
const std::string TovuAbout::app_comment = "A vector animation editor for drawing frame by frame.";

// The dialog is modal to the parent and has no header bar of its own; the caller need not show it.
TovuAbout::TovuAbout(Gtk::Window& parent)
    : Gtk::Dialog("About Ozmira", parent, true, false), m_BoxOuter(Gtk::Orientation::VERTICAL, 8),
      m_BoxInner(Gtk::Orientation::HORIZONTAL, 8), m_LabelText("", true) {
    set_modal(true);
    m_LabelText.set_text_with_mnemonic(aboutText());
    set_child(m_BoxOuter);
    m_BoxOuter.append(m_BoxInner);
    // A path inside the resources compiled into the program, not on disk.
    m_Picture.set_resource("/tovu/share/icons/about.png");
    // Keeps the picture at its natural size.
    m_Picture.set_can_shrink(false);
    m_BoxInner.append(m_Picture);
    m_BoxInner.append(m_Grid);
    // The last two numbers are a span of grid columns and rows, not pixels.
    m_Grid.attach(m_LabelText, 0, 0, 400, 50);
    set_resizable(false);
    show();
}

TovuAbout::~TovuAbout() {}

std::string TovuAbout::aboutText() {
    return app_title + " v" + app_version + "\n\n" + app_comment + "\n\n" + app_website + "\n" +
           app_copyright + " " + app_author + " <" + app_contact + ">\n" +
           "All rights reserved.\n\n"
           "This program is free software: you can redistribute it and/or modify\n"
           "it under the terms of the GNU General Public License as published by\n"
           "the Free Software Foundation, either version 3 of the License, or\n"
           "(at your option) any later version.\n"
           "\n"
           "This program is distributed in the hope that it will be useful,\n"
           "but WITHOUT ANY WARRANTY; without even the implied warranty of\n"
           "MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the\n"
           "GNU General Public License for more details.";
}
