// Tool buttons, the win.Tool action, the panels each tool shows and the view toggles.
#include <gtest/gtest.h>

#include <memory>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "support/stage_input.h"

using testing_support::captureStdout;
using testing_support::ensureGtk;

namespace {

// The order has to match window->toolButtons, which is indexed with these values from 0. The
// win.Tool action and Tool_onClick count from 1, so OVAL is 4 here but tool 5 there.
enum Button { SELECT, NODE, POLY, PENCIL, OVAL, RECTANGLE, STROKE, FILL, EYEDROP, ZOOM };

// Tests reach a tool in two ways that do not behave alike in every case: click() flips the toggle
// button, while Tool_onClick and the win.Tool action take a tool number.
class ToolTest : public testing_support::WindowFixture {
protected:
    // Flips the button's state as a mouse click would, so a click on a lit button first turns it
    // off. Returns what was printed meanwhile, which lets a test look for a redraw in the log.
    std::string click(Button b) {
        auto button = window->toolButtons[b];
        return captureStdout([&] { button->set_active(!button->get_active()); });
    }
    // Collects every lit button, so comparing the result with a list of one also proves that no
    // other button stayed lit.
    std::vector<Button> activeButtons() {
        std::vector<Button> active;
        for (int i = 0; i < 10; ++i) {
            if (window->toolButtons[i]->get_active()) {
                active.push_back(static_cast<Button>(i));
            }
        }
        return active;
    }
    // A polygon's first point, placed by a click on the shown stage.
    void startPolygon() {
        testing_support::StageInput input(*window);
        input.click(input.onStage(10, 10));
        // A failed ASSERT leaves only this helper, not the test that called it. POLY must already
        // be the active tool, or the click places no point.
        ASSERT_EQ(window->m_TovuStage.polyCount, 1u);
    }
};

} // namespace

TEST_F(ToolTest, EachToolSetsItsModeAndPanels) {
    struct Case {
        int tool;
        int mode;
        bool stage, fillStroke, node;
    };
    // The stage panel belongs to tools 1 and 10 and the node panel to tool 2 alone; the other
    // seven show the fill and stroke rows.
    const Case cases[] = {
        {1, MODE_SELECT, true, false, false},    {2, MODE_NODE, false, false, true},
        {3, MODE_DRAW_POLY, false, true, false}, {4, MODE_DRAW_PENCIL, false, true, false},
        {5, MODE_DRAW_OVAL, false, true, false}, {6, MODE_DRAW_RECT, false, true, false},
        {7, MODE_STROKE, false, true, false},    {8, MODE_FILL, false, true, false},
        {9, MODE_EYEDROP, false, true, false},   {10, MODE_ZOOM, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        captureStdout(
            [&] { window->activate_action("win.Tool", Glib::Variant<int>::create(c.tool)); });
        EXPECT_EQ(TovuStage::toolMode, c.mode);
        // No tool has number 0, so a state that was not read fails the comparison.
        int state = 0;
        window->toolAction->get_state(state);
        EXPECT_EQ(state, c.tool);
        EXPECT_EQ(window->m_BoxPropStage.get_visible(), c.stage);
        EXPECT_EQ(window->m_BoxPropFill.get_visible(), c.fillStroke);
        EXPECT_EQ(window->m_BoxPropStroke.get_visible(), c.fillStroke);
        // The RGBA details stay hidden even for tools that show the fill row, because they also
        // need that row to be expanded.
        EXPECT_FALSE(window->m_BoxPropFillRGBA.get_visible());
        EXPECT_FALSE(window->m_BoxPropShape.get_visible());
        EXPECT_EQ(window->m_BoxPropNodeXY.get_visible(), c.node);
    }
}

TEST_F(ToolTest, ClickingOvalTurnsSelectOffAndShowsTheColours) {
    TovuStage::fillColor = ColorData(10, 20, 30, 255);
    click(OVAL);
    EXPECT_EQ(activeButtons(), std::vector<Button>{OVAL});
    EXPECT_EQ(TovuStage::toolMode, MODE_DRAW_OVAL);
    EXPECT_TRUE(window->m_BoxPropFill.get_visible());
    EXPECT_FALSE(window->m_BoxPropStage.get_visible());
    EXPECT_NEAR(window->m_ColorButtonFill.get_rgba().get_red(), 10 / 255.0, 1e-3);
    EXPECT_EQ(window->currentTool, window->toolButtons[OVAL]);
    // The fill colour is static and would otherwise carry over into later tests.
    TovuStage::fillColor = ColorData(239, 41, 41, 255);
}

TEST_F(ToolTest, ClickingTheActiveButtonKeepsItLitAndTheTool) {
    click(OVAL);
    // This second click switches the toggle button off, so the window has to light it again for
    // the tool to stay marked.
    click(OVAL);
    EXPECT_EQ(activeButtons(), std::vector<Button>{OVAL});
    EXPECT_EQ(TovuStage::toolMode, MODE_DRAW_OVAL);
}

TEST_F(ToolTest, ToolKeyWhilePolyIsActiveKeepsTheHalfDrawnPolygon) {
    click(POLY);
    startPolygon();
    // Tool 2 is NODE. Chosen by number, it leaves the points in _polyVectors, whereas a click on
    // the NODE button, tested next, empties them.
    captureStdout([&] { window->Tool_onClick(2); });
    EXPECT_EQ(activeButtons(), std::vector<Button>{NODE});
    EXPECT_EQ(TovuStage::toolMode, MODE_NODE);
    EXPECT_TRUE(window->m_BoxPropNodeXY.get_visible());
    EXPECT_FALSE(window->m_TovuStage._polyVectors.isEmpty());
}

TEST_F(ToolTest, ClickingNodeWhilePolyIsActiveDiscardsThePolygon) {
    click(POLY);
    startPolygon();
    click(NODE);
    EXPECT_EQ(activeButtons(), std::vector<Button>{NODE});
    EXPECT_TRUE(window->m_TovuStage._polyVectors.isEmpty());
}

TEST_F(ToolTest, FillToolKeepsTheSelectionAndDoesNotRedraw) {
    // The index is written straight into the selection, since the test only asks whether the tool
    // change keeps the list.
    window->m_TovuStage.selectedShapes = {0};
    const std::string out = click(FILL);
    EXPECT_EQ(window->m_TovuStage.selectedShapes, std::vector<unsigned int>{0});
    // The redraw is recognised by the name that forceRenderFrames prints, so changing that output
    // would break both checks here.
    EXPECT_EQ(out.find("Tovu::forceRenderFrames"), std::string::npos);
    const std::string eyedrop = click(EYEDROP);
    EXPECT_TRUE(window->m_TovuStage.selectedShapes.empty());
    EXPECT_NE(eyedrop.find("Tovu::forceRenderFrames"), std::string::npos);
}

TEST_F(ToolTest, ZoomActionAndToolTenChooseTheSameTool) {
    captureStdout([&] { window->activate_action("win.ToolZoom"); });
    EXPECT_EQ(TovuStage::toolMode, MODE_ZOOM);
    // Going back to Select first makes sure that the mode seen afterwards was set by tool 10 and
    // not left by the zoom action.
    captureStdout([&] { window->Tool_onClick(1); });
    captureStdout([&] { window->Tool_onClick(10); });
    EXPECT_EQ(TovuStage::toolMode, MODE_ZOOM);
    // 11 lies past the last tool: the choice is printed, but neither the mode nor the marked tool
    // changes.
    const std::string out = captureStdout([&] { window->Tool_onClick(11); });
    EXPECT_NE(out.find("Choice 11 was selected."), std::string::npos);
    EXPECT_EQ(TovuStage::toolMode, MODE_ZOOM);
    int marked = 0;
    window->toolAction->get_state(marked);
    EXPECT_EQ(marked, 10);
}

TEST_F(ToolTest, RefreshShowsTheTweenOfTheCurrentFrame) {
    // 23 is the same code that the tween lists write for "Ease In" with "Ease Out"; here it is
    // read back into the two lists. A code of 0 means no tween and hides the whole row.
    captureStdout([&] { window->m_TovuFramesetManager.setTween(23); });
    captureStdout([&] { window->refreshUI(); });
    EXPECT_TRUE(window->m_BoxPropFrameTween.get_visible());
    EXPECT_EQ(window->m_ComboBoxTweenX.get_active_text(), "Ease In");
    EXPECT_EQ(window->m_ComboBoxTweenY.get_active_text(), "Ease Out");
    captureStdout([&] { window->m_TovuFramesetManager.setTween(0); });
    captureStdout([&] { window->refreshUI(); });
    EXPECT_FALSE(window->m_BoxPropFrameTween.get_visible());
}

TEST_F(ToolTest, TimelineToggleRemembersTheDivider) {
    // The position is set by hand so that the second toggle has to bring back this very value, not
    // a default. In between, the folded timeline leaves the divider at 30.
    window->m_PanedMain.set_position(200);
    captureStdout([&] { window->ToggleTimeline_onClick(); });
    EXPECT_EQ(window->m_PanedMain.get_position(), 30);
    captureStdout([&] { window->ToggleTimeline_onClick(); });
    EXPECT_EQ(window->m_PanedMain.get_position(), 200);
}

TEST_F(ToolTest, DetailPanelsToggleAndStayWithTheirRows) {
    // Tool 6 draws rectangles and shows the fill row, so expanding its details has a visible
    // effect.
    captureStdout([&] { window->Tool_onClick(6); });
    window->TogglePropertiesFill_onClick();
    EXPECT_TRUE(window->propFillExpanded);
    EXPECT_TRUE(window->m_BoxPropFillRGBA.get_visible());
    captureStdout([&] { window->Tool_onClick(1); });
    // Select hides the details together with their row, but the expanded flag survives, so tool 5
    // shows them again without another toggle.
    EXPECT_FALSE(window->m_BoxPropFillRGBA.get_visible());
    captureStdout([&] { window->Tool_onClick(5); });
    EXPECT_TRUE(window->m_BoxPropFillRGBA.get_visible());
    EXPECT_FALSE(window->m_BoxPropStrokeRGBA.get_visible());
}

TEST_F(ToolTest, FrameLabelNamesLayerAndFrame) {
    captureStdout([&] {
        window->LayerAdd_onClick();
        for (int i = 0; i < 6; ++i) {
            window->AddFrame_onClick();
        }
        // The frame is chosen explicitly, after six frames were added, so the label does not
        // depend on where the additions left the current frame. The new layer is expected to be
        // the current one, hence L 2.
        window->setCurrentFrame(7);
    });
    EXPECT_EQ(window->m_LabelFrame.get_text(), "L 2 F 7");
}
