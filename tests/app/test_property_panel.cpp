// The property panel: hexadecimal conversions, the RGBA entries, sliders,
// colour buttons, stage entries and tween lists.
#include <gtest/gtest.h>

#include <memory>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"

using testing_support::captureStdout;
using testing_support::drawShape;
using testing_support::ensureGtk;
using testing_support::enterText;
using testing_support::rectangleShape;

namespace {

// The fill and stroke colours are static members of TovuStage, so they outlive a window. SetUp
// therefore gives them known values before the window is built, and TearDown puts the same values
// back once it is gone, so that a colour entered by one test does not reach the next.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGtk();
        TovuStage::fillColor = ColorData(239, 41, 41, 255);
        TovuStage::stroke = StrokeColorData(164, 0, 0, 255);
        captureStdout([&] { window = std::make_unique<Tovu>(""); });
    }
    void TearDown() override {
        captureStdout([&] { window.reset(); });
        TovuStage::fillColor = ColorData(239, 41, 41, 255);
        TovuStage::stroke = StrokeColorData(164, 0, 0, 255);
    }
    void enterFill(const std::string& text) { enterText(window->m_EntryFillRGBA, text); }
    std::unique_ptr<Tovu> window;
};

} // namespace

TEST(Hexadecimal, ConversionsOfBytesAndDigits) {
    EXPECT_EQ(Tovu::int255ToHex(0), "00");
    EXPECT_EQ(Tovu::int255ToHex(10), "0A");
    EXPECT_EQ(Tovu::int255ToHex(255), "FF");
    // The value comes from at most the first two digits: "1A9" gives 0x1A = 26 and drops the 9. A
    // single digit counts as itself, so "F" is 15 and not 255; the doubling of short texts belongs
    // to the RGBA entries. Upper and lower case mix freely, and an empty text or one that starts
    // with a non-digit gives 0.
    const struct {
        const char* text;
        unsigned int value;
    } cases[] = {{"FF", 255}, {"ff", 255}, {"aB", 171}, {"F", 15},
                 {"", 0},     {"1A9", 26}, {"0A", 10},  {"g0", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Tovu::hexToInt255(c.text), c.value) << c.text;
    }
}

TEST_F(PanelTest, FillEntryReadsEveryLengthAsItsShorthand) {
    // One or two digits make a grey: "F" is FF and "80" is 128 in all three channels. Three or
    // four digits are doubled one by one, so the 8 of "F008" becomes alpha 0x88 = 136. Five digits
    // take the first digit again as the sixth: "12345" ends in 0x51. With seven, the last digit
    // replaces only the high half of the alpha: 7 over the old 0xAB gives 0x7B.
    const struct {
        const char* text;
        unsigned int alphaBefore;
        unsigned int r, g, b, a;
    } cases[] = {
        {"F", 200, 255, 255, 255, 200},        {"80", 200, 128, 128, 128, 200},
        {"F00", 200, 255, 0, 0, 200},          {"F008", 200, 255, 0, 0, 136},
        {"12345", 200, 0x12, 0x34, 0x51, 200}, {"FF0000", 200, 255, 0, 0, 200},
        {"FF00007", 0xAB, 255, 0, 0, 0x7B},    {"FF000080", 200, 255, 0, 0, 128},
        {"ff0000ff", 0, 255, 0, 0, 255},       {"c0ffee", 200, 0xC0, 0xFF, 0xEE, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A text without alpha digits keeps the alpha that was there, so each row sets its own
        // starting value. The row "ff0000ff" starts from 0 to show that a full text replaces it.
        TovuStage::fillColor.setA(c.alphaBefore);
        enterFill(c.text);
        const ColorData& fill = TovuStage::fillColor;
        EXPECT_EQ(fill.getR(), c.r);
        EXPECT_EQ(fill.getG(), c.g);
        EXPECT_EQ(fill.getB(), c.b);
        EXPECT_EQ(fill.getA(), c.a);
        const Gdk::RGBA shown = window->m_ColorButtonFill.get_rgba();
        EXPECT_NEAR(shown.get_red(), c.r / 255.0, 1e-6);
        EXPECT_NEAR(shown.get_alpha(), c.a / 255.0, 1e-6);
    }
}

// Half of 255 is 127.5, which falls between two bytes. The slider's path rounds it up to 128,
// while updateSelectedShapeColor cuts it down to 127, so the stored alpha depends on which of them
// wrote last.
TEST_F(PanelTest, AlphaSliderAndTheFillToolRoundDifferently) {
    window->m_ScaleFillAlpha.set_value(50);
    EXPECT_EQ(TovuStage::fillColor.getA(), 128u);
    // The button holds the slider's exact fraction, not the stored byte: 128 / 255 would be about
    // 0.50196 and fail this tolerance.
    EXPECT_NEAR(window->m_ColorButtonFill.get_rgba().get_alpha(), 0.5, 1e-6);
    // The seventh and eighth digits are the alpha, and 0x80 is the 128 stored above.
    EXPECT_EQ(window->m_EntryFillRGBA.get_text().substr(6), "80");
    captureStdout([&] { window->updateSelectedShapeColor(true, false); });
    EXPECT_EQ(TovuStage::fillColor.getA(), 127u);
}

TEST_F(PanelTest, ColourButtonsMoveTheirSliders) {
    Gdk::RGBA colour;
    colour.set_rgba(0, 1, 0, 0.2);
    testing_support::chooseColour(window->m_ColorButtonFill, colour);
    // The alpha slider counts in percent, whereas the colour sliders run in byte values, so 0.2
    // shows as 20 and a full green as 255.
    EXPECT_EQ(window->m_ScaleFillAlpha.get_value(), 20);
    EXPECT_EQ(window->m_ScaleFillG.get_value(), 255);
    EXPECT_EQ(TovuStage::fillColor.getG(), 255u);

    colour.set_rgba(0, 0, 1, 0.5);
    // The thickness is entered before the colour is chosen, because a choice of stroke colour has
    // to carry the current thickness along; the last check of this test looks for the 4 again.
    enterText(window->m_EntryStrokeThickness, "4");
    testing_support::chooseColour(window->m_ColorButtonStroke, colour);
    EXPECT_EQ(window->m_ScaleStrokeR.get_value(), 0);
    EXPECT_EQ(window->m_ScaleStrokeG.get_value(), 0);
    EXPECT_EQ(window->m_ScaleStrokeB.get_value(), 255);
    EXPECT_EQ(window->m_ScaleStrokeAlpha.get_value(), 50);
    // An alpha of 0.5 is 127.5 and is cut to 127 = 0x7F on this path, unlike the alpha slider's
    // 128.
    EXPECT_EQ(window->m_EntryStrokeRGBA.get_text(), "0000FF7F");
    // The stroke choice leaves the fill entry with the earlier green; its alpha is 0.2 * 255 = 51
    // = 0x33.
    EXPECT_EQ(window->m_EntryFillRGBA.get_text(), "00FF0033");
    EXPECT_EQ(TovuStage::stroke.getR(), 0u);
    EXPECT_EQ(TovuStage::stroke.getB(), 255u);
    EXPECT_EQ(TovuStage::stroke.getA(), 127u);
    EXPECT_EQ(TovuStage::stroke.getThickness(), 4);
}

TEST_F(PanelTest, ThicknessEntryRecoloursTheSelectionAsOneStep) {
    captureStdout([&] {
        drawShape(*window, rectangleShape(10, 10, 20, 20, ColorData(1, 2, 3, 255)));
        window->m_TovuStage.selectAllShapes();
    });
    // The count is taken after drawing and selecting, so the difference below belongs to the
    // thickness entry alone.
    const size_t steps = window->m_UnRe.stack.size();
    enterText(window->m_EntryStrokeThickness, "7");
    EXPECT_EQ(TovuStage::stroke.getThickness(), 7);
    EXPECT_EQ(window->m_UnRe.stack.size(), steps + 1);
    // Without this flag the loop would also pass on a frame that holds no stroke command at all.
    bool found = false;
    for (auto& command : window->getFrameData(true).getVectorData()) {
        if (command.getType() == VectorData::TYPE_STROKE) {
            EXPECT_EQ(command.stroke.getThickness(), 7);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

// Each size entry writes its own size: a text left in the other entry is not
// read with it.
TEST_F(PanelTest, StageEntriesWriteOnlyTheirOwnNumber) {
    // This text is only set, not entered, so the width must still be 800 after the height is
    // entered below.
    window->m_EntryStageWid.set_text("640");
    enterText(window->m_EntryStageHgt, " 480 ");
    EXPECT_EQ(window->m_TovuStage.stageWidth, 800);
    EXPECT_EQ(window->m_TovuStage.stageHeight, 480);
    // The blanks around the number are accepted, and the entry then shows the number without them.
    EXPECT_EQ(window->m_EntryStageHgt.get_text(), "480");
    enterText(window->m_EntryStageWid, "640");
    EXPECT_EQ(window->m_TovuStage.stageWidth, 640);
    EXPECT_EQ(window->m_TovuStage.stageHeight, 480);
    enterText(window->m_EntryStageFPS, "24");
    EXPECT_EQ(window->m_TovuStage.fps, 24u);
    EXPECT_EQ(window->m_EntryStageFPS.get_text(), "24");
}

// A text that is no number of an entry's range changes nothing: the status
// bar says what the entry takes and the entry shows its value again.
TEST_F(PanelTest, EntriesRefuseWhatIsNoNumberOfTheirRange) {
    captureStdout([&] {
        drawShape(*window, rectangleShape(10, 10, 20, 20, ColorData(1, 2, 3, 255)));
        window->activate_action("win.SelectAll");
        window->m_TovuStage.updateShapeXY();
    });
    // The rows below expect a refused entry to return to the shape's position and size, so the
    // test stops here if the entries were not filled from the selection first.
    ASSERT_EQ(std::string(window->m_EntryX.get_text()), "10");
    const auto shapes = window->getFrameData(true).getVectorData().size();
    const auto steps = window->m_UnRe.stack.size();
    const double shapeX = testing_support::firstShapeX(*window);
    const double thickness = TovuStage::stroke.getThickness();
    // SetUp names no thickness, so the expected text is derived from the current value, written as
    // a whole number.
    const std::string thicknessShown = std::to_string(static_cast<int>(thickness));
    // The rows probe both the range and the form of a number. 21474837 is one past the upper
    // bound, while "1e3" would lie inside the range as 1000 but is refused for its exponent.
    // Trailing letters, a misplaced sign, and a fraction where a whole number is wanted are
    // refused as well. Each row names its entry by a pointer to member, which is applied to the
    // window in the loop.
    const struct {
        Gtk::Entry Tovu::*entry;
        const char* text;
        std::string shown;
        const char* status;
    } cases[] = {
        {&Tovu::m_EntryStageFPS, "-5", "12", "FPS takes a whole number from 1 to 999"},
        {&Tovu::m_EntryStageFPS, "0", "12", "FPS takes a whole number from 1 to 999"},
        {&Tovu::m_EntryStageFPS, "12.5", "12", "FPS takes a whole number from 1 to 999"},
        {&Tovu::m_EntryStrokeThickness, "-1", thicknessShown,
         "Thickness takes a whole number from 0 to 99"},
        {&Tovu::m_EntryStageWid, "-800", "800", "Width takes a whole number from 1 to 32767"},
        {&Tovu::m_EntryStageWid, "0", "800", "Width takes a whole number from 1 to 32767"},
        {&Tovu::m_EntryStageWid, "640px", "800", "Width takes a whole number from 1 to 32767"},
        {&Tovu::m_EntryStageHgt, "48.5", "600", "Height takes a whole number from 1 to 32767"},
        {&Tovu::m_EntryX, "21474837", "10", "X takes a number from -21474836 to 21474836"},
        {&Tovu::m_EntryX, "1e3", "10", "X takes a number from -21474836 to 21474836"},
        {&Tovu::m_EntryY, "1-", "10", "Y takes a number from -21474836 to 21474836"},
        {&Tovu::m_EntryWidth, "0", "20", "Width takes a number from 1 to 32767"},
        {&Tovu::m_EntryHeight, "-20", "20", "Height takes a number from 1 to 32767"},
        {&Tovu::m_EntryNodeX, "--2", "0.0", "Node X takes a number from -21474836 to 21474836"},
        {&Tovu::m_EntryNodeY, "-21474837", "0.0",
         "Node Y takes a number from -21474836 to 21474836"},
        // The selected shape's colours are the current colours.
        {&Tovu::m_EntryFillRGBA, "FF00GG", "010203FF", "Fill RGBA takes 1 to 8 hexadecimal digits"},
        {&Tovu::m_EntryStrokeRGBA, "123456789", "000000FF",
         "Stroke RGBA takes 1 to 8 hexadecimal digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " / " + c.text);
        Gtk::Entry& entry = (*window).*(c.entry);
        enterText(entry, c.text);
        EXPECT_EQ(std::string(entry.get_text()), c.shown);
        EXPECT_EQ(testing_support::statusText(*window), c.status);
        // Neighbouring rows expect the same message. Resetting the status bar keeps a message left
        // by one row from satisfying the next.
        window->updateStatus("Ready");
    }
    EXPECT_EQ(window->m_TovuStage.fps, 12u);
    EXPECT_EQ(TovuStage::stroke.getThickness(), thickness);
    EXPECT_EQ(window->m_TovuStage.stageWidth, 800);
    EXPECT_EQ(window->m_TovuStage.stageHeight, 600);
    EXPECT_EQ(window->getFrameData(true).getVectorData().size(), shapes);
    EXPECT_EQ(testing_support::firstShapeX(*window), shapeX);
    // A refused text must not leave an undo step either, even though the entry's own text was
    // rewritten.
    EXPECT_EQ(window->m_UnRe.stack.size(), steps);
}

// The entries show where the selection landed: its points keep hundredths.
// Negative positions, and positions beyond six digits, are shown whole.
TEST_F(PanelTest, ShapeEntriesShowWhereTheSelectionLands) {
    captureStdout([&] {
        drawShape(*window, rectangleShape(10, 10, 20, 20, ColorData(1, 2, 3, 255)));
        window->m_TovuStage.selectAllShapes();
    });
    enterText(window->m_EntryX, "12.345678");
    // Further decimals are cut, not rounded: 12.345678 would round to 12.35 but lands on 12.34.
    EXPECT_EQ(window->m_EntryX.get_text(), "12.34");
    EXPECT_EQ(testing_support::firstShapeX(*window), 12.34);
    enterText(window->m_EntryX, "-40");
    EXPECT_EQ(window->m_EntryX.get_text(), "-40");
    EXPECT_EQ(testing_support::firstShapeX(*window), -40);
    enterText(window->m_EntryY, "1234567.89");
    // Default stream formatting keeps six significant digits and would turn this value into
    // 1.23457e+06.
    EXPECT_EQ(window->m_EntryY.get_text(), "1234567.89");
    // Moving the selection three times must leave its width untouched.
    EXPECT_EQ(window->m_EntryWidth.get_text(), "20");
}

TEST_F(PanelTest, TweenListsWriteTheCodeOfTheCurrentFrame) {
    captureStdout([&] {
        window->m_ComboBoxTweenX.set_active_text("Ease In");
        window->m_ComboBoxTweenY.set_active_text("Ease Out");
    });
    // The choices for X and Y share one number on the frame. The expected 23 stands for this pair
    // together, so changing either list changes the code.
    EXPECT_EQ(window->m_TovuFramesetManager.getTween(), 23u);
}
