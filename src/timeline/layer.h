#pragma once

#include <gtkmm.h>

#include <memory>
#include <optional>
#include <string>

#include "timeline/rowinput.h"

class TovuLayerManager;

// One header of the layer column: the layer's label with its visibility eye
// and lock icons. A primary press toggles visibility (x below 18), the lock
// (x below 36) or makes the layer current (from x 36 on). In a column the
// header takes its input from the column's controllers.
class TovuLayer : public Gtk::DrawingArea, public RowInput::Row {
public:
    TovuLayer(TovuLayerManager* manager, unsigned int layerID);
    virtual ~TovuLayer();
    // Asks for a redraw: the column's once the work in progress is done
    // (TovuLayerManager::redrawWhenChanged), at once for a header outside
    // a column.
    virtual bool render();
    // The column's answer: a redraw when the header's state now differs
    // from what its last draw showed.
    void redrawIfChanged();

    // Left edges of the lock icon and of the label area in the header.
    static constexpr double LOCK_AREA_X = 18;
    static constexpr double LABEL_AREA_X = 36;

    static Glib::RefPtr<Gdk::Pixbuf> imageVISIBLE_TRUE, imageVISIBLE_FALSE, imageLOCKED_TRUE,
        imageLOCKED_FALSE;

    unsigned int getID() const { return layerID; }
    void setLabel(std::string label);
    std::string getLabel() const { return _label; }
    bool isVisible() const { return _visible; }
    // A walk over thousands of headers asks for the ones it reaches next.
    void prefetchState() const;
    bool isLocked() const { return _lock; }
    bool isSelected() const { return selected; }
    void setVisible(bool visible);
    void setLock(bool lock);
    void setSelected(bool selected);
    void toggleVisibility();
    void toggleLock();
    void setFocus();
    void forceRender();

    // Input handlers, in widget coordinates, and the draw function.
    Gtk::Widget& rowWidget() override { return *this; }
    void onDragBegin(double x, double y) override;
    void onDragEnd(double dx, double dy) override;
    void onPen(RowInput::Pen phase, double x, double y) override;
    void onClick(int pressCount, double x, double y) override;
    bool onKeyPressed(unsigned int keyval, unsigned int keycode, Gdk::ModifierType state) override;
    void onDraw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height);
    // How many times the header has drawn itself.
    unsigned int drawCount() const { return draws; }

private:
    // What the header's picture shows.
    struct Look {
        bool selected;
        bool visible;
        bool locked;
        std::string label;
        bool operator==(const Look& other) const;
    };
    Look look() const;

    RowInput& input();
    void documentChanged();
    static void loadIcons();
    static void paintIcon(const Cairo::RefPtr<Cairo::Context>& cr,
                          const Glib::RefPtr<Gdk::Pixbuf>& icon, double x);

    unsigned int layerID;
    // The controllers of a header outside a column.
    std::unique_ptr<RowInput> ownInput;
    bool selected = false;
    bool _visible = true;
    bool _lock = false;
    std::string _label;
    TovuLayerManager* manager;
    bool redrawAsked = false;
    std::optional<Look> drawnLook;
    unsigned int draws = 0;
};
