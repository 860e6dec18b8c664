/*
 * Shows one row's cells in a single widget that owns none of them: it turns a widget x into a
 * frame number, asks the row for that cell and passes events on in the cell's own coordinates.
 * Focus and drags are kept as frame IDs and looked up again at each use, so a cell that has moved
 * within the row is still found. Painting is limited to what the enclosing viewport shows, so
 * scrolling asks for a redraw. A focus change schedules one idle scroll to the focused cell, which
 * is retried on a later adjustment change if the view cannot reach it yet.
 */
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
    // With false the handler runs before the default one, and its result tells GTK whether the key
    // has been used up.
    keys->signal_key_pressed().connect(sigc::mem_fun(*this, &TovuFrameStrip::onKeyPressed), false);
    add_controller(keys);

    dragGesture = Gtk::GestureDrag::create();
    dragGesture->set_button(GDK_BUTTON_PRIMARY);
    dragGesture->signal_drag_begin().connect(sigc::mem_fun(*this, &TovuFrameStrip::onDragBegin));
    dragGesture->signal_drag_update().connect(sigc::mem_fun(*this, &TovuFrameStrip::onDragUpdate));
    dragGesture->signal_drag_end().connect(sigc::mem_fun(*this, &TovuFrameStrip::onDragEnd));
    add_controller(dragGesture);

    stylusGesture = Gtk::GestureStylus::create();
    // Binding the cell's handler as the first argument lets the three stylus signals share
    // onStylus, which only has to find the cell.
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
    // A negative x must be turned away before the cast to unsigned. Frame numbers start at 1: with
    // 8-pixel cells, x = 17 gives floor(2.125) + 1 = 3, the cell that covers 16 up to 24.
    if (x < 0) {
        return nullptr;
    }
    return row->getFrameAt(static_cast<unsigned int>(std::floor(x / TovuFrame::WIDTH)) + 1);
}

void TovuFrameStrip::focusCell(TovuFrame* cell) {
    // Has to be worked out before focusedID and the focus change below; afterwards the old state
    // is gone and no move could be detected.
    const bool moves = !is_focus() || focusedID != cell->frameID;
    focusedID = cell->frameID;
    grab_focus();
    // The flag folds several focus moves into one idle call. That call looks up the focused cell
    // when it runs, so it scrolls to the last one chosen and not to those passed on the way.
    if (moves && is_focus() && viewport != nullptr && !showScheduled) {
        showScheduled = true;
        Glib::signal_idle().connect_once(
            sigc::mem_fun(*this, &TovuFrameStrip::showFocusedCellIfFocused),
            Glib::PRIORITY_HIGH_IDLE);
    }
}

TovuFrame* TovuFrameStrip::focusedCell() {
    if (TovuFrame* cell = row->getFrameAt(row->getFrameNumberByID(focusedID))) {
        return cell;
    }
    return row->getFrameAt(row->getCurrentFrame());
}

void TovuFrameStrip::cellsChanged() {
    // The width is derived from the frame count, so a new count needs a fresh measure as well as a
    // repaint.
    queue_resize();
    queue_draw();
}

bool TovuFrameStrip::stylusOwnsDrag() {
    // One pen press reaches both gestures under the same sequence, so the drag's sequence can be
    // used to ask for the stylus gesture's state.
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
    // The left edge of the cell in strip coordinates: cell 3 starts at 8 * 2 = 16, so a press at x
    // = 17 reaches it as x = 1.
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
    // Stored before the cell's handler runs, and as an ID instead of a pointer, so later updates
    // look the cell up afresh even if the handler changes the row.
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

// The ID is cleared only after the cell has had its end event, since pressedCell() depends on it.
void TovuFrameStrip::onDragEnd(double dx, double dy) {
    if (TovuFrame* cell = pressedCell()) {
        cell->onDragEnd(dx, dy);
    }
    pressedID = 0;
}

// Unlike a drag, which stays with the cell it began on, each stylus event goes to the cell under
// the pen at that moment.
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
    // A baseline of -1 tells GTK that the widget has none.
    minimumBaseline = naturalBaseline = -1;
}

// The part of the strip that its viewport shows; all of it outside one.
Gdk::Rectangle TovuFrameStrip::visibleArea() {
    Gdk::Rectangle area(0, 0, get_width(), get_height());
    double x = 0, y = 0;
    // Translating the viewport's origin into the strip gives the scroll offset: with the strip
    // scrolled 100 pixels to the left, x is 100. Without an overlap the intersection is empty and
    // nothing gets painted.
    if (viewport != nullptr && viewport->translate_coordinates(*this, 0, 0, x, y)) {
        area.intersect(Gdk::Rectangle(static_cast<int>(std::floor(x)),
                                      static_cast<int>(std::floor(y)), viewport->get_width(),
                                      viewport->get_height()));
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
    // An area at x = 20 that is 40 wide starts in cell 20 / 8 + 1 = 3, and its last pixel, 59,
    // lies in cell 59 / 8 + 1 = 8. Using the last pixel, not the edge after it, leaves out a cell
    // that merely touches the edge. The frame count caps the range because the strip may be
    // allocated wider than its cells, and the loop uses each cell without a null check.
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

// The viewport would keep the whole strip in view when it takes the focus,
// scrolling back to its first cell; the strip shows its focused cell instead.
void TovuFrameStrip::on_map() {
    Gtk::Widget::on_map();
    viewport = dynamic_cast<Gtk::Viewport*>(get_ancestor(GTK_TYPE_VIEWPORT));
    if (viewport != nullptr) {
        viewport->set_scroll_to_focus(false);
        watchScrolling(viewport->get_hadjustment());
        watchScrolling(viewport->get_vadjustment());
    }
}

void TovuFrameStrip::on_unmap() {
    // The handlers refer to this strip and the adjustments belong to the viewport, so the
    // connections are dropped before the pointer is. The next map builds them again.
    for (sigc::connection& watch : scrollWatch) {
        watch.disconnect();
    }
    scrollWatch.clear();
    viewport = nullptr;
    showPending = false;
    Gtk::Widget::on_unmap();
}

// A new scroll position or a new size of the view.
void TovuFrameStrip::watchScrolling(const Glib::RefPtr<Gtk::Adjustment>& adjustment) {
    if (!adjustment) {
        return;
    }
    scrollWatch.push_back(adjustment->signal_value_changed().connect([this] { queue_draw(); }));
    // This signal reports a new range or page size, which may bring a pending cell within reach; a
    // mere change of value needs just the redraw above.
    scrollWatch.push_back(
        adjustment->signal_changed().connect(sigc::mem_fun(*this, &TovuFrameStrip::viewChanged)));
}

void TovuFrameStrip::viewChanged() {
    queue_draw();
    if (showPending) {
        // Lowered first because showFocusedCell() raises it again when the cell is still out of
        // reach.
        showPending = false;
        showFocusedCell();
    }
}

namespace {

// Scrolls the least that shows [start, start + size) of the scrolled
// content, as the toolkit's viewport keeps a focused widget in view; false
// when the adjustment cannot reach that far yet.
bool scrollIntoView(const Glib::RefPtr<Gtk::Adjustment>& adjustment, double start, double size) {
    const double value = adjustment->get_value();
    const double page = adjustment->get_page_size();
    double wanted = value;
    if (start < value) {
        wanted = start;
    } else if (start + size >= value + page) {
        wanted = start + size - page;
    }
    // The adjustment clamps the value to its range, so reading it back shows whether the target
    // was reached. With value 0, page 200, start 240 and size 8, wanted is 48; if the range still
    // ends at 200, the value stays 0 and the result is false.
    adjustment->set_value(wanted);
    return adjustment->get_value() == wanted;
}

} // namespace

void TovuFrameStrip::showFocusedCellIfFocused() {
    // Reset even when nothing is shown, or focusCell() could never schedule again. The focus is
    // tested anew because it may have gone to another widget since.
    showScheduled = false;
    if (is_focus()) {
        showFocusedCell();
    }
}

// The cell's place is taken in the coordinates of what the viewport scrolls,
// which stay the same while the view moves.
void TovuFrameStrip::showFocusedCell() {
    TovuFrame* cell = focusedCell();
    Gtk::Widget* content = viewport != nullptr ? viewport->get_child() : nullptr;
    double x = 0, y = 0;
    if (content == nullptr || cell == nullptr ||
        !translate_coordinates(*content, leftOf(row, cell), 0, x, y)) {
        return;
    }
    // Both results are taken before they are combined, so a miss on one axis does not skip
    // scrolling on the other.
    const bool across = scrollIntoView(viewport->get_hadjustment(), x, TovuFrame::WIDTH);
    const bool upDown = scrollIntoView(viewport->get_vadjustment(), y, TovuFrame::HEIGHT);
    showPending = !across || !upDown;
}
