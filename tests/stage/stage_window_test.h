#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/tovu.h"
#include "stage/stage.h"
#include "stage_test_support.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "support/stage_input.h"
#include "timeline/frame.h"
#include "timeline/frameset.h"

namespace stagetest {

// The tools as the win.Tool action numbers them.
enum Tool { SELECT = 1, NODE, POLY, PENCIL, OVAL, RECTANGLE, STROKE, FILL, EYEDROP, ZOOM };

// A shown main window whose stage takes pointer input as a user gives it:
// presses, motions and releases through the stage's drag gesture, with the
// toolkit painting in between. Points are stage coordinates.
class StageWindowTest : public testing_support::InputWindowFixture {
protected:
    template <typename F> void quietly(F&& f) { testing_support::captureStdout(f); }
    TovuStage& stage() { return window->m_TovuStage; }

    // A window action, as a menu item or its key runs it.
    void action(const std::string& name) {
        quietly([&] { window->activate_action("win." + name); });
        input->settle();
    }
    void chooseTool(Tool tool) {
        quietly([&] { window->activate_action("win.Tool", Glib::Variant<int>::create(tool)); });
        input->settle();
    }
    void undo() { action("Undo"); }
    // A key through the stage's own key handlers, which are not connected:
    // no key event reaches them.
    void pressKey(unsigned int key) {
        quietly([&] { stage().on_key_pressed(key, 0, static_cast<Gdk::ModifierType>(0)); });
    }
    void releaseKey(unsigned int key) {
        quietly([&] { stage().on_key_released(key, 0, static_cast<Gdk::ModifierType>(0)); });
    }

    PointData at(double x, double y) const { return input->onStage(x, y); }
    void press(double x, double y) { input->press(at(x, y)); }
    void moveTo(double x, double y) { input->moveTo(at(x, y)); }
    void release() { input->release(); }
    void click(double x, double y) { input->click(at(x, y)); }
    // A press at `from`, a motion to each point of `path` in turn, and the
    // release at the last one.
    void drag(const PointData& from, const std::vector<PointData>& path) {
        press(from.x, from.y);
        for (const PointData& p : path) {
            moveTo(p.x, p.y);
        }
        release();
    }

    std::vector<VectorData> frame() { return window->getFrameData(true).vectorData; }
    // Shapes put into the current cell the way an opened project puts them
    // (forced), recorded so that undoing the next edit comes back to them.
    void put(const std::vector<VectorData>& shapes) {
        quietly([&] {
            window->setFrameData(VectorDataManager(shapes), true);
            window->stackDo();
            window->forceRenderFrames();
        });
        input->settle();
    }
    int undoCursor() { return window->m_UnRe.stackIndex; }
    // A cell's own shapes (a held cell's key frame's, not interpolated).
    std::vector<VectorData> cellOf(unsigned int layer, unsigned int frame) {
        std::vector<VectorData> v;
        quietly([&] {
            v = window->m_TovuFramesetManager.getFramesetAt(layer)
                    ->getFrameAt(frame)
                    ->getFrameData()
                    .vectorData;
        });
        return v;
    }
    // A frame or a layer made current by a click on its cell or header.
    void currentFrame(unsigned int frame) {
        testing_support::clickCell(*window, window->getCurrentLayer(), frame);
        input->settle();
        ASSERT_EQ(window->getCurrentFrame(), frame);
    }
    void currentLayer(unsigned int layer) {
        testing_support::clickLayerLabel(*window, layer);
        input->settle();
        ASSERT_EQ(window->getCurrentLayer(), layer);
    }

private:
    SavedStageState savedState;
};

} // namespace stagetest
