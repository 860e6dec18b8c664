#include "timeline/columnview.h"

#include <cmath>

ColumnView::ColumnView(Gtk::Widget& column) : column(column) {}

void ColumnView::attach(std::function<void()> changed) {
    detach();
    view = dynamic_cast<Gtk::Viewport*>(column.get_ancestor(GTK_TYPE_VIEWPORT));
    if (view == nullptr) {
        return;
    }
    auto redraw = [this, changed] {
        column.queue_draw();
        if (changed) {
            changed();
        }
    };
    for (const auto& adjustment : {view->get_hadjustment(), view->get_vadjustment()}) {
        watches.push_back(adjustment->signal_value_changed().connect(redraw));
        watches.push_back(adjustment->signal_changed().connect(redraw));
    }
}

void ColumnView::detach() {
    for (sigc::connection& watch : watches) {
        watch.disconnect();
    }
    watches.clear();
    view = nullptr;
}

// The view shows [value, value + page) of the column, which it places at
// minus the value.
std::pair<double, double> ColumnView::shownSpan() const {
    const Glib::RefPtr<Gtk::Adjustment> vertical = view->get_vadjustment();
    const double top = std::floor(vertical->get_value());
    return {top, top + std::ceil(vertical->get_page_size()) + 1};
}

// Read through the toolkit's own call: a wrapper per row and step would cost
// more than the rows in view do.
int ColumnView::topOf(Gtk::Widget* row) {
    GtkAllocation allocation;
    gtk_widget_get_allocation(GTK_WIDGET(row->gobj()), &allocation);
    return allocation.y;
}

int ColumnView::bottomOf(Gtk::Widget* row) {
    GtkAllocation allocation;
    gtk_widget_get_allocation(GTK_WIDGET(row->gobj()), &allocation);
    return allocation.y + allocation.height;
}
