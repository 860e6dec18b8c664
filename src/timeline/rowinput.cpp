#include "timeline/rowinput.h"

RowInput::Row::~Row() {
    if (holder != nullptr) {
        if (holder->dragged == this) {
            holder->dragged = nullptr;
        }
        if (holder->penned == this) {
            holder->penned = nullptr;
        }
    }
}

void RowInput::Row::onDragUpdate(double, double) {}

RowInput::RowInput(Gtk::Widget& owner) : owner(owner) {
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(sigc::mem_fun(*this, &RowInput::onKeyPressed), false);
    owner.add_controller(keys);

    dragGesture = Gtk::GestureDrag::create();
    dragGesture->set_button(GDK_BUTTON_PRIMARY);
    dragGesture->signal_drag_begin().connect(sigc::mem_fun(*this, &RowInput::onDragBegin));
    dragGesture->signal_drag_update().connect(sigc::mem_fun(*this, &RowInput::onDragUpdate));
    dragGesture->signal_drag_end().connect(sigc::mem_fun(*this, &RowInput::onDragEnd));
    owner.add_controller(dragGesture);

    stylusGesture = Gtk::GestureStylus::create();
    stylusGesture->signal_down().connect(
        sigc::bind<0>(sigc::mem_fun(*this, &RowInput::onPen), Pen::DOWN));
    stylusGesture->signal_motion().connect(
        sigc::bind<0>(sigc::mem_fun(*this, &RowInput::onPen), Pen::MOTION));
    stylusGesture->signal_up().connect(
        sigc::bind<0>(sigc::mem_fun(*this, &RowInput::onPen), Pen::UP));
    owner.add_controller(stylusGesture);

    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_SECONDARY);
    click->signal_pressed().connect(sigc::mem_fun(*this, &RowInput::onClick));
    owner.add_controller(click);
}

RowInput::~RowInput() {
    release(dragged);
    release(penned);
}

bool RowInput::stylusOwnsDrag() {
    Gdk::EventSequence* sequence = dragGesture->get_last_updated_sequence();
    if (stylusGesture->get_sequence_state(sequence) == Gtk::EventSequenceState::CLAIMED) {
        dragGesture->set_sequence_state(sequence, Gtk::EventSequenceState::DENIED);
        return true;
    }
    return false;
}

void RowInput::claimStylusSequence() {
    stylusGesture->set_state(Gtk::EventSequenceState::CLAIMED);
}

// The deepest widget under the point, or one of its ancestors, is the row.
RowInput::Row* RowInput::rowAt(double x, double y) {
    for (Gtk::Widget* w = owner.pick(x, y); w != nullptr; w = w->get_parent()) {
        if (Row* row = dynamic_cast<Row*>(w)) {
            return row;
        }
        if (w == &owner) {
            break;
        }
    }
    return nullptr;
}

RowInput::Row* RowInput::focusedRow() {
    Gtk::Root* root = owner.get_root();
    Gtk::Widget* focus = root != nullptr ? root->get_focus() : nullptr;
    if (focus == nullptr || (focus != &owner && !focus->is_ancestor(owner))) {
        return nullptr;
    }
    return dynamic_cast<Row*>(focus);
}

bool RowInput::toRow(Row* row, double& x, double& y) {
    double rx = 0, ry = 0;
    if (!owner.translate_coordinates(row->rowWidget(), x, y, rx, ry)) {
        return false;
    }
    x = rx;
    y = ry;
    return true;
}

void RowInput::hold(Row*& slot, Row* row) {
    release(slot);
    slot = row;
    if (row != nullptr) {
        row->holder = this;
    }
}

void RowInput::release(Row*& slot) {
    Row* row = slot;
    slot = nullptr;
    if (row != nullptr && row != dragged && row != penned) {
        row->holder = nullptr;
    }
}

void RowInput::onDragBegin(double x, double y) {
    Row* row = rowAt(x, y);
    hold(dragged, row);
    if (row != nullptr && toRow(row, x, y)) {
        row->onDragBegin(x, y);
    }
}

void RowInput::onDragUpdate(double dx, double dy) {
    if (dragged != nullptr) {
        dragged->onDragUpdate(dx, dy);
    }
}

void RowInput::onDragEnd(double dx, double dy) {
    if (Row* row = dragged) {
        release(dragged);
        row->onDragEnd(dx, dy);
    }
}

void RowInput::onPen(Pen phase, double x, double y) {
    // A pen sequence belongs to the row it touched down on, as the rows'
    // own gestures had it.
    if (phase == Pen::DOWN) {
        hold(penned, rowAt(x, y));
    }
    Row* row = penned;
    if (phase == Pen::UP) {
        release(penned);
    }
    if (row != nullptr && toRow(row, x, y)) {
        row->onPen(phase, x, y);
    }
}

void RowInput::onClick(int count, double x, double y) {
    Row* row = rowAt(x, y);
    if (row != nullptr && toRow(row, x, y)) {
        row->onClick(count, x, y);
    }
}

bool RowInput::onKeyPressed(unsigned int keyval, unsigned int keycode, Gdk::ModifierType state) {
    Row* row = focusedRow();
    return row != nullptr && row->onKeyPressed(keyval, keycode, state);
}
