/*
 * Drives the stage by emitting signals on its own gestures, then lets the frame clock run so that
 * the stage redraws between steps. The press point and the latest pointer position are kept
 * between calls, because motions and releases are reported as offsets from the press. A gesture
 * therefore has to go press, moveTo, release; click and drag put these together.
 */
#include "support/stage_input.h"

#include <gtest/gtest.h>

#include "app/tovu.h"
#include "stage/stage.h"
#include "support/gtk_support.h"

namespace testing_support {

PointData exactly(double x, double y) {
    PointData p;
    p.x = x;
    p.y = y;
    return p;
}

StageInput::StageInput(Tovu& w) : window(w), stage(w.m_TovuStage) {
    bool painted = false;
    captureStdout([&] {
        window.show();
        painted = waitFor([&] { return stage.get_mapped() && stage.widgetWidth > 0; });
    });
    // A constructor cannot use the ASSERT macros, which return from the function, so a missing
    // paint is recorded and the test goes on.
    EXPECT_TRUE(painted) << "the stage was never painted";
    settle();
}

PointData StageInput::onStage(double x, double y) const {
    return exactly(x + stage.origin.x, y + stage.origin.y);
}

void StageInput::send(const char* signal, double x, double y) {
    captureStdout([&] { g_signal_emit_by_name(stage._dragGesture->gobj(), signal, x, y); });
}

void StageInput::emit(const char* signal, double x, double y) {
    send(signal, x, y);
    settle();
}

void StageInput::press(const PointData& at) {
    pressed = pointer = at;
    emit("drag-begin", at.x, at.y);
}

void StageInput::moveTo(const PointData& to) {
    pointer = to;
    // Offsets count from the press, not from the last motion: pressed at x = 10, moves to 15 and
    // then 20 send 5 and then 10.
    emit("drag-update", to.x - pressed.x, to.y - pressed.y);
}

void StageInput::release() {
    emit("drag-end", pointer.x - pressed.x, pointer.y - pressed.y);
}

void StageInput::hold(int frames) {
    settle(frames);
}

void StageInput::click(const PointData& at) {
    press(at);
    release();
}

void StageInput::quickClick(const PointData& at) {
    pressed = pointer = at;
    // send() does not settle, so no frame is painted between this and the release.
    send("drag-begin", at.x, at.y);
    emit("drag-end", 0, 0);
}

void StageInput::drag(const PointData& from, const PointData& to, int steps) {
    press(from);
    for (int i = 1; i <= steps; ++i) {
        // From 0 to 30 in eight steps goes 3.75, 7.5 and so on up to 30. With no steps the release
        // comes at `from`.
        moveTo(exactly(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps));
    }
    release();
}

void StageInput::secondaryPress(const PointData& at) {
    captureStdout(
        [&] { g_signal_emit_by_name(stage._clickGesture->gobj(), "pressed", 1, at.x, at.y); });
    settle();
}

Cairo::RefPtr<Cairo::ImageSurface> StageInput::picture() const {
    auto image = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, stage.get_width(),
                                             stage.get_height());
    if (stage.cr) {
        auto cr = Cairo::Context::create(image);
        cr->set_source(stage.cr->get_target(), 0, 0);
        cr->paint();
    }
    return image;
}

// A tick callback keeps the frame clock running; every cycle runs the
// update, layout and paint phases, so after n ticks everything queued before
// the first one has been painted.
void StageInput::settle(int frames) {
    int ticks = 0;
    const guint id = stage.add_tick_callback([&](const Glib::RefPtr<Gdk::FrameClock>&) {
        ++ticks;
        return true;
    });
    // The first tick opens a cycle, so `frames` full cycles are over only at tick frames + 1: the
    // default of 2 waits for the third. The callback refers to the local count and must be removed
    // before it goes.
    captureStdout([&] { waitFor([&] { return ticks > frames; }, 2000); });
    stage.remove_tick_callback(id);
}

} // namespace testing_support
