/*
 * Keeps the state and shapes of one timeline cell and paints it from a shared set of pictures.
 * Setters compare first, then store the value and ask the row for a redraw; the picture is worked
 * out again from the state at each draw. Reads and writes of shapes stay in the cell when it is a
 * key frame and otherwise go through the frameset to the key frame of the span. A change of the
 * stored list is followed by a new stamp, because readers recognise an unchanged list by its
 * stamp. Pointer and key handlers pass selection and frame steps on to the row and its manager.
 */
#include "timeline/frame.h"

#include <iostream>
#include <iterator>
#include <utility>

#include "app/tovu.h"
#include "shape/traceline.h"
#include "timeline/frameset.h"
#include "timeline/framesmanager.h"

bool TovuFrame::_gotFocus = false;

// Null cells have four pictures only: pictureIndex() leaves selection and tween out for them. The
// other families have eight each, one for every mix of current, selected and tweened.
Glib::RefPtr<Gdk::Pixbuf> TovuFrame::imageNULL, TovuFrame::imageNULL_CUR, TovuFrame::imageNULL_X,
    TovuFrame::imageNULL_X_CUR;
Glib::RefPtr<Gdk::Pixbuf> TovuFrame::imageBLANK, TovuFrame::imageBLANK_CUR,
    TovuFrame::imageBLANK_SEL, TovuFrame::imageBLANK_TWN, TovuFrame::imageBLANK_CUR_SEL,
    TovuFrame::imageBLANK_CUR_TWN, TovuFrame::imageBLANK_SEL_TWN, TovuFrame::imageBLANK_CUR_SEL_TWN;
Glib::RefPtr<Gdk::Pixbuf> TovuFrame::imageBLANK_X, TovuFrame::imageBLANK_X_CUR,
    TovuFrame::imageBLANK_X_SEL, TovuFrame::imageBLANK_X_TWN, TovuFrame::imageBLANK_X_CUR_SEL,
    TovuFrame::imageBLANK_X_CUR_TWN, TovuFrame::imageBLANK_X_SEL_TWN,
    TovuFrame::imageBLANK_X_CUR_SEL_TWN;
Glib::RefPtr<Gdk::Pixbuf> TovuFrame::imageDRAWN, TovuFrame::imageDRAWN_CUR,
    TovuFrame::imageDRAWN_SEL, TovuFrame::imageDRAWN_TWN, TovuFrame::imageDRAWN_CUR_SEL,
    TovuFrame::imageDRAWN_CUR_TWN, TovuFrame::imageDRAWN_SEL_TWN, TovuFrame::imageDRAWN_CUR_SEL_TWN;
Glib::RefPtr<Gdk::Pixbuf> TovuFrame::imageDRAWN_X, TovuFrame::imageDRAWN_X_CUR,
    TovuFrame::imageDRAWN_X_SEL, TovuFrame::imageDRAWN_X_TWN, TovuFrame::imageDRAWN_X_CUR_SEL,
    TovuFrame::imageDRAWN_X_CUR_TWN, TovuFrame::imageDRAWN_X_SEL_TWN,
    TovuFrame::imageDRAWN_X_CUR_SEL_TWN;

namespace {

// Ties a file name to the static that receives its picture. It holds the address of the RefPtr,
// not its value, so the table can be built while the pictures are still unloaded and loadImages()
// can fill them through it.
struct CellPicture {
    const char* name;
    Glib::RefPtr<Gdk::Pixbuf>* image;
};

// The cell pictures in load order; each file is "/tovu/share/frame/<name>.png".
// TovuFrame::pictureIndex counts on this order.
const CellPicture kPictures[] = {
    {"null", &TovuFrame::imageNULL},
    {"null_cur", &TovuFrame::imageNULL_CUR},
    {"null_x", &TovuFrame::imageNULL_X},
    {"null_x_cur", &TovuFrame::imageNULL_X_CUR},
    {"blank", &TovuFrame::imageBLANK},
    {"blank_cur", &TovuFrame::imageBLANK_CUR},
    {"blank_cur_sel", &TovuFrame::imageBLANK_CUR_SEL},
    {"blank_cur_sel_twn", &TovuFrame::imageBLANK_CUR_SEL_TWN},
    {"blank_cur_twn", &TovuFrame::imageBLANK_CUR_TWN},
    {"blank_sel", &TovuFrame::imageBLANK_SEL},
    {"blank_sel_twn", &TovuFrame::imageBLANK_SEL_TWN},
    {"blank_twn", &TovuFrame::imageBLANK_TWN},
    {"blank_x", &TovuFrame::imageBLANK_X},
    {"blank_x_cur", &TovuFrame::imageBLANK_X_CUR},
    {"blank_x_cur_sel", &TovuFrame::imageBLANK_X_CUR_SEL},
    {"blank_x_cur_sel_twn", &TovuFrame::imageBLANK_X_CUR_SEL_TWN},
    {"blank_x_cur_twn", &TovuFrame::imageBLANK_X_CUR_TWN},
    {"blank_x_sel", &TovuFrame::imageBLANK_X_SEL},
    {"blank_x_sel_twn", &TovuFrame::imageBLANK_X_SEL_TWN},
    {"blank_x_twn", &TovuFrame::imageBLANK_X_TWN},
    {"drawn", &TovuFrame::imageDRAWN},
    {"drawn_cur", &TovuFrame::imageDRAWN_CUR},
    {"drawn_cur_sel", &TovuFrame::imageDRAWN_CUR_SEL},
    {"drawn_cur_sel_twn", &TovuFrame::imageDRAWN_CUR_SEL_TWN},
    {"drawn_cur_twn", &TovuFrame::imageDRAWN_CUR_TWN},
    {"drawn_sel", &TovuFrame::imageDRAWN_SEL},
    {"drawn_sel_twn", &TovuFrame::imageDRAWN_SEL_TWN},
    {"drawn_twn", &TovuFrame::imageDRAWN_TWN},
    {"drawn_x", &TovuFrame::imageDRAWN_X},
    {"drawn_x_cur", &TovuFrame::imageDRAWN_X_CUR},
    {"drawn_x_cur_sel", &TovuFrame::imageDRAWN_X_CUR_SEL},
    {"drawn_x_cur_sel_twn", &TovuFrame::imageDRAWN_X_CUR_SEL_TWN},
    {"drawn_x_cur_twn", &TovuFrame::imageDRAWN_X_CUR_TWN},
    {"drawn_x_sel", &TovuFrame::imageDRAWN_X_SEL},
    {"drawn_x_sel_twn", &TovuFrame::imageDRAWN_X_SEL_TWN},
    {"drawn_x_twn", &TovuFrame::imageDRAWN_X_TWN},
};

// The pictures as cairo surfaces, made once from the pixbufs: painting a
// pixbuf converts it into a new surface on every draw.
Cairo::RefPtr<Cairo::ImageSurface> pictureSurfaces[std::size(kPictures)];

// SOURCE copies the pixels with their alpha as they are, instead of blending them over what the
// surface holds.
Cairo::RefPtr<Cairo::ImageSurface> surfaceOf(const Glib::RefPtr<Gdk::Pixbuf>& image) {
    auto surface = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, image->get_width(),
                                               image->get_height());
    auto cr = Cairo::Context::create(surface);
    Gdk::Cairo::set_source_pixbuf(cr, image, 0, 0);
    cr->set_operator(Cairo::Context::Operator::SOURCE);
    cr->paint();
    return surface;
}

} // namespace

bool TovuFrame_on_event(GdkEvent*) {
    return true;
}

bool ShownListName::operator==(const ShownListName& other) const {
    return source == other.source && towards == other.towards && tween == other.tween &&
           step == other.step && span == other.span;
}

// ShownShapes holds a reference, so the empty list has to be static: a local one would be gone
// when the caller reads it. The default name has source 0, which no cell's stamp ever equals.
ShownShapes ShownShapes::none() {
    static const std::vector<VectorData> empty;
    return {empty, {}};
}

// Counts up before use, so the first stamp is 1 and 0 stays free to mean "no list". One counter
// serves all cells, which lets a stamp alone identify a list.
void TovuFrame::restamp() {
    static std::uint64_t lastStamp = 0;
    stamp = ++lastStamp;
}

// The initial values equal the ones set in the body, so these setters return early and the row is
// not called while the cell is still being built; forceSetTween(0) only writes its trace. The
// stamp comes first so that even an empty new list has a name.
TovuFrame::TovuFrame(TovuFrameset* frameset, unsigned int layerID, unsigned int frameID)
    : layerID(layerID), frameID(frameID), nullFrame(false), tweenX(0), tweenY(0), selected(false),
      current(false), extensionState(EXTENSION_NONE), frameset(frameset) {
    restamp();
    setSelected(false);
    setCurrent(false);
    forceSetTween(0);
    setNull(false);
    setExtension(EXTENSION_NONE);
}

TovuFrame::~TovuFrame() {}

// The picture is a function of the cell's state, so a change asks for a
// redraw of the cell. The row draws all its cells at once, the held cells
// that read through this one included.
bool TovuFrame::render() {
    redrawRow();
    return true;
}

void TovuFrame::redrawRow() {
    if (frameset != nullptr) {
        frameset->redrawCells();
    }
}

// ---- state ----

void TovuFrame::setSelected(bool value) {
    // The row keeps a count of its selected cells and is told of real changes only. Reporting a
    // repeated value would put the count off, and selectAll(false) relies on it to skip rows and
    // to stop early.
    if (selected == value) {
        return;
    }
    selected = value;
    if (frameset != nullptr) {
        frameset->cellSelectionChanged(value);
    }
    render();
}

bool TovuFrame::isSelected() {
    return selected;
}

void TovuFrame::setCurrent(bool value) {
    // Focus is asked for before the comparison, so making the current cell current again still
    // brings the keyboard back to it.
    if (value) {
        setFocus();
    }
    if (current == value) {
        return;
    }
    current = value;
    render();
}

bool TovuFrame::isCurrent() {
    return current;
}

// Only the mark changes: the commands stay stored but read as none while it is set. No new stamp
// is needed, since a null cell answers source 0 and clearing the mark shows the same list under
// its old stamp.
void TovuFrame::setNull(bool value) {
    if (nullFrame == value) {
        return;
    }
    nullFrame = value;
    render();
}

bool TovuFrame::isNull() {
    return nullFrame;
}

// Changes this cell alone. Neighbours are not adjusted, so a caller that breaks a span has to mend
// it (TovuFrameset::repairSpans). A key frame turned into a held cell keeps its own list, but
// getFrameData() no longer reads it.
void TovuFrame::setExtension(extension value) {
    if (extensionState == value) {
        return;
    }
    extensionState = value;
    render();
}

TovuFrame::extension TovuFrame::getExtension() {
    return extensionState;
}

bool TovuFrame::isKeyFrame() {
    return extensionState == EXTENSION_NONE || extensionState == EXTENSION_START;
}

// The key frame that opens a tweened span carries the code too, yet shows its own shapes, so it
// does not count.
bool TovuFrame::isInBetween() {
    return getTween() != 0 && !isKeyFrame();
}

// Splits the code into its last digit and the rest: 23 gives x = 2 and y = 3, and getTween() joins
// them to 23 again. Only this cell is changed, whatever its place in a span.
void TovuFrame::forceSetTween(unsigned int code) {
    const unsigned int x = code / 10;
    const unsigned int y = code - 10 * x;
    TraceLine() << " TovuFrame::setTween() " << x << " " << y << "\n";
    if (x == tweenX && y == tweenY) {
        return;
    }
    tweenX = x;
    tweenY = y;
    render();
}

// A code belongs to a whole span. With START at 4, MID at 5 and END at 6, setting 23 on 6 passes
// to 5 and then to 4, which stores it and has the row write it forward into 5 and 6. A null cell
// on the way stops the passing.
void TovuFrame::setTween(unsigned int code) {
    if (nullFrame) {
        return;
    }
    TraceLine() << " TovuFrame::setTween() " << frameID << " " << code << "\n";
    switch (extensionState) {
    case EXTENSION_NONE:
        forceSetTween(code);
        break;
    case EXTENSION_START:
        forceSetTween(code);
        if (frameset != nullptr) {
            frameset->setExtendedFrameTween(frameID, code);
        }
        break;
    case EXTENSION_MID:
    case EXTENSION_END:
        if (frameset != nullptr) {
            frameset->setPreviousFrameTween(frameID, code);
        }
        break;
    }
}

unsigned int TovuFrame::getTween() {
    return 10 * tweenX + tweenY;
}

// A held cell counts the list it reads without copying it.
bool TovuFrame::isEmpty() {
    // The null mark is not looked at here: a null key frame that still stores commands is not
    // empty, and pictureIndex() depends on that to pick a "null" picture.
    if (isKeyFrame()) {
        return vectorsData.vectorData.empty();
    }
    TovuFrame* source = frameset != nullptr ? frameset->heldSource(frameID) : nullptr;
    // The threshold differs from a key frame's: a source with a single command makes the held cell
    // count as empty, while the key frame itself does not.
    return source == nullptr || source->ownCommandCount() < 2;
}

// The row takes the keyboard focus for this cell.
void TovuFrame::setFocus() {
    if (frameset != nullptr) {
        frameset->focusCell(this);
    }
}

void TovuFrame::forceRender() {
    render();
}

// The place of the cell's picture in the load order (kPictures): the "null"
// pictures first, then "blank", "blank_x", "drawn" and "drawn_x" with their
// suffixes in alphabetical order.
unsigned int TovuFrame::pictureIndex() {
    // Being current is asked of the row, not read from the `current` field, so the picture follows
    // the row's current frame even when no setter of this cell ran.
    const bool cur = frameset != nullptr && frameset->isCurrentFrame(frameID);
    const bool spanFamily = extensionState == EXTENSION_START || extensionState == EXTENSION_MID;
    const bool empty = isEmpty();
    // A null cell without stored commands falls through to the "blank" pictures. With commands the
    // index is 0 to 3: null, null_cur, null_x, null_x_cur.
    if (!empty && isNull()) {
        return (spanFamily ? 2 : 0) + (cur ? 1 : 0);
    }
    // "", "_cur", "_cur_sel", "_cur_sel_twn", "_cur_twn", "_sel", "_sel_twn", "_twn"
    static const unsigned int kSuffix[2][2][2] = {{{0, 7}, {5, 6}}, {{1, 4}, {2, 3}}};
    // The families start at 4 (blank), 12 (blank_x), 20 (drawn) and 28 (drawn_x). A drawn START
    // cell that is current, selected and tweened gets 20 + 8 + 3 = 31, "drawn_x_cur_sel_twn". A
    // picture added or moved in kPictures shifts these numbers.
    const unsigned int family = (empty ? 4 : 20) + (spanFamily ? 8 : 0);
    return family + kSuffix[cur][isSelected()][getTween() != 0];
}

std::string TovuFrame::pictureName() {
    return kPictures[pictureIndex()].name;
}

// ---- shapes ----

// A null cell reads as empty and says so.
bool TovuFrame::readsEmpty() {
    if (nullFrame) {
        std::cout << "TovuFrame::getFrameData is returning empty\n";
    }
    return nullFrame;
}

// The size of the list getFrameData() answers for a key frame or a null cell.
size_t TovuFrame::ownCommandCount() {
    return readsEmpty() ? 0 : vectorsData.vectorData.size();
}

VectorDataManager TovuFrame::getFrameData() {
    return VectorDataManager(shownShapes().commands);
}

// A held cell reads the list of the cell before it (getPreviousFrameData).
ShownShapes TovuFrame::shownShapes() {
    // The null test comes before the span test, so a null held cell reads as empty instead of
    // showing its key frame.
    if (readsEmpty()) {
        return ShownShapes::none();
    }
    if (isKeyFrame()) {
        return {vectorsData.vectorData, {stamp}};
    }
    // Nothing is interpolated here: a tweened held cell answers its source's list under the
    // source's name. The source is a key frame or a null cell, so the call below goes no deeper
    // than one step.
    TovuFrame* source = frameset != nullptr ? frameset->heldSource(frameID) : nullptr;
    return source != nullptr ? source->shownShapes() : ShownShapes::none();
}

// Does not look through a span: on a held cell it would answer that cell's own stored list, not
// the one the cell shows.
const std::vector<VectorData>& TovuFrame::ownFrameData() {
    static const std::vector<VectorData> none;
    return readsEmpty() ? none : vectorsData.vectorData;
}

void TovuFrame::setFrameData(VectorDataManager data) {
    // Writing wakes a null cell. For a held cell the frameset then finds the key frame, waking
    // null held cells on the way; with no cell before this one the data is dropped.
    if (nullFrame) {
        setNull(false);
    }
    if (isKeyFrame()) {
        vectorsData = std::move(data);
        // The new stamp has to be in place before anyone reads the list again, or a picture kept
        // under the old one would pass as current.
        restamp();
        render();
    } else if (frameset != nullptr) {
        frameset->setFrameDataToPreviousFrame(std::move(data), frameID);
    }
}

// A null cell reads as empty, so shapes added to it are all it holds: the
// commands it kept from before it became null stay gone.
void TovuFrame::addDataToFrame(VectorDataManager data) {
    if (isKeyFrame()) {
        // setNull(false) alone would bring the kept commands back, so the list is replaced first.
        if (nullFrame) {
            vectorsData = VectorDataManager();
            setNull(false);
        }
        vectorsData.push(std::move(data));
        restamp();
        forceRender();
    } else if (frameset != nullptr) {
        frameset->addDataToPreviousFrame(std::move(data), frameID);
    }
}

// A key frame changes its own list in place; a held cell changes a copy of
// its key frame's list and writes it back through the span.
template <typename Result>
Result
TovuFrame::applyShapeOperation(Result (VectorDataManager::*operation)(std::vector<unsigned int>),
                               std::vector<unsigned int> sel) {
    // Writes straight into the stored list, so it must restamp itself. It does so even when the
    // operation changed nothing, which costs no more than a picture made anew.
    if (isKeyFrame()) {
        Result result = (vectorsData.*operation)(std::move(sel));
        restamp();
        redrawRow();
        return result;
    }
    // With no key frame to read, the operation runs on an empty list. Otherwise setFrameData()
    // carries the result to the key frame, so every held cell reading from it shows the change.
    VectorDataManager held =
        frameset != nullptr ? frameset->getPreviousFrameData(frameID) : VectorDataManager();
    Result result = (held.*operation)(std::move(sel));
    setFrameData(std::move(held));
    return result;
}

// The wrappers from here to recenterRotationPoint() only choose the operation; its return type
// settles Result, and its answer is handed back unchanged.
std::vector<unsigned int> TovuFrame::raiseSelectedShape(std::vector<unsigned int> sel) {
    return applyShapeOperation(&VectorDataManager::raiseSelectedShape, std::move(sel));
}

std::vector<unsigned int> TovuFrame::lowerSelectedShape(std::vector<unsigned int> sel) {
    return applyShapeOperation(&VectorDataManager::lowerSelectedShape, std::move(sel));
}

std::vector<unsigned int> TovuFrame::raiseToTopSelectedShape(std::vector<unsigned int> sel) {
    return applyShapeOperation(&VectorDataManager::raiseToTopSelectedShape, std::move(sel));
}

std::vector<unsigned int> TovuFrame::lowerToBottomSelectedShape(std::vector<unsigned int> sel) {
    return applyShapeOperation(&VectorDataManager::lowerToBottomSelectedShape, std::move(sel));
}

std::vector<unsigned int> TovuFrame::groupSelectedShapes(std::vector<unsigned int> sel) {
    return applyShapeOperation(&VectorDataManager::groupSelectedShapes, std::move(sel));
}

std::vector<unsigned int> TovuFrame::ungroupSelectedShapes(std::vector<unsigned int> sel) {
    return applyShapeOperation(&VectorDataManager::ungroupSelectedShapes, std::move(sel));
}

std::vector<unsigned int> TovuFrame::duplicateShapes(std::vector<unsigned int> sel) {
    return applyShapeOperation(&VectorDataManager::duplicateShapes, std::move(sel));
}

bool TovuFrame::flipHorizontalSelectedShape(std::vector<unsigned int> sel) {
    return applyShapeOperation(&VectorDataManager::flipHorizontalSelectedShape, std::move(sel));
}

bool TovuFrame::flipVerticalSelectedShape(std::vector<unsigned int> sel) {
    return applyShapeOperation(&VectorDataManager::flipVerticalSelectedShape, std::move(sel));
}

bool TovuFrame::recenterRotationPoint(std::vector<unsigned int> sel) {
    return applyShapeOperation(&VectorDataManager::recenterRotationPoint, std::move(sel));
}

// ---- event handlers ----

TovuFramesetManager* TovuFrame::column() {
    // Null for a cell without a row, so callers test it before use.
    return frameset != nullptr ? frameset->getFsm() : nullptr;
}

// Period and comma step from this cell's ID, not from whichever frame is current. The stage is
// drawn after the step so that it shows the new frame. The answer is true for every key, also
// those that do nothing here.
bool TovuFrame::on_key_pressed(unsigned int keyval, unsigned int, Gdk::ModifierType) {
    Tovu::timestamp_IN();
    std::cout << " TovuFrame(F " << frameID << " L " << layerID << ") on_key_press_event\n";
    TovuFramesetManager* fsm = column();
    if (fsm != nullptr && (keyval == GDK_KEY_period || keyval == GDK_KEY_comma)) {
        if (keyval == GDK_KEY_period) {
            fsm->switchToNextFrame(frameID);
        } else {
            fsm->switchToPreviousFrame(frameID);
        }
        fsm->renderStage();
    }
    Tovu::timestamp_OUT();
    return true;
}

// The first failure ends the loop: pictures earlier in kPictures stay usable, later ones stay
// unset.
void TovuFrame::loadImages() {
    try {
        for (const CellPicture& picture : kPictures) {
            *picture.image = Gdk::Pixbuf::create_from_resource(std::string("/tovu/share/frame/") +
                                                               picture.name + ".png");
            // The place in kPictures is also the place in pictureSurfaces, so one index from
            // pictureIndex() serves both.
            pictureSurfaces[&picture - kPictures] = surfaceOf(*picture.image);
        }
    } catch (const Gio::ResourceError& error) {
        std::cerr << "TovuFrame::ResourceError: " << error.what() << "\n";
    } catch (const Gdk::PixbufError& error) {
        std::cerr << "TovuFrame::PixbufError: " << error.what() << "\n";
    }
}

// A picture that failed to load leaves the cell unpainted.
void TovuFrame::on_draw(const std::shared_ptr<Cairo::Context>& cr, int, int) {
    // The first picture of the table stands for the whole set. If it failed, each draw tries to
    // load again; if a later one failed, no new attempt is made.
    if (!imageNULL) {
        loadImages();
    }
    const unsigned int picture = pictureIndex();
    // Stored plus one to leave 0 for "never drawn"; with 36 pictures the value is at most 36. It
    // is recorded even if the picture is missing and nothing gets painted.
    drawnPicture = static_cast<unsigned char>(picture + 1);
    if (const auto& surface = pictureSurfaces[picture]) {
        cr->set_source(surface, 0, -1);
        cr->paint();
    }
}

std::string TovuFrame::drawnPictureName() const {
    return drawnPicture == 0 ? "" : kPictures[drawnPicture - 1].name;
}

// The row's gestures report the presses of all its cells.
bool TovuFrame::stylusOwnsDrag() {
    return frameset != nullptr && frameset->cellStrip.stylusOwnsDrag();
}

void TovuFrame::onDragBegin(double x, double y) {
    // While the stylus owns the drag, the drag handlers leave redraws to the stylus handlers,
    // which ask for one on every event. Selection and focus are handled either way.
    if (!stylusOwnsDrag()) {
        redrawRow();
    }
    if (frameset != nullptr) {
        frameset->setSelected(this);
    }
    std::cout << x << " " << y << "\n";
    // Comes after setSelected(), which moves the current layer and frame to this cell; drawn
    // earlier, the stage would show the previous ones.
    if (TovuFramesetManager* fsm = column()) {
        fsm->renderStage();
    }
}

void TovuFrame::onDragUpdate(double, double) {
    if (!stylusOwnsDrag()) {
        redrawRow();
    }
}

void TovuFrame::onDragEnd(double, double) {
    if (!stylusOwnsDrag()) {
        redrawRow();
    }
    setFocus();
}

// Pen up and pen motion run this too, so the claim on the sequence is repeated at every stylus
// event.
void TovuFrame::onStylusDown(double, double) {
    redrawRow();
    if (frameset != nullptr) {
        frameset->cellStrip.claimStylusSequence();
    }
}

void TovuFrame::onStylusUp(double x, double y) {
    onStylusDown(x, y);
}

void TovuFrame::onStylusMotion(double x, double y) {
    onStylusDown(x, y);
}

// Selects nothing: that already happens when the press reaches onDragBegin().
void TovuFrame::onClick(int, double, double) {
    redrawRow();
}
