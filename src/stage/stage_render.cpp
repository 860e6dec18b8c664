// The stage's renderer entry points, the empty-stage painter and the debug
// dump of the current frame.
#include <iostream>

#include "app/tovu.h"
#include "shape/traceline.h"
#include "stage/commandrenderer.h"
#include "stage/stage.h"

void TovuStage::renderFrame(const std::shared_ptr<Cairo::Context>& context, bool p_force) {
    renderCurrentFrame(context, p_force, 0, 0);
}

void TovuStage::renderFrameOffset(const std::shared_ptr<Cairo::Context>& context, bool p_force,
                                  double ox, double oy) {
    renderCurrentFrame(context, p_force, ox, oy);
}

// The current layer's frame, then the polygon or pencil shape in progress on
// top of it, so that shape shows over every layer drawn. A pass between
// draws only counts the lists it does not pick from.
void TovuStage::renderCurrentFrame(const std::shared_ptr<Cairo::Context>& context, bool p_force,
                                   double ox, double oy) {
    Tovu::timestamp_IN();
    TraceLine() << " TovuStage::renderFrame p_force " << (p_force ? 1 : 0) << "\n";
    // Decided once, because the same answer selects how the frame is fetched, whether it may join
    // a run, and whether the pointer is tested against it.
    const bool picks = picksCurrentLayer();
    std::vector<VectorData> scratch;
    const ShownShapes frame = win->shownFrameData(p_force, scratch, picks || !hitTestOnly);
    // This has to come before this layer is drawn: when the layer is the picked one, the call
    // first paints the layers gathered beneath it. A null result means the lists below are drawn
    // straight away.
    LayerRun* run = gatheringRun(context, picks);
    Tovu::timestamp_IN();
    TraceLine() << " TovuStage::renderFrame v " << frame.commands.size() << " \n";
    if (run != nullptr) {
        run->add(frame, scratch, 1);
    } else {
        renderList(context, frame.commands, 1, ox, oy, picks);
    }
    Tovu::timestamp_OUT();
    if (!_polyVectors.vectorData.empty()) {
        Tovu::timestamp_IN();
        std::cout << " TovuStage::renderFrame _polyVectors " << _polyVectors.vectorData.size()
                  << "\n";
        Tovu::timestamp_IN();
        std::cout << " TovuStage::renderFrame v " << _polyVectors.vectorData.size() << " \n";
        // The shape in progress follows its layer, into the run or onto the context, so it stays
        // above that layer's commands. It is drawn with picks false and so is not tested against
        // the pointer.
        if (run != nullptr) {
            run->addUnnamed(_polyVectors.vectorData, 1);
        } else {
            renderList(context, _polyVectors.vectorData, 1, ox, oy, false);
        }
        Tovu::timestamp_OUT();
        Tovu::timestamp_OUT();
    }
    Tovu::timestamp_OUT();
}

// Draws the current layer at the given alpha without picking. It passes false to gatheringRun, so
// the layer joins whichever run is open and does not cause the lower run to be painted.
void TovuStage::renderFadedLayer(const std::shared_ptr<Cairo::Context>& context, double alpha) {
    std::vector<VectorData> scratch;
    const ShownShapes frame = win->shownFrameData(false, scratch, !hitTestOnly);
    Tovu::timestamp_IN();
    TraceLine() << " TovuStage::renderOnionFrame v " << frame.commands.size() << "\n";
    if (LayerRun* run = gatheringRun(context, false)) {
        run->add(frame, scratch, alpha);
    } else {
        renderList(context, frame.commands, alpha, 0, 0, false);
    }
    Tovu::timestamp_OUT();
}

// openRun is -1 when nothing is gathered, 0 while gathering layers that are painted together with
// the work area, and 1 while gathering layers that go over what is already drawn. A pass that only
// tests the pointer gathers nothing, so its lists go directly to renderList.
void TovuStage::beginLayerRuns(bool onWorkArea) {
    openRun = hitTestOnly ? -1 : onWorkArea ? 0 : 1;
}

// Paints the run still open. If that is run 0, no picked layer was met on the way, so everything
// gathered goes down with the work area in one paint. Otherwise run 0 has had its turn and only
// the layers in run 1 remain. Gathered layers do not reach the context until this call or the
// picked layer.
void TovuStage::endLayerRuns(const std::shared_ptr<Cairo::Context>& context) {
    if (openRun >= 0) {
        paintRun(context, layerRuns[openRun], openRun == 0);
    }
    openRun = -1;
}

unsigned int TovuStage::keptRunPaints() const {
    return layerRuns[0].keptPaints() + layerRuns[1].keptPaints();
}

// Returns the run that should take the current layer, or null if the layer must be drawn directly.
// Starting on the work area with four layers and layer 2 picked, layer 1 goes into run 0; layer 2
// makes run 0 paint, gets null and is drawn directly; layers 3 and 4 go into run 1, which
// endLayerRuns paints.
LayerRun* TovuStage::gatheringRun(const std::shared_ptr<Cairo::Context>& context, bool picks) {
    if (openRun < 0) {
        return nullptr;
    }
    if (!picks) {
        return &layerRuns[openRun];
    }
    if (openRun == 0) {
        paintRun(context, layerRuns[0], true);
        // Moving on to run 1 keeps later layers above the picked one and stops endLayerRuns from
        // painting run 0 a second time.
        openRun = 1;
    }
    return nullptr;
}

void TovuStage::paintRun(const std::shared_ptr<Cairo::Context>& context, LayerRun& run,
                         bool onWorkArea) {
    if (run.empty()) {
        return;
    }
    // The look gathers the stage values that the drawing below depends on: widget size and scale,
    // origin, stage size, zoom and background colour.
    LayerRun::Look look;
    look.width = get_allocated_width();
    look.height = get_allocated_height();
    look.scale = get_scale_factor();
    look.originX = origin.x;
    look.originY = origin.y;
    look.stageWidth = stageWidth;
    look.stageHeight = stageHeight;
    look.lineScale = zoomValue;
    // Packs the three channels into one number, eight bits each with red highest: 255, 128, 0
    // becomes 0xFF8000.
    look.background = (stageBG.getR() << 16) | (stageBG.getG() << 8) | stageBG.getB();
    look.onWorkArea = onWorkArea;
    // The run draws through these two callbacks. The first passes picks as false, so gathered
    // shapes are not tested against the pointer, and uses no offset. The second takes the size
    // from its copy of the look, so the work area matches the size the run was given.
    run.paint(
        context, look,
        [this](const Cairo::RefPtr<Cairo::Context>& cr, const std::vector<VectorData>& v,
               double alpha) { renderList(cr, v, alpha, 0, 0, false); },
        [this, look](const Cairo::RefPtr<Cairo::Context>& cr) {
            paintWorkArea(cr, look.width, look.height);
        });
}

void TovuStage::renderFrame(const std::shared_ptr<Cairo::Context>& context,
                            const std::vector<VectorData>& v, double alpha) {
    renderFrameOffset(context, v, alpha, 0, 0);
}

// A list handed in is the current frame as a tool draws it (the select
// tool's rotation preview): it is picked from while the pick layer is current.
void TovuStage::renderFrameOffset(const std::shared_ptr<Cairo::Context>& context,
                                  const std::vector<VectorData>& v, double alpha, double ox,
                                  double oy) {
    renderTraced(context, v, alpha, ox, oy, picksCurrentLayer());
}

void TovuStage::renderTraced(const std::shared_ptr<Cairo::Context>& context,
                             const std::vector<VectorData>& v, double alpha, double ox, double oy,
                             bool picks) {
    Tovu::timestamp_IN();
    TraceLine() << " TovuStage::renderFrame v " << v.size() << " \n";
    renderList(context, v, alpha, ox, oy, picks);
    Tovu::timestamp_OUT();
}

// Onion frames and faded layers are never picked from.
void TovuStage::renderOnionFrame(const std::shared_ptr<Cairo::Context>& context,
                                 const std::vector<VectorData>& v, double alpha) {
    Tovu::timestamp_IN();
    TraceLine() << " TovuStage::renderOnionFrame v " << v.size() << "\n";
    renderList(context, v, alpha, 0, 0, false);
    Tovu::timestamp_OUT();
}

// Zero means that no layer is picked from; layers are numbered from 1, so it can't clash with a
// real one. The answer follows the window's current layer, so that layer must be set before a
// render call.
bool TovuStage::picksCurrentLayer() {
    return pickLayer != 0 && win->getCurrentLayer() == pickLayer;
}

// A pass between draws only tests the pointer, so it builds only the paths
// of the list it picks from.
void TovuStage::renderList(const std::shared_ptr<Cairo::Context>& context,
                           const std::vector<VectorData>& v, double alpha, double ox, double oy,
                           bool picks) {
    if (hitTestOnly && !picks) {
        return;
    }
    CommandRenderer::Settings settings;
    settings.originX = origin.x;
    settings.originY = origin.y;
    settings.offsetX = ox;
    settings.offsetY = oy;
    settings.alpha = alpha;
    settings.lineScale = zoomValue;
    settings.pointerX = mouseXY.x;
    settings.pointerY = mouseXY.y;
    // Painting and testing are separate switches. While drawing, the picked layer does both and
    // other layers only paint; in a pass between draws the picked layer only tests, and other
    // lists have already returned above.
    settings.paint = !hitTestOnly;
    settings.testPointer = picks;
    CommandRenderer(context, settings).render(v, mouseOnShape);
}

// A pass between draws paints nothing.
void TovuStage::clearScreen(const std::shared_ptr<Cairo::Context>& context) {
    if (!hitTestOnly) {
        paintWorkArea(context, get_allocated_width(), get_allocated_height());
    }
    // Reset even when nothing is painted, so a shape found in an earlier pass does not linger once
    // the pointer has left it. It belongs before the layers are rendered, as renderList hands this
    // same member to the renderer.
    mouseOnShape = _NO_SELECTION;
}

// Grey work area over the whole widget, then the stage rectangle in the
// background colour with a thin black outline.
void TovuStage::paintWorkArea(const std::shared_ptr<Cairo::Context>& context, int width,
                              int height) {
    context->set_source_rgb(0.75, 0.75, 0.75);
    context->rectangle(0, 0, width, height);
    context->fill();
    // The order matters: the background covers the grey, and the outline comes last because a
    // stroke is centred on its edge. Painted earlier, the inner half of the 0.2 wide line would be
    // hidden by the background.
    paintStageBackground(context);
    context->set_source_rgb(0, 0, 0);
    context->rectangle(origin.x, origin.y, stageWidth, stageHeight);
    context->set_line_width(0.2);
    context->set_line_cap(Cairo::Context::LineCap::BUTT);
    context->stroke();
}

void TovuStage::paintStageBackground(const std::shared_ptr<Cairo::Context>& context) {
    // Channels run from 0 to 255 while cairo expects 0 to 1, hence the division by 255.0, which
    // also avoids integer division. The colour is set without alpha, so the stage is opaque.
    context->set_source_rgb(stageBG.getR() / 255.0, stageBG.getG() / 255.0, stageBG.getB() / 255.0);
    context->rectangle(origin.x, origin.y, stageWidth, stageHeight);
    context->fill();
}

namespace {

// What the dump keeps from command to command, as the renderer does.
struct DumpState {
    PointData origin;
    StrokeColorData line;
    // Fills opened by a FILL command and not yet closed by an ENDFILL.
    unsigned int fillCounter = 0;
    // End point of the last move, line or quadratic curve, used as the start when a quadratic is
    // converted.
    PointData current;
};

void printChannels(const char* lead, const ColorData& c) {
    std::cout << lead << c.getR() / 255.0 << ", " << c.getG() / 255.0 << ", " << c.getB() / 255.0
              << ", " << c.getA() / 255.0 << "\n";
}

// A stage point as drawn: plus the origin.
void printPoint(const std::string& lead, const PointData& origin, double x, double y) {
    // With the origin at (100, 50), the point (10, 20) prints as 110, 70.
    std::cout << lead << x + origin.x << ", " << y + origin.y << "\n";
}

void printEndFill(DumpState& state) {
    // The count is printed before it drops: after two FILL commands the first ENDFILL shows 2 and
    // leaves 1.
    std::cout << "ENDFILL - fillCtr = " << state.fillCounter << "\n";
    // With no fill open the fill lines are skipped, and the unsigned counter is kept from wrapping
    // below zero.
    if (state.fillCounter > 0) {
        std::cout << "         set_source_rgba\n         fill_preserve\n";
        --state.fillCounter;
    }
    // The stroke lines are printed whether or not a fill was open, with the thickness from the
    // latest STROKE command.
    std::cout << "set_source_rgba\nset_line_width = " << state.line.getThickness()
              << "\nset_line_cap = Cairo::LINE_CAP_ROUND\nstroke\n";
}

// Prints the control and end point as stored, then the cubic form that is drawn. The caller must
// have checked that p holds at least two points.
void printQuadratic(const std::vector<PointData>& p, DumpState& state) {
    const std::string indent17(17, ' ');
    const auto c = CommandRenderer::quadraticToCubic(state.current, p[0], p[1]);
    printPoint("CURVE_QUADRATIC ", state.origin, p[0].x, p[0].y);
    printPoint(std::string(16, ' '), state.origin, p[1].x, p[1].y);
    printPoint("        curve_to ", state.origin, c.x1, c.y1);
    printPoint(indent17, state.origin, c.x2, c.y2);
    printPoint(indent17, state.origin, p[1].x, p[1].y);
    // Moved only after the conversion above, which needs the point where this curve starts.
    state.current = p[1];
}

void printCubic(const std::vector<PointData>& p, const DumpState& state) {
    const std::string indent17(17, ' ');
    std::cout << "CURVE_CUBIC\n";
    printPoint("        curve_to ", state.origin, p[0].x, p[0].y);
    printPoint(indent17, state.origin, p[1].x, p[1].y);
    printPoint(indent17, state.origin, p[2].x, p[2].y);
}

// Prints one command and updates the state that later ones rely on. Commands that carry points are
// checked for enough of them first; one that falls short prints nothing and leaves the state as it
// was.
void printCommand(const VectorData& command, DumpState& state) {
    const std::vector<PointData>& p = command.points;
    switch (command.vectorType) {
    case VectorData::TYPE_INIT:
        std::cout << "INIT (new shape!)\n";
        break;
    case VectorData::TYPE_FILL:
        printChannels("FILL = ", command.fillColor);
        ++state.fillCounter;
        break;
    case VectorData::TYPE_CLOSE_PATH:
        std::cout << "CLOSE_PATH\n";
        break;
    case VectorData::TYPE_ENDFILL:
        printEndFill(state);
        break;
    case VectorData::TYPE_STROKE:
        printChannels("STROKE = ", command.stroke);
        state.line = command.stroke;
        break;
    case VectorData::TYPE_MOVE:
    case VectorData::TYPE_LINE:
        if (!p.empty()) {
            printPoint(command.vectorType == VectorData::TYPE_MOVE ? "MOVE " : "LINE ",
                       state.origin, p[0].x, p[0].y);
            state.current = p[0];
        }
        break;
    case VectorData::TYPE_CURVE_QUADRATIC:
        if (p.size() >= 2) {
            printQuadratic(p, state);
        }
        break;
    case VectorData::TYPE_CURVE_CUBIC:
        if (p.size() >= 3) {
            printCubic(p, state);
        }
        break;
    case VectorData::TYPE_TEXT:
        std::cout << "TEXT\n";
        break;
    case VectorData::TYPE_IMAGE:
        std::cout << "IMAGE\n";
        break;
    default:
        // A type with no case of its own is still shown, by number, so the dump leaves a trace of
        // it.
        std::cout << "default " << static_cast<int>(command.vectorType) << "\n";
        break;
    }
}

} // namespace

void TovuStage::printVectors() {
    const VectorDataManager frame = win->getFrameData(false);
    std::cout << " TovuStage::printVectors <\n";
    Tovu::timestamp();
    std::cout << std::string(25, ' ') << frame.vectorData.size() << "\n\n\n\n\n\n";
    // The state starts fresh for each dump and is carried through the loop, so commands must be
    // visited in list order: an ENDFILL depends on the FILL and STROKE commands before it.
    DumpState state;
    state.origin = origin;
    for (const VectorData& command : frame.vectorData) {
        printCommand(command, state);
    }
}
