#pragma once

#include <gtkmm.h>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// The rows of a timeline column that its scrolled view shows. A column holds
// a row for each layer, thousands of them, of which a few are in view: it
// has the toolkit draw only those, and draws again when the view scrolls or
// changes size. The rows stand from the top in the order of the list given.
class ColumnView {
public:
    explicit ColumnView(Gtk::Widget& column);
    ColumnView(const ColumnView&) = delete;
    ColumnView& operator=(const ColumnView&) = delete;

    // From the column's map: finds the view the column is shown in and
    // watches it; `changed` runs after each change of the view, once the
    // column has asked for its redraw.
    void attach(std::function<void()> changed);
    // From the column's unmap.
    void detach();

    // The positions [first, end) of the rows that lie in the view, all of
    // them outside one.
    template <typename Row>
    std::pair<std::size_t, std::size_t> rowsInView(const std::vector<Row*>& rows) const;
    // The column's snapshot: the rows in view, each as the toolkit draws it.
    template <typename Row>
    void snapshotRowsInView(const std::vector<Row*>& rows,
                            const Glib::RefPtr<Gtk::Snapshot>& snapshot) const;

private:
    // The top and the bottom of the part of the column in view.
    std::pair<double, double> shownSpan() const;
    static int topOf(Gtk::Widget* row);
    static int bottomOf(Gtk::Widget* row);

    Gtk::Widget& column;
    Gtk::Viewport* view = nullptr;
    std::vector<sigc::connection> watches;
};

template <typename Row>
std::pair<std::size_t, std::size_t> ColumnView::rowsInView(const std::vector<Row*>& rows) const {
    if (view == nullptr) {
        return {0, rows.size()};
    }
    const auto [top, bottom] = shownSpan();
    std::size_t first = 0, end = rows.size();
    // The rows above the view are passed over by a binary search.
    while (first < end) {
        const std::size_t middle = first + (end - first) / 2;
        if (bottomOf(rows[middle]) <= top) {
            first = middle + 1;
        } else {
            end = middle;
        }
    }
    end = first;
    while (end < rows.size() && topOf(rows[end]) < bottom) {
        ++end;
    }
    return {first, end};
}

template <typename Row>
void ColumnView::snapshotRowsInView(const std::vector<Row*>& rows,
                                    const Glib::RefPtr<Gtk::Snapshot>& snapshot) const {
    const auto [first, end] = rowsInView(rows);
    for (std::size_t i = first; i < end; ++i) {
        gtk_widget_snapshot_child(const_cast<GtkWidget*>(column.gobj()),
                                  GTK_WIDGET(rows[i]->gobj()), snapshot->gobj());
    }
}
