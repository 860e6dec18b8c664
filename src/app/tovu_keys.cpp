#include "app/gtktovuapp.h"
#include "app/tovu.h"

// Keys without Control or Alt belong to a focused text entry: its text is what
// the user is typing, not a command.
void Tovu::onFocusChanged() {
    auto app = std::dynamic_pointer_cast<GtkTovuApp>(get_application());
    if (!app) {
        return;
    }
    Gtk::Widget* focus = get_focus();
    app->setPlainKeysEnabled(focus == nullptr || !GTK_IS_EDITABLE(focus->gobj()));
}
