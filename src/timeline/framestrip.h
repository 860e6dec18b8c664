#pragma once

#include <gtkmm.h>

#include <memory>
#include <vector>

#include "timeline/rowinput.h"

class TovuFrame;
class TovuFrameset;

// The cells of one frameset row on screen: one widget that shows the row's
// cells side by side, TovuFrame::WIDTH pixels each in frame order. It takes
// its input from its column's controllers (or from its own outside a
// column): a press goes to the cell under the pointer (its drag goes on to
// the same cell), the keys go to the cell that has the keyboard focus, and a
// redraw paints the cells in view.
//
// A document may hold thousands of rows, of which a few are in view, and
// every frame command changes a cell in each: a strip out of view does not
// redraw, it notes that what it shows is out of date, and the column has the
// strips that the view reaches redraw when it scrolls or changes size.
class TovuFrameStrip : public Gtk::Widget, public RowInput::Row {
public:
    explicit TovuFrameStrip(TovuFrameset* row);
    virtual ~TovuFrameStrip();

    // The controllers the strip takes its input from: its column's, or with
    // none its own.
    void takeInputFrom(RowInput* column);

    // The cell under widget position x, or none.
    TovuFrame* cellAt(double x);
    // Makes the cell the one the keys go to and, with takeFocus, takes the
    // keyboard focus for it. When the focus moved, the view scrolls the cell
    // that has the focus once the command is done into view.
    void focusCell(TovuFrame* cell, bool takeFocus);
    // The cell that the keys go to: the one that last took the focus while
    // it is in the row, else the row's current cell.
    TovuFrame* focusedCell();
    // The number of cells changed.
    void cellsChanged();
    // The cells' pictures changed: a redraw while the strip is in view.
    void redraw();
    // The view moved or changed size while the strip is in it: a redraw
    // when the strip shows out-of-date pictures or not all of its part in
    // view.
    void viewChanged();
    // How many times the toolkit has had the strip paint itself.
    unsigned int paintCount() const { return paints; }

    // For the cells' pointer handlers: see RowInput.
    bool stylusOwnsDrag();
    void claimStylusSequence();

    // The input, in the strip's coordinates.
    Gtk::Widget& rowWidget() override { return *this; }
    void onDragBegin(double x, double y) override;
    void onDragUpdate(double dx, double dy) override;
    void onDragEnd(double dx, double dy) override;
    void onPen(RowInput::Pen phase, double x, double y) override;
    void onClick(int count, double x, double y) override;
    bool onKeyPressed(unsigned int keyval, unsigned int keycode, Gdk::ModifierType state) override;

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                       int& minimumBaseline, int& naturalBaseline) const override;
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;
    void on_map() override;
    void on_unmap() override;

private:
    TovuFrame* pressedCell();
    // Whether any of the strip lies in the view (or it stands in none).
    bool inView();
    void showFocusedCellIfFocused();
    void showFocusedCell();
    void showFocusedCellOnceTheViewChanges();
    void stopWaitingToShow();
    Gdk::Rectangle visibleArea();

    TovuFrameset* row;
    std::unique_ptr<RowInput> ownInput;
    RowInput* input = nullptr;
    // Frame IDs: the cell that took the focus last and the cell that the
    // drag in progress began on; 0 for none.
    unsigned int focusedID = 0;
    unsigned int pressedID = 0;
    // The viewport that shows the row while it is mapped: only the cells in
    // its view are painted.
    Gtk::Viewport* viewport = nullptr;
    // The part of the strip that the last draw painted, with the pictures of
    // that moment; empty once they are out of date.
    Gdk::Rectangle paintedArea;
    // A redraw was asked for and has not run yet, or was not asked for
    // because the strip was out of view.
    bool redrawQueued = false;
    bool outOfDate = false;
    unsigned int paints = 0;
    bool showScheduled = false;
    // The focused cell lies beyond what the view could scroll to before the
    // strip grew to hold it: the next change of the view shows it.
    std::vector<sigc::connection> pendingShow;
};
