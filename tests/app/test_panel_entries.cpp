// The property panel's numeric entries, typed into with real keys.
#include <gtest/gtest.h>

#include <memory>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "support/x_input.h"

using testing_support::captureStdout;
using testing_support::XInput;

namespace {

class PanelKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        XInput::usePrivateDisplay();
        testing_support::ensureGtk();
        captureStdout([&] { window = std::make_unique<Tovu>(""); });
        input = std::make_unique<XInput>(*window);
    }
    void TearDown() override {
        input.reset();
        captureStdout([&] { window.reset(); });
    }
    std::unique_ptr<Tovu> window;
    std::unique_ptr<XInput> input;
};

} // namespace

TEST_F(PanelKeysTest, Smoke) {
    input->typeInto(window->m_EntryStageWid, "640");
    input->key("Return");
    EXPECT_EQ(window->m_TovuStage.stageWidth, 640);
}
