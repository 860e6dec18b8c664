#include "timeline/framestrip.h"

#include <algorithm>
#include <cmath>

#include "timeline/frame.h"
#include "timeline/frameset.h"
#include "timeline/framesmanager.h"

TovuFrameStrip::TovuFrameStrip(TovuFrameset* row) : row(row) {
    // Without it the cells' key handler never runs and a focused text entry
    // keeps the keys.
    set_can_focus(true);
    set_focusable(true);
    // In a column the strip takes its row's width, which the column gives
    // all its rows (TovuFramesetManager::cellsChanged).
    set_hexpand(true);
}

TovuFrameStrip::~TovuFrameStrip() {}

void TovuFrameStrip::takeInputFrom(RowInput* column) {
    if (column == nullptr) {
        ownInput = std::make_unique<RowInput>(*this);
        column = ownInput.get();
    }
    input = column;
}

TovuFrame* TovuFrameStrip::cellAt(double x) {
    // A negative x must be turned away before the cast to unsigned. Frame numbers start at 1: with
    // 8-pixel cells, x = 17 gives floor(2.125) + 1 = 3, the cell that covers 16 up to 24.
    if (x < 0) {
        return nullptr;
    }
    return row->getFrameAt(static_cast<unsigned int>(std::floor(x / TovuFrame::WIDTH)) + 1);
}

void TovuFrameStrip::focusCell(TovuFrame* cell, bool takeFocus) {
    if (!takeFocus) {
        focusedID = cell->frameID;
        return;
    }
    const bool moves = !is_focus() || focusedID != cell->frameID;
    focusedID = cell->frameID;
    grab_focus();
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

// A frame command changes the cells of every row: were each strip to ask
// for a new size, the toolkit would measure every row again. In a column the
// column's width follows the cells instead.
void TovuFrameStrip::cellsChanged() {
    if (TovuFramesetManager* column = row->getFsm()) {
        column->cellsChanged(row->getFrameCount());
    } else {
        queue_resize();
    }
    redraw();
}

void TovuFrameStrip::redraw() {
    if (redrawQueued || outOfDate) {
        return;
    }
    paintedArea = Gdk::Rectangle();
    if (inView()) {
        redrawQueued = true;
        queue_draw();
    } else {
        outOfDate = true;
    }
}

void TovuFrameStrip::viewChanged() {
    if (redrawQueued) {
        return;
    }
    const Gdk::Rectangle visible = visibleArea();
    Gdk::Rectangle shown = paintedArea;
    if (!visible.has_zero_area() && !(shown.intersect(visible) == visible)) {
        redrawQueued = true;
        queue_draw();
    }
}

bool TovuFrameStrip::inView() {
    return !visibleArea().has_zero_area();
}

bool TovuFrameStrip::stylusOwnsDrag() {
    return input != nullptr && input->stylusOwnsDrag();
}

void TovuFrameStrip::claimStylusSequence() {
    if (input != nullptr) {
        input->claimStylusSequence();
    }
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

void TovuFrameStrip::onPen(RowInput::Pen phase, double x, double y) {
    TovuFrame* cell = cellAt(x);
    if (cell == nullptr) {
        return;
    }
    x -= leftOf(row, cell);
    switch (phase) {
    case RowInput::Pen::DOWN:
        cell->onStylusDown(x, y);
        break;
    case RowInput::Pen::MOTION:
        cell->onStylusMotion(x, y);
        break;
    case RowInput::Pen::UP:
        cell->onStylusUp(x, y);
        break;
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
    if (orientation == Gtk::Orientation::VERTICAL) {
        minimum = natural = TovuFrame::HEIGHT;
    } else {
        minimum = natural = row->getFsm() != nullptr ? 0 : row->cellsWidth();
    }
    minimumBaseline = naturalBaseline = -1;
}

namespace {

// The part [value, value + page) of the scrolled content that the view shows
// along one axis, in the coordinates of something placed at `offset` there.
void keepInView(GtkAdjustment* adjustment, int offset, int& start, int& size) {
    const int first = static_cast<int>(std::floor(gtk_adjustment_get_value(adjustment))) - offset;
    const int end = first + static_cast<int>(std::ceil(gtk_adjustment_get_page_size(adjustment)));
    const int kept = std::min(start + size, end) - std::max(start, first);
    start = std::max(start, first);
    size = std::max(kept, 0);
}

} // namespace

// The part of the strip that its viewport shows; all of it outside one. It
// is read from the scroll positions and the allocations that place the strip
// in what the viewport scrolls, through the toolkit's own calls: the view
// may have scrolled before the toolkit moved the strip, and every redraw
// request asks, up to one per row and command, which wrappers or a
// translation of coordinates would make costly.
Gdk::Rectangle TovuFrameStrip::visibleArea() {
    int x = 0, y = 0, width = get_width(), height = get_height();
    if (viewport == nullptr) {
        return Gdk::Rectangle(x, y, width, height);
    }
    GtkWidget* content = gtk_viewport_get_child(viewport->gobj());
    int left = 0, top = 0;
    for (GtkWidget* w = GTK_WIDGET(gobj()); w != content; w = gtk_widget_get_parent(w)) {
        if (w == nullptr) {
            return Gdk::Rectangle(x, y, width, height);
        }
        GtkAllocation allocation;
        gtk_widget_get_allocation(w, &allocation);
        left += allocation.x;
        top += allocation.y;
    }
    GtkScrollable* scrollable = GTK_SCROLLABLE(viewport->gobj());
    keepInView(gtk_scrollable_get_hadjustment(scrollable), left, x, width);
    keepInView(gtk_scrollable_get_vadjustment(scrollable), top, y, height);
    return width > 0 && height > 0 ? Gdk::Rectangle(x, y, width, height) : Gdk::Rectangle();
}

// Each cell in view paints itself in its own 8-pixel column.
void TovuFrameStrip::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
    const Gdk::Rectangle area = visibleArea();
    redrawQueued = false;
    outOfDate = false;
    paintedArea = area;
    ++paints;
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

// The viewport would keep the whole strip in view when it takes the focus,
// scrolling back to its first cell; the strip shows its focused cell instead.
void TovuFrameStrip::on_map() {
    Gtk::Widget::on_map();
    viewport = dynamic_cast<Gtk::Viewport*>(get_ancestor(GTK_TYPE_VIEWPORT));
    if (viewport != nullptr) {
        viewport->set_scroll_to_focus(false);
    }
    paintedArea = Gdk::Rectangle();
    redrawQueued = false;
    outOfDate = false;
}

void TovuFrameStrip::on_unmap() {
    stopWaitingToShow();
    viewport = nullptr;
    Gtk::Widget::on_unmap();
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
    stopWaitingToShow();
    TovuFrame* cell = focusedCell();
    Gtk::Widget* content = viewport != nullptr ? viewport->get_child() : nullptr;
    double x = 0, y = 0;
    if (content == nullptr || cell == nullptr ||
        !translate_coordinates(*content, leftOf(row, cell), 0, x, y)) {
        return;
    }
    const bool across = scrollIntoView(viewport->get_hadjustment(), x, TovuFrame::WIDTH);
    const bool upDown = scrollIntoView(viewport->get_vadjustment(), y, TovuFrame::HEIGHT);
    if (!across || !upDown) {
        showFocusedCellOnceTheViewChanges();
    }
}

// The view's range grows with the strip once the toolkit has laid it out.
void TovuFrameStrip::showFocusedCellOnceTheViewChanges() {
    for (const auto& adjustment : {viewport->get_hadjustment(), viewport->get_vadjustment()}) {
        pendingShow.push_back(adjustment->signal_changed().connect(
            sigc::mem_fun(*this, &TovuFrameStrip::showFocusedCell)));
    }
}

void TovuFrameStrip::stopWaitingToShow() {
    for (sigc::connection& watch : pendingShow) {
        watch.disconnect();
    }
    pendingShow.clear();
}
