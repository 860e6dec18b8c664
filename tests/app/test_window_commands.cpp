// The window's document commands: New with the unsaved-work question, the
// edit commands on the selection, the layer and frame commands.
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

// Each test reads the state of the window itself after a command. The actions go through
// captureStdout, which also hands back what they print, so a test can check that text as well.
class CommandsTest : public testing_support::WindowFixture {
protected:
    // Takes handlers without arguments or result. The raw pointer is needed because unique_ptr has
    // no ->* operator. Handlers with an argument, or whose output matters, are called directly.
    void run(void (Tovu::*command)()) {
        captureStdout([&] { (window.get()->*command)(); });
    }
    // Shapes differ only in x, so firstShapeX tells which of them comes first.
    void draw(double x) {
        captureStdout([&] { drawShape(*window, rectangleShape(x, 10, 20, 20, kRed)); });
    }
    void selectAll() {
        captureStdout([&] { window->m_TovuStage.selectAllShapes(); });
    }
    std::string title() { return window->get_title(); }
};

} // namespace

TEST_F(CommandsTest, NewWithUnsavedWorkAsksAndNoKeepsEverything) {
    draw(10);
    ASSERT_EQ(title(), "*Untitled - Ozmira");
    run(&Tovu::New_onClick);
    EXPECT_TRUE(window->m_MessageDialogUnsaved.get_visible());
    // Asking alone discards nothing; the shape stays until the question is answered.
    EXPECT_EQ(shapeCount(*window), 1u);
    captureStdout([&] { window->onDisregardUnsavedWorkResponse(Gtk::ResponseType::NO); });
    EXPECT_FALSE(window->m_MessageDialogUnsaved.get_visible());
    EXPECT_EQ(shapeCount(*window), 1u);
    EXPECT_EQ(title(), "*Untitled - Ozmira");
}

TEST_F(CommandsTest, YesStartsANewDocumentAndTheNextNewAsksAgain) {
    // The second layer makes the later count of 1 prove that layers are reset too, not only the
    // shapes.
    captureStdout([&] { window->LayerAdd_onClick(); });
    draw(10);
    run(&Tovu::New_onClick);
    captureStdout([&] { window->onDisregardUnsavedWorkResponse(Gtk::ResponseType::YES); });
    EXPECT_FALSE(window->m_MessageDialogUnsaved.get_visible());
    EXPECT_EQ(shapeCount(*window), 0u);
    EXPECT_EQ(window->m_TovuLayerManager.layerCount(), 1u);
    EXPECT_EQ(title(), "Untitled - Ozmira");
    draw(10);
    // Close asks through the same dialog, which must come up again after its earlier Yes.
    captureStdout([&] { window->activate_action("win.Close"); });
    EXPECT_TRUE(window->m_MessageDialogUnsaved.get_visible());
    EXPECT_EQ(shapeCount(*window), 1u);
}

// Moving around and choosing tools change nothing a save writes.
TEST_F(CommandsTest, NewWithoutChangesResetsAtOnce) {
    captureStdout([&] {
        // Leaves the select tool first, so that finding MODE_SELECT at the end shows that New
        // reset it.
        window->activate_action("win.Tool", Glib::Variant<int>::create(6));
        window->activate_action("win.NextFrame");
        window->m_ToggleButtonOnion.set_active(true);
    });
    ASSERT_EQ(title(), "Untitled - Ozmira");
    run(&Tovu::New_onClick);
    EXPECT_FALSE(window->m_MessageDialogUnsaved.get_visible());
    EXPECT_EQ(TovuStage::toolMode, MODE_SELECT);
}

TEST_F(CommandsTest, CutTwoShapesThenUndoBringsThemBack) {
    draw(10);
    draw(50);
    selectAll();
    run(&Tovu::Cut_onClick);
    EXPECT_EQ(shapeCount(*window), 0u);
    EXPECT_FALSE(window->m_TovuStage.clipboard.empty());
    // One Undo restores both shapes, and the clipboard outlives it: 2 restored plus 2 pasted make
    // 4.
    run(&Tovu::Undo_onClick);
    EXPECT_EQ(shapeCount(*window), 2u);
    run(&Tovu::Paste_onClick);
    EXPECT_EQ(shapeCount(*window), 4u);
}

TEST_F(CommandsTest, DuplicateNeedsTheSelectToolAndAnUnlockedLayer) {
    draw(10);
    selectAll();
    captureStdout([&] { window->Tool_onClick(2); }); // node tool
    run(&Tovu::Duplicate_onClick);
    EXPECT_EQ(shapeCount(*window), 1u);
    captureStdout([&] { window->Tool_onClick(1); });
    // Selects again under the select tool, so that only the lock can stop the next Duplicate.
    selectAll();
    run(&Tovu::LockUnlockLayer_onClick);
    run(&Tovu::Duplicate_onClick);
    EXPECT_EQ(shapeCount(*window), 1u);
    run(&Tovu::LockUnlockLayer_onClick);
    // Nothing is selected anew here: the selection has to survive locking and unlocking for the
    // count to reach 2.
    run(&Tovu::Duplicate_onClick);
    EXPECT_EQ(shapeCount(*window), 2u);
}

TEST_F(CommandsTest, RaiseWithNothingSelectedRecordsNothing) {
    draw(10);
    draw(50);
    captureStdout([&] { window->m_TovuStage.deselectSelectedShapes(); });
    // Counted after the deselection, so that only a step recorded by Raise could change the size.
    const size_t steps = window->m_UnRe.stack.size();
    run(&Tovu::Raise_onClick);
    EXPECT_EQ(window->m_UnRe.stack.size(), steps);
    EXPECT_EQ(firstShapeX(*window), 10);
}

TEST_F(CommandsTest, RaiseToTopMovesTheSelectedShapeLast) {
    draw(10);
    draw(50);
    // Index 0 is the shape drawn first, at 10; once it moves last, the one at 50 leads.
    captureStdout([&] { window->m_TovuStage.setSelectedShapes({0}); });
    run(&Tovu::RaiseToTop_onClick);
    EXPECT_EQ(firstShapeX(*window), 50);
}

TEST_F(CommandsTest, DeleteLayerKeepsTheLastLayer) {
    const std::string out = captureStdout([&] { window->LayerDel_onClick(); });
    // The printed line proves that the handler ran, so the remaining layer was kept by the command
    // and not by a call that never happened.
    EXPECT_NE(out.find("Layer Delete Button clicked."), std::string::npos);
    EXPECT_EQ(window->m_TovuLayerManager.layerCount(), 1u);
}

TEST_F(CommandsTest, DeleteLayerOfThreeShowsTheLayerThatBecomesCurrent) {
    run(&Tovu::LayerAdd_onClick);
    run(&Tovu::LayerAdd_onClick);
    captureStdout([&] { window->m_TovuLayerManager.setCurrentLayer(2); });
    run(&Tovu::LayerDel_onClick);
    EXPECT_EQ(window->m_TovuLayerManager.layerCount(), 2u);
    EXPECT_EQ(window->m_TovuFramesetManager.layerCount(), 2u);
    // Numbers are positions and labels travel with their layer: with layer 2 of 3 gone, the former
    // third stands at position 2, still labelled "Layer 3". The layer and frameset managers must
    // both drop to 2.
    EXPECT_EQ(window->getCurrentLayer(), 2u);
    EXPECT_EQ(window->m_TovuLayerManager.getLabel(), "Layer 3");
    EXPECT_EQ(window->m_LabelFrame.get_text(), "L 2 F 1");
}

TEST_F(CommandsTest, MovingTheTopLayerUpDoesNothingAndDoesNotRedraw) {
    run(&Tovu::LayerAdd_onClick);
    const std::string out = captureStdout([&] { window->LayerMoveUp_onClick(); });
    // A redraw is recognised by this text in the captured output, so it has to match what the
    // redraw prints.
    EXPECT_EQ(out.find("Tovu::forceRenderFrames"), std::string::npos);
    EXPECT_EQ(window->m_TovuLayerManager.getLabel(), "Layer 2");
    EXPECT_EQ(window->getCurrentLayer(), 2u);
    run(&Tovu::LayerMoveBottom_onClick);
    // The current number follows the moved layer from 2 to 1, while its label stays.
    EXPECT_EQ(window->getCurrentLayer(), 1u);
    EXPECT_EQ(window->m_TovuLayerManager.getLabel(), "Layer 2");
}

TEST_F(CommandsTest, PasteFrameReplacesTheShapesAsOneStep) {
    draw(10);
    run(&Tovu::CopyFrame_onClick); // the clipboard holds the shape at 10
    run(&Tovu::AddFrame_onClick);
    // Add Frame has moved on to frame 2, so these two shapes are what the paste replaces.
    draw(70);
    draw(90);
    run(&Tovu::PasteFrame_onClick);
    EXPECT_EQ(shapeCount(*window), 1u);
    EXPECT_EQ(firstShapeX(*window), 10);
    // A single Undo must take back the pasted shape and return both replaced ones; with removal
    // and insertion recorded apart, it would stop halfway.
    run(&Tovu::Undo_onClick);
    EXPECT_EQ(shapeCount(*window), 2u);
    EXPECT_EQ(firstShapeX(*window), 70);
}

// Add Frame gives a blank key frame on every layer, hidden and locked ones
// too; the frame it follows keeps its shapes.
TEST_F(CommandsTest, AddFrameGivesABlankKeyFrameOnEveryLayer) {
    const struct {
        const char* name;
        const char* toggle;
    } cases[] = {
        {"plain", nullptr}, {"hidden", "win.ShowHideLayer"}, {"locked", "win.LockUnlockLayer"}};
    for (const auto& c : cases) {
        // A fresh window for each case, so that no added frame and no hidden or locked state
        // carries over.
        captureStdout([&] { window = std::make_unique<Tovu>(""); });
        draw(10);
        if (c.toggle != nullptr) {
            // Toggled after drawing, so the shape is already in place when the layer is hidden or
            // locked.
            captureStdout([&] { window->activate_action(c.toggle); });
        }
        captureStdout([&] { window->activate_action("win.AddFrame"); });
        EXPECT_EQ(window->getCurrentFrame(), 2u) << c.name;
        EXPECT_EQ(shapeCount(*window), 0u) << c.name;
        // Goes back to frame 1, where the count of 1 shows that the drawn shape stayed behind.
        testing_support::clickCell(*window, 1, 1);
        EXPECT_EQ(shapeCount(*window), 1u) << c.name;
    }
}

TEST_F(CommandsTest, DeleteFrameEmptiesTheFrameAsOneStep) {
    draw(10);
    draw(50);
    run(&Tovu::DeleteFrame_onClick);
    EXPECT_EQ(shapeCount(*window), 0u);
    // Both shapes return with one Undo, so the emptying is a single step however many shapes it
    // removes.
    run(&Tovu::Undo_onClick);
    EXPECT_EQ(shapeCount(*window), 2u);
}

TEST_F(CommandsTest, QuitWithoutChangesEndsAtOnce) {
    // Shown first, so that being invisible afterwards is the work of Quit.
    window->show();
    run(&Tovu::Quit_onClick);
    EXPECT_FALSE(window->get_visible());
    EXPECT_FALSE(window->m_MessageDialogUnsaved.get_visible());
}
