#include <iostream>

#include "app/tovu.h"

// Tool switching and the visibility of the property panels.

namespace {

// What switchTool does for one tool. The tooltip doubles as the key that finds the tool's button,
// so it must equal the button's text exactly. The stroke row, for example, shows the fill and
// stroke panel and reloads the colours, but neither resets the nodes nor redraws.
struct ToolSwitch {
    const char* tooltip;
    int mode;
    bool stagePanel;
    bool fillStroke;
    bool nodePanel;
    bool reloadColours;
    bool resetNodes;
    bool redraw;
};

// One row per tool, in win.Tool order (1 Select … 10 Zoom).
const ToolSwitch kTools[] = {
    {"Select Tool", MODE_SELECT, true, false, false, false, true, true},
    {"Node Tool", MODE_NODE, false, false, true, true, true, true},
    {"Poly Tool", MODE_DRAW_POLY, false, true, false, true, true, false},
    {"Pencil Tool", MODE_DRAW_PENCIL, false, true, false, true, true, false},
    {"Oval Tool", MODE_DRAW_OVAL, false, true, false, true, true, false},
    {"Rectangle Tool", MODE_DRAW_RECT, false, true, false, true, true, false},
    {"Stroke Tool", MODE_STROKE, false, true, false, true, false, false},
    {"Fill Tool", MODE_FILL, false, true, false, true, false, false},
    {"Eyedrop Tool", MODE_EYEDROP, false, true, false, true, true, true},
    {"Zoom Tool", MODE_ZOOM, true, false, false, true, true, true},
};

// The order in which a clicked button's tooltip is matched.
const int kMatchOrder[] = {1, 2, 3, 5, 6, 4, 7, 8, 9, 10};

// Null for a digit without a name, which tells refreshUI to leave that combo box as it is.
const char* tweenText(unsigned int digit) {
    switch (digit) {
    case 1:
        return "Linear";
    case 2:
        return "Ease In";
    case 3:
        return "Ease Out";
    default:
        return nullptr;
    }
}

} // namespace

void Tovu::switchTool(int tool) {
    const ToolSwitch& t = kTools[tool - 1];
    toolsButtonToggle(t.tooltip);
    propStageSetVisible(t.stagePanel);
    propFillStrokeSetVisible(t.fillStroke);
    propShapePropertiesSetVisible(false);
    propNodeXYSetVisible(t.nodePanel);
    if (t.reloadColours) {
        // The whole of each current colour, alpha and thickness included: the
        // stroke and fill tools apply what the panel shows.
        updateColors();
    }
    TovuStage::toolMode = t.mode;
    showCurrentTool(tool);
    if (t.resetNodes) {
        m_TovuStage.initNodeTool();
    }
    if (t.redraw) {
        forceRenderFrames();
    }
}

// However the tool was chosen (its button, the Tools menu, its key, Select
// All, a finished polygon), its button is the one lit and the menu's radio
// item is the one marked.
void Tovu::showCurrentTool(int tool) {
    Gtk::ToggleButton* button = toolButtons[tool - 1];
    showingTool = true;
    for (auto other : toolButtons) {
        other->set_active(other == button);
    }
    showingTool = false;
    currentTool = button;
    toolAction->change_state(tool);
}

void Tovu::ToolSelect_onClick() {
    switchTool(1);
}
void Tovu::ToolNode_onClick() {
    switchTool(2);
}
void Tovu::ToolPoly_onClick() {
    switchTool(3);
}
void Tovu::ToolPencil_onClick() {
    switchTool(4);
}
void Tovu::ToolOval_onClick() {
    switchTool(5);
}
void Tovu::ToolRectangle_onClick() {
    switchTool(6);
}
void Tovu::ToolStroke_onClick() {
    switchTool(7);
}
void Tovu::ToolFill_onClick() {
    switchTool(8);
}
void Tovu::ToolEyedrop_onClick() {
    switchTool(9);
}
void Tovu::ToolZoom_onClick() {
    switchTool(10);
}

void Tovu::ToolButtons_onClick(Gtk::ToggleButton* button) {
    if (showingTool) {
        return;
    }
    if (!button->get_active()) {
        // A click on the lit button keeps its tool, and the button lit.
        if (button == currentTool) {
            showingTool = true;
            button->set_active(true);
            showingTool = false;
        }
        return;
    }
    if (currentTool != nullptr && currentTool->get_tooltip_text() == "Poly Tool") {
        m_TovuStage.cancelDrawingPoly();
    }
    currentTool = button;
    const Glib::ustring tooltip = button->get_tooltip_text();
    for (int tool : kMatchOrder) {
        if (tooltip == kTools[tool - 1].tooltip) {
            switchTool(tool);
            return;
        }
    }
    std::cout << tooltip << ".active " << button->get_active() << " Button clicked.\n";
}

void Tovu::toolsButtonToggle(std::string name) {
    for (size_t i = 0; i < toolButtons.size(); ++i) {
        auto button = toolButtons[i];
        if (button->get_active() && button->get_tooltip_text().raw() != name) {
            std::cout << "toggled OFF i " << i << "\t" << button->get_tooltip_text() << "\n";
            showingTool = true;
            button->set_active(false);
            showingTool = false;
            break;
        }
    }
    m_TovuStage.unpressKeys();
}

// The action's state becomes the tool chosen; a number that names no tool
// leaves the tool, and the state, as they are.
void Tovu::Tool_onClick(int tool) {
    if (tool >= 1 && tool <= 10) {
        switchTool(tool);
    } else {
        std::cout << "Choice " << tool << " was selected.\n";
    }
}

void Tovu::propStageSetVisible(bool visible) {
    if (visible) {
        showStageSettings();
    }
    m_BoxPropStage.set_visible(visible);
}

void Tovu::propFillStrokeSetVisible(bool visible) {
    m_BoxPropFill.set_visible(visible);
    m_BoxPropStroke.set_visible(visible);
    // The colour details show only when their group is visible and the user has them unfolded, so
    // hiding the group does not forget the unfolded state.
    m_BoxPropFillRGBA.set_visible(visible && propFillExpanded);
    m_BoxPropStrokeRGBA.set_visible(visible && propStrokeExpanded);
}

void Tovu::propShapePropertiesSetVisible(bool visible) {
    // The values are refreshed on hiding too, not just on showing.
    updateShapeProperties();
    m_BoxPropShape.set_visible(visible);
}

void Tovu::propNodeXYSetVisible(bool visible) {
    updateNodeXY();
    m_BoxPropNodeXY.set_visible(visible);
}

void Tovu::propFrameTweenSetVisible(bool visible) {
    m_BoxPropFrameTween.set_visible(visible);
}

unsigned int Tovu::getTween() {
    return m_TovuFramesetManager.getTween();
}

void Tovu::refreshUI() {
    // A window still being built is shown by its application, which first
    // gives it the menu bar.
    if (get_application()) {
        show();
    }
    switch (TovuStage::toolMode) {
    case MODE_SELECT:
        // The select tool shows the stage's settings while nothing is
        // selected, and otherwise the selection as the current frame has it.
        propNodeXYSetVisible(false);
        propStageSetVisible(m_TovuStage.selectedShapes.empty());
        followSelection();
        break;
    case MODE_DRAW_RECT:
    case MODE_DRAW_POLY:
    case MODE_DRAW_OVAL:
    case MODE_DRAW_PENCIL:
        propNodeXYSetVisible(false);
        propStageSetVisible(false);
        break;
    case MODE_NODE:
        propFillStrokeSetVisible(false);
        propStageSetVisible(false);
        propShapePropertiesSetVisible(false);
        break;
    case MODE_NONE:
        propNodeXYSetVisible(false);
        propFillStrokeSetVisible(false);
        propShapePropertiesSetVisible(false);
        break;
    default:
        break;
    }
    const unsigned int tween = getTween();
    if (tween != 0) {
        showingFrameTween = true;
        if (auto x = tweenText(tween / 10)) {
            m_ComboBoxTweenX.set_active_text(x);
        }
        if (auto y = tweenText(tween % 10)) {
            m_ComboBoxTweenY.set_active_text(y);
        }
        showingFrameTween = false;
    }
    propFrameTweenSetVisible(tween != 0);
}

void Tovu::followSelection() {
    if (m_TovuStage.selectedShapes.empty()) {
        return;
    }
    m_TovuStage.updateShapeXY();
    updateColors();
}

void Tovu::updateFrameLabel() {
    m_LabelFrame.set_text("L " + std::to_string(getCurrentLayer()) + " F " +
                          std::to_string(getCurrentFrame()));
}

void Tovu::ToggleTimeline_onClick() {
    timestamp_IN();
    std::cout << " Tovu::ToggleTimeline_onClick\n";
    timestamp_OUT();
    // Position 30 itself marks the folded state. From 200, the first click saves 200 and moves to
    // 30, and the next restores 200.
    if (m_PanedMain.get_position() == 30) {
        m_PanedMain.set_position(timelinePaneSaved);
    } else {
        timelinePaneSaved = m_PanedMain.get_position();
        m_PanedMain.set_position(30);
    }
    forceRenderFrames();
}

void Tovu::ToggleProperties_onClick() {
    timestamp_IN();
    std::cout << " Tovu::ToggleProperties_onClick\n";
    timestamp_OUT();
    // Any position other than the hidden one counts as shown. Unlike the timeline, a dragged
    // position is not saved: unfolding returns to propertiesPaneShown.
    if (m_PanedStage.get_position() == propertiesPaneHidden) {
        m_PanedStage.set_position(propertiesPaneShown);
    } else {
        m_PanedStage.set_position(propertiesPaneHidden);
    }
    forceRenderFrames();
}

void Tovu::TogglePropertiesFill_onClick() {
    // Derived from what is on screen rather than from the old flag, then kept for
    // propFillStrokeSetVisible to use at the next tool switch.
    propFillExpanded = !m_BoxPropFillRGBA.get_visible();
    m_BoxPropFillRGBA.set_visible(propFillExpanded);
}

void Tovu::TogglePropertiesStroke_onClick() {
    propStrokeExpanded = !m_BoxPropStrokeRGBA.get_visible();
    m_BoxPropStrokeRGBA.set_visible(propStrokeExpanded);
}
