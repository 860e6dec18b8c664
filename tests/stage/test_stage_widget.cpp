// The stage widget inside a real main window: draw function, gestures and
// their dispatch, new-document values and colour accessors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include "stage_window_test.h"

using namespace stagetest;
using testing_support::captureStdout;
using testing_support::exactly;

namespace {

// Adds to the window fixture what stage tests share: stageBG is static, so a test's background
// colour would outlive its window and reach the next test unless it is put back.
class StageTest : public StageWindowTest {
protected:
    // The base set-up runs first, so the colour saved is the one in force when the test body
    // starts. TearDown reverses the order and restores it before the base tears down.
    void SetUp() override {
        StageWindowTest::SetUp();
        savedBG = TovuStage::stageBG;
    }
    void TearDown() override {
        TovuStage::stageBG = savedBG;
        StageWindowTest::TearDown();
    }
    // Calls the draw function directly, with the surface's own size standing for the widget's, so
    // a test can pick any size whatever the shown window has. The painted pixels stay in the
    // surface and the printed trace is returned.
    std::string drawOnto(const Cairo::RefPtr<Cairo::ImageSurface>& surface) {
        return captureStdout([&] {
            stage().on_draw(Cairo::Context::create(surface), surface->get_width(),
                            surface->get_height());
        });
    }

    ColorData savedBG;
};

// Cairo starts a new ARGB32 surface fully transparent, so a pixel that reads 0, 0, 0, 0 afterwards
// was not painted.
Cairo::RefPtr<Cairo::ImageSurface> imageOf(int w, int h) {
    return Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, w, h);
}

// ---- draw function ----

// Where the stage is centred on the widget, and that the picture the
// toolkit painted shows it there: white just inside its corner, grey just
// outside it and where New used to put it.
void expectCentredAndShown(TovuStage& stage, testing_support::StageInput& input) {
    // Half the free space, rounded down to a whole pixel: a widget 901 wide with a stage of 800
    // gives 50, not 50.5.
    const double x = std::floor((stage.get_width() - stage.stageWidth) / 2);
    const double y = std::floor((stage.get_height() - stage.stageHeight) / 2);
    EXPECT_EQ(stage.origin.x, x);
    EXPECT_EQ(stage.origin.y, y);
    const auto shown = input.picture();
    const int left = static_cast<int>(std::ceil(x)), top = static_cast<int>(std::ceil(y));
    // The expected values are in the order alpha, red, green, blue. The probes stay two pixels
    // inside and three outside the edge because the outline tints the pixels right at it.
    expectPixel(pixelAt(shown, left + 2, top + 2), 255, 255, 255, 255);
    expectPixel(pixelAt(shown, left - 3, top + 2), 255, 191, 191, 191);
    // This holds as long as the centred stage starts beyond 52 on at least one axis, so the widget
    // must stay clearly larger than the stage in that direction.
    expectPixel(pixelAt(shown, 52, 52), 255, 191, 191, 191);
}

// Walks one window through four events that can move the stage, in this order, each starting from
// the state the one before left. The scoped traces tell which of them a failure in the shared
// helper belongs to.
TEST_F(StageTest, TheStageIsCentredBeforeItIsPainted) {
    {
        SCOPED_TRACE("start-up");
        expectCentredAndShown(stage(), *input);
    }
    {
        SCOPED_TRACE("New");
        action("New");
        expectCentredAndShown(stage(), *input);
    }
    {
        SCOPED_TRACE("a project of another stage size opened");
        const std::string path = testing::TempDir() + "stage_widget_small_stage.tvd";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the dialog gets to open the file.
        std::ofstream(path) << "<Ozmira version=\"2020.03.10\">\n"
                               "<stage width=\"400\" height=\"300\" background=\"rgb(255, 255, "
                               "255)\" fps=\"12\" layers=\"1\" frames=\"1\" />\n"
                               "<layer1 label=\"Layer 1\" visible=\"true\" locked=\"false\">\n"
                               "<frame1>\n</frame1>\n</layer1>\n</Ozmira>\n";
        action("OpenTVD");
        Gtk::FileChooserDialog* open = window->projectDialog.get();
        ASSERT_NE(open, nullptr);
        ASSERT_TRUE(testing_support::pickFileInDialog(*open, path));
        testing_support::answerDialog(*open, kFileDialogAccept);
        input->settle();
        // Proves that the project was really loaded; with the old 800 wide stage still in place
        // the centring check would pass and show nothing.
        ASSERT_EQ(stage().stageWidth, 400);
        expectCentredAndShown(stage(), *input);
        std::remove(path.c_str());
    }
    {
        SCOPED_TRACE("a new widget size");
        const int width = stage().get_width();
        action("ToggleProperties");
        // The toggle has to change the width, or the check after it would look at the same layout
        // again.
        ASSERT_NE(stage().get_width(), width);
        expectCentredAndShown(stage(), *input);
    }
}

// The top-left pixel of the stage as a picture shows it: the first pixel of
// the (white) background, below and right of the thin outline.
PointData shownStageCorner(const Cairo::RefPtr<Cairo::ImageSurface>& picture) {
    // Scans row by row from the top, so the first hit is the leftmost white pixel of the topmost
    // white row. It relies on a white stage background and on nothing pure white being painted
    // above the stage.
    for (int y = 0; y < picture->get_height(); ++y) {
        for (int x = 0; x < picture->get_width(); ++x) {
            const Pixel p = pixelAt(picture, x, y);
            if (p.r == 255 && p.g == 255 && p.b == 255) {
                return PointData(x, y);
            }
        }
    }
    // No pixel has these coordinates, so they mark a picture without any white.
    return PointData(-1, -1);
}

// The first rectangle after start-up and after New, dragged from a point
// on the stage as it is shown, is stored where it was drawn.
TEST_F(StageTest, TheFirstDragLandsOnTheStageShown) {
    for (const char* when : {"start-up", "New"}) {
        SCOPED_TRACE(when);
        chooseTool(RECTANGLE);
        // The corner is taken from the picture and not from origin, so a stage painted in one
        // place and hit-tested in another fails here. With an origin of 100 the outline tints
        // column 100, the first white column is 101, and a drag from 111 is stored as about 11,
        // within the 1.5 allowed below.
        const PointData corner = shownStageCorner(input->picture());
        input->drag(PointData(corner.x + 10, corner.y + 20),
                    PointData(corner.x + 110, corner.y + 70));
        const std::vector<VectorData> v = frame();
        // Has to stop the test on a mismatch, since entry 3, the move to the rectangle's first
        // corner, is read next.
        ASSERT_EQ(v.size(), 10u);
        // The shown corner is the first whole pixel inside the stage.
        EXPECT_NEAR(v[3].points[0].x, 10, 1.5);
        EXPECT_NEAR(v[3].points[0].y, 20, 1.5);
        // Ends the round: the second pass then starts from a new document, which is the state its
        // label names.
        action("New"); // asks about the rectangle
        testing_support::answerDialog(window->m_MessageDialogUnsaved, Gtk::ResponseType::YES);
        input->settle();
    }
}

TEST_F(StageTest, DrawPaintsWorkAreaAndStageAndKeepsTheContext) {
    // The alpha of 0 is deliberate in effect: the stage pixel is still expected opaque in 10, 20,
    // 30, so the background's alpha plays no part in painting it.
    TovuStage::stageBG = ColorData(10, 20, 30, 0);
    auto surface = imageOf(1000, 700);
    const std::string trace = drawOnto(surface);
    // A result of 0 from rfind with start position 0 means that the trace begins with this text.
    EXPECT_EQ(trace.rfind("Stage Allocation 800 x 600\n", 0), 0u) << trace;
    EXPECT_NE(trace.find(" TovuStage::on_draw\n"), std::string::npos);
    // The new size centres the stage before it is painted: (100, 50).
    EXPECT_EQ(stage().origin.x, 100);
    expectPixel(pixelAt(surface, 60, 60), 255, 191, 191, 191);
    expectPixel(pixelAt(surface, 400, 300), 255, 10, 20, 30);
    EXPECT_EQ(stage().mouseOnShape, TovuStage::_NO_SELECTION);
    ASSERT_TRUE(stage().cr);
    // get_target returns a new wrapper on each call, so the underlying cairo surfaces are compared
    // and not the wrappers. The stage has to hold on to this context because the press handler
    // paints on it later.
    EXPECT_EQ(stage().cr->get_target()->cobj(), surface->cobj());
}

// Makes no draw call itself: showing the window in the fixture has already drawn the stage once,
// and the icons are static members filled by that draw.
TEST_F(StageTest, TheFirstDrawLoadsTheHandleIcons) {
    for (const auto& icon :
         {TovuStage::imageSHAPE_000, TovuStage::imageSHAPE_045, TovuStage::imageSHAPE_090,
          TovuStage::imageSHAPE_135, TovuStage::imageSHAPE_MOVE, TovuStage::imageSHAPE_NE,
          TovuStage::imageSHAPE_NW, TovuStage::imageSHAPE_SW, TovuStage::imageSHAPE_SE,
          TovuStage::imageSHAPE_ROTATE}) {
        EXPECT_TRUE(icon);
    }
}

TEST_F(StageTest, ClearScreenPaintsTheAllocatedWidgetAndTheStage) {
    Gtk::Window host;
    // Without decorations no title bar takes room from the child, so the stage gets the full 1000
    // x 700 that the wait below asks for.
    host.set_decorated(false);
    host.set_default_size(1000, 700);
    TovuStage standalone(window.get());
    host.set_child(standalone);
    host.show();
    // Allocation comes from the main loop some time after show, and clearScreen takes its size
    // from it, so painting earlier would cover the wrong area.
    ASSERT_TRUE(testing_support::waitFor([&] {
        return standalone.get_allocated_width() == 1000 && standalone.get_allocated_height() == 700;
    }));
    // Set by hand because clearScreen is called without the draw function around it. The stage
    // then spans 100 to 900 across and 50 to 650 down, which is what the probes below are placed
    // by.
    standalone.origin = PointData(100, 50);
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
    // The line reaches 0.1 into column 99, which leaves about 0.9 x 191 = 172, well between the
    // two bounds.
    EXPECT_LT(outside.r, 191);
    EXPECT_GT(outside.r, 150);
    EXPECT_EQ(standalone.mouseOnShape, TovuStage::_NO_SELECTION);
}

// Two placed points of a polygon are the shape in progress, drawn after the
// current layer's frame.
TEST_F(StageTest, FrameOfCurrentLayerThenShapeInProgress) {
    chooseTool(POLY);
    // Two clicks leave the polygon open, so its entries sit in _polyVectors while the frame itself
    // is still empty; that is why the trace shows 0 entries first and 5 after.
    click(10, 10);
    click(30, 10);
    auto surface = imageOf(100, 100);
    const std::string trace =
        captureStdout([&] { stage().renderFrame(Cairo::Context::create(surface), true); });
    // Compares the whole trace, so a further pass or a changed order fails as well as a wrong
    // count.
    EXPECT_EQ(trace, " TovuStage::renderFrame p_force 1\n"
                     " TovuStage::renderFrame v 0 \n"
                     " TovuStage::renderFrame _polyVectors 5\n"
                     " TovuStage::renderFrame v 5 \n");
}

// ---- gestures ----

TEST_F(StageTest, APressWithoutStylusPaintsTheFeedbackSquare) {
    auto surface = imageOf(100, 100);
    // Replaces the context kept from the last draw with one whose source is green; a green square
    // then shows that the press handler sets no colour of its own.
    stage().cr = Cairo::Context::create(surface);
    stage().cr->set_source_rgb(0, 1, 0);
    input->press(PointData(20, 20));
    // A 6-pixel square centred on the press point, on the context it found.
    expectPixel(pixelAt(surface, 17, 17), 255, 0, 255, 0);
    expectPixel(pixelAt(surface, 22, 22), 255, 0, 255, 0);
    expectPixel(pixelAt(surface, 16, 20), 0, 0, 0, 0);
    expectPixel(pixelAt(surface, 23, 20), 0, 0, 0, 0);
    input->release();
}

// No stylus device is at hand: the claimed press goes straight to the step
// after the arbitration.
TEST_F(StageTest, StylusClaimedPressStartsTheToolButKeepsDragStart) {
    // An ordinary press leaves a known dragStart. The claimed press below uses other numbers, so
    // overwriting it would show.
    input->press(PointData(10, 20));
    input->release();
    EXPECT_EQ(stage().dragStart.x, 10);
    EXPECT_EQ(stage().dragStart.y, 20);

    quietly([&] { stage().beginDrag(30, 40, true); });
    EXPECT_EQ(stage().dragStart.x, 10);
    EXPECT_EQ(stage().dragStart.y, 20);
    EXPECT_TRUE(stage().mouseDown);
    EXPECT_EQ(stage().draw1.x, 30);
    EXPECT_EQ(stage().draw2.y, 40);
}

// The offsets run from press to release, and click is the outcome expected. The name becomes part
// of the test's name, so it has to be unique and made of letters and digits.
struct ClickCase {
    const char* name;
    Tool tool;
    double dx, dy;
    bool click;
};

// StageTest already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class ClickOrBox : public StageTest, public ::testing::WithParamInterface<ClickCase> {};

// An offset of up to 5 on both axes counts as a click and leaves the selection box alone; 6 on
// either axis alone is enough for a box.
TEST_P(ClickOrBox, FiveUnitsOnBothAxesIsStillAClick) {
    const ClickCase& c = GetParam();
    chooseTool(c.tool);
    const PointData untouched = stage().selectionCorner1;
    const PointData from(200, 300), to(200 + c.dx, 300 + c.dy);
    drag(from, {to});
    if (c.click) {
        const PointData pointer = at(to.x, to.y);
        EXPECT_EQ(stage().draw1.x, pointer.x); // the pointer, widget coordinates
        EXPECT_EQ(stage().draw1.y, pointer.y);
        EXPECT_EQ(stage().selectionCorner1.x, untouched.x);
        return;
    }
    // The box in stage coordinates: select holds the press in draw1, node
    // holds it in draw2.
    const PointData& first = c.tool == SELECT ? from : to;
    const PointData& second = c.tool == SELECT ? to : from;
    // For selectSixAcross the corners are (200, 300) and (206, 300); for nodeSixBack they are
    // (194, 294) and (200, 300), the release point first.
    EXPECT_EQ(stage().selectionCorner1.x, first.x);
    EXPECT_EQ(stage().selectionCorner1.y, first.y);
    EXPECT_EQ(stage().selectionCorner2.x, second.x);
    EXPECT_EQ(stage().selectionCorner2.y, second.y);
}

INSTANTIATE_TEST_SUITE_P(Drags, ClickOrBox,
                         ::testing::Values(ClickCase{"selectStill", SELECT, 0, 0, true},
                                           ClickCase{"selectFive", SELECT, 5, -5, true},
                                           ClickCase{"selectSixAcross", SELECT, 6, 0, false},
                                           ClickCase{"selectSixDown", SELECT, 0, 6, false},
                                           ClickCase{"nodeFive", NODE, -5, 5, true},
                                           ClickCase{"nodeSixBack", NODE, -6, -6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageTest, DragUpdateHoldsThePointerExactly) {
    chooseTool(SELECT);
    input->press(exactly(10.123, 20.456));
    // The sums are written out the same way here and in the expectations, so both sides carry the
    // same rounding and can be compared for exact equality.
    input->moveTo(exactly(10.123 + 1.001, 20.456 + 2.002));
    EXPECT_EQ(TovuStage::moveStageXY.x, 10.123 + 1.001);
    EXPECT_EQ(TovuStage::moveStageXY.y, 20.456 + 2.002);
    EXPECT_EQ(stage().mouseXY.x, 10.123 + 1.001);
    EXPECT_EQ(stage().zoomReference.y, 20.456 + 2.002);
    input->release();
}

// The press point is the pointer the hit test follows until the first motion.
TEST_F(StageTest, APressHitTestsItsOwnPoint) {
    put(testing_support::rectangleShape(0, 0, 100, 100, ColorData(1, 2, 3, 255)).vectorData);
    chooseTool(ZOOM);
    // Parks the pointer off the shape first, so a press that hit-tested the previous position
    // would find nothing.
    input->drag(at(300, 300), at(310, 300));
    input->press(at(50, 50));
    EXPECT_EQ(stage().mouseXY.x, at(50, 50).x);
    // 0 is the index of the first shape, not an empty result; no hit is _NO_SELECTION.
    EXPECT_EQ(stage().mouseOnShape, 0u);
    input->release();
}

// Space enters the hand mode through the stage's own key handler; each
// update pans by the pointer's movement since the update before it.
TEST_F(StageTest, HandModePansByThePointerMovement) {
    chooseTool(SELECT);
    // Leaves the last update at (90, 100). The first update in hand mode is at (100, 100) and so
    // pans by 10, although the press was at that same point.
    input->drag(PointData(90, 100), PointData(90, 100), 1);
    pressKey(GDK_KEY_space);
    ASSERT_EQ(TovuStage::toolMode, MODE_HAND);
    const PointData origin = stage().origin;
    input->press(PointData(100, 100));
    input->moveTo(PointData(100, 100));
    EXPECT_EQ(stage().origin.x, origin.x + 10);
    EXPECT_EQ(stage().origin.y, origin.y);
    // Moves 7 across and 3 up from (100, 100), which adds to the 10 already panned: 17 across and
    // -3 down in total.
    input->moveTo(PointData(107, 97));
    EXPECT_EQ(stage().origin.x, origin.x + 17);
    EXPECT_EQ(stage().origin.y, origin.y - 3);
    input->release();
    releaseKey(GDK_KEY_space);
    EXPECT_EQ(TovuStage::toolMode, MODE_SELECT);
}

struct IdleModeCase {
    const char* name;
    int mode;
    const char* trace;
};

class IdleModes : public StageTest, public ::testing::WithParamInterface<IdleModeCase> {};

// The zoom tool is a button; no button leaves the program without a tool,
// which only the start of the program has.
TEST_P(IdleModes, DragChangesNoSelection) {
    if (GetParam().mode == MODE_ZOOM) {
        chooseTool(ZOOM);
    } else {
        TovuStage::toolMode = GetParam().mode;
    }
    // Marker values only: the frame is empty, so these indices name no shape or node and merely
    // have to survive the drag.
    stage().selectedShapes = {0};
    stage().selectedNodes = {4};
    const PointData corner = stage().selectionCorner1;
    const PointData origin = stage().origin;
    const std::string out = captureStdout([&] { drag({100, 100}, {{140, 140}}); });
    EXPECT_EQ(stage().selectedShapes, std::vector<unsigned int>{0});
    EXPECT_EQ(stage().selectedNodes, std::vector<unsigned int>{4});
    EXPECT_EQ(stage().selectionCorner1.x, corner.x);
    EXPECT_EQ(stage().origin.x, origin.x);
    EXPECT_FALSE(stage().mouseDown);
    // Release converts the gesture points to stage coordinates.
    EXPECT_EQ(stage().draw1.x, 100);
}

INSTANTIATE_TEST_SUITE_P(Modes, IdleModes,
                         ::testing::Values(IdleModeCase{"zoom", MODE_ZOOM, "zoom"},
                                           IdleModeCase{"none", MODE_NONE, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageTest, TheZoomToolsReleasePrintsItsLine) {
    chooseTool(ZOOM);
    input->press(at(100, 100));
    // Emits the signal directly so that the handler runs inside the capture. The two offsets must
    // be written as doubles, because the emission takes variable arguments and a plain 0 would be
    // passed as an int.
    const std::string out = captureStdout(
        [&] { g_signal_emit_by_name(stage()._dragGesture->gobj(), "drag-end", 0.0, 0.0); });
    EXPECT_NE(out.find("Stage Zoom: revisit for gtkmm4\n"), std::string::npos);
}

// The offsets are the pointer's movement from the press point and degrees is the angle the line
// should end at. Since y grows downwards, positive angles point down.
struct SnapCase {
    const char* name;
    double dx, dy;
    double degrees;
};

class PolySnap : public StageTest, public ::testing::WithParamInterface<SnapCase> {};

// Control reaches the stage only through its own key handler.
TEST_P(PolySnap, ControlTurnsTheRubberBandOntoFifteenDegrees) {
    const SnapCase& c = GetParam();
    chooseTool(POLY);
    // Places the polygon's first point so that the next press has a rubber band to turn.
    click(0, 0);
    pressKey(GDK_KEY_Control_L);
    const PointData from = at(50, 50);
    input->press(from);
    input->moveTo(PointData(from.x + c.dx, from.y + c.dy));
    // Only the angle changes, the length is kept, and both are measured from the press point. The
    // offset (10, 9) has length 13.45 at about 42 degrees; at 30 degrees it ends 11.65 across and
    // 6.73 down.
    const double length = std::hypot(c.dx, c.dy);
    const double rad = c.degrees * 3.14159265 / 180;
    EXPECT_NEAR(stage().draw2.x, from.x + length * std::cos(rad), 1e-4);
    EXPECT_NEAR(stage().draw2.y, from.y + length * std::sin(rad), 1e-4);
    EXPECT_EQ(stage().drawConstraint.x, stage().draw2.x);
    EXPECT_EQ(stage().drawConstraint.y, stage().draw2.y);
    input->release();
    releaseKey(GDK_KEY_Control_L);
}

// The snapped angle is not simply the nearest multiple of 15: 42 degrees goes to 30 although 45 is
// closer, while 174.3 goes to 180.
INSTANTIATE_TEST_SUITE_P(Angles, PolySnap,
                         ::testing::Values(SnapCase{"diagonalStays", 10, 10, 45},
                                           SnapCase{"fortyTwoToThirty", 10, 9, 30},
                                           SnapCase{"nearlyBackIsBack", -10, 1, 180}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageTest, SecondaryClickEndsThePress) {
    input->press(at(5, 5));
    ASSERT_TRUE(stage().mouseDown);
    // Arrives while the primary button is still held, so the cleared mouseDown comes from this
    // press and not from a release.
    input->secondaryPress(at(5, 5));
    EXPECT_FALSE(stage().mouseDown);
    input->release();
}

// ---- new document and colours ----

// A document worked on with the tools, then New.
TEST_F(StageTest, NewGivesTheNewDocumentValues) {
    // First moves as many values as possible away from their defaults, since a field still at its
    // default would pass without being reset.
    TovuStage& s = stage();
    put(testing_support::rectangleShape(0, 0, 100, 100, ColorData(5, 6, 7, 8)).vectorData);
    chooseTool(SELECT);
    click(50, 50);
    click(50, 50); // rotate mode, the shape selected, its colours current
    action("Copy");
    chooseTool(NODE);
    drag({-5, -5}, {{5, 5}}); // a node selected
    chooseTool(POLY);
    click(300, 300);
    click(400, 300); // a polygon in progress
    testing_support::enterText(window->m_EntryStageFPS, "30");
    testing_support::enterText(window->m_EntryStrokeThickness, "9");
    // Makes sure the entry took effect; otherwise the 12 expected at the end could simply be the
    // start-up value.
    ASSERT_EQ(s.fps, 30u);
    const StrokeColorData stroke = TovuStage::stroke;
    const int mode = TovuStage::toolMode;
    // Called directly, which avoids the question that New asks about a changed document. The
    // stroke and the tool are copied beforehand for comparison.
    quietly([&] { s.cleanSlate(); });

    EXPECT_EQ(s.stageWidth, 800);
    EXPECT_EQ(s.stageHeight, 600);
    EXPECT_EQ(s.get_content_width(), 800);
    EXPECT_EQ(s.get_content_height(), 600);
    // Centred on the widget at once.
    EXPECT_EQ(s.origin.x, std::floor((s.get_width() - 800) / 2.0));
    EXPECT_EQ(s.origin.y, std::floor((s.get_height() - 600) / 2.0));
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
    // progress and the tool.
    StrokeColorData three = stroke;
    // The expected stroke is the earlier copy with one value changed, so the test does not depend
    // on which colour the selection made current.
    three.setThickness(3);
    EXPECT_EQ(TovuStage::stroke.toString(), three.toString());
    EXPECT_TRUE(TovuStage::fillColor.equalTo(ColorData(5, 6, 7, 8)));
    // Ten entries are the one copied rectangle, and the five below are the polygon's two placed
    // points, kept although polyCount is back at 0.
    EXPECT_EQ(s.clipboard.size(), 10u);
    EXPECT_EQ(s._polyVectors.vectorData.size(), 5u);
    EXPECT_EQ(TovuStage::toolMode, mode);
}

// The window's New shows the new thickness in the panel: the thickness the
// stroke tool applies and new shapes get.
TEST_F(StageTest, TheThicknessEntryShowsTheNewDocumentsThickness) {
    EXPECT_EQ(window->m_EntryStrokeThickness.get_text(), "3");
    // Moves the entry away from 3 first, so the last check passes only if New writes the text
    // back.
    testing_support::enterText(window->m_EntryStrokeThickness, "9");
    action("New");
    EXPECT_EQ(TovuStage::stroke.getThickness(), 3);
    EXPECT_EQ(window->m_EntryStrokeThickness.get_text(), "3");
}

TEST_F(StageTest, ColourAccessorsRoundTripEveryChannelValue) {
    // The getter divides by 255 and the setter multiplies and truncates, so a product a hair below
    // v would be stored as v - 1; this is why each of the 256 values is tried. Green runs the
    // other way, which exposes a swap with another channel.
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

// Truncation, not rounding: 0.5 x 255 = 127.5 is stored as 127 and 0.999 x 255 = 254.7 as 254.
// Input outside 0 to 1 ends at 0 or 255 instead of wrapping round.
TEST_P(ColourStore, ChannelsTimes255Truncated) {
    const ColourCase& c = GetParam();
    const Gdk::RGBA rgba(c.r, c.g, c.b, c.a);
    // A thickness set beforehand shows that setStroke replaces the colour channels and leaves the
    // thickness as it was.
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
    // 51 is chosen because 51 / 255 is 0.2; with the extremes 0 and 255 it covers both ends of the
    // range and a value between.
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
    // The control point comes first and the end point second. The quad is entry 4 of six, an index
    // the zoom test relies on.
    quad.setPoints({PointData(30, 30), PointData(60, 0), PointData(0, 0)});
    m.vectorData.push_back(quad);
    m.addEndFill();
    return m;
}

TEST_F(StageTest, PrintVectorsDumpsTheCurrentFrame) {
    put(oneQuadraticShape().vectorData);
    stage().origin = PointData(50, 50);
    const std::string out = captureStdout([&] { stage().printVectors(); });
    const std::string header = " TovuStage::printVectors <\n";
    ASSERT_EQ(out.rfind(header, 0), 0u) << out;
    const std::size_t count = out.find(std::string(25, ' ') + "6\n\n\n\n\n\n", header.size());
    ASSERT_NE(count, std::string::npos) << out;
    // Coordinates are printed with the origin of 50 added. The cubic control points lie two thirds
    // of the way from each end to the quadratic one at (80, 80): 50 + 2/3 x 30 = 70 from the
    // start, and 110 - 2/3 x 30 = 90 from the end.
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
    put(oneQuadraticShape().vectorData);
    stage().origin = PointData(50, 50);
    // With the reference on the origin, the stage's corner stays where it is and only the sizes
    // grow.
    stage().zoomReference = PointData(50, 50);
    stage().zoomRatio = 2;
    captureStdout([&] { stage().applyZoom(); });
    EXPECT_EQ(stage().origin.x, 50);
    EXPECT_EQ(stage().stageWidth, 1600);
    EXPECT_EQ(stage().stageHeight, 1200);
    // Read back through the window, which shows that zooming rewrites the stored points
    // themselves: (30, 30) becomes (60, 60) and (60, 0) becomes (120, 0).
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
    put(testing_support::rectangleShape(10, 10, 20, 20, ColorData(1, 2, 3, 255)).vectorData);
    chooseTool(SELECT);
    action("SelectAll");
    // Refreshes propX from the selection, so that left is the shape's real position before the
    // first key.
    quietly([&] { s.updateShapeXY(); });
    const double left = s.propX;
    pressKey(GDK_KEY_Shift_L);
    pressKey(GDK_KEY_Right);
    EXPECT_EQ(s.propX, left + 5); // the Shift press nudges by nothing, then 10 x 0.5
    EXPECT_EQ(testing_support::firstShapeX(*window), 15);
    // The nudge has moved the shape but is still marked as pending; letting go of the arrow key
    // clears the mark.
    EXPECT_TRUE(s.pendingStackDo);
    releaseKey(GDK_KEY_Right);
    EXPECT_FALSE(s.keyRightPressed);
    EXPECT_FALSE(s.pendingStackDo);

    const double originY = s.origin.y;
    // Shift has to be up before Control goes down, so that the next arrow press is tested with
    // Control alone.
    releaseKey(GDK_KEY_Shift_L);
    pressKey(GDK_KEY_Control_L);
    pressKey(GDK_KEY_Up);
    EXPECT_EQ(s.origin.y, originY + 2.5); // Control moves the stage against the arrow
    EXPECT_EQ(s.propX, left + 5);
    releaseKey(GDK_KEY_Up);
    releaseKey(GDK_KEY_Control_L);

    pressKey(GDK_KEY_space);
    EXPECT_EQ(TovuStage::toolMode, MODE_HAND);
    // Calls the handler directly to catch its printed line, and the release also has to bring back
    // the select tool that was active before the space key.
    const std::string out = captureStdout(
        [&] { s.on_key_released(GDK_KEY_space, 0, static_cast<Gdk::ModifierType>(0)); });
    EXPECT_EQ(TovuStage::toolMode, MODE_SELECT);
    EXPECT_NE(out.find(" TovuStage::on_key_release_event No Hand\n"), std::string::npos);
}

} // namespace
