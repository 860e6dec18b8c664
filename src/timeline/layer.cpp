/*
 * Holds one layer's label, visibility, lock and selection, paints them as a header and turns
 * presses on it into changes of that state. Each setter stores its value and calls render(), which
 * in a column hands the header to the manager and otherwise queues a draw directly. The manager
 * later calls redrawIfChanged(), which compares look() with the state that onDraw() recorded. The
 * icons are shared by the headers and loaded by the first draw.
 */
#include "timeline/layer.h"

#include <iostream>

#include "app/tovu.h"
#include "timeline/layermanager.h"

Glib::RefPtr<Gdk::Pixbuf> TovuLayer::imageVISIBLE_TRUE;
Glib::RefPtr<Gdk::Pixbuf> TovuLayer::imageVISIBLE_FALSE;
Glib::RefPtr<Gdk::Pixbuf> TovuLayer::imageLOCKED_TRUE;
Glib::RefPtr<Gdk::Pixbuf> TovuLayer::imageLOCKED_FALSE;

TovuLayer::TovuLayer(TovuLayerManager* manager, unsigned int layerID)
    : layerID(layerID), _label("Layer " + std::to_string(layerID)), manager(manager) {
    // A drawing area is not focusable by default; without it the header's key
    // handler never runs and a focused text entry keeps the keys.
    set_can_focus(true);
    set_focusable(true);
    set_size_request(8, 24);
    set_draw_func(sigc::mem_fun(*this, &TovuLayer::onDraw));
    // input() relies on this: a header without a manager has its own controllers, so the null
    // manager is not followed there.
    if (manager == nullptr) {
        ownInput = std::make_unique<RowInput>(*this);
    }
}

TovuLayer::~TovuLayer() {}

RowInput& TovuLayer::input() {
    return ownInput ? *ownInput : manager->rowInput();
}

bool TovuLayer::render() {
    if (manager == nullptr) {
        queue_draw();
    } else if (!redrawAsked) {
        // Set until redrawIfChanged() runs, so several setters in one command put the header in
        // the manager's list once.
        redrawAsked = true;
        manager->redrawWhenChanged(this);
    }
    return true;
}

void TovuLayer::redrawIfChanged() {
    // Cleared first, so that a later change can enter the list again. A header that has not been
    // drawn has no recorded look and queues a draw; one that was selected and deselected since its
    // last draw compares equal and queues none.
    redrawAsked = false;
    if (!drawnLook || !(*drawnLook == look())) {
        queue_draw();
    }
}

bool TovuLayer::Look::operator==(const Look& other) const {
    return selected == other.selected && visible == other.visible && locked == other.locked &&
           label == other.label;
}

TovuLayer::Look TovuLayer::look() const {
    return {selected, _visible, _lock, _label};
}

void TovuLayer::setLabel(std::string label) {
    _label = std::move(label);
    render();
}

void TovuLayer::prefetchState() const {
    // Only hints to the processor: the two fields may lie in different cache lines, and no state
    // changes.
    __builtin_prefetch(&layerID);
    __builtin_prefetch(&_visible);
}

// Does not mark the document as changed; toggleVisibility() adds that.
void TovuLayer::setVisible(bool visible) {
    _visible = visible;
    render();
}

void TovuLayer::setLock(bool lock) {
    _lock = lock;
    render();
}

void TovuLayer::setSelected(bool value) {
    selected = value;
    render();
}

// The user's toggles change what a save writes.
void TovuLayer::toggleVisibility() {
    setVisible(!_visible);
    documentChanged();
}

void TovuLayer::toggleLock() {
    setLock(!_lock);
    documentChanged();
}

void TovuLayer::documentChanged() {
    if (manager != nullptr) {
        manager->documentChanged();
    }
}

void TovuLayer::setFocus() {
    grab_focus();
}

void TovuLayer::forceRender() {
    Tovu::timestamp_IN();
    std::cout << " TovuLayer::forceRender()\n";
    render();
    Tovu::timestamp_OUT();
}

// The pen's sequence is the stylus gesture's; its press is handled by the
// drag gesture too, which then denies it.
void TovuLayer::onPen(RowInput::Pen, double, double) {
    input().claimStylusSequence();
}

void TovuLayer::onDragBegin(double x, double) {
    input().stylusOwnsDrag();
    std::cout << "layer onDragBegin p_x " << x << "\n";
    if (x < LOCK_AREA_X) {
        toggleVisibility();
    } else if (x < LABEL_AREA_X) {
        toggleLock();
    } else {
        manager->setSelected(this);
    }
    // The toggles update the header and the document's state but leave the stage to this call.
    manager->renderStage();
}

void TovuLayer::onDragEnd(double, double) {
    grab_focus();
    render();
}

void TovuLayer::onClick(int, double, double) {
    std::cout << "Layer onClick\n";
}

bool TovuLayer::onKeyPressed(unsigned int, unsigned int, Gdk::ModifierType) {
    std::cout << " TovuLayer(L " << layerID << ") on_key_pressed\n";
    return true;
}

void TovuLayer::onDraw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height) {
    // Tests one icon for all four: while it is missing, each draw tries to load them again.
    if (!imageVISIBLE_TRUE) {
        loadIcons();
    }
    drawnLook = look();
    ++draws;
    if (selected) {
        cr->set_source_rgb(0, 0.47, 0.84);
        cr->rectangle(0, 0, width, height);
        cr->fill();
    }
    // White text on the blue fill, black otherwise; the fill left blue as the source colour, so it
    // must be set again.
    const double shade = selected ? 1 : 0;
    cr->set_source_rgb(shade, shade, shade);
    cr->set_font_size(12);
    cr->move_to(50, 15);
    cr->show_text(_label);
    paintIcon(cr, _visible ? imageVISIBLE_TRUE : imageVISIBLE_FALSE, 2);
    paintIcon(cr, _lock ? imageLOCKED_TRUE : imageLOCKED_FALSE, LOCK_AREA_X);
}

// The first icon that fails to load ends the block, so those after it stay null and paintIcon()
// leaves them out.
void TovuLayer::loadIcons() {
    try {
        imageVISIBLE_TRUE = Gdk::Pixbuf::create_from_resource("/tovu/share/layer/visible_true.png");
        imageVISIBLE_FALSE =
            Gdk::Pixbuf::create_from_resource("/tovu/share/layer/visible_false.png");
        imageLOCKED_TRUE = Gdk::Pixbuf::create_from_resource("/tovu/share/layer/locked_true.png");
        imageLOCKED_FALSE = Gdk::Pixbuf::create_from_resource("/tovu/share/layer/locked_false.png");
    } catch (const Gio::ResourceError& error) {
        std::cerr << "ResourceError: " << error.what() << "\n";
    } catch (const Gdk::PixbufError& error) {
        std::cerr << "PixbufError: " << error.what() << "\n";
    }
}

void TovuLayer::paintIcon(const Cairo::RefPtr<Cairo::Context>& cr,
                          const Glib::RefPtr<Gdk::Pixbuf>& icon, double x) {
    if (!icon) {
        return;
    }
    Gdk::Cairo::set_source_pixbuf(cr, icon, x, 0);
    cr->paint();
}
