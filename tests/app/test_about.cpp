// The About dialog and the product constants it shows.
#include <gtest/gtest.h>

#include <memory>

#include "app/about.h"
#include "app/tovu.h"
#include "support/gtk_support.h"

using testing_support::captureStdout;
using testing_support::ensureGtk;

TEST(About, TextStartsWithNameAndVersionAndNamesTheWebsite) {
    const std::string text = TovuAbout::aboutText();
    // Searching backwards from position 0 can match just at the start, so this tests for a prefix.
    EXPECT_EQ(text.rfind("Ozmira v" + TovuAbout::app_version + "\n\n", 0), 0u);
    EXPECT_NE(text.find(TovuAbout::app_website + "\n"), std::string::npos);
    EXPECT_NE(text.back(), '\n');
}

TEST(About, DialogIsModalTitledAndReleasedOnItsAnswer) {
    ensureGtk();
    std::unique_ptr<Tovu> window;
    captureStdout([&] { window = std::make_unique<Tovu>(""); });
    // A plain pointer the test does not delete: it is handed to onAboutResponse and not touched
    // afterwards.
    auto dialog = new TovuAbout(*window);
    EXPECT_EQ(dialog->get_title(), "About Ozmira");
    EXPECT_TRUE(dialog->get_modal());
    EXPECT_FALSE(dialog->get_resizable());
    EXPECT_EQ(dialog->get_transient_for(), window.get());
    // -4 is GTK's delete-event response, which a dialog gives when its window is closed instead of
    // answered.
    const std::string out = captureStdout([&] { window->onAboutResponse(-4, dialog); });
    EXPECT_EQ(out, "onAboutResponse response_id -4\n");
    captureStdout([&] { window.reset(); });
}
