#pragma once

#include <gtkmm.h>

// The one set of event controllers of a timeline column (or of a row that
// stands in none): a column holds a row for each layer, thousands of them,
// and a set of controllers per row cost a good part of opening a project.
//
// A primary press goes to the row under the pointer, in the row's own
// coordinates, and the rest of its drag to the same row; so does a pen's
// sequence. A secondary press goes to the row under it. The keys go to the
// row that has the keyboard focus.
class RowInput {
public:
    enum class Pen { DOWN, MOTION, UP };

    // What a row does with its input, in the coordinates of its widget.
    class Row {
    public:
        virtual ~Row();
        virtual Gtk::Widget& rowWidget() = 0;
        virtual void onDragBegin(double x, double y) = 0;
        virtual void onDragUpdate(double dx, double dy);
        virtual void onDragEnd(double dx, double dy) = 0;
        virtual void onPen(Pen phase, double x, double y) = 0;
        virtual void onClick(int count, double x, double y) = 0;
        virtual bool onKeyPressed(unsigned int keyval, unsigned int keycode,
                                  Gdk::ModifierType state) = 0;

    private:
        friend class RowInput;
        // The input whose drag or pen sequence this row is handling.
        RowInput* holder = nullptr;
    };

    // Adds the controllers to `owner`, a column or a row of its own.
    explicit RowInput(Gtk::Widget& owner);
    ~RowInput();
    RowInput(const RowInput&) = delete;
    RowInput& operator=(const RowInput&) = delete;

    // For the rows' handlers: whether the pen gesture has claimed the
    // sequence that the drag gesture last updated (the drag gesture then
    // denies it), and the pen gesture's claim.
    bool stylusOwnsDrag();
    void claimStylusSequence();

private:
    Row* rowAt(double x, double y);
    Row* focusedRow();
    // The owner's point in the row's coordinates.
    bool toRow(Row* row, double& x, double& y);
    void hold(Row*& slot, Row* row);
    void release(Row*& slot);

    void onDragBegin(double x, double y);
    void onDragUpdate(double dx, double dy);
    void onDragEnd(double dx, double dy);
    void onPen(Pen phase, double x, double y);
    void onClick(int count, double x, double y);
    bool onKeyPressed(unsigned int keyval, unsigned int keycode, Gdk::ModifierType state);

    Gtk::Widget& owner;
    Glib::RefPtr<Gtk::GestureDrag> dragGesture;
    Glib::RefPtr<Gtk::GestureStylus> stylusGesture;
    // The rows that the drag and the pen sequence in progress began on.
    Row* dragged = nullptr;
    Row* penned = nullptr;
};
