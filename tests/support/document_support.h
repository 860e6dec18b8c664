#pragma once

#include <cairomm/cairomm.h>

#include <memory>
#include <string>
#include <vector>

#include "app/tovu.h"
#include "shape/colordata.h"
#include "shape/vectordatamanager.h"
#include "support/stage_input.h"

#include <gtest/gtest.h>

class LayerRenameDialog;
class TovuFrame;
class TovuFrameStrip;

namespace testing_support {

// A fresh main window per test, built and destroyed with its trace lines kept
// out of the test output.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<Tovu> window;
};

// A fresh main window, shown and laid out, with its timeline at hand.
class TimelineWindowFixture : public WindowFixture {
protected:
    void SetUp() override;
    TovuFrame* cell(unsigned int layer, unsigned int frame);
    // The widget that shows a layer's cells.
    TovuFrameStrip& strip(unsigned int layer);
};

// A fresh main window, shown, whose stage takes input through StageInput.
class InputWindowFixture : public WindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<StageInput> input;
};

// The same with the rectangle tool chosen.
class DrawingWindowFixture : public InputWindowFixture {
protected:
    void SetUp() override;
    // A rectangle tool drag from stage (x, 20) to (x + 30, 60): the outline
    // starts at x.
    void drawRectangleAt(double x);
};

// A filled and outlined rectangle shape, as the rectangle tool builds it.
VectorDataManager rectangleShape(double x, double y, double w, double h, ColorData fill,
                                 StrokeColorData stroke = StrokeColorData(0, 0, 0, 255));

// Draws a shape onto the current cell the way a drawing tool does: appended
// without force, then recorded as an undo step.
void drawShape(Tovu& window, const VectorDataManager& shape);

// The number of shapes (TYPE_INIT commands) in the current cell, read with force.
size_t shapeCount(Tovu& window);

// The x of the first shape's first TYPE_MOVE point in the current cell, or -1.
double firstShapeX(Tovu& window);

// Activates a window action as its menu item or key does; the trace is kept
// out of the test output.
void activate(Tovu& window, const char* action);
// Chooses a tool by its win.Tool number (1 Select ... 10 Zoom).
void chooseTool(Tovu& window, int tool);
// A primary-button click on a frame cell, on a layer header's label or on a
// layer header at x (its eye, its lock), through the timeline's drag
// gestures as the toolkit delivers it.
void clickCell(Tovu& window, unsigned int layer, unsigned int frame);
void clickLayerLabel(Tovu& window, unsigned int layer);
void clickLayerHeader(Tovu& window, unsigned int layer, double x);
// The layer rename dialog that win.LayerRename shows, or null.
LayerRenameDialog* shownRenameDialog();
// The x of every TYPE_MOVE in the shapes the cell shows (a held cell its key
// frame's, not interpolated), in order; empty for a null or empty cell.
std::vector<double> outlineStarts(Tovu& window, unsigned int layer, unsigned int frame);

// A stage-sized image the window composites onto, as the stage's own draw
// function would give it.
struct CompositeImage {
    std::shared_ptr<Cairo::ImageSurface> surface;
    unsigned char r(int x, int y) const;
    unsigned char g(int x, int y) const;
    unsigned char b(int x, int y) const;
    std::string rgb(int x, int y) const; // "R G B"
};

// Points the stage's drawing context at a fresh image, runs `pass` and
// answers the image; the context is restored afterwards.
CompositeImage composite(Tovu& window, void (Tovu::*pass)());

} // namespace testing_support
