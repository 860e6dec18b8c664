// The document hub: shape access with the hidden and locked rules, and the
// undo protocol with its undo base.
#include <gtest/gtest.h>

#include <memory>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"

using testing_support::captureStdout;
using testing_support::drawShape;
using testing_support::ensureGtk;
using testing_support::firstShapeX;
using testing_support::rectangleShape;
using testing_support::shapeCount;

namespace {

const ColorData kRed(239, 41, 41, 255);

class HubTest : public testing_support::WindowFixture {
protected:
    // Runs a window call with its trace lines kept out of the test output.
    template <typename F> void quietly(F&& f) { captureStdout(f); }
    // Goes through drawShape, which leaves a step to undo, unlike the forced addDataToFrame calls
    // that some tests use to fill a cell.
    void draw(double x) {
        quietly([&] { drawShape(*window, rectangleShape(x, 10, 20, 20, kRed)); });
    }
    void undo() {
        quietly([&] { window->Undo_onClick(); });
    }
    void redo() {
        quietly([&] { window->Redo_onClick(); });
    }
    void goToFrame(unsigned int frame) {
        quietly([&] { window->setCurrentFrame(frame); });
    }
    // The manager changes just the current header, so the window's current frame is set again to
    // itself to make the window take up the new cell, as the manager's setSelected does.
    void goToLayer(unsigned int layer) {
        quietly([&] {
            window->m_TovuLayerManager.setCurrentLayer(layer);
            window->setCurrentFrame(window->getCurrentFrame());
        });
    }
    // Counts the shapes of any cell and puts the current layer and frame back afterwards. It moves
    // through the two managers and not through window->setCurrentFrame, so that looking at a cell
    // does not run the window's own frame change between the steps under test.
    size_t shapesAt(unsigned int layer, unsigned int frame) {
        size_t count = 0;
        quietly([&] {
            const unsigned int savedLayer = window->getCurrentLayer();
            const unsigned int savedFrame = window->getCurrentFrame();
            window->m_TovuLayerManager.setCurrentLayer(layer);
            window->m_TovuFramesetManager.setCurrentFrame(frame);
            count = shapeCount(*window);
            window->m_TovuLayerManager.setCurrentLayer(savedLayer);
            window->m_TovuFramesetManager.setCurrentFrame(savedFrame);
        });
        return count;
    }
};

} // namespace

TEST_F(HubTest, UndoEmptiesTheCellAndRedoBringsTheShapeBack) {
    draw(10);
    EXPECT_EQ(shapeCount(*window), 1u);
    // The star in front of the title marks unsaved work, so drawing must have set it.
    EXPECT_EQ(window->get_title().raw(), "*Untitled - Ozmira");
    undo();
    EXPECT_EQ(shapeCount(*window), 0u);
    redo();
    EXPECT_EQ(shapeCount(*window), 1u);
}

// Each undo takes back one edit, also where the edits change from one cell
// to another; each redo brings one back.
TEST_F(HubTest, UndoTakesBackOneEditAtATimeAcrossCells) {
    // A new document has one frame, so two additions give the three that the test needs.
    quietly([&] {
        window->AddFrame_onClick();
        window->AddFrame_onClick();
    });
    ASSERT_EQ(window->m_TovuFramesetManager.frameCount(), 3u);
    goToFrame(1);
    draw(10);
    goToFrame(3);
    draw(50);
    draw(70);
    undo(); // frame 3 back to one shape
    EXPECT_EQ(window->getCurrentFrame(), 3u);
    EXPECT_EQ(shapesAt(1, 3), 1u);
    undo(); // frame 3 empty again
    EXPECT_EQ(shapesAt(1, 3), 0u);
    EXPECT_EQ(shapesAt(1, 1), 1u);
    undo(); // frame 1 becomes current and is empty again
    EXPECT_EQ(window->getCurrentFrame(), 1u);
    EXPECT_EQ(shapesAt(1, 1), 0u);
    EXPECT_EQ(shapesAt(1, 3), 0u);
    // Redo replays in the order of drawing: the shape at 10 in frame 1 first, then those at 50 and
    // 70 in frame 3.
    redo();
    EXPECT_EQ(shapesAt(1, 1), 1u);
    EXPECT_EQ(shapesAt(1, 3), 0u);
    redo();
    EXPECT_EQ(window->getCurrentFrame(), 3u);
    EXPECT_EQ(shapesAt(1, 3), 1u);
    redo();
    EXPECT_EQ(shapesAt(1, 3), 2u);
    redo(); // nothing further
    EXPECT_EQ(shapesAt(1, 1), 1u);
    EXPECT_EQ(shapesAt(1, 3), 2u);
}

TEST_F(HubTest, DrawingOnAHiddenLayerIsRecordedWhole) {
    draw(10);
    quietly([&] { window->ShowHideLayer_onClick(); });
    draw(50);
    // The plain read of a hidden layer is empty while shapeCount still finds both shapes. An undo
    // step recorded from the plain read would lose the first shape, and the undo below would not
    // come back to 1.
    EXPECT_TRUE(window->getFrameData(false).isEmpty());
    EXPECT_EQ(shapeCount(*window), 2u);
    undo();
    EXPECT_EQ(shapeCount(*window), 1u);
    redo();
    EXPECT_EQ(shapeCount(*window), 2u);
}

TEST_F(HubTest, FirstEditOfASecondLayerUndoesToItsOwnShapes) {
    quietly([&] { window->LayerAdd_onClick(); });
    ASSERT_EQ(window->getCurrentLayer(), 2u);
    // Shapes as a loaded project would hold them: written with force, no step.
    quietly([&] {
        window->m_TovuLayerManager.setCurrentLayer(1);
        window->addDataToFrame(rectangleShape(10, 10, 5, 5, kRed), true);
        window->m_TovuLayerManager.setCurrentLayer(2);
        window->addDataToFrame(rectangleShape(100, 10, 5, 5, kRed), true);
        window->addDataToFrame(rectangleShape(200, 10, 5, 5, kRed), true);
    });
    // Visits both layers and redraws before the edit, so the state that undo returns to has to be
    // that of layer 2 and not one left over from layer 1 or from the redraw.
    goToLayer(1);
    goToLayer(2);
    quietly([&] { window->forceRenderFrames(); });
    draw(300);
    EXPECT_EQ(shapesAt(2, 1), 3u);
    undo();
    // Layer 2 held shapes at 100 and 200 before the draw at 300, so undo must leave two. A state
    // taken from layer 1 would leave one shape at 10, which the checks on the count and on the
    // first x would both catch.
    EXPECT_EQ(shapesAt(2, 1), 2u);
    EXPECT_EQ(shapesAt(1, 1), 1u);
    EXPECT_EQ(firstShapeX(*window), 100);
}

TEST_F(HubTest, LockedLayerIgnoresWritesUnlessForced) {
    quietly([&] { window->LockUnlockLayer_onClick(); });
    ASSERT_TRUE(window->isLayerLocked());
    const auto shape = rectangleShape(10, 10, 5, 5, kRed);
    // Neither this call, which leaves out the force argument, nor the one below with false may
    // write to the locked layer.
    window->setFrameData(shape);
    window->addDataToFrame(shape, false);
    EXPECT_EQ(shapeCount(*window), 0u);
    window->addDataToFrame(shape, true);
    EXPECT_EQ(shapeCount(*window), 1u);
    // Forced writing replaces the content too: empty data clears the cell in spite of the lock.
    window->setFrameData(VectorDataManager(), true);
    EXPECT_EQ(shapeCount(*window), 0u);
}

TEST_F(HubTest, HiddenLayerReadsEmptyUnlessForced) {
    window->addDataToFrame(rectangleShape(10, 10, 5, 5, kRed), true);
    quietly([&] { window->ShowHideLayer_onClick(); });
    EXPECT_TRUE(window->getFrameData(false).isEmpty());
    EXPECT_EQ(shapeCount(*window), 1u);
    // Reading a frame by number takes no force argument here and follows the same rule for hidden
    // layers.
    EXPECT_TRUE(window->getFrameDataAt(1).isEmpty());
}

TEST_F(HubTest, UndoAndRedoPastTheEndsDoNothing) {
    undo();
    EXPECT_EQ(shapeCount(*window), 0u);
    draw(10);
    // Nothing has been undone since the draw, so redo has no step to bring back and the one shape
    // stays.
    redo();
    EXPECT_EQ(shapeCount(*window), 1u);
}

// Commands that renumber cells must not let an older record land in the
// cell that now carries its numbers.
TEST_F(HubTest, UndoAfterRenumberingTouchesNoOtherCell) {
    struct Case {
        const char* name;
        void (Tovu::*command)();
    };
    const Case cases[] = {
        {"delete layer", &Tovu::LayerDel_onClick},
        {"move layer down", &Tovu::LayerMoveDown_onClick},
        {"move layer to bottom", &Tovu::LayerMoveBottom_onClick},
        {"add frame", &Tovu::AddFrame_onClick},
        {"extend frame", &Tovu::ExtendFrame_onClick},
        {"duplicate frame", &Tovu::DuplicateFrame_onClick},
        {"remove frame", &Tovu::RemoveFrame_onClick},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        quietly([&] { window->New_onClick(); });
        // The setup gives the cells different counts: layer 1 has one shape in frame 1 and two in
        // frame 2, layer 2 has three in frame 1 and none drawn in frame 2. A record that lands in
        // the wrong cell therefore shows up as a changed count.
        quietly([&] { window->AddFrame_onClick(); });
        goToFrame(1);
        draw(10); // layer 1 frame 1: one shape
        goToFrame(2);
        draw(10);
        draw(20); // layer 1 frame 2: two shapes
        quietly([&] { window->LayerAdd_onClick(); });
        goToFrame(1);
        draw(30);
        draw(40);
        draw(50); // layer 2 frame 1: three shapes
        // The command acts on layer 2, frame 1, which is current after the last draw.
        quietly([&] { (window.get()->*c.command)(); });
        // Counted after the command, since it may have added or removed a layer or a frame.
        const unsigned int layers = window->m_TovuLayerManager.layerCount();
        const unsigned int frames = window->m_TovuFramesetManager.frameCount();
        std::vector<size_t> before;
        for (unsigned int l = 1; l <= layers; ++l) {
            for (unsigned int f = 1; f <= frames; ++f) {
                before.push_back(shapesAt(l, f));
            }
        }
        // Four undos followed by four redos have to come out even: whatever the undos take back
        // must return to the cell it came from.
        for (int i = 0; i < 4; ++i) {
            undo();
        }
        for (int i = 0; i < 4; ++i) {
            redo();
        }
        std::vector<size_t> after;
        for (unsigned int l = 1; l <= layers; ++l) {
            for (unsigned int f = 1; f <= frames; ++f) {
                after.push_back(shapesAt(l, f));
            }
        }
        EXPECT_EQ(after, before);
        // Takes the star off the title, so the next round's New_onClick does not start from a
        // title that shows unsaved work.
        quietly([&] { window->set_title("Untitled - Ozmira"); });
    }
}

TEST_F(HubTest, EditsAfterRenumberingUndoInTheirOwnCell) {
    quietly([&] { window->AddFrame_onClick(); });
    goToFrame(1);
    draw(10);
    quietly([&] { window->AddFrame_onClick(); }); // frame 2 now blank, old 2 moves to 3
    ASSERT_EQ(window->getCurrentFrame(), 2u);
    draw(20);
    // The step belongs to the inserted frame 2, so undo empties that frame and leaves the shape
    // drawn earlier in frame 1 alone.
    undo();
    EXPECT_EQ(shapesAt(1, 2), 0u);
    EXPECT_EQ(shapesAt(1, 1), 1u);
    redo();
    EXPECT_EQ(shapesAt(1, 2), 1u);
}
