// Save and Open through the main window: the timeline walk, the file
// dialogs' answers, the status messages and the failure paths.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/tovu.h"
#include "io/projectfilewriter.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "test_project_support.h"
#include "timeline/layer.h"
#include "timeline/layerrenamedialog.h"

using namespace project_test;
using testing_support::captureStdout;
using testing_support::ensureGtk;
using testing_support::statusText;

namespace {

// The stream is a temporary, so it is flushed and closed by the end of the statement and the next
// line of a test can already open the file. Earlier content is replaced.
void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// The peak resident memory of a running process in KiB (0 once it is gone).
long peakMemoryKiB(pid_t pid) {
    // Once the process is reaped this file no longer opens, and an ended process that is not yet
    // reaped has no such line; both ways lead to the 0 below.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // Searching backwards from position 0 can only match at the start of the line. The number
        // follows the six characters of the key, and atol skips the blanks before it and stops at
        // the unit after it.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return 0;
}

// The editor started on a project file, as a user starts it, until its stage
// has painted once (its load is done by then) or its memory passes limitKiB,
// whichever comes first; answers its peak memory and whether it painted.
struct StartUp {
    bool painted = false;
    long peakKiB = 0;
};

// Runs the editor as a child with its output on a pipe, then alternates between reading that pipe
// and sampling the child's memory. The child is killed and reaped before the return, whatever
// ended the loop.
StartUp startEditor(const std::string& project, long limitKiB) {
    int out[2];
    EXPECT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out these actions in the order they are added, so its standard output
    // becomes the pipe before it drops the read end.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The trace reaches the pipe line by line; the sanitizer runtime must
    // accept the library stdbuf preloads.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Changes this process's own environment, which the child receives through environ below, and
    // the setting stays after the call. Options already present are kept in front of the added
    // one.
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(),
           1);
    // The argument array needs writable characters, so each argument is a local copy that lives
    // until the spawn has returned.
    std::string binary = OZMIRA_BINARY;
    std::string file = project;
    char stdbuf[] = "stdbuf";
    char lines[] = "-oL";
    char* argv[] = {stdbuf, lines, binary.data(), file.data(), nullptr};
    pid_t pid = 0;
    // stdbuf replaces itself with the program it starts, so this pid becomes the editor's own and
    // the memory samples measure the editor.
    EXPECT_EQ(posix_spawnp(&pid, "stdbuf", &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a write end, the pipe would never report its end, and an editor that
    // quit early would leave the loop below waiting.
    close(out[1]);

    StartUp run;
    std::string trace;
    pollfd readable{out[0], POLLIN, 0};
    while (!run.painted && run.peakKiB <= limitKiB) {
        // The wait lasts at most 50 ms, so memory is still sampled regularly while the editor
        // prints nothing. A closed pipe also counts as ready, and the read then returns 0.
        if (poll(&readable, 1, 50) > 0) {
            char chunk[4096];
            const ssize_t n = read(out[0], chunk, sizeof chunk);
            if (n <= 0)
                break; // the editor ended
            trace.append(chunk, static_cast<std::size_t>(n));
            // The whole trace is searched rather than the newest chunk, because the marker may be
            // split over two reads.
            run.painted = trace.find("Stage Allocation") != std::string::npos;
        }
        // Taking the maximum keeps the last real sample when the process is gone and the reading
        // falls to 0.
        run.peakKiB = std::max(run.peakKiB, peakMemoryKiB(pid));
    }
    // The child may have ended already, but until waitpid collects it its pid can't pass to
    // another process, so the kill must come first.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(out[0]);
    return run;
}

// Gives each test a fresh temporary folder and a new main window. The helpers drive a window by
// its own handlers and managers with its printed trace captured, and most take the window as an
// argument so that a test can save in one and load in another.
class ProjectWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ensureGtk();
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array.
        char pattern[] = "/tmp/ozmira-window-XXXXXX";
        folder = mkdtemp(pattern);
        // The background is static and shared by all windows, so a colour left by an earlier test
        // would otherwise reach this one. It is set before the window is built.
        TovuStage::stageBG = ColorData(255, 255, 255, 255);
        window = newWindow();
    }
    void TearDown() override {
        // The window is destroyed first, while the folder its project may lie in still exists.
        window.reset();
        std::system(("rm -rf '" + folder + "'").c_str());
    }

    // A project path is loaded during construction, so callers can check the status line and the
    // document as soon as this returns.
    static std::unique_ptr<Tovu> newWindow(const std::string& path = "") {
        std::unique_ptr<Tovu> made;
        captureStdout([&] { made = std::make_unique<Tovu>(path); });
        return made;
    }

    // The action runs to its end before this returns, so its effects can be checked on the next
    // line; the captured text is dropped.
    static void quietly(const std::function<void()>& action) { captureStdout(action); }

    // A shown file chooser that has selected the existing file at path, as
    // the user's answer would leave it.
    static std::unique_ptr<Gtk::FileChooserDialog> chooserFor(const std::string& path) {
        auto chooser =
            std::make_unique<Gtk::FileChooserDialog>("Choose", Gtk::FileChooser::Action::OPEN);
        chooser->show();
        chooser->set_file(Gio::File::create_for_path(path));
        // The selection arrives only while events are handled, so reading it straight after
        // set_file could find no file or another one.
        EXPECT_TRUE(testing_support::waitFor([&] {
            const auto file = chooser->get_file();
            return file && file->get_path() == path;
        }));
        return chooser;
    }

    // The commands go to the window's current layer and frame, so callers select both first.
    static void addShapes(Tovu& w, const std::vector<VectorData>& commands) {
        quietly([&] { w.addDataToFrame(VectorDataManager(commands), true); });
    }

    // The worked example, made with the window's own commands.
    void buildWorkedExample(Tovu& w) {
        quietly([&] {
            w.m_TovuStage.stageWidth = 800;
            w.m_TovuStage.stageHeight = 600;
            w.m_TovuStage.fps = 12;
            // Extending gives the layer its second frame. Frame 1 is then made current, so that
            // the tween and the shapes go to the start of the span; the saved text shows tween 11
            // on both frames.
            w.m_TovuFramesetManager.extendFrame();
            w.m_TovuFramesetManager.setCurrentFrame(1);
            w.m_TovuFramesetManager.setTween(11);
        });
        addShapes(w, triangle());
    }

    // Three layers: a hidden one with a quoted label, a locked one with a
    // tweened span, a plain one; held spans, a key frame after a span.
    void buildRichDocument(Tovu& w) {
        buildWorkedExample(w);
        quietly([&] {
            // The double quotes are there to be replaced: the file holds this label as Sky 'blue'.
            w.m_TovuLayerManager.setLabel("Sky \"blue\"");
            w.m_TovuLayerManager.setVisible(false);
            // Extending from the end of the span turns frame 2 into its middle and adds frame 3 as
            // the new end.
            w.m_TovuFramesetManager.setCurrentFrame(2);
            w.m_TovuFramesetManager.extendFrame();
            // The new layer becomes the current one, so the label, tween and shapes that follow
            // belong to layer 2.
            w.LayerAdd_onClick();
            w.m_TovuLayerManager.setLabel("Ink");
            w.m_TovuFramesetManager.setCurrentFrame(1);
            w.m_TovuFramesetManager.setTween(23);
        });
        addShapes(w, triangle());
        quietly([&] {
            // This locks layer 2, and so has to come before the next LayerAdd, which makes layer 3
            // current.
            w.m_TovuLayerManager.setLock(true);
            w.LayerAdd_onClick();
            w.m_TovuFramesetManager.setCurrentFrame(3);
        });
        StrokeColorData wide(1, 2, 3, 4);
        wide.setThickness(0);
        // Values that are easy to lose in text: a zero thickness, a negative fraction, and
        // 1234567, which default stream formatting would shorten to 1.23457e+06. The path is left
        // without a close command.
        addShapes(w,
                  {command(VectorData::TYPE_INIT, {PointData(0, 0)}), fill(ColorData(9, 8, 7, 6)),
                   stroke(wide), command(VectorData::TYPE_MOVE, {PointData(-3.25, 1234567)}),
                   command(VectorData::TYPE_CURVE_CUBIC,
                           {PointData(1, 2), PointData(3, 4), PointData(5, 6)}),
                   command(VectorData::TYPE_ENDFILL)});
    }

    void save(Tovu& w, const std::string& path) {
        quietly([&] { w.doSave(path); });
    }

    void open(Tovu& w, const std::string& path) {
        quietly([&] {
            // doOpen takes the file from tvdPath, so the path is set first.
            w.tvdPath = path;
            w.doOpen();
        });
    }

    // Shows the window and lets the toolkit paint it: the stage and every
    // layer header draw.
    static void showPainted(Tovu& w) {
        quietly([&] {
            w.show();
            // A mapped stage may not have its size yet, so both are awaited. The extra events
            // afterwards give the rest of the window time to draw.
            EXPECT_TRUE(testing_support::waitFor(
                [&] { return w.m_TovuStage.get_mapped() && w.m_TovuStage.widgetWidth > 0; }));
            testing_support::pumpEvents(200);
        });
    }

    // The stage line of a saved file.
    static std::string stageLineOf(const std::string& path) {
        // The line end is searched from the stage element onwards, since the root element's line
        // comes before it. A text without a stage element makes substr throw.
        const std::string text = contentOf(path);
        const std::size_t start = text.find("<stage");
        return text.substr(start, text.find('\n', start) - start);
    }

    std::string folder;
    std::unique_ptr<Tovu> window;
};

} // namespace

// A stage size or frame rate outside 1 to 32767 (a file written elsewhere)
// opens within the range, shows it in the entries and is saved as plain
// whole numbers that open again unchanged.
TEST_F(ProjectWindowTest, StageValuesOutsideTheRangeOpenWithinIt) {
    // The height is 2 to the power of 32, which would wrap to 0 in a 32-bit number; it has to open
    // as 32767. The width -5 becomes 1 and the rate 5000 becomes 999.
    const std::string path = folder + "/odd.tvd";
    writeFile(path, "<Ozmira version=\"2020.03.10\">\n<stage width=\"-5\" height=\"4294967296\" "
                    "background=\"rgb(1, 2, 3)\" fps=\"5000\" />\n</Ozmira>\n");
    const std::string saved = folder + "/saved.tvd";
    const std::string expected = "<stage width=\"1\" height=\"32767\" background=\"rgb(1, 2, 3)\" "
                                 "fps=\"999\" layers=\"1\" frames=\"1\" />";
    // The order matters: the first pass writes the file that the second one opens. The second pass
    // then shows that values already brought into range stay as they are.
    for (const std::string& opened : {path, saved}) {
        std::unique_ptr<Tovu> w = newWindow(opened);
        // Painting comes before the checks, so they also cover what the first layout and drawing
        // do to the values.
        showPainted(*w);
        EXPECT_EQ(w->m_TovuStage.stageWidth, 1) << opened;
        EXPECT_EQ(w->m_TovuStage.stageHeight, 32767) << opened;
        EXPECT_EQ(w->m_TovuStage.fps, 999u) << opened;
        EXPECT_EQ(w->m_EntryStageWid.get_text(), "1") << opened;
        EXPECT_EQ(w->m_EntryStageFPS.get_text(), "999") << opened;
        save(*w, saved);
        EXPECT_EQ(stageLineOf(saved), expected) << opened;
    }
}

// A layer renamed to a single blank or tab, and a label with bytes that are
// not UTF-8 from a file written elsewhere: the file saves, opens again and
// the window shows the layer with its label.
TEST_F(ProjectWindowTest, EveryLabelSavesOpensAndShows) {
    showPainted(*window);
    const std::string typed[] = {" ", "\t"};
    for (const std::string& label : typed) {
        quietly([&] { window->activate_action("win.LayerRename"); });
        LayerRenameDialog* dialog = testing_support::shownRenameDialog();
        ASSERT_NE(dialog, nullptr);
        testing_support::enterText(dialog->m_EntryLayerLabel, label);
        const std::string stored = window->m_TovuLayerManager.getLabel();
        // The dialog keeps a blank but turns a tab into an underscore. The check stops the test
        // here if that changes, as the comparisons after loading rest on it.
        ASSERT_EQ(stored, label == " " ? " " : "_") << "the rename dialog's own rule";
        save(*window, folder + "/renamed.tvd");
        // A second window is used so that the label can only have come from the file.
        std::unique_ptr<Tovu> loaded = newWindow(folder + "/renamed.tvd");
        showPainted(*loaded);
        EXPECT_EQ(statusText(*loaded), "Loaded " + folder + "/renamed.tvd");
        EXPECT_EQ(loaded->m_TovuLayerManager.getLabel(), stored);
    }

    const std::string path = folder + "/elsewhere.tvd";
    // E9 followed by a blank and a lone FF are not valid UTF-8, while C3 A9 is one valid
    // character. Each bad byte becomes an underscore and the valid pair stays. The tab in layer 2
    // is kept, unlike one typed into the dialog.
    writeFile(path, "<Ozmira version=\"2020.03.10\">\n<layer1 label=\"caf\xE9 \xC3\xA9\xFF\">\n"
                    "<frame1>\n</frame1>\n</layer1>\n<layer2 label=\"\t\">\n</layer2>\n"
                    "</Ozmira>\n");
    // The second pass reads what the first one saved, so the replaced label must come through
    // another load unchanged.
    for (int pass = 0; pass < 2; ++pass) {
        std::unique_ptr<Tovu> loaded = newWindow(path);
        showPainted(*loaded);
        ASSERT_EQ(loaded->m_TovuLayerManager.layerCount(), 2u);
        // getLabel answers for the current layer, so each layer is clicked before its label is
        // read.
        testing_support::clickLayerLabel(*loaded, 1);
        EXPECT_EQ(loaded->m_TovuLayerManager.getLabel(), "caf_ \xC3\xA9_") << "pass " << pass;
        testing_support::clickLayerLabel(*loaded, 2);
        EXPECT_EQ(loaded->m_TovuLayerManager.getLabel(), "\t") << "pass " << pass;
        save(*loaded, path);
        EXPECT_EQ(statusText(*loaded), "Saved to " + path);
    }
}

// The layer line of a saved file.
std::string layerLineOf(const std::string& path) {
    const std::string text = contentOf(path);
    const std::size_t start = text.find("<layer1");
    return text.substr(start, text.find('\n', start) - start);
}

bool isWellFormedXml(const std::string& path) {
    return std::system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()) == 0;
}

// A label typed with markup characters is saved with character references
// (the double quote becomes a single quote, as the dialog makes it), the
// file is XML, and it opens with the label as typed.
TEST_F(ProjectWindowTest, LabelsWithMarkupCharactersSaveAsXmlAndOpenTheSame) {
    showPainted(*window);
    quietly([&] { window->activate_action("win.LayerRename"); });
    LayerRenameDialog* dialog = testing_support::shownRenameDialog();
    ASSERT_NE(dialog, nullptr);
    testing_support::enterText(dialog->m_EntryLayerLabel, "a<b&c>\"d");
    ASSERT_EQ(window->m_TovuLayerManager.getLabel(), "a<b&c>'d");
    const std::string path = folder + "/marks.tvd";
    save(*window, path);
    EXPECT_EQ(layerLineOf(path),
              "<layer1 label=\"a&lt;b&amp;c&gt;'d\" visible=\"true\" locked=\"false\">");
    EXPECT_TRUE(isWellFormedXml(path)) << contentOf(path);
    std::unique_ptr<Tovu> loaded = newWindow(path);
    EXPECT_EQ(loaded->m_TovuLayerManager.getLabel(), "a<b&c>'d");
}

// Labels as files hold them: written raw by earlier versions, or with the
// character references of any XML writer. Each opens with its label, saves
// as XML and opens again with the same label.
TEST_F(ProjectWindowTest, LabelsOfEarlierFilesOpenAsTheyWereAndSaveAsXml) {
    const struct {
        const char* inFile;
        const char* label;
    } cases[] = {
        {"a<b&c>", "a<b&c>"},
        {"a&lt;b&amp;c&gt;&apos;", "a<b&c>'"},
        {"fish & chips &amp", "fish & chips &amp"},
        {"&unknown; &#60; &", "&unknown; &#60; &"},
        {"&amp;lt;", "&lt;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inFile);
        const std::string path = folder + "/earlier.tvd";
        writeFile(path, std::string("<Ozmira version=\"2020.03.10\">\n<layer1 label=\"") +
                            c.inFile +
                            "\" visible=\"true\" locked=\"false\">\n<frame1>\n"
                            "</frame1>\n</layer1>\n</Ozmira>\n");
        std::unique_ptr<Tovu> opened = newWindow(path);
        EXPECT_EQ(opened->m_TovuLayerManager.getLabel(), c.label);
        const std::string saved = folder + "/saved.tvd";
        save(*opened, saved);
        EXPECT_TRUE(isWellFormedXml(saved)) << contentOf(saved);
        std::unique_ptr<Tovu> reopened = newWindow(saved);
        EXPECT_EQ(reopened->m_TovuLayerManager.getLabel(), c.label);
    }
}

// The expected text is written by hand and not produced by the writer, so a change in number
// format, attribute order, tabs or line ends shows up here.
TEST_F(ProjectWindowTest, WorkedExampleSavesByteForByte) {
    buildWorkedExample(*window);
    save(*window, folder + "/example.tvd");
    EXPECT_EQ(contentOf(folder + "/example.tvd"), workedExampleText());
}

TEST_F(ProjectWindowTest, SaveAddsExtensionAndClearsTheUnsavedMark) {
    quietly([&] { testing_support::drawShape(*window, VectorDataManager(triangle())); });
    ASSERT_EQ(window->get_title().raw().front(), '*');
    save(*window, folder + "/drawing");
    const std::string path = folder + "/drawing.tvd";
    EXPECT_EQ(window->tvdPath, path);
    EXPECT_EQ(statusText(*window), "Saved to " + path);
    EXPECT_EQ(window->get_title().raw(), path + " - Ozmira");
    EXPECT_EQ(contentOf(path).rfind("<Ozmira version=\"2020.03.10\">\n", 0), 0u);
}

TEST_F(ProjectWindowTest, SaveRestoresCurrentLayerAndFrame) {
    buildRichDocument(*window);
    quietly([&] {
        // Layer 2 lies between the first and the last, so a save that left the selection at either
        // end of its walk over the layers would be noticed.
        window->m_TovuFramesetManager.setCurrentLayer(2);
        window->m_TovuFramesetManager.setCurrentFrame(3);
    });
    save(*window, folder + "/a.tvd");
    EXPECT_EQ(window->getCurrentLayer(), 2u);
    EXPECT_EQ(window->getCurrentFrame(), 3u);
}

TEST_F(ProjectWindowTest, RoundTripKeepsLayersSpansTweensAndShapes) {
    buildRichDocument(*window);
    const std::string first = folder + "/first.tvd";
    const std::string second = folder + "/second.tvd";
    save(*window, first);
    const std::string text = contentOf(first);
    // The label is already changed by this first save. The comparison at the end therefore needs
    // the apostrophes to survive loading and saving as they are.
    EXPECT_NE(text.find("<layer1 label=\"Sky 'blue'\" visible=\"false\" locked=\"false\">"),
              std::string::npos)
        << text;
    // Layer 2 was locked before the save, so this also shows that a locked layer's shapes are
    // written.
    EXPECT_NE(text.find("<layer2 label=\"Ink\" visible=\"true\" locked=\"true\">\n"
                        "<frame1 extend=\"start\" tween=\"23\">\n<init>35 25</init>"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find("<frame2 extend=\"mid\" tween=\"11\" />\n<frame3 extend=\"end\" tween=\"11\" />"),
        std::string::npos)
        << text;

    std::unique_ptr<Tovu> loaded = newWindow();
    open(*loaded, first);
    EXPECT_EQ(statusText(*loaded), "Loaded " + first);
    EXPECT_EQ(loaded->get_title().raw(), first + " - Ozmira");
    // The flag is static and shared by all windows, so one left on by this load would carry over
    // to the others.
    EXPECT_FALSE(TovuFramesetManager::LOADING_MODE);
    save(*loaded, second);
    // Comparing whole files covers what the searches above leave out, such as layer 3 and its
    // unusual numbers.
    EXPECT_EQ(contentOf(second), text);
}

// Undo gives back exactly what the cell held: a coordinate the file holds
// to the hundredth (1.16, which the hundredths rule alone would store as
// 1.15) survives select all, Delete and Undo, and saves as it was read.
TEST_F(ProjectWindowTest, DeleteAndUndoGiveBackTheCoordinatesAsTheyWereRead) {
    std::string text = workedExampleText();
    // The starting point and the end of the last curve are changed together, so the outline still
    // closes on the same point, now (1.16, 10).
    for (const std::string from : {"<move>20 10</move>", "27.5 25 27.5 25 20 10</curve>"}) {
        std::string to = from;
        to.replace(to.find("20 10"), 5, "1.16 10");
        text.replace(text.find(from), from.size(), to);
    }
    const std::string path = folder + "/exact.tvd";
    writeFile(path, text);
    std::unique_ptr<Tovu> opened = newWindow(path);
    quietly([&] {
        // Loading leaves the last frame current, here frame 2, while the shapes are in frame 1.
        opened->activate_action("win.PreviousFrame"); // the key frame
        opened->activate_action("win.SelectAll");
        opened->activate_action("win.Delete");
    });
    // Without this check the test would also pass if Delete had done nothing and Undo had nothing
    // to give back.
    ASSERT_TRUE(opened->getFrameData(true).isEmpty());
    quietly([&] {
        opened->activate_action("win.Undo");
        opened->activate_action("win.Save");
    });
    EXPECT_EQ(statusText(*opened), "Saved to " + path);
    EXPECT_EQ(contentOf(path), text);
}

TEST_F(ProjectWindowTest, StartupPathLoadsTheProject) {
    const std::string path = folder + "/start.tvd";
    writeFile(path, workedExampleText());
    // The path is given without its extension, which the window adds before loading.
    std::unique_ptr<Tovu> started = newWindow(folder + "/start");
    EXPECT_EQ(started->tvdPath, path);
    EXPECT_EQ(started->get_title().raw(), path + " - Ozmira");
    EXPECT_EQ(started->m_EntryStageFPS.get_text(), "12");
    EXPECT_EQ(started->getCurrentFrame(), 2u);
    // The triangle's nine commands are in frame 1, so that frame has to be made current before
    // they are counted.
    quietly([&] { started->m_TovuFramesetManager.setCurrentFrame(1); });
    EXPECT_EQ(started->getFrameData(true).vectorData.size(), triangle().size());
}

// What editors add around the root element: a UTF-8 byte-order mark before
// it, blanks, tabs and line ends after it.
TEST_F(ProjectWindowTest, FileWithAByteOrderMarkOrTrailingBlanksOpens) {
    // One text has the mark alone, one only trailing white space, and one has both.
    const std::string texts[] = {"\xEF\xBB\xBF" + workedExampleText(),
                                 workedExampleText() + "  \t\n\t \r\n",
                                 "\xEF\xBB\xBF" + workedExampleText() + " "};
    const std::string path = folder + "/edited.tvd";
    for (const std::string& text : texts) {
        writeFile(path, text);
        std::unique_ptr<Tovu> w = newWindow(path);
        EXPECT_EQ(statusText(*w), "Loaded " + path);
        EXPECT_EQ(w->m_TovuFramesetManager.frameCount(), 2u);
        // Selects the cell with the triangle, since loading leaves frame 2 current.
        testing_support::clickCell(*w, 1, 1);
        EXPECT_EQ(w->getFrameData(true).vectorData.size(), triangle().size());
    }
}

TEST_F(ProjectWindowTest, FailedOpenOfAnExistingFileLeavesAnUntitledDocument) {
    struct Case {
        std::string content;
        std::string status;
    };
    // Each content is refused at a different check and so gives its own error number. The svg text
    // carries an accepted version, which leaves its root name as the reason for refusal.
    const Case cases[] = {
        {"", "Loading Error 2: Unabe to load "},
        {"not a project at all", "Loading Error 1: Unabe to load "},
        {"<svg version=\"2020.03.10\"></svg>", "Loading Error 3: Not an Ozmira file "},
        {"<Ozmira version=\"1999.01.01\"></Ozmira>", "Loading Error 4: Unknown file version in "},
        {"<Ozmira version=\"2020.03.10\"><layer50000/></Ozmira>",
         "Loading Error 5: Too many layers or frames in "},
    };
    const std::string path = folder + "/bad.tvd";
    for (const Case& c : cases) {
        writeFile(path, c.content);
        // A new window for each case keeps the state left by one failed load out of the next.
        std::unique_ptr<Tovu> w = newWindow();
        open(*w, path);
        EXPECT_EQ(statusText(*w), c.status + path) << c.content;
        EXPECT_EQ(w->tvdPath, "Untitled") << c.content;
        EXPECT_EQ(w->get_title().raw(), "Untitled - Ozmira") << c.content;
        EXPECT_EQ(w->m_TovuLayerManager.layerCount(), 1u) << c.content;
        // With the name back at Untitled, Save has to ask for a file. Had the failed path been
        // kept, this click could have overwritten the file that would not load, which the last
        // check of the loop rules out.
        quietly([&] { w->Save_onClick(); });
        ASSERT_TRUE(w->projectDialog) << c.content;
        EXPECT_EQ(w->projectDialog->get_title(), "Save File") << c.content;
        EXPECT_EQ(contentOf(path), c.content);
    }
}

TEST_F(ProjectWindowTest, UnreadablePathLeavesAnUntitledDocument) {
    const std::string path = folder + "/folder.tvd";
    // A folder with a project's extension exists but can't be read as a file. Its name is dropped,
    // unlike that of a missing file, which the next test expects to be kept.
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    open(*window, path);
    EXPECT_EQ(statusText(*window), "Loading Error 2: Unabe to load " + path);
    EXPECT_EQ(window->tvdPath, "Untitled");
}

TEST_F(ProjectWindowTest, OpeningAMissingFileNamesIt) {
    open(*window, folder + "/scene");
    const std::string path = folder + "/scene.tvd";
    EXPECT_EQ(statusText(*window), "Loading Error 2: Unabe to load " + path);
    EXPECT_EQ(window->tvdPath, path);
    EXPECT_EQ(window->get_title().raw(), path + " - Ozmira");
    // Because the missing file's name was kept, Save creates it without asking.
    quietly([&] { window->Save_onClick(); });
    EXPECT_EQ(statusText(*window), "Saved to " + path);
}

// Save onto a project opened through a symbolic link: the link stays a link
// and the file it points at holds the new document.
TEST_F(ProjectWindowTest, SaveThroughALinkKeepsTheLinkAndUpdatesItsTarget) {
    ASSERT_EQ(mkdir((folder + "/real").c_str(), 0755), 0);
    const std::string file = folder + "/real/scene.tvd";
    const std::string link = folder + "/scene.tvd";
    writeFile(file, workedExampleText());
    // The target is relative, so it is resolved from the folder that holds the link and not from
    // the working directory.
    ASSERT_EQ(symlink("real/scene.tvd", link.c_str()), 0);
    std::unique_ptr<Tovu> w = newWindow(link);
    quietly([&] {
        // The added layer makes the saved document differ from what the file held, so the check
        // for layer 2 proves that the target was written.
        w->activate_action("win.LayerAdd");
        w->activate_action("win.Save");
    });
    EXPECT_EQ(statusText(*w), "Saved to " + link);
    EXPECT_EQ(w->get_title().raw(), link + " - Ozmira");
    struct stat info;
    // lstat describes the link itself; stat would follow it and report a regular file either way.
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_NE(contentOf(file).find("<layer2 label=\"Layer 2\""), std::string::npos);
    EXPECT_EQ(contentOf(link), contentOf(file));
}

TEST_F(ProjectWindowTest, SaveAsAlwaysAsks) {
    // The document gets a name first, so that a plain Save would have no need to ask.
    save(*window, folder + "/named.tvd");
    quietly([&] { window->SaveAs_onClick(); });
    ASSERT_TRUE(window->projectDialog);
    EXPECT_EQ(window->projectDialog->get_title(), "Save File As");
}

TEST_F(ProjectWindowTest, SaveIntoAMissingFolderFails) {
    quietly([&] { window->stackDo(); });
    const std::string title = window->get_title();
    save(*window, folder + "/gone/drawing.tvd");
    EXPECT_EQ(statusText(*window), "Unable to save file!  Try saving to a different location");
    EXPECT_EQ(window->get_title().raw(), title);
    EXPECT_EQ(window->tvdPath, "Untitled");
}

// A save larger than Open reads is refused and keeps the file it would have
// replaced, the document's path and its unsaved mark (the limit is lowered
// here: a document of a gibibyte of text takes gigabytes of memory).
TEST_F(ProjectWindowTest, ASaveThatOpenWouldRefuseKeepsTheEarlierFile) {
    const std::string path = folder + "/drawing.tvd";
    addShapes(*window, triangle());
    quietly([&] { window->stackDo(); });
    save(*window, path);
    ASSERT_EQ(statusText(*window), "Saved to " + path);
    const std::string earlier = contentOf(path);
    const std::size_t limit = Tovu::largestProjectFile;
    Tovu::largestProjectFile = earlier.size() + 100;
    for (int i = 0; i < 3; ++i) {
        addShapes(*window, triangle());
    }
    quietly([&] { window->stackDo(); });
    const std::string title = window->get_title();
    quietly([&] { window->activate_action("win.Save"); });
    Tovu::largestProjectFile = limit;
    EXPECT_EQ(statusText(*window),
              "Unable to save file!  A project file larger than 1 GiB would not open again");
    EXPECT_EQ(contentOf(path), earlier);
    EXPECT_EQ(filesIn(folder), "drawing.tvd");
    EXPECT_EQ(window->get_title().raw(), title);
    EXPECT_EQ(window->tvdPath, path);
}

// A Save As that cannot write (a folder where no file can be made, whoever
// the user is) leaves the document's path and title as they were: the next
// Save writes the file the title names.
TEST_F(ProjectWindowTest, AFailedSaveAsLeavesSaveWritingTheTitledFile) {
    showPainted(*window);
    const auto saveThroughDialog = [&](const char* action, const std::string& where,
                                       const std::string& name) {
        quietly([&] { window->activate_action(action); });
        ASSERT_TRUE(window->projectDialog);
        ASSERT_TRUE(testing_support::nameFileInDialog(*window->projectDialog, where, name));
        testing_support::answerDialog(*window->projectDialog, kFileDialogAccept);
    };
    saveThroughDialog("win.Save", folder, "first.tvd");
    const std::string first = folder + "/first.tvd";
    ASSERT_EQ(statusText(*window), "Saved to " + first);

    quietly([&] { window->activate_action("win.LayerAdd"); });
    const std::string marked = "*" + first + " - Ozmira";
    ASSERT_EQ(window->get_title().raw(), marked);
    saveThroughDialog("win.SaveAs", "/proc", "drawing.tvd");
    EXPECT_EQ(statusText(*window), "Unable to save file!  Try saving to a different location");
    EXPECT_EQ(window->get_title().raw(), marked);
    EXPECT_EQ(window->tvdPath, first);

    quietly([&] { window->activate_action("win.Save"); });
    EXPECT_EQ(statusText(*window), "Saved to " + first);
    EXPECT_EQ(window->get_title().raw(), first + " - Ozmira");
    EXPECT_NE(contentOf(first).find("<layer2 label=\"Layer 2\""), std::string::npos);
}

TEST_F(ProjectWindowTest, SaveOntoAFullDiskKeepsTheEarlierFile) {
    // The document has to be larger than the 512-byte limit set below, or the save would simply
    // succeed.
    buildRichDocument(*window);
    const std::string path = folder + "/kept.tvd";
    const std::string earlier = "<Ozmira version=\"2020.03.10\">\n</Ozmira>\n";
    writeFile(path, earlier);
    quietly([&] {
        // Naming the path directly lets Save_onClick write to it without opening a dialog.
        window->tvdPath = path;
        window->stackDo();
    });
    const std::string title = window->get_title();

    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with an error instead, much as it would on a full disk.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    const rlimit small{512, saved.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    quietly([&] { window->Save_onClick(); });
    // The limit is lifted before any check runs, so it affects nothing but the save.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(statusText(*window), "Unable to save file!  Try saving to a different location");
    EXPECT_EQ(window->get_title().raw(), title);
    EXPECT_EQ(contentOf(path), earlier);
    // The same click now succeeds, so the failure left the window usable. The size check after it
    // confirms that the document really exceeds the limit used before.
    quietly([&] { window->Save_onClick(); });
    EXPECT_EQ(statusText(*window), "Saved to " + path);
    EXPECT_GT(contentOf(path).size(), 512u);
}

// A project of `frames` empty frames at 24 fps.
std::string framesText(unsigned int frames) {
    std::string text = "<Ozmira version=\"2020.03.10\">\n<stage width=\"400\" height=\"300\" "
                       "background=\"rgb(255, 255, 255)\" fps=\"24\" layers=\"1\" frames=\"" +
                       std::to_string(frames) +
                       "\" />\n<layer1 label=\"Layer 1\" visible=\"true\" locked=\"false\">\n";
    for (unsigned int k = 1; k <= frames; ++k) {
        text += "<frame" + std::to_string(k) + ">\n</frame" + std::to_string(k) + ">\n";
    }
    return text + "</layer1>\n</Ozmira>\n";
}

// The playback of the document that Open replaces ends with it: the opened
// animation stays on the frame the file left current.
TEST_F(ProjectWindowTest, OpenEndsThePlaybackOfTheDocumentItReplaces) {
    const std::string playing = folder + "/playing.tvd";
    const std::string other = folder + "/other.tvd";
    writeFile(playing, framesText(240));
    writeFile(other, framesText(30));
    window = newWindow(playing);
    quietly([&] { window->present(); });
    quietly([&] {
        ASSERT_TRUE(testing_support::waitFor([&] { return window->get_frame_clock() != nullptr; }));
        window->activate_action("win.Play");
        ASSERT_TRUE(testing_support::waitFor([&] { return window->getCurrentFrame() >= 3; }));
    });
    ASSERT_TRUE(window->isPlaying);
    const auto chooser = chooserFor(other);
    quietly([&] { window->onFileOpenDialogResponse(-5, chooser.get()); });
    ASSERT_EQ(window->m_TovuFramesetManager.frameCount(), 30u);
    EXPECT_FALSE(window->isPlaying);
    const unsigned int opened = window->getCurrentFrame();
    quietly([&] { testing_support::pumpEvents(400); });
    EXPECT_EQ(window->getCurrentFrame(), opened);
}

TEST_F(ProjectWindowTest, OpenWithUnsavedWorkAsksBeforeLoading) {
    const std::string path = folder + "/other.tvd";
    writeFile(path, workedExampleText());
    addShapes(*window, triangle());
    // Marks the work as unsaved, which is what makes the window ask before it loads.
    quietly([&] { window->stackDo(); });
    const std::string title = window->get_title();
    const auto chooser = chooserFor(path);

    // The chosen file is not loaded yet: the path is held while the question about unsaved work is
    // open, and the title stays as it was.
    quietly([&] { window->onFileOpenDialogResponse(-5, chooser.get()); });
    EXPECT_TRUE(window->m_MessageDialogUnsaved.get_visible());
    EXPECT_EQ(window->get_title().raw(), title);
    // Answering No must leave everything in place: title, name, shapes and the single frame.
    quietly([&] { window->m_MessageDialogUnsaved.response(Gtk::ResponseType::NO); });
    EXPECT_EQ(window->get_title().raw(), title);
    EXPECT_EQ(window->tvdPath, "Untitled");
    EXPECT_EQ(window->getFrameData(true).vectorData.size(), triangle().size());
    EXPECT_EQ(window->m_TovuFramesetManager.frameCount(), 1u);

    // The same chooser answers again, because the No above ended the first attempt.
    quietly([&] { window->onFileOpenDialogResponse(-5, chooser.get()); });
    quietly([&] { window->m_MessageDialogUnsaved.response(Gtk::ResponseType::YES); });
    EXPECT_EQ(window->tvdPath, path);
    EXPECT_EQ(window->get_title().raw(), path + " - Ozmira");
    EXPECT_EQ(window->m_TovuFramesetManager.frameCount(), 2u);

    // The held path is gone: a later New answered Yes loads nothing.
    quietly([&] { window->stackDo(); });
    // New asks through the same dialog as Open did, so a path still held from the earlier Open
    // would be loaded by this Yes.
    quietly([&] { window->New_onClick(); });
    quietly([&] { window->m_MessageDialogUnsaved.response(Gtk::ResponseType::YES); });
    EXPECT_EQ(window->tvdPath, "Untitled");
}

TEST_F(ProjectWindowTest, SaveDialogSavesOnlyOnItsAcceptAnswer) {
    const std::string path = folder + "/chosen.tvd";
    writeFile(path, "old");
    const auto chooser = chooserFor(path);
    // The answer -6 only closes the chooser: the document keeps its name and the file its old
    // content. The same chooser then gives -5, the answer that saves.
    quietly([&] { window->onFileSaveDialogResponse(-6, chooser.get()); });
    EXPECT_FALSE(chooser->get_visible());
    EXPECT_EQ(window->tvdPath, "Untitled");
    EXPECT_EQ(contentOf(path), "old");
    quietly([&] { window->onFileSaveDialogResponse(-5, chooser.get()); });
    EXPECT_EQ(window->tvdPath, path);
    EXPECT_EQ(contentOf(path).rfind("<Ozmira version=", 0), 0u);
}

// A file of a few bytes that names ten million cells is refused before the
// editor builds them: its window paints while the editor's memory stays far
// below what the document would take (more than a gigabyte).
TEST(StartUpOpen, FewBytesNamingManyCellsAreRefusedWithinBoundedMemory) {
    // Outside the fixture, as the editor runs in a process of its own and its memory can be
    // measured apart from that of the tests.
    char pattern[] = "/tmp/ozmira-cells-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string path = folder + "/tiny.tvd";
    // One layer number of 100 and one frame number of 100000 ask for 100 * 100000 = 10000000
    // cells.
    writeFile(path, "<Ozmira version=\"2020.03.10\"><layer100/><frame100000/></Ozmira>");
    // Whole-number division gives 976562 KiB, the unit in which the peak is sampled.
    const long limitKiB = 1000000000 / 1024; // 1 GB
    const StartUp run = startEditor(path, limitKiB);
    // This fails both when the editor ends early and when its memory passes the limit before the
    // stage is painted.
    EXPECT_TRUE(run.painted) << "the editor never painted its stage";
    EXPECT_LT(run.peakKiB, limitKiB);
    std::system(("rm -rf '" + folder + "'").c_str());
}

// Each hidden or locked layer of a file sets its flag as it is read; the
// load composites no layer for it (a pass over every layer per flag made a
// file of thousands of such layers take minutes to open), and the window then
// shows what the file holds.
TEST_F(ProjectWindowTest, HiddenAndLockedLayersOpenWithoutAPassEach) {
    constexpr unsigned int kLayers = 30;
    std::string text = "<Ozmira version=\"2020.03.10\">\n<stage width=\"800\" height=\"600\" "
                       "background=\"rgb(255, 255, 255)\" fps=\"12\" />\n";
    for (unsigned int i = 1; i <= kLayers; ++i) {
        const std::string n = std::to_string(i);
        const bool last = i == kLayers;
        text += "<layer" + n + " label=\"L" + n + "\" visible=\"" + (last ? "true" : "false") +
                "\" locked=\"true\">\n<frame1>\n" + ProjectFileWriter::body(triangle()) +
                "</frame1>\n</layer" + n + ">\n";
    }
    text += "</Ozmira>\n";
    const std::string path = folder + "/hidden.tvd";
    writeFile(path, text);
    showPainted(*window);
    const std::string trace = captureStdout([&] {
        window->tvdPath = path;
        window->doOpen();
    });
    std::size_t passes = 0;
    for (std::size_t at = trace.find(" Tovu::renderFrames\n"); at != std::string::npos;
         at = trace.find(" Tovu::renderFrames\n", at + 1)) {
        ++passes;
    }
    EXPECT_EQ(passes, 0u);
    ASSERT_EQ(window->m_TovuLayerManager.layerCount(), kLayers);
    for (unsigned int i = 1; i <= kLayers; ++i) {
        TovuLayer* layer = window->m_TovuLayerManager.getLayerAt(i);
        EXPECT_EQ(layer->isVisible(), i == kLayers) << i;
        EXPECT_TRUE(layer->isLocked()) << i;
    }
    // The next paint composites the layers: only the top one's triangle.
    const std::string painted = captureStdout([&] { testing_support::pumpEvents(200); });
    EXPECT_NE(painted.find(" Tovu::renderFrames\n"), std::string::npos);
    EXPECT_EQ(window->getCurrentLayer(), kLayers);
    EXPECT_EQ(testing_support::shapeCount(*window), 1u);
}
