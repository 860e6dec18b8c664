// Where the file dialogs of Open, Save As and every export start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"

using testing_support::captureStdout;
using testing_support::pumpEvents;

namespace {

// Starts a window on a small drawing saved in a fresh temporary folder, then runs the table's
// actions one after another in that same window. Each row pairs an action with the window member
// that holds the dialog it brings up. For each row the test activates the action, lets the main
// loop run, compares the folder shown with the temporary one and cancels the dialog before the
// next row.
struct DialogCase {
    const char* action;
    std::unique_ptr<Gtk::FileChooserDialog> Tovu::*dialog;
};

// Rows share dialog members: both project actions use projectDialog, for instance, so a row may
// meet a member that an earlier row already used.
const DialogCase kDialogs[] = {
    {"win.OpenTVD", &Tovu::projectDialog},
    {"win.SaveAs", &Tovu::projectDialog},
    {"win.ExportMR", &Tovu::textExportDialog},
    {"win.ExportHTML5", &Tovu::textExportDialog},
    {"win.ExportSVG", &Tovu::textExportDialog},
    {"win.ExportPNG", &Tovu::imageExportDialog},
    {"win.ExportPNGTransparent", &Tovu::imageExportDialog},
    {"win.ExportPNGSpritesheet", &Tovu::imageExportDialog},
    {"win.ExportPNGSequence", &Tovu::imageExportDialog},
    {"win.ExportAVI", &Tovu::imageExportDialog},
};

// The folder a dialog shows once it is up, or "" when it shows none.
std::string shownFolder(Gtk::FileChooserDialog& dialog) {
    // GTK's chooser settles on its folder while the main loop runs, so reading it without pumping
    // first could find none.
    pumpEvents(200);
    const auto folder = dialog.get_current_folder();
    return folder ? folder->get_path() : std::string();
}

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ensureGtk();
        // mkdtemp writes the final name over the X's, so this must be a writable array, not a
        // pointer to a literal.
        char pattern[] = "/tmp/ozmira-dialogs-XXXXXX";
        folder = mkdtemp(pattern);
        // The unnamed stream closes at the end of this statement, so the drawing is fully on disk
        // before start() opens it.
        std::ofstream(folder + "/drawing.tvd")
            << "<Ozmira version=\"2020.03.10\">\n<stage width=\"800\" height=\"600\" "
               "background=\"rgb(255, 255, 255)\" fps=\"12\" layers=\"1\" frames=\"1\" />\n"
               "<layer1 label=\"Layer 1\" visible=\"true\" locked=\"false\">\n<frame1>\n"
               "</frame1>\n</layer1>\n</Ozmira>\n";
    }
    void TearDown() override {
        captureStdout([&] { window.reset(); });
        std::system(("rm -rf '" + folder + "'").c_str());
    }
    void start(const std::string& path) {
        captureStdout([&] {
            window = std::make_unique<Tovu>(path);
            window->show();
        });
    }
    Gtk::FileChooserDialog& open(const DialogCase& c) {
        captureStdout([&] { window->activate_action(c.action); });
        // The window keeps ownership; the reference is valid only while its member holds this
        // dialog, and the action must have filled that member first.
        return *((*window).*(c.dialog));
    }
    void close(Gtk::FileChooserDialog& dialog) {
        testing_support::answerDialog(dialog, Gtk::ResponseType::CANCEL);
    }
    std::string folder;
    std::unique_ptr<Tovu> window;
};

} // namespace

TEST_F(FileDialogTest, EveryFileDialogStartsInTheFolderOfTheDocumentsFile) {
    start(folder + "/drawing.tvd");
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.action);
        Gtk::FileChooserDialog& dialog = open(c);
        EXPECT_EQ(shownFolder(dialog), folder);
        close(dialog);
    }
}
