#include "timeline/framestrip.h"

#include <algorithm>
#include <cmath>

#include "timeline/frame.h"
#include "timeline/frameset.h"

TovuFrameStrip::TovuFrameStrip(TovuFrameset* row) : row(row) {
    // Without it the cells' key handler never runs and a focused text entry
    // keeps the keys.
    set_can_focus(true);
    set_focusable(true);
    installControllers();
}

TovuFrameStrip::~TovuFrameStrip() {}

void TovuFrameStrip::installControllers() {
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(sigc::mem_fun(*this, &TovuFrameStrip::onKeyPressed), false);
    add_controller(keys);

    dragGesture = Gtk::GestureDrag::create();
    dragGesture->set_button(GDK_BUTTON_PRIMARY);
    dragGesture->signal_drag_begin().connect(sigc::mem_fun(*this, &TovuFrameStrip::onDragBegin));
    dragGesture->signal_drag_update().connect(sigc::mem_fun(*this, &TovuFrameStrip::onDragUpdate));
    dragGesture->signal_drag_end().connect(sigc::mem_fun(*this, &TovuFrameStrip::onDragEnd));
    add_controller(dragGesture);

    stylusGesture = Gtk::GestureStylus::create();
    stylusGesture->signal_down().connect(
        sigc::bind<0>(sigc::mem_fun(*this, &TovuFrameStrip::onStylus), &TovuFrame::onStylusDown));
    stylusGesture->signal_up().connect(
        sigc::bind<0>(sigc::mem_fun(*this, &TovuFrameStrip::onStylus), &TovuFrame::onStylusUp));
    stylusGesture->signal_motion().connect(
        sigc::bind<0>(sigc::mem_fun(*this, &TovuFrameStrip::onStylus), &TovuFrame::onStylusMotion));
    add_controller(stylusGesture);

    clickGesture = Gtk::GestureClick::create();
    clickGesture->set_button(GDK_BUTTON_SECONDARY);
    clickGesture->signal_pressed().connect(sigc::mem_fun(*this, &TovuFrameStrip::onClick));
    add_controller(clickGesture);
}

TovuFrame* TovuFrameStrip::cellAt(double x) {
    if (x < 0) {
        return nullptr;
    }
    return row->getFrameAt(static_cast<unsigned int>(std::floor(x / TovuFrame::WIDTH)) + 1);
}

void TovuFrameStrip::focusCell(TovuFrame* cell) {
    focusedID = cell->frameID;
    grab_focus();
}

TovuFrame* TovuFrameStrip::focusedCell() {
    if (TovuFrame* cell = row->getFrameAt(row->getFrameNumberByID(focusedID))) {
        return cell;
    }
    return row->getFrameAt(row->getCurrentFrame());
}

void TovuFrameStrip::cellsChanged() {
    queue_resize();
    queue_draw();
}

bool TovuFrameStrip::stylusOwnsDrag() {
    Gdk::EventSequence* sequence = dragGesture->get_last_updated_sequence();
    if (stylusGesture->get_sequence_state(sequence) == Gtk::EventSequenceState::CLAIMED) {
        dragGesture->set_sequence_state(sequence, Gtk::EventSequenceState::DENIED);
        return true;
    }
    return false;
}

void TovuFrameStrip::claimStylusSequence() {
    stylusGesture->set_state(Gtk::EventSequenceState::CLAIMED);
}

// ---- input, handed to the cells in their own coordinates ----

namespace {

double leftOf(TovuFrameset* row, TovuFrame* cell) {
    return TovuFrame::WIDTH * (row->getFrameNumberByID(cell->frameID) - 1.0);
}

} // namespace

bool TovuFrameStrip::onKeyPressed(unsigned int keyval, unsigned int keycode,
                                  Gdk::ModifierType state) {
    TovuFrame* cell = focusedCell();
    return cell != nullptr && cell->on_key_pressed(keyval, keycode, state);
}

void TovuFrameStrip::onDragBegin(double x, double y) {
    TovuFrame* cell = cellAt(x);
    pressedID = cell != nullptr ? cell->frameID : 0;
    if (cell != nullptr) {
        cell->onDragBegin(x - leftOf(row, cell), y);
    }
}

TovuFrame* TovuFrameStrip::pressedCell() {
    return row->getFrameAt(row->getFrameNumberByID(pressedID));
}

void TovuFrameStrip::onDragUpdate(double dx, double dy) {
    if (TovuFrame* cell = pressedCell()) {
        cell->onDragUpdate(dx, dy);
    }
}

void TovuFrameStrip::onDragEnd(double dx, double dy) {
    if (TovuFrame* cell = pressedCell()) {
        cell->onDragEnd(dx, dy);
    }
    pressedID = 0;
}

void TovuFrameStrip::onStylus(void (TovuFrame::*handler)(double, double), double x, double y) {
    if (TovuFrame* cell = cellAt(x)) {
        (cell->*handler)(x - leftOf(row, cell), y);
    }
}

void TovuFrameStrip::onClick(int count, double x, double y) {
    if (TovuFrame* cell = cellAt(x)) {
        cell->onClick(count, x - leftOf(row, cell), y);
    }
}

// ---- size and drawing ----

Gtk::SizeRequestMode TovuFrameStrip::get_request_mode_vfunc() const {
    return Gtk::SizeRequestMode::CONSTANT_SIZE;
}

void TovuFrameStrip::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural,
                                   int& minimumBaseline, int& naturalBaseline) const {
    minimum = natural = orientation == Gtk::Orientation::HORIZONTAL
                            ? static_cast<int>(row->getFrameCount()) * TovuFrame::WIDTH
                            : TovuFrame::HEIGHT;
    minimumBaseline = naturalBaseline = -1;
}

// The part of the strip that its scroller shows; all of it outside one.
Gdk::Rectangle TovuFrameStrip::visibleArea() {
    Gdk::Rectangle area(0, 0, get_width(), get_height());
    double x = 0, y = 0;
    if (scroller != nullptr && scroller->translate_coordinates(*this, 0, 0, x, y)) {
        area.intersect(Gdk::Rectangle(static_cast<int>(std::floor(x)),
                                      static_cast<int>(std::floor(y)), scroller->get_width() + 1,
                                      scroller->get_height() + 1));
    }
    return area;
}

// Each cell in view paints itself in its own 8-pixel column.
void TovuFrameStrip::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
    const Gdk::Rectangle area = visibleArea();
    if (area.has_zero_area()) {
        return;
    }
    auto cr = snapshot->append_cairo(area);
    const unsigned int first = area.get_x() / TovuFrame::WIDTH + 1;
    const unsigned int last = std::min<unsigned int>(
        (area.get_x() + area.get_width() - 1) / TovuFrame::WIDTH + 1, row->getFrameCount());
    for (unsigned int p = first; p <= last; ++p) {
        cr->save();
        cr->translate(TovuFrame::WIDTH * (p - 1.0), 0);
        row->getFrameAt(p)->on_draw(cr, TovuFrame::WIDTH, TovuFrame::HEIGHT);
        cr->restore();
    }
}

void TovuFrameStrip::on_map() {
    Gtk::Widget::on_map();
    scroller = dynamic_cast<Gtk::ScrolledWindow*>(get_ancestor(GTK_TYPE_SCROLLED_WINDOW));
    if (scroller != nullptr) {
        watchScrolling(scroller->get_hadjustment());
        watchScrolling(scroller->get_vadjustment());
    }
}

void TovuFrameStrip::on_unmap() {
    for (sigc::connection& watch : scrollWatch) {
        watch.disconnect();
    }
    scrollWatch.clear();
    scroller = nullptr;
    Gtk::Widget::on_unmap();
}

// A new scroll position or a new size of the view.
void TovuFrameStrip::watchScrolling(const Glib::RefPtr<Gtk::Adjustment>& adjustment) {
    if (!adjustment) {
        return;
    }
    auto redraw = [this] { queue_draw(); };
    scrollWatch.push_back(adjustment->signal_value_changed().connect(redraw));
    scrollWatch.push_back(adjustment->signal_changed().connect(redraw));
}
