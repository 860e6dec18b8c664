// The stage widget inside a real main window: draw function, gestures and
// their dispatch, new-document values and colour accessors.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/tovu.h"
#include "stage/stage.h"
#include "stage_test_support.h"
#include "support/document_support.h"
#include "support/gtk_support.h"

using namespace stagetest;
using testing_support::captureStdout;

namespace {

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ensureGtk();
        savedFill = TovuStage::fillColor;
        savedStroke = TovuStage::stroke;
        savedBG = TovuStage::stageBG;
        savedMode = TovuStage::toolMode;
        captureStdout([&] { window = std::make_unique<Tovu>(""); });
        stage().cleanSlate();
    }
    void TearDown() override {
        TovuStage::fillColor = savedFill;
        TovuStage::stroke = savedStroke;
        TovuStage::stageBG = savedBG;
        TovuStage::toolMode = savedMode;
    }
    TovuStage& stage() { return window->m_TovuStage; }

    // One primary-button drag: press at (x, y), one update and the release
    // at offset (dx, dy).
    std::string drag(double x, double y, double dx, double dy) {
        return captureStdout([&] {
            stage().onDragBegin(x, y);
            stage().onDragUpdate(dx, dy);
            stage().onDragEnd(dx, dy);
        });
    }
    std::string drawOnto(const Cairo::RefPtr<Cairo::ImageSurface>& surface) {
        return captureStdout([&] {
            stage().on_draw(Cairo::Context::create(surface), surface->get_width(),
                            surface->get_height());
        });
    }

    std::unique_ptr<Tovu> window;
    ColorData savedFill, savedBG;
    StrokeColorData savedStroke;
    int savedMode;
};

Cairo::RefPtr<Cairo::ImageSurface> imageOf(int w, int h) {
    return Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, w, h);
}

// ---- draw function ----

TEST_F(StageTest, DrawRecentresOnlyWhenTheSizeChanges) {
    drawOnto(imageOf(1000, 700));
    EXPECT_EQ(stage().origin.x, 100);
    EXPECT_EQ(stage().origin.y, 50);

    // New keeps the widget size, so the next draw of the same size leaves
    // the stage where New put it.
    stage().cleanSlate();
    drawOnto(imageOf(1000, 700));
    EXPECT_EQ(stage().origin.x, 50);
    EXPECT_EQ(stage().origin.y, 50);

    drawOnto(imageOf(600, 700));
    EXPECT_EQ(stage().origin.x, -100);
    EXPECT_EQ(stage().origin.y, 50);
}

TEST_F(StageTest, DrawPaintsWorkAreaAndStageAndKeepsTheContext) {
    TovuStage::stageBG = ColorData(10, 20, 30, 0);
    stage().mouseOnShape = 3;
    auto surface = imageOf(1000, 700);
    const std::string trace = drawOnto(surface);
    EXPECT_EQ(trace.rfind("Stage Allocation 800 x 600\n", 0), 0u) << trace;
    EXPECT_NE(trace.find(" TovuStage::on_draw\n"), std::string::npos);
    // The first draw paints the stage at the origin New gave it (50, 50).
    expectPixel(pixelAt(surface, 20, 20), 255, 191, 191, 191);
    expectPixel(pixelAt(surface, 400, 300), 255, 10, 20, 30);
    EXPECT_EQ(stage().mouseOnShape, TovuStage::_NO_SELECTION);
    ASSERT_TRUE(stage().cr);
    EXPECT_EQ(stage().cr->get_target()->cobj(), surface->cobj());
}

TEST_F(StageTest, ShownWindowDrawsTheStageCentredAndLoadsHandleIcons) {
    window->show();
    ASSERT_TRUE(testing_support::waitFor([&] { return stage().widgetWidth > 0; }));
    EXPECT_EQ(stage().widgetWidth, stage().get_width());
    EXPECT_EQ(stage().origin.x, (stage().get_width() - 800) / 2.0);
    EXPECT_EQ(stage().origin.y, (stage().get_height() - 600) / 2.0);
    for (const auto& icon :
         {TovuStage::imageSHAPE_000, TovuStage::imageSHAPE_045, TovuStage::imageSHAPE_090,
          TovuStage::imageSHAPE_135, TovuStage::imageSHAPE_MOVE, TovuStage::imageSHAPE_NE,
          TovuStage::imageSHAPE_NW, TovuStage::imageSHAPE_SW, TovuStage::imageSHAPE_SE,
          TovuStage::imageSHAPE_ROTATE}) {
        EXPECT_TRUE(icon);
    }
    window->hide();
}

TEST_F(StageTest, ClearScreenPaintsTheAllocatedWidgetAndTheStage) {
    Gtk::Window host;
    host.set_decorated(false);
    host.set_default_size(1000, 700);
    TovuStage standalone(window.get());
    host.set_child(standalone);
    host.show();
    ASSERT_TRUE(testing_support::waitFor([&] {
        return standalone.get_allocated_width() == 1000 && standalone.get_allocated_height() == 700;
    }));
    standalone.origin = PointData(100, 50);
    standalone.mouseOnShape = 4;
    TovuStage::stageBG = ColorData(10, 20, 30, 0);
    auto surface = imageOf(1000, 700);
    standalone.clearScreen(Cairo::Context::create(surface));
    host.hide();

    expectPixel(pixelAt(surface, 0, 0), 255, 191, 191, 191);
    expectPixel(pixelAt(surface, 999, 699), 255, 191, 191, 191);
    expectPixel(pixelAt(surface, 950, 300), 255, 191, 191, 191);
    expectPixel(pixelAt(surface, 101, 51), 255, 10, 20, 30);
    expectPixel(pixelAt(surface, 898, 648), 255, 10, 20, 30);
    expectPixel(pixelAt(surface, 500, 660), 255, 191, 191, 191);
    // A 0.2-wide black outline only darkens the pixels on each side of x = 100.
    const Pixel outside = pixelAt(surface, 99, 300);
    EXPECT_LT(outside.r, 191);
    EXPECT_GT(outside.r, 150);
    EXPECT_EQ(standalone.mouseOnShape, TovuStage::_NO_SELECTION);
}

TEST_F(StageTest, FrameOfCurrentLayerThenShapeInProgress) {
    stage().origin = PointData(0, 0);
    stage()._polyVectors.vectorData =
        rectangleShape(10, 10, 20, 20, ColorData(0, 0, 255, 255), strokeOf(0, 0, 0, 255, 0));
    auto surface = imageOf(100, 100);
    const std::string trace =
        captureStdout([&] { stage().renderFrame(Cairo::Context::create(surface), true); });
    EXPECT_EQ(trace, " TovuStage::renderFrame p_force 1\n"
                     " TovuStage::renderFrame v 0 \n"
                     " TovuStage::renderFrame _polyVectors 10\n"
                     " TovuStage::renderFrame v 10 \n");
    expectPixel(pixelAt(surface, 20, 20), 255, 0, 0, 255);
}

// ---- gestures ----

TEST_F(StageTest, DragWithoutStylusPaintsTheFeedbackSquare) {
    auto surface = imageOf(100, 100);
    stage().cr = Cairo::Context::create(surface);
    stage().cr->set_source_rgb(0, 1, 0);
    captureStdout([&] { stage().onDragBegin(20, 20); });
    // A 6-pixel square centred on the press point.
    expectPixel(pixelAt(surface, 17, 17), 255, 0, 255, 0);
    expectPixel(pixelAt(surface, 22, 22), 255, 0, 255, 0);
    expectPixel(pixelAt(surface, 16, 20), 0, 0, 0, 0);
    expectPixel(pixelAt(surface, 23, 20), 0, 0, 0, 0);
}

TEST_F(StageTest, StylusClaimedPressStartsTheToolButKeepsDragStart) {
    TovuStage::toolMode = MODE_SELECT;
    captureStdout([&] { stage().onDragBegin(10, 20); });
    EXPECT_EQ(stage().dragStart.x, 10);
    EXPECT_EQ(stage().dragStart.y, 20);
    stage().mouseDown = false;

    captureStdout([&] { stage().beginDrag(30, 40, true); });
    EXPECT_EQ(stage().dragStart.x, 10);
    EXPECT_EQ(stage().dragStart.y, 20);
    EXPECT_TRUE(stage().mouseDown);
    EXPECT_EQ(stage().draw1.x, 30);
    EXPECT_EQ(stage().draw2.y, 40);
}

struct ClickCase {
    const char* name;
    int mode;
    double dx, dy;
    bool click;
};

class ClickOrBox : public StageTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickOrBox, FiveUnitsOnBothAxesIsStillAClick) {
    const ClickCase& c = GetParam();
    TovuStage::toolMode = c.mode;
    stage().origin = PointData(50, 50);
    const PointData untouched(-1, -1);
    stage().selectionCorner1 = stage().selectionCorner2 = untouched;
    drag(200, 300, c.dx, c.dy);
    const double px = 200 + c.dx, py = 300 + c.dy;
    if (c.click) {
        EXPECT_EQ(stage().draw1.x, px); // the pointer, widget coordinates
        EXPECT_EQ(stage().draw1.y, py);
        EXPECT_EQ(stage().selectionCorner1.x, untouched.x);
        return;
    }
    // The box in stage coordinates: select holds the press in draw1, node
    // holds it in draw2.
    const PointData press(150, 250), last(px - 50, py - 50);
    const PointData& first = c.mode == MODE_SELECT ? press : last;
    const PointData& second = c.mode == MODE_SELECT ? last : press;
    EXPECT_EQ(stage().selectionCorner1.x, first.x);
    EXPECT_EQ(stage().selectionCorner1.y, first.y);
    EXPECT_EQ(stage().selectionCorner2.x, second.x);
    EXPECT_EQ(stage().selectionCorner2.y, second.y);
}

INSTANTIATE_TEST_SUITE_P(Drags, ClickOrBox,
                         ::testing::Values(ClickCase{"selectStill", MODE_SELECT, 0, 0, true},
                                           ClickCase{"selectFive", MODE_SELECT, 5, -5, true},
                                           ClickCase{"selectSixAcross", MODE_SELECT, 6, 0, false},
                                           ClickCase{"selectSixDown", MODE_SELECT, 0, 6, false},
                                           ClickCase{"nodeFive", MODE_NODE, -5, 5, true},
                                           ClickCase{"nodeSixBack", MODE_NODE, -6, -6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageTest, DragUpdateHoldsThePointerExactly) {
    TovuStage::toolMode = MODE_SELECT;
    captureStdout([&] {
        stage().onDragBegin(10.123, 20.456);
        stage().onDragUpdate(1.001, 2.002);
    });
    EXPECT_EQ(TovuStage::moveStageXY.x, 10.123 + 1.001);
    EXPECT_EQ(TovuStage::moveStageXY.y, 20.456 + 2.002);
    EXPECT_EQ(stage().mouseXY.x, 10.123 + 1.001);
    EXPECT_EQ(stage().zoomReference.y, 20.456 + 2.002);
}

TEST_F(StageTest, HandModePansByThePointerMovement) {
    TovuStage::toolMode = MODE_HAND;
    stage().origin = PointData(50, 50);
    // Each update pans by the movement since the update before it.
    TovuStage::moveStageXY = PointData(90, 100);
    captureStdout([&] {
        stage().onDragBegin(100, 100);
        stage().onDragUpdate(0, 0);
    });
    EXPECT_EQ(stage().origin.x, 60);
    EXPECT_EQ(stage().origin.y, 50);
    captureStdout([&] { stage().onDragUpdate(7, -3); });
    EXPECT_EQ(stage().origin.x, 67);
    EXPECT_EQ(stage().origin.y, 47);
}

struct IdleModeCase {
    const char* name;
    int mode;
    const char* trace;
};

class IdleModes : public StageTest, public ::testing::WithParamInterface<IdleModeCase> {};

TEST_P(IdleModes, DragChangesNoSelection) {
    TovuStage::toolMode = GetParam().mode;
    stage().selectedShapes = {0};
    stage().selectedNodes = {4};
    stage().selectionCorner1 = PointData(-1, -1);
    stage().origin = PointData(50, 50);
    const std::string out = drag(100, 100, 40, 40);
    EXPECT_EQ(out.find("Stage Zoom: revisit for gtkmm4\n") != std::string::npos,
              std::string(GetParam().trace) == "zoom");
    EXPECT_EQ(stage().selectedShapes, std::vector<unsigned int>{0});
    EXPECT_EQ(stage().selectedNodes, std::vector<unsigned int>{4});
    EXPECT_EQ(stage().selectionCorner1.x, -1);
    EXPECT_EQ(stage().origin.x, 50);
    EXPECT_FALSE(stage().mouseDown);
    // Release converts the gesture points to stage coordinates.
    EXPECT_EQ(stage().draw1.x, 50);
}

INSTANTIATE_TEST_SUITE_P(Modes, IdleModes,
                         ::testing::Values(IdleModeCase{"zoom", MODE_ZOOM, "zoom"},
                                           IdleModeCase{"none", MODE_NONE, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SnapCase {
    const char* name;
    double dx, dy;
    double degrees;
};

class PolySnap : public StageTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(PolySnap, ControlTurnsTheRubberBandOntoFifteenDegrees) {
    const SnapCase& c = GetParam();
    TovuStage::toolMode = MODE_DRAW_POLY;
    stage().polyCount = 1;
    stage().keyCtrlPressed = true;
    captureStdout([&] {
        stage().onDragBegin(100, 100);
        stage().onDragUpdate(c.dx, c.dy);
    });
    const double length = std::hypot(c.dx, c.dy);
    const double rad = c.degrees * 3.14159265 / 180;
    EXPECT_NEAR(stage().draw2.x, 100 + length * std::cos(rad), 1e-4);
    EXPECT_NEAR(stage().draw2.y, 100 + length * std::sin(rad), 1e-4);
    EXPECT_EQ(stage().drawConstraint.x, stage().draw2.x);
    EXPECT_EQ(stage().drawConstraint.y, stage().draw2.y);
}

INSTANTIATE_TEST_SUITE_P(Angles, PolySnap,
                         ::testing::Values(SnapCase{"diagonalStays", 10, 10, 45},
                                           SnapCase{"fortyTwoToThirty", 10, 9, 30},
                                           SnapCase{"nearlyBackIsBack", -10, 1, 180}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageTest, SecondaryClickEndsThePress) {
    captureStdout([&] { stage().onDragBegin(5, 5); });
    ASSERT_TRUE(stage().mouseDown);
    stage().onClick(1, 5, 5);
    EXPECT_FALSE(stage().mouseDown);
}

// ---- new document and colours ----

TEST_F(StageTest, CleanSlateGivesNewDocumentValues) {
    TovuStage& s = stage();
    TovuStage::toolMode = MODE_NODE;
    TovuStage::stroke = strokeOf(1, 2, 3, 4, 9);
    TovuStage::fillColor = ColorData(5, 6, 7, 8);
    s.origin = PointData(3, 4);
    s.stageWidth = 10;
    s.fps = 30;
    s.mouseDown = s.modifying = s.rotateMode = s.keyShiftPressed = s.keyCtrlPressed = true;
    s.polyCount = 2;
    s.draggedNode = s.mouseOnNode = s.grabbedPart = s.nearestShape = s.mouseOnShape = 1;
    s.polyStartX = s.polyEndY = 5;
    s.drawConstraint = PointData(1, 1);
    s.zoomValue = s.zoomScale = s.zoomRatio = 2;
    s.handle = 4;
    s.selectedNodes = {1};
    s.selectedShapes = {0};
    s.clipboard = {VectorData()};
    s._polyVectors.addInit();
    s.widgetWidth = 1234;

    s.cleanSlate();

    EXPECT_EQ(s.origin.x, 50);
    EXPECT_EQ(s.origin.y, 50);
    EXPECT_EQ(s.stageWidth, 800);
    EXPECT_EQ(s.stageHeight, 600);
    EXPECT_EQ(s.get_content_width(), 800);
    EXPECT_EQ(s.get_content_height(), 600);
    EXPECT_EQ(s.fps, 12u);
    EXPECT_FALSE(s.mouseDown || s.modifying || s.rotateMode || s.keyShiftPressed ||
                 s.keyCtrlPressed);
    EXPECT_EQ(s.polyCount, 0u);
    for (unsigned int v :
         {s.draggedNode, s.mouseOnNode, s.grabbedPart, s.nearestShape, s.mouseOnShape}) {
        EXPECT_EQ(v, TovuStage::_NO_SELECTION);
    }
    EXPECT_EQ(s.polyStartX, 0);
    EXPECT_EQ(s.polyEndY, 0);
    EXPECT_EQ(s.drawConstraint.x, 0);
    EXPECT_EQ(s.zoomValue, 1);
    EXPECT_EQ(s.zoomScale, 1);
    EXPECT_EQ(s.zoomRatio, 1);
    EXPECT_EQ(s.handle, 0u);
    EXPECT_TRUE(s.selectedNodes.empty());
    EXPECT_TRUE(s.selectedShapes.empty());
    // Left alone: the colours but the thickness, the clipboard, the shape in
    // progress, the tool and the widget size last seen.
    EXPECT_EQ(TovuStage::stroke.toString(), strokeOf(1, 2, 3, 4, 3).toString());
    EXPECT_TRUE(TovuStage::fillColor.equalTo(ColorData(5, 6, 7, 8)));
    EXPECT_EQ(s.clipboard.size(), 1u);
    EXPECT_EQ(s._polyVectors.vectorData.size(), 1u);
    EXPECT_EQ(TovuStage::toolMode, MODE_NODE);
    EXPECT_EQ(s.widgetWidth, 1234);
}

TEST_F(StageTest, ColourAccessorsRoundTripEveryChannelValue) {
    for (unsigned int v = 0; v < 256; ++v) {
        TovuStage::fillColor = ColorData(v, 255 - v, v, v);
        stage().setFill(TovuStage::getFill());
        ASSERT_TRUE(TovuStage::fillColor.equalTo(ColorData(v, 255 - v, v, v))) << v;
    }
}

struct ColourCase {
    const char* name;
    float r, g, b, a;
    ColorData stored;
};

class ColourStore : public StageTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourStore, ChannelsTimes255Truncated) {
    const ColourCase& c = GetParam();
    const Gdk::RGBA rgba(c.r, c.g, c.b, c.a);
    TovuStage::stroke.setThickness(7);
    stage().setStageBG(rgba);
    stage().setFill(rgba);
    stage().setStroke(rgba);
    for (const ColorData* stored : std::vector<const ColorData*>{
             &TovuStage::stageBG, &TovuStage::fillColor, &TovuStage::stroke}) {
        EXPECT_EQ(stored->toString(), c.stored.toString());
    }
    EXPECT_EQ(TovuStage::stroke.getThickness(), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, ColourStore,
    ::testing::Values(ColourCase{"opaque", 1, 0, 0.5f, 1, ColorData(255, 0, 127, 255)},
                      ColourCase{"truncates", 0.999f, 0.0039f, 0.2f, 0.5f,
                                 ColorData(254, 0, 51, 127)},
                      ColourCase{"outOfRangeHeld", -0.5f, 2, 0, 1.5f, ColorData(0, 255, 0, 255)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageTest, GettersDivideBy255) {
    TovuStage::stroke = strokeOf(51, 0, 255, 255, 2);
    const Gdk::RGBA c = TovuStage::getStroke();
    EXPECT_FLOAT_EQ(c.get_red(), 0.2f);
    EXPECT_FLOAT_EQ(c.get_green(), 0);
    EXPECT_FLOAT_EQ(c.get_blue(), 1);
    EXPECT_FLOAT_EQ(c.get_alpha(), 1);
}

// ---- document-reading operations ----

VectorDataManager oneQuadraticShape() {
    VectorDataManager m;
    m.addInit(PointData(0, 0));
    m.addFill(ColorData(255, 0, 0, 255));
    m.addLineStyle(strokeOf(0, 0, 255, 255, 2.5));
    m.addMove(PointData(0, 0));
    VectorData quad(VectorData::TYPE_CURVE_QUADRATIC);
    quad.setPoints({PointData(30, 30), PointData(60, 0), PointData(0, 0)});
    m.vectorData.push_back(quad);
    m.addEndFill();
    return m;
}

TEST_F(StageTest, PrintVectorsDumpsTheCurrentFrame) {
    captureStdout([&] { window->addDataToFrame(oneQuadraticShape(), true); });
    stage().origin = PointData(50, 50);
    const std::string out = captureStdout([&] { stage().printVectors(); });
    const std::string header = " TovuStage::printVectors <\n";
    ASSERT_EQ(out.rfind(header, 0), 0u) << out;
    const std::size_t count = out.find(std::string(25, ' ') + "6\n\n\n\n\n\n", header.size());
    ASSERT_NE(count, std::string::npos) << out;
    EXPECT_EQ(out.substr(out.find("INIT")), "INIT (new shape!)\n"
                                            "FILL = 1, 0, 0, 1\n"
                                            "STROKE = 0, 0, 1, 1\n"
                                            "MOVE 50, 50\n"
                                            "CURVE_QUADRATIC 80, 80\n"
                                            "                110, 50\n"
                                            "        curve_to 70, 70\n"
                                            "                 90, 70\n"
                                            "                 110, 50\n"
                                            "ENDFILL - fillCtr = 1\n"
                                            "         set_source_rgba\n"
                                            "         fill_preserve\n"
                                            "set_source_rgba\n"
                                            "set_line_width = 2.5\n"
                                            "set_line_cap = Cairo::LINE_CAP_ROUND\n"
                                            "stroke\n");
}

TEST_F(StageTest, ApplyZoomScalesPointsAndStageAboutTheReference) {
    captureStdout([&] { window->addDataToFrame(oneQuadraticShape(), true); });
    stage().origin = PointData(50, 50);
    stage().zoomReference = PointData(50, 50);
    stage().zoomRatio = 2;
    captureStdout([&] { stage().applyZoom(); });
    EXPECT_EQ(stage().origin.x, 50);
    EXPECT_EQ(stage().stageWidth, 1600);
    EXPECT_EQ(stage().stageHeight, 1200);
    const VectorDataManager cell = window->getFrameData(true);
    ASSERT_EQ(cell.vectorData.size(), 6u);
    const std::vector<PointData>& quad = cell.vectorData[4].points;
    EXPECT_EQ(quad[0].x, 60);
    EXPECT_EQ(quad[1].x, 120);
    EXPECT_EQ(quad[1].y, 0);
    EXPECT_EQ(cell.vectorData[0].points[0].x, 0); // the pivot stays
}

// ---- key handling (offered, not connected) ----

TEST_F(StageTest, KeyHandlersNudgeAndRecordOnRelease) {
    TovuStage& s = stage();
    const auto none = static_cast<Gdk::ModifierType>(0);
    TovuStage::toolMode = MODE_SELECT;
    captureStdout([&] {
        window->addDataToFrame(
            testing_support::rectangleShape(10, 10, 20, 20, ColorData(1, 2, 3, 255)), true);
        s.selectAllShapes();
        s.updateShapeXY();
    });
    const double left = s.propX;
    captureStdout([&] {
        s.on_key_pressed(GDK_KEY_Shift_L, 0, none);
        s.on_key_pressed(GDK_KEY_Right, 0, none);
    });
    EXPECT_EQ(s.propX, left + 5); // the Shift press nudges by nothing, then 10 x 0.5
    EXPECT_EQ(testing_support::firstShapeX(*window), 15);
    EXPECT_TRUE(s.pendingStackDo);
    captureStdout([&] { s.on_key_released(GDK_KEY_Right, 0, none); });
    EXPECT_FALSE(s.keyRightPressed);
    EXPECT_FALSE(s.pendingStackDo);

    s.origin = PointData(50, 50);
    captureStdout([&] {
        s.on_key_released(GDK_KEY_Shift_L, 0, none);
        s.on_key_pressed(GDK_KEY_Control_L, 0, none);
        s.on_key_pressed(GDK_KEY_Up, 0, none);
    });
    EXPECT_EQ(s.origin.y, 52.5); // Control moves the stage against the arrow
    EXPECT_EQ(s.propX, left + 5);

    captureStdout([&] { s.on_key_pressed(GDK_KEY_space, 0, none); });
    EXPECT_EQ(TovuStage::toolMode, MODE_HAND);
    const std::string out = captureStdout([&] { s.on_key_released(GDK_KEY_space, 0, none); });
    EXPECT_EQ(TovuStage::toolMode, MODE_SELECT);
    EXPECT_NE(out.find(" TovuStage::on_key_release_event No Hand\n"), std::string::npos);
}

} // namespace
