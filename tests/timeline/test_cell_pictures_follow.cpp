// After every frame command the cells on screen show the picture of their
// state, not one left over from before the command.
#include <gtest/gtest.h>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "timeline/frame.h"
#include "timeline/frameset.h"

using testing_support::captureStdout;
using testing_support::pumpEvents;
using testing_support::rectangleShape;

namespace {

// Each cell can tell the picture it last drew and the picture its state calls for now. A command
// that changes a cell without getting it redrawn leaves the two names different.
class CellPictureTest : public testing_support::WindowFixture {
protected:
    // Every cell of every row that the last draw left with an outdated picture.
    std::vector<std::string> stalePictures() {
        // Redraws are queued, so the main loop gets time to paint before the names are compared.
        pumpEvents(150);
        std::vector<std::string> stale;
        const unsigned int layers = window->m_TovuFramesetManager.layerCount();
        for (unsigned int layer = 1; layer <= layers; ++layer) {
            TovuFrameset* row = window->m_TovuFramesetManager.getFramesetAt(layer);
            for (unsigned int f = 1; f <= row->getFrameCount(); ++f) {
                TovuFrame* cell = row->getFrameAt(f);
                if (cell->drawnPictureName() != cell->pictureName()) {
                    // An entry reads like "L1 F3: blank for blank_cur": the picture on screen,
                    // then the one the state asks for.
                    stale.push_back("L" + std::to_string(layer) + " F" + std::to_string(f) + ": " +
                                    cell->drawnPictureName() + " for " + cell->pictureName());
                }
            }
        }
        return stale;
    }
    void run(void (Tovu::*command)()) {
        // unique_ptr has no ->* operator, so the call goes through the raw pointer.
        captureStdout([&] { (window.get()->*command)(); });
    }
};

} // namespace

TEST_F(CellPictureTest, FrameCommandsLeaveNoStalePicture) {
    window->show();
    captureStdout([&] {
        window->LayerAdd_onClick();
        for (int i = 0; i < 5; ++i) {
            window->AddFrame_onClick();
        }
        window->setCurrentFrame(1);
        // Frame 1 gets a shape and the current frame then moves to 3, so the commands start in a
        // row that has both drawn and empty cells.
        window->addDataToFrame(rectangleShape(10, 10, 20, 20, ColorData(1, 2, 3, 255)), true);
        window->setCurrentFrame(3);
    });
    // Stale cells left by the preparation would be blamed on the first command, so the test stops
    // here if there are some.
    ASSERT_TRUE(stalePictures().empty());
    const struct {
        const char* name;
        void (Tovu::*command)();
    } steps[] = {
        {"extend in the middle", &Tovu::ExtendFrame_onClick},
        {"tween", &Tovu::TweenFrame_onClick},
        {"extend again", &Tovu::ExtendFrame_onClick},
        {"remove", &Tovu::RemoveFrame_onClick},
        {"remove again", &Tovu::RemoveFrame_onClick},
        {"duplicate", &Tovu::DuplicateFrame_onClick},
        {"add", &Tovu::AddFrame_onClick},
        {"remove tween", &Tovu::RemoveTweenFrame_onClick},
        {"next", &Tovu::switchToNextFrame},
        {"previous", &Tovu::switchToPreviousFrame},
    };
    // The steps share one document and each works on what the one before left, so their order is
    // part of the test. A failing step is reported by name and the rest still run.
    for (const auto& step : steps) {
        run(step.command);
        const auto stale = stalePictures();
        EXPECT_TRUE(stale.empty()) << step.name << ": " << ::testing::PrintToString(stale);
    }
}
