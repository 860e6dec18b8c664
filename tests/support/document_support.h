#pragma once

#include <cairomm/cairomm.h>

#include <memory>
#include <string>

#include "app/tovu.h"
#include "shape/colordata.h"
#include "shape/vectordatamanager.h"

#include <gtest/gtest.h>

namespace testing_support {

// A fresh main window per test, built and destroyed with its trace lines kept
// out of the test output.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<Tovu> window;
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
