#pragma once

#include <cairomm/surface.h>

#include "shape/pointdata.h"

class Tovu;
class TovuStage;

namespace testing_support {

// A point kept as it is: the two-number constructor keeps hundredths, a
// pointer position has more.
PointData exactly(double x, double y);

// Pointer input on the stage of a shown main window, delivered the way the
// toolkit delivers it: every step emits the stage's drag-gesture signal with
// the gesture's own arguments (the press point, then offsets from it), and
// then the main loop runs until the toolkit has painted the frames that the
// step asked for, so the stage's draw function runs between steps exactly
// as it does between real events. Points are widget coordinates; `onStage`
// turns a stage point into one.
class StageInput {
public:
    // Shows the window and waits for the stage's first paint.
    explicit StageInput(Tovu& window);

    PointData onStage(double x, double y) const;

    void press(const PointData& at);
    void moveTo(const PointData& to);
    // Releases where the pointer is.
    void release();
    // Keeps the button held while the toolkit paints `frames` frames.
    void hold(int frames);

    // A press and a release at one point, with no motion in between.
    void click(const PointData& at);
    // A click so quick that its press and release reach the stage before
    // the toolkit paints again.
    void quickClick(const PointData& at);
    // A press at `from`, `steps` motions in even steps to `to`, a release there.
    void drag(const PointData& from, const PointData& to, int steps = 8);

    // A press of the secondary button (the stage's click gesture).
    void secondaryPress(const PointData& at);

    // Lets the toolkit run `frames` frame-clock cycles (each paints what was
    // queued before it).
    void settle(int frames = 2);

    // The stage as the toolkit last painted it: the last draw's recording
    // replayed onto an image the size of the widget. Read it before the next
    // input step, which marks the kept context.
    Cairo::RefPtr<Cairo::ImageSurface> picture() const;

private:
    void emit(const char* signal, double x, double y);
    void send(const char* signal, double x, double y);

    Tovu& window;
    TovuStage& stage;
    PointData pressed;
    PointData pointer;
};

} // namespace testing_support
