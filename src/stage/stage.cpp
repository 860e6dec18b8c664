#include "stage/stage.h"

#include <cmath>
#include <iostream>

#include "app/tovu.h"

ColorData TovuStage::stageBG(255, 255, 255, 255);
ColorData TovuStage::fillColor(239, 41, 41, 255);
StrokeColorData TovuStage::stroke(164, 0, 0, 255);
PointData TovuStage::moveStageXY(0, 0);
int TovuStage::toolMode = MODE_NONE;
Glib::RefPtr<Gdk::Pixbuf> TovuStage::imageSHAPE_000, TovuStage::imageSHAPE_045,
    TovuStage::imageSHAPE_090, TovuStage::imageSHAPE_135, TovuStage::imageSHAPE_MOVE,
    TovuStage::imageSHAPE_NE, TovuStage::imageSHAPE_NW, TovuStage::imageSHAPE_SW,
    TovuStage::imageSHAPE_SE, TovuStage::imageSHAPE_ROTATE;

TovuStage::TovuStage(Tovu* w) : win(w) {
    // Comes before unpressKeys, whose grab_focus is refused by a widget that is not focusable.
    set_focusable(true);
    unpressKeys();
    add_controller(Gtk::EventControllerKey::create());
    set_size_request(800, 600);
    set_size_request(-1, -1);
    set_draw_func(sigc::mem_fun(*this, &TovuStage::on_draw));
    // The false here and in the connections below runs the handler before the signal's default
    // handler instead of after it.
    signal_resize().connect(sigc::mem_fun(*this, &TovuStage::onResize), false);

    _dragGesture = Gtk::GestureDrag::create();
    _dragGesture->set_button(GDK_BUTTON_PRIMARY);
    _dragGesture->signal_drag_begin().connect(sigc::mem_fun(*this, &TovuStage::onDragBegin), false);
    _dragGesture->signal_drag_update().connect(sigc::mem_fun(*this, &TovuStage::onDragUpdate),
                                               false);
    _dragGesture->signal_drag_end().connect(sigc::mem_fun(*this, &TovuStage::onDragEnd), false);
    add_controller(_dragGesture);

    _stylusGesture = Gtk::GestureStylus::create();
    _stylusGesture->signal_down().connect(sigc::mem_fun(*this, &TovuStage::onStylusDown), false);
    _stylusGesture->signal_up().connect(sigc::mem_fun(*this, &TovuStage::onStylusUp), false);
    _stylusGesture->signal_motion().connect(sigc::mem_fun(*this, &TovuStage::onStylusMotion),
                                            false);
    add_controller(_stylusGesture);

    _clickGesture = Gtk::GestureClick::create();
    // The drag gesture takes the primary button and this one the secondary, so one button press
    // does not start both.
    _clickGesture->set_button(GDK_BUTTON_SECONDARY);
    _clickGesture->signal_pressed().connect(sigc::mem_fun(*this, &TovuStage::onClick), false);
    add_controller(_clickGesture);

    queue_draw();
}

TovuStage::~TovuStage() {}

void TovuStage::cleanSlate() {
    origin = PointData(50, 50);
    stageWidth = 800;
    stageHeight = 600;
    set_content_width(static_cast<int>(stageWidth));
    set_content_height(static_cast<int>(stageHeight));
    fps = 12;
    mouseDown = false;
    stroke.setThickness(3);
    polyCount = 0;
    draggedNode = _NO_SELECTION;
    dragOffset = PointData(0, 0);
    mouseOnNode = grabbedPart = _NO_SELECTION;
    polyStartX = polyStartY = polyEndX = polyEndY = 0;
    drawConstraint = PointData(0, 0);
    unpressKeys();
    modifying = false;
    zoomValue = zoomScale = zoomRatio = 1;
    initNodeTool();
    handle = 0;
    centre();
}

// The stage is centred at once on a widget that has its size, and again by
// the next draw, on the stage size that a project read after New gives it.
void TovuStage::centre() {
    widgetWidth = widgetHeight = -1;
    if (get_width() > 0 && get_height() > 0) {
        recentre(get_width(), get_height());
        widgetWidth = widgetHeight = -1;
    }
}

// Besides clearing the flags this asks for the keyboard focus, so a call can take the focus from
// another widget.
void TovuStage::unpressKeys() {
    keyShiftPressed = keyCtrlPressed = keyUpPressed = false;
    keyDownPressed = keyLeftPressed = keyRightPressed = false;
    grab_focus();
}

void TovuStage::initNodeTool() {
    nearestShape = _NO_SELECTION;
    selectedNodes.clear();
    selectedShapes.clear();
    mouseOnShape = _NO_SELECTION;
    rotateMode = false;
}

void TovuStage::invalidateToRender() {
    queue_draw();
}

namespace {

// A toolkit channel (0 to 1) on the 0 to 255 scale, in single precision and
// truncated; values outside 0 to 1 are held at the ends.
unsigned int to255(float channel) {
    const float scaled = channel * 255.0f;
    // Written as a negated test so that NaN also gives 0 and never reaches the cast, where it
    // would be undefined. A channel of 0.5 scales to 127.5 and is stored as 127.
    if (!(scaled > 0.0f)) {
        return 0;
    }
    return scaled >= 255.0f ? 255u : static_cast<unsigned int>(scaled);
}

// Writes the four channels and nothing else, so a stroke colour passed in keeps its other values.
void store(ColorData& target, const Gdk::RGBA& c) {
    target.setR(to255(c.get_red()));
    target.setG(to255(c.get_green()));
    target.setB(to255(c.get_blue()));
    target.setA(to255(c.get_alpha()));
}

Gdk::RGBA toRGBA(const ColorData& c) {
    return Gdk::RGBA(c.getR() / 255.0f, c.getG() / 255.0f, c.getB() / 255.0f, c.getA() / 255.0f);
}

} // namespace

void TovuStage::setStageBG(Gdk::RGBA c) {
    store(stageBG, c);
    queue_draw();
}

void TovuStage::setFill(Gdk::RGBA c) {
    store(fillColor, c);
    queue_draw();
}

// The thickness stays.
void TovuStage::setStroke(Gdk::RGBA c) {
    store(stroke, c);
    queue_draw();
}

Gdk::RGBA TovuStage::getStageBG() {
    return toRGBA(stageBG);
}

Gdk::RGBA TovuStage::getFill() {
    return toRGBA(fillColor);
}

Gdk::RGBA TovuStage::getStroke() {
    return toRGBA(stroke);
}

void TovuStage::on_draw(const std::shared_ptr<Cairo::Context>& context, int width, int height) {
    std::cout << "Stage Allocation " << stageWidth << " x " << stageHeight << "\n";
    painting = true;
    // Centred before anything is painted, so that the stage shown is the one
    // the pointer maps to.
    recentre(width, height);
    paintWorkArea(context, width, height);
    mouseOnShape = _NO_SELECTION;
    Tovu::timestamp_IN();
    std::cout << " TovuStage::on_draw\n";
    cr = context;
    pickLayer = win->getCurrentLayer();
    if (mouseDown) {
        win->renderFramesBelowCurrentLayer();
        if (!rotateMode) {
            renderFrame(cr, false);
        }
    } else {
        win->renderFrames();
    }
    if (!imageSHAPE_000) {
        loadHandleIcons();
    }
    // The overlay's pen and source must not reach the layers above, nor its
    // path: the overlay starts afresh, so that it strokes nothing of a shape
    // drawn without an outline, whose path the renderer leaves.
    cr->save();
    cr->begin_new_path();
    drawToolOverlay();
    cr->begin_new_path();
    cr->restore();
    if (mouseDown) {
        win->renderFramesAboveCurrentLayer();
    }
    pickLayer = 0;
    Tovu::timestamp_OUT();
    painting = false;
}

void TovuStage::loadHandleIcons() {
    const auto load = [](const char* name) {
        return Gdk::Pixbuf::create_from_resource(std::string("/tovu/share/icons/") + name);
    };
    imageSHAPE_000 = load("shape_000.png");
    imageSHAPE_045 = load("shape_045.png");
    imageSHAPE_090 = load("shape_090.png");
    imageSHAPE_135 = load("shape_135.png");
    imageSHAPE_MOVE = load("shape_move.png");
    imageSHAPE_NE = load("shape_ne.png");
    imageSHAPE_NW = load("shape_nw.png");
    imageSHAPE_SW = load("shape_sw.png");
    imageSHAPE_SE = load("shape_se.png");
    imageSHAPE_ROTATE = load("shape_rotate.png");
}

// Only a size that differs from the last one seen moves the stage.
// The origin stays on whole pixels, so that the stage's edges and every
// shape fall on the same pixels on the screen as in an exported image.
void TovuStage::recentre(int width, int height) {
    // Changing stageWidth or stageHeight alone does not move the origin. The stored widget size
    // must first be set to -1, as cleanSlate does.
    if (width != widgetWidth) {
        widgetWidth = width;
        // The stage size is a double, so the half is exact before it is rounded down: a widget
        // 1001 wide with a stage of 800 gives 100.5 and so 100. A widget narrower than the stage
        // gives a negative origin: 701 leads to -49.5 and so -50.
        origin.x = std::floor((width - stageWidth) / 2);
        win->registerPropertiesPane();
    }
    if (height != widgetHeight) {
        widgetHeight = height;
        origin.y = std::floor((height - stageHeight) / 2);
    }
}

// The select tool takes a different step while the mouse is down, and the rectangle and oval have
// a step only then. The node, polygon, pencil, fill and eyedrop steps run on every draw, pressed
// or not, so they must cope with both. Modes without a case, such as MODE_HAND, add nothing.
void TovuStage::drawToolOverlay() {
    switch (toolMode) {
    case MODE_SELECT:
        if (mouseDown) {
            handleShapes_modifyingShape();
        } else {
            handleShapes();
        }
        break;
    case MODE_NODE:
        handleNodes();
        break;
    case MODE_DRAW_POLY:
        handlePoly();
        break;
    case MODE_DRAW_PENCIL:
        handlePencil();
        break;
    case MODE_DRAW_RECT:
        if (mouseDown) {
            handleRect();
        }
        break;
    case MODE_DRAW_OVAL:
        if (mouseDown) {
            handleOval();
        }
        break;
    case MODE_FILL:
        handleFill();
        break;
    case MODE_EYEDROP:
        handleEyedrop();
        break;
    default:
        break;
    }
}

void TovuStage::onResize(int, int) {
    auto* native = get_native();
    // A resize can arrive while the widget has no window surface to draw on. The new size is not
    // stored here: on_draw receives it and recentres.
    if (native != nullptr && native->get_surface()) {
        queue_draw();
    }
}

bool TovuStage::on_event(GdkEvent*) {
    return true;
}
