/*
 * Shows the about box, allocated anew on each click; its pointer is bound to the response handler,
 * which deletes it.
 */
#include <iostream>

#include "app/about.h"
#include "app/tovu.h"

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
