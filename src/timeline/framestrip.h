#pragma once

#include <gtkmm.h>

#include <vector>

class TovuFrame;
class TovuFrameset;

// The cells of one frameset row on screen: one widget that shows the row's
// cells side by side, TovuFrame::WIDTH pixels each in frame order, and holds
// the one set of event controllers of the row. A press goes to the cell
// under the pointer (its drag goes on to the same cell), the keys go to the
// cell that has the keyboard focus, and a redraw paints the cells in view.
class TovuFrameStrip : public Gtk::Widget {
public:
    explicit TovuFrameStrip(TovuFrameset* row);
    virtual ~TovuFrameStrip();

    // The cell under widget position x, or none.
    TovuFrame* cellAt(double x);
    // Takes the keyboard focus for a cell of the row. When the focus moved,
    // the view scrolls the cell that has the focus once the command is done
    // into view (a command moves the focus through every row on its way).
    void focusCell(TovuFrame* cell);
    // The cell that the keys go to: the one that last took the focus while
    // it is in the row, else the row's current cell.
    TovuFrame* focusedCell();
    // The number of cells changed.
    void cellsChanged();

    // For the cells' pointer handlers: whether the stylus gesture has
    // claimed the sequence that the drag gesture last updated (the drag
    // gesture then denies it), and the stylus gesture's claim.
    bool stylusOwnsDrag();
    void claimStylusSequence();

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                       int& minimumBaseline, int& naturalBaseline) const override;
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;
    void on_map() override;
    void on_unmap() override;

private:
    void installControllers();
    bool onKeyPressed(unsigned int keyval, unsigned int keycode, Gdk::ModifierType state);
    void onDragBegin(double x, double y);
    void onDragUpdate(double dx, double dy);
    void onDragEnd(double dx, double dy);
    TovuFrame* pressedCell();
    void onStylus(void (TovuFrame::*handler)(double, double), double x, double y);
    void onClick(int count, double x, double y);
    void watchScrolling(const Glib::RefPtr<Gtk::Adjustment>& adjustment);
    void viewChanged();
    void showFocusedCellIfFocused();
    void showFocusedCell();
    Gdk::Rectangle visibleArea();

    TovuFrameset* row;
    Glib::RefPtr<Gtk::GestureDrag> dragGesture;
    Glib::RefPtr<Gtk::GestureStylus> stylusGesture;
    Glib::RefPtr<Gtk::GestureClick> clickGesture;
    // Frame IDs: the cell that took the focus last and the cell that the
    // drag in progress began on; 0 for none.
    unsigned int focusedID = 0;
    unsigned int pressedID = 0;
    // The viewport that shows the row while it is mapped: only the cells in
    // its view are painted, so its scrolling asks for a redraw.
    Gtk::Viewport* viewport = nullptr;
    std::vector<sigc::connection> scrollWatch;
    bool showScheduled = false;
    // The focused cell lies beyond what the view could scroll to before the
    // strip grew to hold it.
    bool showPending = false;
};
