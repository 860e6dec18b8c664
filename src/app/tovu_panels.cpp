/*
 * Assembles the property column from member widgets, gives the controls their starting values and
 * connects each one to its Tovu handler. The helpers in the unnamed namespace append a widget and
 * set it up, so the order of the calls is the order on screen. Controls get their values before
 * their signals are connected, which keeps construction from running handlers that write to the
 * stage or the frame. Later the update methods carry values the other way, from the stage and the
 * current colours into the controls. Colours travel as eight hexadecimal digits made by
 * int255ToHex.
 */
#include <initializer_list>

#include "app/tovu.h"
#include "shape/stringhelper.h"

// The property column: a title, then eight panels of a label column and a
// control column each.

namespace {

// Labels and controls are two separate boxes, so nothing ties a label to its control: rows line up
// only when the heights and spacings of both columns add up alike. A row added to one column needs
// its partner in the other.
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

// Takes plain widgets rather than labels because the fill and stroke toggle buttons also stand in
// the label column. The size is a minimum request, so a widget with larger content still grows.
void addLabels(Gtk::Box& column, std::initializer_list<Gtk::Widget*> labels, int width,
               int height) {
    for (auto label : labels) {
        column.append(*label);
        label->set_size_request(width, height);
    }
}

// `chars` is both the visible width and the limit on length. The limit is set before the text, so
// a starting text longer than `chars` is cut to it.
void addEntry(Gtk::Box& column, Gtk::Entry& entry, int chars, const Glib::ustring& text) {
    column.append(entry);
    entry.set_size_request(20, 24);
    entry.set_width_chars(chars);
    entry.set_max_length(chars);
    entry.set_text(text);
}

// `alpha` decides whether the colour chooser offers transparency; the stage background passes
// false, fill and stroke pass true.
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

// The last slider in the list is taken to be alpha, which runs to 100, while the others start at
// 255. Callers must therefore pass red, green, blue, alpha in that order.
void addSliders(Gtk::Box& column, std::initializer_list<Gtk::Scale*> sliders) {
    for (auto slider : sliders) {
        addSlider(column, *slider, slider == *(sliders.end() - 1) ? 100 : 255);
    }
}

// An entry's edit ends when the user confirms it with Enter. (A plain entry
// never sends the cell editor's editing-done signal.)
template <typename Handler> void onEditingDone(Gtk::Entry& entry, Tovu* window, Handler handler) {
    entry.signal_activate().connect(sigc::mem_fun(*window, handler), true);
}

// The signal comes with every change of the value, also one made by set_value in code, not just
// with a drag. Code that moves sliders must expect their handlers to run before set_value returns.
template <typename Handler> void onValueChanged(Gtk::Scale& scale, Tovu* window, Handler handler) {
    scale.signal_value_changed().connect(sigc::mem_fun(*window, handler), true);
}

// The signal is sent only when the user picks a colour. A set_rgba call from code does not send
// it, so handlers may update the button without being called again.
template <typename Handler>
void onColorSet(Gtk::ColorButton& button, Tovu* window, Handler handler) {
    button.signal_color_set().connect(sigc::mem_fun(*window, handler), true);
}

// tweenDigit compares these texts literally; an entry renamed or added here must be changed there
// too, or it counts as digit 0.
void addTweenCombo(Gtk::Box& column, Gtk::ComboBoxText& combo) {
    column.append(combo);
    combo.append("Linear");
    combo.append("Ease In");
    combo.append("Ease Out");
    // Selected before buildTweenPanel connects the change signal, so building the list sets no
    // tween on the current frame.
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
    buildStagePanel();
    buildFillPanels();
    buildStrokePanels();
    buildShapePanel();
    buildNodePanel();
    buildTweenPanel();
}

// Width and height share one handler, which reads both entries whenever either is confirmed.
void Tovu::buildStagePanel() {
    setUpPanel(m_BoxPropertiesPanels, m_BoxPropStage, m_BoxPropStageLabels, m_BoxPropStageControls);
    addLabels(m_BoxPropStageLabels,
              {&m_LabelStageWid, &m_LabelStageHgt, &m_LabelStageBG, &m_LabelStageFPS}, 100, 34);
    addEntry(m_BoxPropStageControls, m_EntryStageWid, 4,
             StringHelper::doubleToString(m_TovuStage.stageWidth));
    onEditingDone(m_EntryStageWid, this, &Tovu::EntryStageArea_onEnter);
    addEntry(m_BoxPropStageControls, m_EntryStageHgt, 4,
             StringHelper::doubleToString(m_TovuStage.stageHeight));
    onEditingDone(m_EntryStageHgt, this, &Tovu::EntryStageArea_onEnter);
    addColorButton(m_BoxPropStageControls, m_ColorButtonStage, "Choose Stage Background Color",
                   false, TovuStage::getStageBG());
    onColorSet(m_ColorButtonStage, this, &Tovu::ColorButtonStage_onClick);
    addEntry(m_BoxPropStageControls, m_EntryStageFPS, 3,
             StringHelper::unsignedIntegerToString(m_TovuStage.fps));
    onEditingDone(m_EntryStageFPS, this, &Tovu::EntryStageFPS_onEnter);
}

// The first panel holds the toggle button and the colour button, the second the sliders and the
// hexadecimal entry. The sliders start at fixed values and the entry empty, not from the current
// fill; loadColorControls brings them to it.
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
    addLabels(m_BoxPropFillRGBALabels, {&m_LabelFillRGBA}, 100, 36);
    // The sliders get their starting values before the handlers below are connected. In the other
    // order, setting red to 255 could run FillR_onChange and overwrite the current fill's red.
    addSliders(m_BoxPropFillRGBAControls,
               {&m_ScaleFillR, &m_ScaleFillG, &m_ScaleFillB, &m_ScaleFillAlpha});
    onValueChanged(m_ScaleFillR, this, &Tovu::FillR_onChange);
    onValueChanged(m_ScaleFillG, this, &Tovu::FillG_onChange);
    onValueChanged(m_ScaleFillB, this, &Tovu::FillB_onChange);
    onValueChanged(m_ScaleFillAlpha, this, &Tovu::FillAlpha_onChange);
    addEntry(m_BoxPropFillRGBAControls, m_EntryFillRGBA, 8, "");
    onEditingDone(m_EntryFillRGBA, this, &Tovu::EntryFillRGBA_onEnter);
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

    // With no label spacing the 40 pixel labels step by 40, matching sliders of 36 pixels plus the
    // control column's spacing of 4.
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
    onEditingDone(m_EntryStrokeRGBA, this, &Tovu::EntryStrokeRGBA_onEnter);
    // Two characters are enough for the 0 to 99 that the thickness entry accepts.
    addEntry(m_BoxPropStrokeRGBAControls, m_EntryStrokeThickness, 2,
             StringHelper::integerToString(static_cast<int>(TovuStage::stroke.getThickness())));
    onEditingDone(m_EntryStrokeThickness, this, &Tovu::EntryStrokeThickness_onEnter);
}

void Tovu::buildShapePanel() {
    setUpPanel(m_BoxPropertiesPanels, m_BoxPropShape, m_BoxPropShapeLabels, m_BoxPropShapeControls);
    addLabels(m_BoxPropShapeLabels, {&m_LabelX, &m_LabelY, &m_LabelWidth, &m_LabelHeight}, 100, 34);
    addEntry(m_BoxPropShapeControls, m_EntryX, 9, StringHelper::doubleToString(m_TovuStage.propX));
    onEditingDone(m_EntryX, this, &Tovu::EntryX_onEnter);
    addEntry(m_BoxPropShapeControls, m_EntryY, 9, StringHelper::doubleToString(m_TovuStage.propY));
    onEditingDone(m_EntryY, this, &Tovu::EntryY_onEnter);
    addEntry(m_BoxPropShapeControls, m_EntryWidth, 9,
             StringHelper::doubleToString(m_TovuStage.propWidth));
    onEditingDone(m_EntryWidth, this, &Tovu::EntryWidth_onEnter);
    addEntry(m_BoxPropShapeControls, m_EntryHeight, 9,
             StringHelper::doubleToString(m_TovuStage.propHeight));
    onEditingDone(m_EntryHeight, this, &Tovu::EntryHeight_onEnter);
}

void Tovu::buildNodePanel() {
    setUpPanel(m_BoxPropertiesPanels, m_BoxPropNodeXY, m_BoxPropNodeXYLabels,
               m_BoxPropNodeXYControls);
    addLabels(m_BoxPropNodeXYLabels, {&m_LabelNodeX, &m_LabelNodeY, &m_LabelStraighten}, 100, 36);
    addEntry(m_BoxPropNodeXYControls, m_EntryNodeX, 9,
             StringHelper::doubleToString(m_TovuStage.nodeX));
    onEditingDone(m_EntryNodeX, this, &Tovu::EntryNodeX_onEnter);
    addEntry(m_BoxPropNodeXYControls, m_EntryNodeY, 9,
             StringHelper::doubleToString(m_TovuStage.nodeY));
    onEditingDone(m_EntryNodeY, this, &Tovu::EntryNodeY_onEnter);
    m_BoxPropNodeXYControls.append(m_ButtonStraighten);
    m_ButtonStraighten.set_size_request(20, 20);
    m_ImageStraighten.set_from_resource("/tovu/share/icons/straighten.png");
    m_ButtonStraighten.set_child(m_ImageStraighten);
    m_ButtonStraighten.show();
    // Clicking the button leaves the keyboard focus where it was.
    m_ButtonStraighten.set_focus_on_click(false);
    m_ButtonStraighten.signal_clicked().connect(sigc::mem_fun(*this, &Tovu::ToggleLine_onClick),
                                                true);
}

void Tovu::buildTweenPanel() {
    setUpPanel(m_BoxPropertiesPanels, m_BoxPropFrameTween, m_BoxPropFrameTweenLabels,
               m_BoxPropFrameTweenControls);
    addLabels(m_BoxPropFrameTweenLabels, {&m_LabelTweenX, &m_LabelTweenY}, 100, 36);
    // Both lists share one handler because a frame's tween is a single code made from the two
    // choices together.
    for (auto combo : {&m_ComboBoxTweenX, &m_ComboBoxTweenY}) {
        addTweenCombo(m_BoxPropFrameTweenControls, *combo);
        combo->signal_changed().connect(sigc::mem_fun(*this, &Tovu::FrameTween_onChange), true);
    }
}

// Digits are upper case: 11 gives 'A' + 1, which is 'B'. A number above 15 gives a space instead
// of a digit.
char Tovu::int15ToHex(unsigned int n) {
    if (n <= 9) {
        return static_cast<char>('0' + n);
    }
    if (n <= 15) {
        return static_cast<char>('A' + n - 10);
    }
    return ' ';
}

// Expects 0 to 255 and answers two digits. 200 splits into 12 and 200 - 192 = 8, giving "C8"; 10
// has no high part and gets a leading zero, "0A".
std::string Tovu::int255ToHex(unsigned int value) {
    const unsigned int high = value / 16;
    if (high == 0) {
        // The braces build a string from the two characters. With parentheses, '0' would be taken
        // as a count and repeat the second character 48 times.
        return std::string{'0', int15ToHex(value)};
    }
    return std::string{int15ToHex(high), int15ToHex(value - 16 * high)};
}

// Both positions are measured from the right edge: a width of 1200 gives 1170 hidden and 960
// shown. They are a snapshot, so this must run after the widget has its width and again when that
// changes.
void Tovu::registerPropertiesPane() {
    propertiesPaneHidden = m_PanedStage.get_width() - 30;
    propertiesPaneShown = m_PanedStage.get_width() - 240;
}

// Setting the text does not send the entries' activate signal, so showing the stage's values never
// writes them back to it.
void Tovu::updateShapeProperties() {
    m_EntryX.set_text(StringHelper::doubleToString(m_TovuStage.propX));
    m_EntryY.set_text(StringHelper::doubleToString(m_TovuStage.propY));
    m_EntryWidth.set_text(StringHelper::doubleToString(m_TovuStage.propWidth));
    m_EntryHeight.set_text(StringHelper::doubleToString(m_TovuStage.propHeight));
}

void Tovu::updateNodeXY() {
    m_EntryNodeX.set_text(StringHelper::doubleToString(m_TovuStage.nodeX));
    m_EntryNodeY.set_text(StringHelper::doubleToString(m_TovuStage.nodeY));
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
    // The slider handlers still run during the loop and store their channel, but recolourSelection
    // then passes false for both fill and stroke. The half-loaded controls thus do not recolour
    // the selected shapes.
    colorWidgetsLive = false;
    for (const auto& c : controls) {
        c.entry.set_text(colorToHex(c.color));
        c.red.set_value(c.color.getR());
        c.green.set_value(c.color.getG());
        c.blue.set_value(c.color.getB());
        // Alpha is stored as 0 to 255 but its slider shows a percentage: 51 becomes 20.
        c.alpha.set_value(c.color.getA() / 255.0 * 100.0);
    }
    colorWidgetsLive = true;
}
