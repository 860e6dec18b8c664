// Files that outlast a full disk and a power cut: a PNG export that cannot
// be written keeps the picture it was to replace, and every save and export
// puts the new file on the disk before it takes the old one's name, then
// the folder's entries after it. The order is read from the system calls
// themselves, with strace attached to the test.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/tovu.h"
#include "io/replacingfile.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "test_project_support.h"

extern char** environ;

using project_test::contentOf;
using project_test::filesIn;
using testing_support::captureStdout;
using testing_support::statusText;

namespace {

void quietly(const std::function<void()>& action) {
    captureStdout(action);
}

// A 200 by 150 stage with a drawing on it.
std::unique_ptr<Tovu> drawingWindow() {
    std::unique_ptr<Tovu> window;
    quietly([&] {
        window = std::make_unique<Tovu>("");
        window->m_TovuStage.stageWidth = 200;
        window->m_TovuStage.stageHeight = 150;
        testing_support::drawShape(
            *window, testing_support::rectangleShape(20, 20, 120, 80, ColorData(40, 90, 200, 255)));
        testing_support::drawShape(
            *window, testing_support::rectangleShape(60, 50, 100, 90, ColorData(200, 60, 30, 128)));
    });
    return window;
}

// The question the file dialog asks before it names an existing file.
Gtk::Dialog* replaceQuestion() {
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
        auto* question = dynamic_cast<Gtk::MessageDialog*>(window);
        if (question != nullptr && question->get_visible())
            return question;
    }
    return nullptr;
}

// Export, then Replace in the question the dialog asks about the existing
// file, as a user answers both.
void answerReplacing(Gtk::FileChooserDialog& dialog) {
    Gtk::Widget* accept = dialog.get_widget_for_response(-5);
    ASSERT_NE(nullptr, accept);
    g_signal_emit_by_name(accept->gobj(), "clicked");
    ASSERT_TRUE(testing_support::waitFor([] { return replaceQuestion() != nullptr; }));
    // The question goes away with its answer: its button is clicked and
    // the question is not looked at again.
    Gtk::Widget* replace = replaceQuestion()->get_widget_for_response(GTK_RESPONSE_ACCEPT);
    ASSERT_NE(nullptr, replace);
    g_signal_emit_by_name(replace->gobj(), "clicked");
    ASSERT_TRUE(testing_support::waitFor([&] { return !dialog.get_visible(); }));
}

void limitFileSize(rlim_t bytes) {
    const rlimit size{bytes, RLIM_INFINITY};
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &size));
}

class DurableOutputTest : public testing::Test {
protected:
    void SetUp() override { testing_support::ensureGtk(); }

    // In the child: a valid picture at old.png, the disk made too small for
    // the new one (a file size limit below its size), the export over it
    // through the dialog; the outcome on standard error.
    void exportOntoAFullDisk() {
        std::unique_ptr<Tovu> window = drawingWindow();
        quietly([&] { window->exportPNGTo(folder + "/probe.png", false); });
        const std::string picture = contentOf(folder + "/probe.png");
        const std::string old = folder + "/old.png";
        Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, 10, 10)->write_to_png(old);
        const std::string earlier = contentOf(old);

        quietly([&] { window->activate_action("win.ExportPNG"); });
        Gtk::FileChooserDialog* dialog = window->imageExportDialog.get();
        ASSERT_NE(nullptr, dialog);
        ASSERT_TRUE(testing_support::nameFileInDialog(*dialog, folder, "old.png"));
        std::signal(SIGXFSZ, SIG_IGN);
        limitFileSize(picture.size() / 2);
        quietly([&] { answerReplacing(*dialog); });
        // Lifted for the report, which goes to a file too.
        limitFileSize(RLIM_INFINITY);

        std::cerr << "status: " << statusText(*window) << "\n"
                  << "picture: "
                  << (contentOf(old) == earlier &&
                              Cairo::ImageSurface::create_from_png(old)->get_width() == 10
                          ? "kept"
                          : "changed")
                  << "\nfiles: " << filesIn(folder) << "\n";
        temporary.remove();
        std::_Exit(0);
    }

    project_test::TemporaryFolder temporary{"ozmira-durable"};
    const std::string& folder = temporary.path;
};

} // namespace

TEST_F(DurableOutputTest, PngExportOntoAFullDiskKeepsThePictureItReplaces) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exportOntoAFullDisk(), testing::ExitedWithCode(0),
                "status: Unable to export!  Please try a different directory\\.\n"
                "picture: kept\nfiles: old\\.png probe\\.png\n");
}

namespace {

// strace attached to this process, writing the calls that make a file last
// to a log, until it is stopped.
class SystemCallLog {
public:
    explicit SystemCallLog(const std::string& path) : path(path) {
        const std::string pid = std::to_string(getpid());
        std::vector<std::string> words{
            "strace", "-qq", "-y", "-e", "trace=fsync,fdatasync,rename,renameat,renameat2",
            "-o",     path,  "-p", pid};
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        // Where the kernel lets only ancestors trace, the test names strace.
        prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
        attached = posix_spawnp(&tracer, "strace", nullptr, nullptr, argv.data(), environ) == 0 &&
                   waitUntilTraced();
    }
    ~SystemCallLog() { stop(); }

    bool isAttached() const { return attached; }

    // Detaches and answers the calls, one a line.
    std::vector<std::string> stop() {
        if (tracer > 0) {
            kill(tracer, SIGINT);
            waitpid(tracer, nullptr, 0);
            tracer = 0;
        }
        std::vector<std::string> lines;
        std::istringstream text(contentOf(path));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

private:
    static bool waitUntilTraced() {
        for (int tries = 0; tries < 500; ++tries) {
            std::ifstream status("/proc/self/status");
            for (std::string line; std::getline(status, line);) {
                if (line.rfind("TracerPid:", 0) == 0 && std::stoi(line.substr(10)) != 0)
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::string path;
    pid_t tracer = 0;
    bool attached = false;
};

// Where in the log a successful call stands that names every one of the
// texts, from line `from` on; the log's size when there is none.
std::size_t callAt(const std::vector<std::string>& log, const std::string& call,
                   const std::vector<std::string>& texts, std::size_t from) {
    for (std::size_t i = from; i < log.size(); ++i) {
        const std::string& line = log[i];
        const bool named = std::all_of(texts.begin(), texts.end(), [&](const std::string& text) {
            return line.find(text) != std::string::npos;
        });
        const std::string success = "= 0";
        if (line.rfind(call, 0) == 0 && named && line.size() >= success.size() &&
            line.compare(line.size() - success.size(), success.size(), success) == 0)
            return i;
    }
    return log.size();
}

struct Output {
    const char* name;
    const char* file; // the file the output writes, in the test's folder
    std::function<void(Tovu&, const std::string&)> write;
};

void PrintTo(const Output& output, std::ostream* out) {
    *out << output.name;
}

class FlushedOutputTest : public testing::TestWithParam<Output> {
protected:
    void SetUp() override { testing_support::ensureGtk(); }
    project_test::TemporaryFolder temporary{"ozmira-flushed"};
    const std::string& folder = temporary.path;
};

} // namespace

// The new file reaches the disk before the rename that makes it the file,
// and the folder holding the new name after it; a power cut at any moment
// leaves the old file or the whole new one.
TEST_P(FlushedOutputTest, ReachesTheDiskBeforeItTakesTheName) {
    std::unique_ptr<Tovu> window = drawingWindow();
    const std::string target = folder + "/" + GetParam().file;
    std::ofstream(target) << "the file before";
    const std::string temporary = ReplacingFile(target).getTemporaryPath();

    SystemCallLog calls(folder + "/calls.log");
    ASSERT_TRUE(calls.isAttached()) << "strace could not attach";
    quietly([&] { GetParam().write(*window, folder + "/" + GetParam().name); });
    const std::vector<std::string> log = calls.stop();

    const std::string status = statusText(*window);
    ASSERT_NE(std::string::npos, status.find(GetParam().name)) << status;
    ASSERT_NE("the file before", contentOf(target));
    std::ostringstream shown;
    for (const std::string& line : log)
        shown << line << "\n";
    const std::size_t flushed = callAt(log, "fsync(", {"<" + temporary + ">"}, 0);
    const std::size_t renamed =
        callAt(log, "rename", {"\"" + temporary + "\"", "\"" + target + "\""}, 0);
    const std::size_t listed = callAt(log, "fsync(", {"<" + folder + ">"}, renamed);
    EXPECT_LT(flushed, renamed) << shown.str();
    EXPECT_LT(renamed, log.size()) << shown.str();
    EXPECT_LT(listed, log.size()) << shown.str();
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, FlushedOutputTest,
    testing::Values(
        Output{"drawing", "drawing.tvd", [](Tovu& w, const std::string& p) { w.doSave(p); }},
        Output{"picture", "picture.png",
               [](Tovu& w, const std::string& p) { w.exportPNGTo(p, false); }},
        Output{"sheet", "sheet.png",
               [](Tovu& w, const std::string& p) { w.exportSpritesheetTo(p); }},
        Output{"walk", "walk00001.png",
               [](Tovu& w, const std::string& p) { w.exportPNGSequenceTo(p); }},
        Output{"image", "image.svg", [](Tovu& w, const std::string& p) { w.doExportSvg(p); }},
        Output{"page", "page.html", [](Tovu& w, const std::string& p) { w.doExportHtml5(p); }},
        Output{"program", "program.mr",
               [](Tovu& w, const std::string& p) { w.doExportMirelan(p); }}),
    [](const testing::TestParamInfo<Output>& info) { return std::string(info.param.name); });
