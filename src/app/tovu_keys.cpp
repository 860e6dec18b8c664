#include "app/tovu.h"

namespace {

bool isEditingKey(guint keyval) {
    switch (keyval) {
    case GDK_KEY_BackSpace:
    case GDK_KEY_Delete:
    case GDK_KEY_KP_Delete:
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home:
    case GDK_KEY_End:
    case GDK_KEY_KP_End:
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
        return true;
    default:
        return false;
    }
}

// Select all, copy, paste, cut, undo and redo of the text.
bool isTextCommand(guint keyval) {
    switch (gdk_keyval_to_lower(keyval)) {
    case GDK_KEY_a:
    case GDK_KEY_c:
    case GDK_KEY_v:
    case GDK_KEY_x:
    case GDK_KEY_z:
    case GDK_KEY_y:
        return true;
    default:
        return false;
    }
}

} // namespace

bool Tovu::isTextKey(guint keyval, Gdk::ModifierType state) {
    const Gdk::ModifierType held =
        state & (Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::ALT_MASK |
                 Gdk::ModifierType::SUPER_MASK | Gdk::ModifierType::META_MASK);
    if (held == Gdk::ModifierType::CONTROL_MASK) {
        return (state & Gdk::ModifierType::SHIFT_MASK) != Gdk::ModifierType::SHIFT_MASK &&
               isTextCommand(keyval);
    }
    if (held != Gdk::ModifierType(0)) {
        return false;
    }
    const gunichar typed = gdk_keyval_to_unicode(keyval);
    return (typed != 0 && g_unichar_isprint(typed)) || isEditingKey(keyval);
}

// The application's accelerators see every key before the focused widget, so
// the keys that type or edit text would run their commands ("h" flips shapes,
// Delete deletes them, Ctrl+A selects them all) instead of reaching a focused
// text entry. This window hands those keys to its own focused entry first;
// function keys and the other shortcuts keep their commands.
void Tovu::installEntryKeys() {
    auto keys = Gtk::EventControllerKey::create();
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    Gtk::EventControllerKey* controller = keys.get();
    keys->signal_key_pressed().connect(
        [this, controller](guint keyval, guint, Gdk::ModifierType state) {
            Gtk::Widget* focus = get_focus();
            if (focus == nullptr || !GTK_IS_EDITABLE(focus->gobj()) || !isTextKey(keyval, state)) {
                return false;
            }
            controller->forward(*focus);
            return true;
        },
        false);
    add_controller(keys);
}
