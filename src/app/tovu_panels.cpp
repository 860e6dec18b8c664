/*
 * Builds the property column and keeps its entries and sliders in step with the stage. The
 * builders run in the order the panels stack, and each entry gets its starting text before
 * connectPanelEntry notes that text as unedited. After that Enter confirms an entry directly,
 * while a loss of focus, a press elsewhere or commitEditedEntries confirms it only if its text
 * differs from the noted one. Code that changes an entry's text must therefore go through
 * showInEntry, or the new text would count as typed by the user.
 */
#include <initializer_list>

#include "app/panelranges.h"
#include "app/tovu.h"
#include "shape/stringhelper.h"

// The property column: a title, then eight panels of a label column and a
// control column each.

namespace {

// The two columns are separate boxes and nothing ties a label to its control: rows line up only
// through the order, heights and spacing given to each column. A control added to one column needs
// a label at the same place in the other.
void setUpPanel(Gtk::Box& parent, Gtk::Box& panel, Gtk::Box& labels, Gtk::Box& controls,
                int labelSpacing = 4) {
    parent.append(panel);
    panel.append(labels);
    panel.append(controls);
    labels.set_orientation(Gtk::Orientation::VERTICAL);
    labels.set_spacing(labelSpacing);
    controls.set_orientation(Gtk::Orientation::VERTICAL);
    controls.set_spacing(4);
}

// Takes plain widgets, because the fill and stroke panels put a button where others have a label.
// The size is a minimum, so a widget that needs more room still gets it.
void addLabels(Gtk::Box& column, std::initializer_list<Gtk::Widget*> labels, int width,
               int height) {
    for (auto label : labels) {
        column.append(*label);
        label->set_size_request(width, height);
    }
}

// An entry as wide as the longest text it takes. Its length is not capped:
// a longer text is read whole and refused, never cut to a number that was
// not typed.
void addEntry(Gtk::Box& column, Gtk::Entry& entry, int chars, const Glib::ustring& text) {
    column.append(entry);
    entry.set_size_request(20, 24);
    entry.set_width_chars(chars);
    entry.set_text(text);
}

void addColorButton(Gtk::Box& column, Gtk::ColorButton& button, const Glib::ustring& title,
                    bool alpha, const Gdk::RGBA& color) {
    column.append(button);
    button.set_size_request(32, 32);
    button.set_title(title);
    button.set_use_alpha(alpha);
    button.set_rgba(color);
}

void addSlider(Gtk::Box& column, Gtk::Scale& scale, double value) {
    column.append(scale);
    scale.set_size_request(100, 36);
    scale.set_digits(0);
    scale.set_value(value);
    scale.set_value_pos(Gtk::PositionType::RIGHT);
    scale.set_draw_value(true);
}

void addSliders(Gtk::Box& column, std::initializer_list<Gtk::Scale*> sliders) {
    for (auto slider : sliders) {
        // The last slider in the list is taken as alpha and starts at 100 (per cent); those before
        // it are colour channels and start at 255. The order of the list therefore matters: red,
        // green, blue, alpha.
        addSlider(column, *slider, slider == *(sliders.end() - 1) ? 100 : 255);
    }
}

// The handler's type is a template parameter so that a pointer to a Tovu member function can be
// passed as it is.
template <typename Handler> void onValueChanged(Gtk::Scale& scale, Tovu* window, Handler handler) {
    scale.signal_value_changed().connect(sigc::mem_fun(*window, handler), true);
}

template <typename Handler>
void onColorSet(Gtk::ColorButton& button, Tovu* window, Handler handler) {
    button.signal_color_set().connect(sigc::mem_fun(*window, handler), true);
}

// The rows have a text but no id, so a choice is set by its text, which must match an appended row
// exactly.
void addTweenCombo(Gtk::Box& column, Gtk::ComboBoxText& combo) {
    column.append(combo);
    combo.append("Linear");
    combo.append("Ease In");
    combo.append("Ease Out");
    combo.set_active_text("Linear");
}

} // namespace

void Tovu::buildPropertyPanels() {
    m_BoxPropertiesPanels.set_orientation(Gtk::Orientation::VERTICAL);
    m_BoxPropertiesPanels.append(m_LabelProperties);
    m_LabelProperties.set_size_request(200, 20);
    m_LabelProperties.set_halign(Gtk::Align::CENTER);
    m_LabelProperties.set_valign(Gtk::Align::CENTER);
    m_BoxPropertiesPanels.append(m_SeparatorProperties);
    // Each builder appends its panels to the column, so this order is the order on screen.
    buildStagePanel();
    buildFillPanels();
    buildStrokePanels();
    buildShapePanel();
    buildNodePanel();
    buildTweenPanel();
}

void Tovu::buildStagePanel() {
    setUpPanel(m_BoxPropertiesPanels, m_BoxPropStage, m_BoxPropStageLabels, m_BoxPropStageControls);
    // The labels follow the order in which the controls are added below: width, height,
    // background, frame rate.
    addLabels(m_BoxPropStageLabels,
              {&m_LabelStageWid, &m_LabelStageHgt, &m_LabelStageBG, &m_LabelStageFPS}, 100, 34);
    // The same range gives both the width of the entry and the format of its text, so the two
    // cannot drift apart.
    addEntry(m_BoxPropStageControls, m_EntryStageWid, PanelRange::stageWidth.characters(),
             PanelRange::stageWidth.show(m_TovuStage.stageWidth));
    connectPanelEntry(m_EntryStageWid, &Tovu::EntryStageWid_onEnter);
    addEntry(m_BoxPropStageControls, m_EntryStageHgt, PanelRange::stageHeight.characters(),
             PanelRange::stageHeight.show(m_TovuStage.stageHeight));
    connectPanelEntry(m_EntryStageHgt, &Tovu::EntryStageHgt_onEnter);
    // The stage background is offered without alpha, unlike the fill and stroke colours.
    addColorButton(m_BoxPropStageControls, m_ColorButtonStage, "Choose Stage Background Color",
                   false, TovuStage::getStageBG());
    onColorSet(m_ColorButtonStage, this, &Tovu::ColorButtonStage_onClick);
    addEntry(m_BoxPropStageControls, m_EntryStageFPS, PanelRange::frameRate.characters(),
             StringHelper::unsignedIntegerToString(m_TovuStage.fps));
    connectPanelEntry(m_EntryStageFPS, &Tovu::EntryStageFPS_onEnter);
}

void Tovu::buildFillPanels() {
    setUpPanel(m_BoxPropertiesPanels, m_BoxPropFill, m_BoxPropFillLabels, m_BoxPropFillControls);
    addLabels(m_BoxPropFillLabels, {&m_ButtonFill}, 100, 34);
    m_ButtonFill.signal_clicked().connect(sigc::mem_fun(*this, &Tovu::TogglePropertiesFill_onClick),
                                          true);
    addColorButton(m_BoxPropFillControls, m_ColorButtonFill, "Choose Fill Color", true,
                   TovuStage::getFill());
    onColorSet(m_ColorButtonFill, this, &Tovu::ColorButtonFill_onClick);

    setUpPanel(m_BoxPropertiesPanels, m_BoxPropFillRGBA, m_BoxPropFillRGBALabels,
               m_BoxPropFillRGBAControls);
    addLabels(m_BoxPropFillRGBALabels,
              {&m_LabelFillR, &m_LabelFillG, &m_LabelFillB, &m_LabelFillAlpha}, 100, 40);
    // The fifth label is added apart from the four slider labels because it stands beside an entry
    // and is lower, 36 instead of 40.
    addLabels(m_BoxPropFillRGBALabels, {&m_LabelFillRGBA}, 100, 36);
    // The sliders get their starting values before their handlers are connected, so building the
    // panel does not run the change handlers.
    addSliders(m_BoxPropFillRGBAControls,
               {&m_ScaleFillR, &m_ScaleFillG, &m_ScaleFillB, &m_ScaleFillAlpha});
    onValueChanged(m_ScaleFillR, this, &Tovu::FillR_onChange);
    onValueChanged(m_ScaleFillG, this, &Tovu::FillG_onChange);
    onValueChanged(m_ScaleFillB, this, &Tovu::FillB_onChange);
    onValueChanged(m_ScaleFillAlpha, this, &Tovu::FillAlpha_onChange);
    // Starts empty, with room for eight characters; loadColorControls puts in the first text.
    addEntry(m_BoxPropFillRGBAControls, m_EntryFillRGBA, 8, "");
    connectPanelEntry(m_EntryFillRGBA, &Tovu::EntryFillRGBA_onEnter);
}

void Tovu::buildStrokePanels() {
    setUpPanel(m_BoxPropertiesPanels, m_BoxPropStroke, m_BoxPropStrokeLabels,
               m_BoxPropStrokeControls);
    addLabels(m_BoxPropStrokeLabels, {&m_ButtonStroke}, 100, 34);
    m_ButtonStroke.signal_clicked().connect(
        sigc::mem_fun(*this, &Tovu::TogglePropertiesStroke_onClick), true);
    addColorButton(m_BoxPropStrokeControls, m_ColorButtonStroke, "Choose Stroke Color", true,
                   TovuStage::getStroke());
    onColorSet(m_ColorButtonStroke, this, &Tovu::ColorButtonStroke_onClick);

    // No spacing between these labels: a label of 40 then takes the same step as a slider of 36
    // plus the control column's spacing of 4.
    setUpPanel(m_BoxPropertiesPanels, m_BoxPropStrokeRGBA, m_BoxPropStrokeRGBALabels,
               m_BoxPropStrokeRGBAControls, 0);
    addLabels(m_BoxPropStrokeRGBALabels,
              {&m_LabelStrokeR, &m_LabelStrokeG, &m_LabelStrokeB, &m_LabelStrokeAlpha,
               &m_LabelStrokeRGBA, &m_LabelStrokeThickness},
              100, 40);
    addSliders(m_BoxPropStrokeRGBAControls,
               {&m_ScaleStrokeR, &m_ScaleStrokeG, &m_ScaleStrokeB, &m_ScaleStrokeAlpha});
    onValueChanged(m_ScaleStrokeR, this, &Tovu::StrokeR_onChange);
    onValueChanged(m_ScaleStrokeG, this, &Tovu::StrokeG_onChange);
    onValueChanged(m_ScaleStrokeB, this, &Tovu::StrokeB_onChange);
    onValueChanged(m_ScaleStrokeAlpha, this, &Tovu::StrokeAlpha_onChange);
    addEntry(m_BoxPropStrokeRGBAControls, m_EntryStrokeRGBA, 8, "");
    connectPanelEntry(m_EntryStrokeRGBA, &Tovu::EntryStrokeRGBA_onEnter);
    // The thickness is shown as a whole number; the cast drops a fraction, so 2.5 would show as 2.
    addEntry(m_BoxPropStrokeRGBAControls, m_EntryStrokeThickness,
             PanelRange::thickness.characters(),
             StringHelper::integerToString(static_cast<int>(TovuStage::stroke.getThickness())));
    connectPanelEntry(m_EntryStrokeThickness, &Tovu::EntryStrokeThickness_onEnter);
}

// Positions and sizes show up to "-21474836.47"; their entries keep the
// width the panel column has room for and scroll a longer text.
void Tovu::addPositionEntry(Gtk::Box& column, Gtk::Entry& entry, const EntryRange& range,
                            double value, void (Tovu::*confirm)()) {
    constexpr int kPositionChars = 9;
    addEntry(column, entry, kPositionChars, range.show(value));
    connectPanelEntry(entry, confirm);
}

// All four entries go through addPositionEntry, which pairs each with its own range and confirm
// method; the range given here must be the one updateShapeProperties uses for the same entry, or
// its format would change at the first update.
void Tovu::buildShapePanel() {
    setUpPanel(m_BoxPropertiesPanels, m_BoxPropShape, m_BoxPropShapeLabels, m_BoxPropShapeControls);
    addLabels(m_BoxPropShapeLabels, {&m_LabelX, &m_LabelY, &m_LabelWidth, &m_LabelHeight}, 100, 34);
    addPositionEntry(m_BoxPropShapeControls, m_EntryX, PanelRange::shapeX, m_TovuStage.propX,
                     &Tovu::EntryX_onEnter);
    addPositionEntry(m_BoxPropShapeControls, m_EntryY, PanelRange::shapeY, m_TovuStage.propY,
                     &Tovu::EntryY_onEnter);
    addPositionEntry(m_BoxPropShapeControls, m_EntryWidth, PanelRange::shapeWidth,
                     m_TovuStage.propWidth, &Tovu::EntryWidth_onEnter);
    addPositionEntry(m_BoxPropShapeControls, m_EntryHeight, PanelRange::shapeHeight,
                     m_TovuStage.propHeight, &Tovu::EntryHeight_onEnter);
}

void Tovu::buildNodePanel() {
    setUpPanel(m_BoxPropertiesPanels, m_BoxPropNodeXY, m_BoxPropNodeXYLabels,
               m_BoxPropNodeXYControls);
    addLabels(m_BoxPropNodeXYLabels, {&m_LabelNodeX, &m_LabelNodeY, &m_LabelStraighten}, 100, 36);
    addPositionEntry(m_BoxPropNodeXYControls, m_EntryNodeX, PanelRange::nodeX, m_TovuStage.nodeX,
                     &Tovu::EntryNodeX_onEnter);
    addPositionEntry(m_BoxPropNodeXYControls, m_EntryNodeY, PanelRange::nodeY, m_TovuStage.nodeY,
                     &Tovu::EntryNodeY_onEnter);
    m_BoxPropNodeXYControls.append(m_ButtonStraighten);
    m_ButtonStraighten.set_size_request(20, 20);
    m_ImageStraighten.set_from_resource("/tovu/share/icons/straighten.png");
    m_ButtonStraighten.set_child(m_ImageStraighten);
    m_ButtonStraighten.show();
    // A click on the button leaves the keyboard focus where it was, so an entry being edited gets
    // no focus-leave signal from it; the press handler of installPressCommit ends that edit
    // instead.
    m_ButtonStraighten.set_focus_on_click(false);
    m_ButtonStraighten.signal_clicked().connect(sigc::mem_fun(*this, &Tovu::ToggleLine_onClick),
                                                true);
}

void Tovu::buildTweenPanel() {
    setUpPanel(m_BoxPropertiesPanels, m_BoxPropFrameTween, m_BoxPropFrameTweenLabels,
               m_BoxPropFrameTweenControls);
    addLabels(m_BoxPropFrameTweenLabels, {&m_LabelTweenX, &m_LabelTweenY}, 100, 36);
    for (auto combo : {&m_ComboBoxTweenX, &m_ComboBoxTweenY}) {
        // "Linear" is made active before the signal is connected, so the default choice does not
        // call FrameTween_onChange. Both combos share that handler.
        addTweenCombo(m_BoxPropFrameTweenControls, *combo);
        combo->signal_changed().connect(sigc::mem_fun(*this, &Tovu::FrameTween_onChange), true);
    }
}

// Gives one upper-case hex digit: 7 becomes '7', and 13 becomes 'A' + 3, which is 'D'. A value
// above 15 has no digit and gives a blank.
char Tovu::int15ToHex(unsigned int n) {
    if (n <= 9) {
        return static_cast<char>('0' + n);
    }
    if (n <= 15) {
        return static_cast<char>('A' + n - 10);
    }
    return ' ';
}

// Gives two hex digits for 0 to 255. For 200 the high part is 200 / 16 = 12, 'C', and the rest is
// 200 - 192 = 8, so the result is "C8"; 10 gives "0A". From 256 on the high part exceeds 15 and
// its digit turns into a blank.
std::string Tovu::int255ToHex(unsigned int value) {
    const unsigned int high = value / 16;
    if (high == 0) {
        return std::string{'0', int15ToHex(value)};
    }
    return std::string{int15ToHex(high), int15ToHex(value - 16 * high)};
}

void Tovu::registerPropertiesPane() {
    // Both divider positions are counted from the right edge at the width of this moment: a pane
    // 1000 wide gives 970 hidden and 760 shown. They do not follow a later resize until this runs
    // again, and a pane without a size yet would give negative values.
    propertiesPaneHidden = m_PanedStage.get_width() - 30;
    propertiesPaneShown = m_PanedStage.get_width() - 240;
}

void Tovu::updateShapeProperties() {
    showInEntry(m_EntryX, PanelRange::shapeX.show(m_TovuStage.propX));
    showInEntry(m_EntryY, PanelRange::shapeY.show(m_TovuStage.propY));
    showInEntry(m_EntryWidth, PanelRange::shapeWidth.show(m_TovuStage.propWidth));
    showInEntry(m_EntryHeight, PanelRange::shapeHeight.show(m_TovuStage.propHeight));
}

void Tovu::updateNodeXY() {
    showInEntry(m_EntryNodeX, PanelRange::nodeX.show(m_TovuStage.nodeX));
    showInEntry(m_EntryNodeY, PanelRange::nodeY.show(m_TovuStage.nodeY));
}

// ---- edits of the numeric entries ----

void Tovu::showInEntry(Gtk::Entry& entry, const Glib::ustring& text) {
    // Replaces whatever the user has typed so far, and since the noted text follows, that typing
    // is no longer seen as an edit. An entry that was never connected just shows the text.
    entry.set_text(text);
    for (auto& panelEntry : panelEntries) {
        if (panelEntry.entry == &entry) {
            panelEntry.shown = text;
        }
    }
}

// An entry's edit ends when the user confirms it with Enter (a plain entry
// never sends the cell editor's editing-done signal), and, as on the
// desktop, when the entry loses the keyboard focus.
void Tovu::connectPanelEntry(Gtk::Entry& entry, void (Tovu::*confirm)()) {
    // Enter calls the confirm method without comparing texts, so it also runs on an unedited
    // entry.
    entry.signal_activate().connect(sigc::mem_fun(*this, confirm), true);
    auto focus = Gtk::EventControllerFocus::create();
    // The handler looks the record up by the entry's address each time. A pointer to the record
    // would dangle, as a later push_back can move the vector's elements.
    const auto focusLeft = focus->signal_leave().connect([this, &entry] {
        for (auto& panelEntry : panelEntries) {
            if (panelEntry.entry == &entry) {
                commitIfEdited(panelEntry);
            }
        }
    });
    entry.add_controller(focus);
    // The current text is noted as the unedited one, so the entry must have its starting text by
    // now. The connection is kept in the record for later use.
    panelEntries.push_back({&entry, confirm, entry.get_text(), focusLeft});
}

void Tovu::commitIfEdited(PanelEntry& panelEntry) {
    // The noted text is not updated here. Only when the confirm method writes the entry back
    // through showInEntry does the edit count as finished; otherwise the next check confirms it
    // again.
    if (panelEntry.entry->get_text() != panelEntry.shown) {
        (this->*panelEntry.confirm)();
    }
}

void Tovu::commitEditedEntries() {
    // Edits are confirmed in the order the entries were connected, so a typed stage width is
    // applied before a typed height. A confirm method must not connect another entry, as growing
    // the vector would break this loop.
    for (auto& panelEntry : panelEntries) {
        commitIfEdited(panelEntry);
    }
}

// A press anywhere but in the entry being edited ends the edit before the
// press acts, so that it acts on the document the user sees: a stage tool,
// a tool button, a frame cell and a menu all find the typed value in place.
void Tovu::installPressCommit() {
    auto press = Gtk::GestureClick::create();
    // Button 0 makes the gesture answer to any mouse button, so a right click that opens a menu
    // ends the edit too.
    press->set_button(0);
    // In the capture phase the window sees the press before the widget under the pointer does.
    press->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    press->signal_pressed().connect([this](int, double x, double y) {
        Gtk::Widget* target = pick(x, y);
        for (auto& panelEntry : panelEntries) {
            // The picked widget is the innermost one, which inside an entry is its text child, so
            // an ancestor of the target counts as the entry too. A press that hits no widget ends
            // the edit of every entry.
            if (target != panelEntry.entry &&
                (target == nullptr || !target->is_ancestor(*panelEntry.entry))) {
                commitIfEdited(panelEntry);
            }
        }
    });
    add_controller(press);
}

void Tovu::loadColorControls() {
    struct ColorControls {
        const ColorData& color;
        Gtk::Entry& entry;
        Gtk::Scale& red;
        Gtk::Scale& green;
        Gtk::Scale& blue;
        Gtk::Scale& alpha;
    };
    const ColorControls controls[] = {
        {TovuStage::fillColor, m_EntryFillRGBA, m_ScaleFillR, m_ScaleFillG, m_ScaleFillB,
         m_ScaleFillAlpha},
        {TovuStage::stroke, m_EntryStrokeRGBA, m_ScaleStrokeR, m_ScaleStrokeG, m_ScaleStrokeB,
         m_ScaleStrokeAlpha},
    };
    // set_value runs the change handlers at once, inside the call. The flag stays false for the
    // whole loop to mark these changes as coming from the program, and it must be true again on
    // leaving.
    colorWidgetsLive = false;
    for (const auto& c : controls) {
        showInEntry(c.entry, colorToHex(c.color));
        c.red.set_value(c.color.getR());
        c.green.set_value(c.color.getG());
        c.blue.set_value(c.color.getB());
        // Alpha is stored as 0 to 255 but its slider shows per cent: 51 / 255 * 100 gives 20, and
        // 255 gives 100. The colour channels go to their sliders unscaled.
        c.alpha.set_value(c.color.getA() / 255.0 * 100.0);
    }
    colorWidgetsLive = true;
}
