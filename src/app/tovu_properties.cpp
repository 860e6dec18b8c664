#include <algorithm>
#include <cctype>
#include <iostream>
#include <optional>

#include "app/panelranges.h"
#include "app/tovu.h"
#include "shape/stringhelper.h"

// The property panel's handlers: stage size, background and frame rate, the
// fill and stroke colours, the shape and node entries and the tween lists.

namespace {

// Alpha from a 0..100 slider as the slider handlers store it: 100 gives 255.
unsigned int sliderAlpha(double percent) {
    // Scaling by 256 puts 50 percent at 128, but takes 100 percent to 256, one more than a channel
    // holds, hence the cap at 255.
    const auto alpha = static_cast<unsigned int>(percent * 256 / 100);
    return alpha > 255 ? 255 : alpha;
}

// The texts must equal those that addTweenCombo puts in the lists. Anything else, such as the
// empty text of a list with no selection, gives 0.
unsigned int tweenDigit(const Glib::ustring& text) {
    if (text == "Linear") {
        return 1;
    }
    if (text == "Ease In") {
        return 2;
    }
    if (text == "Ease Out") {
        return 3;
    }
    return 0;
}

bool isHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// One to eight hexadecimal digits, either case, blanks around them allowed.
std::optional<std::string> colourDigits(const std::string& text) {
    const std::string digits = StringHelper::trim(text);
    if (digits.empty() || digits.size() > 8 ||
        !std::all_of(digits.begin(), digits.end(), isHexDigit)) {
        return std::nullopt;
    }
    return digits;
}

} // namespace

// The number typed into a panel entry. Any other text, or a number outside
// the entry's range, is refused: the status bar says what the entry takes,
// the entry shows `previous` again and there is no number.
std::optional<double> Tovu::readPanelEntry(Gtk::Entry& entry, const EntryRange& range,
                                           const std::string& previous) {
    const auto value = range.read(entry.get_text());
    if (!value) {
        updateStatus(range.refusal());
        showInEntry(entry, previous);
    }
    return value;
}

// '0' and every character that is not a hexadecimal digit end at the final return, so a mistyped
// letter counts as 0 rather than refusing the colour.
unsigned int Tovu::hexToInt15(char c) {
    if (c >= '1' && c <= '9') {
        return static_cast<unsigned int>(c - '0');
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned int>(c - 'A' + 10);
    }
    // Lower-case digits are the same digits: "ff0000ff" is opaque red.
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned int>(c - 'a' + 10);
    }
    return 0;
}

// Reads the first two characters and ignores the rest: "C8" is 16 * 12 + 8 = 200. A lone digit is
// its own value, so "F" is 15, and empty text is 0.
unsigned int Tovu::hexToInt255(std::string s) {
    if (s.size() >= 2) {
        return 16 * hexToInt15(s[0]) + hexToInt15(s[1]);
    }
    return s.empty() ? 0 : hexToInt15(s[0]);
}

// The order is red, green, blue, alpha. An opaque 255, 128, 0 gives "FF8000FF", always eight
// digits for channels within 0 to 255, which just fits the entries.
std::string Tovu::colorToHex(const ColorData& c) {
    return int255ToHex(c.getR()) + int255ToHex(c.getG()) + int255ToHex(c.getB()) +
           int255ToHex(c.getA());
}

void Tovu::updateEntryFillRGBA() {
    showInEntry(m_EntryFillRGBA, colorToHex(TovuStage::fillColor));
}

void Tovu::updateEntryStrokeRGBA() {
    showInEntry(m_EntryStrokeRGBA, colorToHex(TovuStage::stroke));
}

// Fill and stroke are passed on together, whichever of them changed. While the controls are being
// loaded both flags are false.
void Tovu::recolourSelection() {
    m_TovuStage.updateShapeColor(colorWidgetsLive, colorWidgetsLive);
}

// Sliders.

void Tovu::colourSliderChanged(Gtk::ColorButton& button, ColorData& colour, int channel,
                               double value, void (Tovu::*updateEntry)()) {
    // Starts from the button's colour so that the three channels this slider does not own keep
    // their values.
    scratchRGBA = button.get_rgba();
    // The fraction is dropped for the stored channel, while the button gets the unrounded value.
    const auto v = static_cast<unsigned int>(value);
    switch (channel) {
    case 0:
        scratchRGBA.set_red(value / 255);
        colour.setR(v);
        break;
    case 1:
        scratchRGBA.set_green(value / 255);
        colour.setG(v);
        break;
    case 2:
        scratchRGBA.set_blue(value / 255);
        colour.setB(v);
        break;
    // Alpha has its own scale: at 50 the button gets 0.5 and the stored colour gets 128.
    default:
        scratchRGBA.set_alpha(value / 100);
        colour.setA(sliderAlpha(value));
        break;
    }
    // This does not send the button's colour-set signal, so it cannot lead back into
    // colourButtonChosen.
    button.set_rgba(scratchRGBA);
    (this->*updateEntry)();
    recolourSelection();
}

// The eight slider handlers differ only in button, colour, channel number and entry. The channel
// number must fit the slider passed with it: 0 red, 1 green, 2 blue, 3 alpha.
void Tovu::FillR_onChange() {
    colourSliderChanged(m_ColorButtonFill, TovuStage::fillColor, 0, m_ScaleFillR.get_value(),
                        &Tovu::updateEntryFillRGBA);
}
void Tovu::FillG_onChange() {
    colourSliderChanged(m_ColorButtonFill, TovuStage::fillColor, 1, m_ScaleFillG.get_value(),
                        &Tovu::updateEntryFillRGBA);
}
void Tovu::FillB_onChange() {
    colourSliderChanged(m_ColorButtonFill, TovuStage::fillColor, 2, m_ScaleFillB.get_value(),
                        &Tovu::updateEntryFillRGBA);
}
void Tovu::FillAlpha_onChange() {
    colourSliderChanged(m_ColorButtonFill, TovuStage::fillColor, 3, m_ScaleFillAlpha.get_value(),
                        &Tovu::updateEntryFillRGBA);
}
// The stroke is handed over as a plain ColorData, so the shared code deals with its colour
// channels and leaves the thickness alone.
void Tovu::StrokeR_onChange() {
    colourSliderChanged(m_ColorButtonStroke, TovuStage::stroke, 0, m_ScaleStrokeR.get_value(),
                        &Tovu::updateEntryStrokeRGBA);
}
void Tovu::StrokeG_onChange() {
    colourSliderChanged(m_ColorButtonStroke, TovuStage::stroke, 1, m_ScaleStrokeG.get_value(),
                        &Tovu::updateEntryStrokeRGBA);
}
void Tovu::StrokeB_onChange() {
    colourSliderChanged(m_ColorButtonStroke, TovuStage::stroke, 2, m_ScaleStrokeB.get_value(),
                        &Tovu::updateEntryStrokeRGBA);
}
void Tovu::StrokeAlpha_onChange() {
    colourSliderChanged(m_ColorButtonStroke, TovuStage::stroke, 3, m_ScaleStrokeAlpha.get_value(),
                        &Tovu::updateEntryStrokeRGBA);
}

// Colour buttons: the chosen colour moves the four sliders (each slider's
// handler carries its channel into the colour and the RGBA entry), then
// becomes the current colour, which the RGBA entry shows.

void Tovu::colourButtonChosen(Gtk::ColorButton& button, ColorData& colour, Gtk::Scale& red,
                              Gtk::Scale& green, Gtk::Scale& blue, Gtk::Scale& alpha,
                              void (TovuStage::*store)(Gdk::RGBA), void (Tovu::*updateEntry)()) {
    scratchRGBA = button.get_rgba();
    // The local copy is needed: each set_value below can run a slider handler, which overwrites
    // scratchRGBA and the button with a mix of old and new channels. The copy still holds the
    // colour that was chosen.
    const Gdk::RGBA c = scratchRGBA;
    red.set_value(c.get_red() * 255);
    green.set_value(c.get_green() * 255);
    blue.set_value(c.get_blue() * 255);
    alpha.set_value(c.get_alpha() * 100);
    // Written directly too, because a slider already at its value sends no signal. The alpha can
    // also differ: for 0.5 the slider handler stores 128, and the line for alpha below replaces it
    // with 127.
    colour.setR(static_cast<unsigned int>(c.get_red() * 255));
    colour.setG(static_cast<unsigned int>(c.get_green() * 255));
    colour.setB(static_cast<unsigned int>(c.get_blue() * 255));
    colour.setA(static_cast<unsigned int>(c.get_alpha() * 255));
    (m_TovuStage.*store)(c);
    (this->*updateEntry)();
    // The nested slider handlers may already have recoloured the selection with partly changed
    // colours; this last call applies the complete one.
    recolourSelection();
}

void Tovu::ColorButtonFill_onClick() {
    colourButtonChosen(m_ColorButtonFill, TovuStage::fillColor, m_ScaleFillR, m_ScaleFillG,
                       m_ScaleFillB, m_ScaleFillAlpha, &TovuStage::setFill,
                       &Tovu::updateEntryFillRGBA);
}

// The stroke's thickness stays: setStroke takes only the colour.
void Tovu::ColorButtonStroke_onClick() {
    colourButtonChosen(m_ColorButtonStroke, TovuStage::stroke, m_ScaleStrokeR, m_ScaleStrokeG,
                       m_ScaleStrokeB, m_ScaleStrokeAlpha, &TovuStage::setStroke,
                       &Tovu::updateEntryStrokeRGBA);
}

// RGBA entries: one to eight hexadecimal digits, read as the table of the
// shorthand forms says. Any other text is refused and the entry shows the
// colour again.

void Tovu::rgbaEntered(Gtk::Entry& entry, ColorData& colour, Gtk::ColorButton& button,
                       Gtk::Scale& red, Gtk::Scale& green, Gtk::Scale& blue, Gtk::Scale& alpha,
                       bool isFill) {
    const auto digits = colourDigits(entry.get_text());
    if (!digits) {
        updateStatus(std::string(isFill ? "Fill" : "Stroke") +
                     " RGBA takes 1 to 8 hexadecimal digits");
        showInEntry(entry, colorToHex(colour));
        return;
    }
    const std::string& t = *digits;
    const unsigned int a0 = colour.getA();
    auto pair = [&](size_t i, size_t j) { return std::string{t[i], t[j]}; };
    std::string rt, gt, bt, at;
    unsigned int alphaValue = a0;
    switch (t.size()) {
    case 1:
        rt = gt = bt = pair(0, 0);
        break;
    case 2:
        rt = gt = bt = pair(0, 1);
        break;
    case 3:
        rt = pair(0, 0), gt = pair(1, 1), bt = pair(2, 2);
        break;
    case 4:
        rt = pair(0, 0), gt = pair(1, 1), bt = pair(2, 2), at = pair(3, 3);
        break;
    case 5:
        rt = pair(0, 1), gt = pair(2, 3), bt = pair(4, 0);
        break;
    case 6:
        rt = pair(0, 1), gt = pair(2, 3), bt = pair(4, 5);
        break;
    case 7:
        rt = pair(0, 1), gt = pair(2, 3), bt = pair(4, 5);
        alphaValue = 16 * hexToInt15(t[6]) + a0 % 16;
        break;
    case 8:
        rt = pair(0, 1), gt = pair(2, 3), bt = pair(4, 5), at = pair(6, 7);
        break;
    default:
        break;
    }
    if (!at.empty()) {
        alphaValue = hexToInt255(at);
    }
    const unsigned int r = hexToInt255(rt), g = hexToInt255(gt), b = hexToInt255(bt);
    if (isFill) {
        std::cout << "\n\nRGBA A " << rt << "\t" << gt << "\t" << bt << "\t" << at << "\n";
        std::cout << "\n\nRGBA B " << r << "\t" << g << "\t" << b << "\t" << alphaValue << "\n\n\n";
    }
    red.set_value(r);
    green.set_value(g);
    blue.set_value(b);
    alpha.set_value(alphaValue / 255.0 * 100);
    colour.setR(r);
    colour.setG(g);
    colour.setB(b);
    colour.setA(alphaValue);
    scratchRGBA = button.get_rgba();
    if (!isFill) {
        std::cout << "m_ColorButtonStroke " << scratchRGBA.get_red() << " "
                  << scratchRGBA.get_green() << " " << scratchRGBA.get_blue() << " "
                  << scratchRGBA.get_alpha() << " "
                  << " <- " << r / 255.0 << " " << g / 255.0 << " " << b / 255.0 << " "
                  << alphaValue / 255.0 << " "
                  << " ? " << rt << "\n";
    }
    scratchRGBA.set_rgba(r / 255.0, g / 255.0, b / 255.0, alphaValue / 255.0);
    button.set_rgba(scratchRGBA);
    // All eight digits, also when the text gave the colour it already had.
    showInEntry(entry, colorToHex(colour));
    recolourSelection();
}

// The final argument only chooses which console trace is printed; both entries are otherwise
// treated alike.
void Tovu::EntryFillRGBA_onEnter() {
    rgbaEntered(m_EntryFillRGBA, TovuStage::fillColor, m_ColorButtonFill, m_ScaleFillR,
                m_ScaleFillG, m_ScaleFillB, m_ScaleFillAlpha, true);
}

void Tovu::EntryStrokeRGBA_onEnter() {
    rgbaEntered(m_EntryStrokeRGBA, TovuStage::stroke, m_ColorButtonStroke, m_ScaleStrokeR,
                m_ScaleStrokeG, m_ScaleStrokeB, m_ScaleStrokeAlpha, false);
}

std::string Tovu::thicknessText() {
    return StringHelper::unsignedIntegerToString(
        static_cast<unsigned int>(TovuStage::stroke.getThickness()));
}

void Tovu::EntryStrokeThickness_onEnter() {
    const auto thickness =
        readPanelEntry(m_EntryStrokeThickness, PanelRange::thickness, thicknessText());
    if (!thickness) {
        return;
    }
    TovuStage::stroke.setThickness(*thickness);
    showStrokeThickness();
    recolourSelection();
}

// Shows the current fill and stroke in the controls. Each button is set before its sliders,
// because a slider handler starts from the button's colour and would otherwise mix in channels of
// the old one.
void Tovu::updateColors() {
    colorWidgetsLive = false;
    m_ColorButtonFill.set_rgba(TovuStage::getFill());
    m_ScaleFillR.set_value(TovuStage::fillColor.getR());
    m_ScaleFillG.set_value(TovuStage::fillColor.getG());
    m_ScaleFillB.set_value(TovuStage::fillColor.getB());
    m_ScaleFillAlpha.set_value(TovuStage::fillColor.getA() * 100.0 / 255);
    m_ColorButtonStroke.set_rgba(TovuStage::getStroke());
    m_ScaleStrokeR.set_value(TovuStage::stroke.getR());
    m_ScaleStrokeG.set_value(TovuStage::stroke.getG());
    m_ScaleStrokeB.set_value(TovuStage::stroke.getB());
    m_ScaleStrokeAlpha.set_value(TovuStage::stroke.getA() * 100.0 / 255);
    showStrokeThickness();
    colorWidgetsLive = true;
}

void Tovu::showStrokeThickness() {
    showInEntry(m_EntryStrokeThickness, thicknessText());
}

// Works in the opposite direction to updateColors: the controls are read into the current fill or
// stroke, as the flags ask, and then applied to the selection.
void Tovu::updateSelectedShapeColor(bool fill, bool stroke) {
    if (fill) {
        scratchRGBA = m_ColorButtonFill.get_rgba();
        m_TovuStage.setFill(scratchRGBA);
        // Comes after setFill so that the alpha slider has the last word: 50 gives 127.5, stored
        // as 127.
        TovuStage::fillColor.setA(
            static_cast<unsigned int>(m_ScaleFillAlpha.get_value() * 255 / 100));
    }
    if (stroke) {
        scratchRGBA = m_ColorButtonStroke.get_rgba();
        m_TovuStage.setStroke(scratchRGBA);
        TovuStage::stroke.setA(
            static_cast<unsigned int>(m_ScaleStrokeAlpha.get_value() * 255 / 100));
        TovuStage::stroke.setThickness(
            StringHelper::toUnsignedInteger(m_EntryStrokeThickness.get_text()));
    }
    m_TovuStage.updateShapeColor(fill, stroke);
}

// Stage controls.

// The stage's size, background and frame rate are saved with the document,
// so changing any of them marks it unsaved. Each size entry writes its own
// size only; a new size centres the stage in the work area, as New and Open do.
void Tovu::stageSizeEntered(Gtk::Entry& entry, const EntryRange& range, double& size) {
    const auto value = readPanelEntry(entry, range, range.show(size));
    if (!value) {
        return;
    }
    showInEntry(entry, range.show(*value));
    if (*value != size) {
        size = *value;
        markUnsaved();
        m_TovuStage.centre();
    }
    m_TovuStage.invalidateToRender();
}

void Tovu::EntryStageWid_onEnter() {
    stageSizeEntered(m_EntryStageWid, PanelRange::stageWidth, m_TovuStage.stageWidth);
}

void Tovu::EntryStageHgt_onEnter() {
    stageSizeEntered(m_EntryStageHgt, PanelRange::stageHeight, m_TovuStage.stageHeight);
}

void Tovu::showStageSettings() {
    showInEntry(m_EntryStageWid, PanelRange::stageWidth.show(m_TovuStage.stageWidth));
    showInEntry(m_EntryStageHgt, PanelRange::stageHeight.show(m_TovuStage.stageHeight));
    showInEntry(m_EntryStageFPS, StringHelper::unsignedIntegerToString(m_TovuStage.fps));
}

void Tovu::ColorButtonStage_onClick() {
    // This must be a copy, since setStageBG replaces the colour it is compared with.
    const ColorData background = TovuStage::stageBG;
    scratchRGBA = m_ColorButtonStage.get_rgba();
    m_TovuStage.setStageBG(scratchRGBA);
    if (!TovuStage::stageBG.equalTo(background)) {
        markUnsaved();
    }
}

void Tovu::EntryStageFPS_onEnter() {
    const unsigned int fps = m_TovuStage.fps;
    const std::string text = m_EntryStageFPS.get_text();
    std::cout << "m_TovuStage.fps " << m_TovuStage.fps << " t " << text << "\n";
    const auto rate = readPanelEntry(m_EntryStageFPS, PanelRange::frameRate,
                                     StringHelper::unsignedIntegerToString(m_TovuStage.fps));
    if (!rate) {
        return;
    }
    m_TovuStage.fps = static_cast<unsigned int>(*rate);
    std::cout << "m_TovuStage.fps ..." << m_TovuStage.fps << " t " << text << "\n";
    showInEntry(m_EntryStageFPS, StringHelper::unsignedIntegerToString(m_TovuStage.fps));
    if (m_TovuStage.fps != fps) {
        markUnsaved();
    }
}

// Shape and node entries.

// Each entry answers its number, or nothing when it was refused and shows
// the stage's `previous` value again. Once the stage has placed the
// selection, the entries show where it now is.
std::optional<double> Tovu::readNumberEntry(Gtk::Entry& entry, const EntryRange& range,
                                            double previous) {
    return readPanelEntry(entry, range, range.show(previous));
}

void Tovu::EntryX_onEnter() {
    if (auto x = readNumberEntry(m_EntryX, PanelRange::shapeX, m_TovuStage.propX)) {
        m_TovuStage.updateShapeX(*x, true);
        m_TovuStage.updateShapeXY();
    }
}
void Tovu::EntryY_onEnter() {
    if (auto y = readNumberEntry(m_EntryY, PanelRange::shapeY, m_TovuStage.propY)) {
        m_TovuStage.updateShapeY(*y, true);
        m_TovuStage.updateShapeXY();
    }
}
void Tovu::EntryWidth_onEnter() {
    if (auto width = readNumberEntry(m_EntryWidth, PanelRange::shapeWidth, m_TovuStage.propWidth)) {
        m_TovuStage.updateShapeWidth(*width);
        m_TovuStage.updateShapeXY();
    }
}
void Tovu::EntryHeight_onEnter() {
    if (auto height =
            readNumberEntry(m_EntryHeight, PanelRange::shapeHeight, m_TovuStage.propHeight)) {
        m_TovuStage.updateShapeHeight(*height);
        m_TovuStage.updateShapeXY();
    }
}
void Tovu::EntryNodeX_onEnter() {
    if (auto x = readNumberEntry(m_EntryNodeX, PanelRange::nodeX, m_TovuStage.nodeX)) {
        m_TovuStage.updateNodeX(*x, true);
        showMovedNodes();
    }
}
void Tovu::EntryNodeY_onEnter() {
    if (auto y = readNumberEntry(m_EntryNodeY, PanelRange::nodeY, m_TovuStage.nodeY)) {
        m_TovuStage.updateNodeY(*y, true);
        showMovedNodes();
    }
}

// A hidden layer reads as empty: its nodes neither moved nor can be measured
// again, and the node entries show the values they had.
void Tovu::showMovedNodes() {
    if (getFrameData(false).vectorData.empty()) {
        updateNodeXY();
    } else {
        m_TovuStage.updateNodeXY();
    }
}

void Tovu::ToggleLine_onClick() {
    timestamp_IN();
    std::cout << " Tovu::ToggleLine_onClick\n";
    timestamp_OUT();
    // The frames are drawn again only when the stage reports that the toggle did something.
    if (m_TovuStage.toggleLineSelectedNodes()) {
        forceRenderFrames();
    }
}

// While the panel is being set to the current frame's code, the lists show
// that code and write nothing: set one at a time they would pass through
// codes the frame never had.
void Tovu::FrameTween_onChange() {
    if (showingFrameTween) {
        return;
    }
    // Both lists are read whichever one changed, because the code replaces the frame's whole
    // tween.
    const Glib::ustring xText = m_ComboBoxTweenX.get_active_text();
    const Glib::ustring yText = m_ComboBoxTweenY.get_active_text();
    // X is the tens digit and Y the units: "Ease In" for X with "Linear" for Y gives 21.
    const unsigned int code = 10 * tweenDigit(xText) + tweenDigit(yText);
    setFrameTween(code);
    std::cout << "FrameTween_onChange X = " << xText << " Y = " << yText << " l_tweenX " << code
              << "\n";
}
