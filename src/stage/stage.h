#pragma once

#include <gtkmm.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "shape/anchordata.h"
#include "shape/colordata.h"
#include "shape/pointdata.h"
#include "shape/strokecolordata.h"
#include "shape/vectordata.h"
#include "shape/vectordatamanager.h"
#include "stage/layerrun.h"

class Tovu;

// The values of TovuStage::toolMode.
enum ToolMode {
    MODE_NONE = 0,
    MODE_SELECT = 1,
    MODE_NODE = 2,
    MODE_STROKE = 3,
    MODE_FILL = 4,
    MODE_EYEDROP = 5,
    MODE_ZOOM = 6,
    MODE_HAND = 7,
    MODE_DRAW_RECT = 8,
    MODE_DRAW_POLY = 10,
    MODE_DRAW_OVAL = 11,
    MODE_DRAW_PENCIL = 13
};

// The drawing canvas: view state, the state the tools share, the gestures
// that turn pointer input into tool steps, the renderer of command lists and
// the draw function. It keeps the process-wide current colours and tool.
//
// Shape points are stored in stage coordinates; a widget coordinate is a
// stage coordinate plus `origin`.
class TovuStage : public Gtk::DrawingArea {
public:
    explicit TovuStage(Tovu* w);
    virtual ~TovuStage();

    // ---- process-wide state ----
    static ColorData stageBG;
    static ColorData fillColor;
    static StrokeColorData stroke;
    static PointData moveStageXY;
    static int toolMode;
    static Glib::RefPtr<Gdk::Pixbuf> imageSHAPE_000, imageSHAPE_045, imageSHAPE_090, imageSHAPE_135,
        imageSHAPE_MOVE, imageSHAPE_NE, imageSHAPE_NW, imageSHAPE_SW, imageSHAPE_SE,
        imageSHAPE_ROTATE;

    // ---- instance state, in declaration order ----
    static constexpr unsigned int _NO_SELECTION = 0xFFFFFFFF;
    unsigned int fps = 12;
    double propX = 0;
    unsigned int propXIndex = _NO_SELECTION;
    int propXPoint = 0;
    double propY = 0;
    unsigned int propYIndex = _NO_SELECTION;
    int propYPoint = 0;
    double propWidth = 0;
    double propHeight = 0;
    double nodeX = 0, nodeY = 0;
    int nodeIndexX = 0, nodeIndexY = 0;
    double stageWidth = 800, stageHeight = 600;
    bool pendingStackDo = false;
    std::vector<VectorData> clipboard;
    std::shared_ptr<Cairo::Context> cr;
    PointData origin;
    bool modifying = false;
    double zoomRatio = 1;
    double zoomValue = 1;
    double zoomScale = 1;
    PointData zoomReference;
    PointData zoomedOrigin;
    bool rotateMode = false, rotatePending = false;
    int prevTool = MODE_NONE;
    Tovu* win;
    PointData draw1, draw2;
    PointData pencilSample1, pencilSample2, pencilSample3;
    PointData drawConstraint;
    double polyStartX = 0, polyStartY = 0, polyEndX = 0, polyEndY = 0;
    VectorDataManager _polyVectors;
    bool mouseDown = false;
    PointData mouseXY;
    unsigned int mouseOnShape = _NO_SELECTION;
    // The layer whose current frame the pointer's hit test reads, for the
    // length of a compositing pass that the stage runs; 0 outside one. Every
    // tool edits that frame, so only its TYPE_INIT indices may be picked:
    // the other layers, the onion frames and the shape in progress are drawn
    // without being tested.
    unsigned int pickLayer = 0;
    // Renders build and hit-test paths without painting them (the passes run
    // between draws, whose picture nobody sees).
    bool hitTestOnly = false;
    // True while the draw function runs, inside the toolkit's paint.
    bool painting = false;
    // A compositing pass between draws: it keeps the undo base and sets
    // mouseOnShape for mouseXY without painting.
    void hitTestPointer();
    unsigned int polyCount = 0;
    std::shared_ptr<Gtk::GestureDrag> _dragGesture;
    std::shared_ptr<Gtk::GestureStylus> _stylusGesture;
    std::shared_ptr<Gtk::GestureClick> _clickGesture;
    struct {
        double x = 0;
        double y = 0;
    } dragStart;
    unsigned int draggedNode = _NO_SELECTION;
    PointData dragOffset;
    unsigned int mouseOnNode = _NO_SELECTION;
    unsigned int grabbedPart = _NO_SELECTION;
    unsigned int nearestShape = _NO_SELECTION;
    std::vector<unsigned int> selectedNodes;
    std::vector<unsigned int> selectedShapes;
    unsigned int handle = 0;
    PointData selectionCorner1, selectionCorner2;
    double nearestDist = 0;
    AnchorData bboxUL, pivot, bboxLR, rotationAnchor;
    bool keyShiftPressed = false, keyCtrlPressed = false, keyUpPressed = false,
         keyDownPressed = false, keyLeftPressed = false, keyRightPressed = false;
    // -1 so that the first draw recentres the stage.
    int widgetWidth = -1, widgetHeight = -1;
    // The pending check of the selection against the current cell.
    sigc::connection selectionCheck;

    // ---- document and view ----
    void cleanSlate();
    // Puts the stage in the middle of the work area (after a size change).
    void centre();
    void unpressKeys();
    void initNodeTool();
    void invalidateToRender();

    // ---- current colours against the toolkit's colour type ----
    void setStageBG(Gdk::RGBA c);
    void setFill(Gdk::RGBA c);
    void setStroke(Gdk::RGBA c);
    static Gdk::RGBA getStageBG();
    static Gdk::RGBA getFill();
    static Gdk::RGBA getStroke();

    // ---- toolkit callbacks ----
    void on_draw(const std::shared_ptr<Cairo::Context>& context, int width, int height);
    void onResize(int width, int height);
    void onDragBegin(double x, double y);
    void onDragUpdate(double dx, double dy);
    void onDragEnd(double dx, double dy);
    void onStylusDown(double x, double y);
    void onStylusUp(double x, double y);
    void onStylusMotion(double x, double y);
    void onClick(int n, double x, double y);
    // A press and a pointer within 5 of each other on both axes make a click.
    static bool isClick(const PointData& a, const PointData& b);
    void draw_brush(double x, double y, double pressure);
    // Offered, not connected: the stage takes no keys.
    void on_key_pressed(unsigned int keyval, unsigned int keycode, Gdk::ModifierType state);
    void on_key_released(unsigned int keyval, unsigned int keycode, Gdk::ModifierType state);
    bool on_event(GdkEvent* event);

    // The drag steps after the stylus arbitration; `stylusOwned` tells that
    // the stylus gesture has claimed the event sequence.
    void beginDrag(double x, double y, bool stylusOwned);
    void updateDrag(double dx, double dy, bool stylusOwned);
    void endDrag(double dx, double dy, bool stylusOwned);

    // ---- renderer ----
    void renderFrame(const std::shared_ptr<Cairo::Context>& context, bool p_force);
    void renderFrame(const std::shared_ptr<Cairo::Context>& context,
                     const std::vector<VectorData>& v, double alpha);
    void renderOnionFrame(const std::shared_ptr<Cairo::Context>& context,
                          const std::vector<VectorData>& v, double alpha);
    void renderFrameOffset(const std::shared_ptr<Cairo::Context>& context, bool p_force, double ox,
                           double oy);
    void renderFrameOffset(const std::shared_ptr<Cairo::Context>& context,
                           const std::vector<VectorData>& v, double alpha, double ox, double oy);
    void clearScreen(const std::shared_ptr<Cairo::Context>& context);
    void printVectors();
    // The current layer's list faded by `alpha` (the onion-layer view of
    // the other layers while a button is held on the stage).
    void renderFadedLayer(const std::shared_ptr<Cairo::Context>& context, double alpha);
    // Around a compositing pass's walk over the layers: the layers below the
    // pick layer and those above it are painted as two runs (LayerRun). The
    // first run of a pass that starts on the bare work area is the one
    // below; `context` is the pass's.
    void beginLayerRuns(bool onWorkArea);
    void endLayerRuns(const std::shared_ptr<Cairo::Context>& context);
    // How many runs were painted from a kept picture.
    unsigned int keptRunPaints() const;

    // ---- PNG rendering ----
    bool renderToPNG(std::string path, bool transparent);
    void renderFrameToPNG(std::shared_ptr<Cairo::Context> cr);
    bool renderToPNGOffset(std::string path, bool transparent, double ox, double oy);
    void renderFrameToPNGOffset(std::shared_ptr<Cairo::Context> cr, double ox, double oy);
    // The largest width or height of an image cairo can make.
    static constexpr int MAX_IMAGE_SIZE = 32767;
    // The size in pixels of an image `columns` stages wide and one stage
    // high, each side truncated toward zero.
    struct ImageSize {
        double width;
        double height;
        // No side is larger than cairo can make.
        bool fits() const;
        // The memory the image takes, four bytes a pixel.
        std::uint64_t bytes() const;
    };
    ImageSize stageImageSize(unsigned int columns) const;
    // A transparent image `columns` stages wide and one stage high; a side
    // beyond MAX_IMAGE_SIZE is cut to it.
    std::shared_ptr<Cairo::ImageSurface> createStageImage(unsigned int columns);
    // The stage rectangle in the background colour (its alpha is not used),
    // without the outline the stage draws around it: the background of an
    // opaque image.
    void paintStageBackground(const std::shared_ptr<Cairo::Context>& context);
    // Every layer's current cell, layer 1 first, each layer made current in
    // turn through the frameset column; the current layer is left changed.
    void renderLayers(const std::shared_ptr<Cairo::Context>& context, bool p_force, double ox,
                      double oy);

    // ---- zoom, offered and not used ----
    PointData applyZoomRatio(PointData p);
    double applyZoomRatioX(double x);
    double applyZoomRatioY(double y);
    double getZoomRatioX(double x);
    double getZoomRatioY(double y);
    std::vector<VectorData> applyZoom(std::vector<VectorData> list);
    void applyZoom();

    // ---- tool steps ----
    // Drawing tools.
    bool handleDrawPolyMouseUp();
    void handlePoly();
    bool cancelDrawingPoly();
    void handleDrawPencilMouseDown(PointData p);
    void handleDrawPencilMouseMove(PointData p);
    bool handleDrawPencilMouseUp();
    void handlePencil();
    void handleDrawOvalMouseUp();
    void handleOval();
    void handleDrawRectMouseUp();
    void handleRect();
    // The shapes the oval and rectangle tools commit for a drag from `from`
    // to `to` (stage coordinates), in the current colours.
    static VectorDataManager ovalShape(PointData from, PointData to);
    static VectorDataManager rectShape(PointData from, PointData to);
    // Node tool.
    void handleNodes();
    void updateNodeXY();
    void updateNodeX(double x, bool stack);
    void updateNodeY(double y, bool stack);
    bool deselectSelectedNodes();
    bool deleteSelectedNodes();
    bool deleteSelectedNode(unsigned int n);
    bool toggleLineSelectedNodes();
    // The selected shapes above a removal of `count` commands at `at` move
    // down with their commands; the shape removed whole leaves the selection.
    void followRemoval(unsigned int at, std::size_t count);
    bool isSelectedNode(unsigned int n);
    void addSelectedNode(unsigned int n);
    // The node values updateNodeXY shows, computed without showing the panel.
    void measureSelectedNodes();
    void handleNodes_selection();
    void handleNodes_relocation();
    void handleNodes_rendering();
    // Whether the press point (draw1) lies within r of (x, y) on both axes,
    // borders included; isNear the same for any point.
    bool isMouseOnNode(double x, double y, unsigned int r);
    static bool isNear(const PointData& p, double x, double y, unsigned int r);
    void renderNode(double x, double y, unsigned int state);
    void renderNodeControl(double x, double y, bool active);
    void drawSelectionArea();
    // The dashed black outline of the box with corners a and b (widget
    // coordinates), drawn from a through (b.x, a.y), b and (a.x, b.y).
    void drawDashedBox(const PointData& a, const PointData& b);
    // The nearest-node shape pick at draw1 (widget coordinates).
    void handleNodesMouseUp();
    bool handleNodes_getNearestShape(unsigned int i, const std::vector<VectorData>& v, double x,
                                     double y);
    // The TYPE_INIT of the shape holding command n, or _NO_SELECTION; makes
    // that shape's colours current and widens the property box.
    unsigned int getSelectedShapeViaNode(unsigned int n, const std::vector<VectorData>& v);
    bool isSelectionBoxNormalized();
    void normalizeSelectionBox();
    bool isNodeOnSelectionBox(double x, double y);
    // Select tool, property edits and clipboard.
    void handleShapes();
    void handleShapes_modifyingShape();
    void handleShapes_modifyingShapeRotate();
    void handleShapes_moveShape(double dx, double dy);
    void trySingleSelectShape();
    void tryMultiSelectShapes();
    void updateShapeXY();
    bool deleteSelectedShapes();
    bool deselectSelectedShapes();
    // Select tool
    std::vector<unsigned int> getSelectedShapes();
    // The selected shapes and nodes that name a shape (by its TYPE_INIT) or
    // a node of the list. A selection kept from another frame or layer, or
    // from before an undo, may name a command inside a shape there, and an
    // edit that started there would cut that shape apart: the shape edits
    // work on these alone.
    std::vector<unsigned int> selectedShapesIn(const std::vector<VectorData>& v);
    std::vector<unsigned int> selectedNodesIn(const std::vector<VectorData>& v);
    // Asks for keepSelectionInCell once the command under way is done; by
    // then a walk of the timeline inside it (an export's) has put the current
    // cell back. The window asks after every command that changes the current
    // cell or its shapes.
    void followCurrentCell();
    // Drops what the current cell does not hold from the selection; the
    // panel and the selection box follow. Answers false (runs once).
    bool keepSelectionInCell();
    void setSelectedShapes(std::vector<unsigned int> selection);
    void tryMultiSelectShapes_populateShapes();
    bool isSelectedShape(unsigned int index);
    void addSelectedShape(unsigned int index);
    // The TYPE_INIT at or below `index`, or _NO_SELECTION.
    unsigned int getShape(unsigned int index, const std::vector<VectorData>& v);
    void handleShapes_scaleNorth();
    void handleShapes_scaleSouth();
    void handleShapes_scaleEast();
    void handleShapes_scaleWest();
    void handleShapes_updateAnchors(double x, double y);
    void handleShapesMouseUp();
    // One past the last command of the shape whose TYPE_INIT is at `init`
    // (the next TYPE_INIT or the end); `init` itself when outside the list.
    static std::size_t shapeEnd(const std::vector<VectorData>& v, std::size_t init);
    // Every command of every selected shape, in selection order.
    void forEachSelectedCommand(std::vector<VectorData>& v,
                                const std::function<void(VectorData&, std::size_t)>& visit);
    bool storeShapes(const VectorDataManager& frame);
    void showShapePanels();
    void measureSelectionBox(std::vector<VectorData>& v);
    AnchorData rotationCentre(std::vector<VectorData>& v);
    void paintScaleIcons();
    void paintRotateIcons();
    unsigned int handleAtPress();
    void scaleByHandle();
    void turnSelection(std::vector<VectorData>& v);
    void moveRotationCentre();
    // Clipboard and shape edits
    bool copySelectedShapes();
    bool cutSelectedShapes();
    bool pasteSelectedShapes();
    // Paste Frame: the clipboard's shapes in place of every shape the frame
    // shows, as one step; false, changing nothing, when there is nothing to
    // paste or the layer is locked.
    bool pasteFrameShapes();
    bool selectAllShapes();
    void updateShapeColor(bool fill, bool stroke);
    void updateShapeX(double x, bool record);
    void updateShapeY(double y, bool record);
    void updateShapeWidth(double width);
    void updateShapeHeight(double height);
    void measureSelectedShapes();
    void storeEdit(const VectorDataManager& frame, bool record);
    void placeSelection(bool vertical, double to, bool record);
    void stretchSelection(bool vertical, double extent);
    // Colour tools.
    void handleStrokeMouseMove();
    void handleStrokeMouseUp();
    void handleFillMouseUp();
    void handleEyedropMouseMove();
    void handleEyedropMouseUp();
    void handleFill();
    void handleEyedrop();

private:
    bool stylusClaimedDragSequence();
    void stylusStep(double x, double y);
    void paintWorkArea(const std::shared_ptr<Cairo::Context>& context, int width, int height);
    void loadHandleIcons();
    void recentre(int width, int height);
    void drawToolOverlay();
    void dragBeginTool(double x, double y);
    void dragUpdateTool(const PointData& p);
    void dragEndTool(const PointData& p);
    void clickOrBoxSelect(const PointData& p);
    bool pasteClipboard(bool replacing);
    void snapPolyToFifteenDegrees();
    void nudge();
    // Whether a list drawn now is the pick layer's current frame.
    bool picksCurrentLayer();
    void renderTraced(const std::shared_ptr<Cairo::Context>& context,
                      const std::vector<VectorData>& v, double alpha, double ox, double oy,
                      bool picks);
    void renderList(const std::shared_ptr<Cairo::Context>& context,
                    const std::vector<VectorData>& v, double alpha, double ox, double oy,
                    bool picks);
    void renderCurrentFrame(const std::shared_ptr<Cairo::Context>& context, bool p_force, double ox,
                            double oy);
    // The run that a layer's list drawn now goes into, none when it is
    // painted at once; the pick layer ends the run below it.
    LayerRun* gatheringRun(const std::shared_ptr<Cairo::Context>& context, bool picks);
    void paintRun(const std::shared_ptr<Cairo::Context>& context, LayerRun& run, bool onWorkArea);

    LayerRun layerRuns[2];
    // The run being gathered: 0 below the pick layer, 1 above it; -1 none.
    int openRun = -1;
    double zoomAbout(double v, double c, double factor) const;
    void zoomCommand(VectorData& command);
    void zoomCurrentCell();
};
