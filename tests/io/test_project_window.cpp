// Save and Open through the main window: the timeline walk, the file
// dialogs' answers, the status messages and the failure paths.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/tovu.h"
#include "support/gtk_support.h"
#include "test_project_support.h"

using namespace project_test;
using testing_support::captureStdout;
using testing_support::ensureGtk;
using testing_support::statusText;

namespace {

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

class ProjectWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ensureGtk();
        char pattern[] = "/tmp/ozmira-window-XXXXXX";
        folder = mkdtemp(pattern);
        TovuStage::stageBG = ColorData(255, 255, 255, 255);
        window = newWindow();
    }
    void TearDown() override {
        window.reset();
        std::system(("rm -rf '" + folder + "'").c_str());
    }

    static std::unique_ptr<Tovu> newWindow(const std::string& path = "") {
        std::unique_ptr<Tovu> made;
        captureStdout([&] { made = std::make_unique<Tovu>(path); });
        return made;
    }

    static void quietly(const std::function<void()>& action) { captureStdout(action); }

    // A shown file chooser that has selected the existing file at path, as
    // the user's answer would leave it.
    static std::unique_ptr<Gtk::FileChooserDialog> chooserFor(const std::string& path) {
        auto chooser =
            std::make_unique<Gtk::FileChooserDialog>("Choose", Gtk::FileChooser::Action::OPEN);
        chooser->show();
        chooser->set_file(Gio::File::create_for_path(path));
        EXPECT_TRUE(testing_support::waitFor([&] {
            const auto file = chooser->get_file();
            return file && file->get_path() == path;
        }));
        return chooser;
    }

    static void addShapes(Tovu& w, const std::vector<VectorData>& commands) {
        quietly([&] { w.addDataToFrame(VectorDataManager(commands), true); });
    }

    // The worked example, made with the window's own commands.
    void buildWorkedExample(Tovu& w) {
        quietly([&] {
            w.m_TovuStage.stageWidth = 800;
            w.m_TovuStage.stageHeight = 600;
            w.m_TovuStage.fps = 12;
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
            w.m_TovuLayerManager.setLabel("Sky \"blue\"");
            w.m_TovuLayerManager.setVisible(false);
            w.m_TovuFramesetManager.setCurrentFrame(2);
            w.m_TovuFramesetManager.extendFrame();
            w.LayerAdd_onClick();
            w.m_TovuLayerManager.setLabel("Ink");
            w.m_TovuFramesetManager.setCurrentFrame(1);
            w.m_TovuFramesetManager.setTween(23);
        });
        addShapes(w, triangle());
        quietly([&] {
            w.m_TovuLayerManager.setLock(true);
            w.LayerAdd_onClick();
            w.m_TovuFramesetManager.setCurrentFrame(3);
        });
        StrokeColorData wide(1, 2, 3, 4);
        wide.setThickness(0);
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
            w.tvdPath = path;
            w.doOpen();
        });
    }

    std::string folder;
    std::unique_ptr<Tovu> window;
};

} // namespace

TEST_F(ProjectWindowTest, WorkedExampleSavesByteForByte) {
    buildWorkedExample(*window);
    save(*window, folder + "/example.tvd");
    EXPECT_EQ(contentOf(folder + "/example.tvd"), workedExampleText());
}

TEST_F(ProjectWindowTest, SaveAddsExtensionAndClearsTheUnsavedMark) {
    quietly([&] { window->stackDo(); });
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
    EXPECT_NE(text.find("<layer1 label=\"Sky 'blue'\" visible=\"false\" locked=\"false\">"),
              std::string::npos)
        << text;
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
    EXPECT_FALSE(TovuFramesetManager::LOADING_MODE);
    save(*loaded, second);
    EXPECT_EQ(contentOf(second), text);
}

// Undo gives back exactly what the cell held: a coordinate the file holds
// to the hundredth (1.16, which the hundredths rule alone would store as
// 1.15) survives select all, Delete and Undo, and saves as it was read.
TEST_F(ProjectWindowTest, DeleteAndUndoGiveBackTheCoordinatesAsTheyWereRead) {
    std::string text = workedExampleText();
    for (const std::string from : {"<move>20 10</move>", "27.5 25 27.5 25 20 10</curve>"}) {
        std::string to = from;
        to.replace(to.find("20 10"), 5, "1.16 10");
        text.replace(text.find(from), from.size(), to);
    }
    const std::string path = folder + "/exact.tvd";
    writeFile(path, text);
    std::unique_ptr<Tovu> opened = newWindow(path);
    quietly([&] {
        opened->activate_action("win.PreviousFrame"); // the key frame
        opened->activate_action("win.SelectAll");
        opened->activate_action("win.Delete");
    });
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
    std::unique_ptr<Tovu> started = newWindow(folder + "/start");
    EXPECT_EQ(started->tvdPath, path);
    EXPECT_EQ(started->get_title().raw(), path + " - Ozmira");
    EXPECT_EQ(started->m_EntryStageFPS.get_text(), "12");
    EXPECT_EQ(started->getCurrentFrame(), 2u);
    quietly([&] { started->m_TovuFramesetManager.setCurrentFrame(1); });
    EXPECT_EQ(started->getFrameData(true).vectorData.size(), triangle().size());
}

TEST_F(ProjectWindowTest, FailedOpenOfAnExistingFileLeavesAnUntitledDocument) {
    struct Case {
        std::string content;
        std::string status;
    };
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
        std::unique_ptr<Tovu> w = newWindow();
        open(*w, path);
        EXPECT_EQ(statusText(*w), c.status + path) << c.content;
        EXPECT_EQ(w->tvdPath, "Untitled") << c.content;
        EXPECT_EQ(w->get_title().raw(), "Untitled - Ozmira") << c.content;
        EXPECT_EQ(w->m_TovuLayerManager.layerCount(), 1u) << c.content;
        quietly([&] { w->Save_onClick(); });
        ASSERT_TRUE(w->projectDialog) << c.content;
        EXPECT_EQ(w->projectDialog->get_title(), "Save File") << c.content;
        EXPECT_EQ(contentOf(path), c.content);
    }
}

TEST_F(ProjectWindowTest, UnreadablePathLeavesAnUntitledDocument) {
    const std::string path = folder + "/folder.tvd";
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
    quietly([&] { window->Save_onClick(); });
    EXPECT_EQ(statusText(*window), "Saved to " + path);
}

TEST_F(ProjectWindowTest, SaveAsAlwaysAsks) {
    save(*window, folder + "/named.tvd");
    quietly([&] { window->SaveAs_onClick(); });
    ASSERT_TRUE(window->projectDialog);
    EXPECT_EQ(window->projectDialog->get_title(), "Save File As");
}

TEST_F(ProjectWindowTest, SaveIntoAMissingFolderFails) {
    quietly([&] { window->stackDo(); });
    const std::string title = window->get_title();
    const std::string path = folder + "/gone/drawing.tvd";
    save(*window, path);
    EXPECT_EQ(statusText(*window), "Unable to save file!  Try saving to a different location");
    EXPECT_EQ(window->get_title().raw(), title);
    EXPECT_EQ(window->tvdPath, path);
}

TEST_F(ProjectWindowTest, SaveOntoAFullDiskKeepsTheEarlierFile) {
    buildRichDocument(*window);
    const std::string path = folder + "/kept.tvd";
    const std::string earlier = "<Ozmira version=\"2020.03.10\">\n</Ozmira>\n";
    writeFile(path, earlier);
    quietly([&] {
        window->tvdPath = path;
        window->stackDo();
    });
    const std::string title = window->get_title();

    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{512, saved.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    quietly([&] { window->Save_onClick(); });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(statusText(*window), "Unable to save file!  Try saving to a different location");
    EXPECT_EQ(window->get_title().raw(), title);
    EXPECT_EQ(contentOf(path), earlier);
    quietly([&] { window->Save_onClick(); });
    EXPECT_EQ(statusText(*window), "Saved to " + path);
    EXPECT_GT(contentOf(path).size(), 512u);
}

TEST_F(ProjectWindowTest, OpenWithUnsavedWorkAsksBeforeLoading) {
    const std::string path = folder + "/other.tvd";
    writeFile(path, workedExampleText());
    addShapes(*window, triangle());
    quietly([&] { window->stackDo(); });
    const std::string title = window->get_title();
    const auto chooser = chooserFor(path);

    quietly([&] { window->onFileOpenDialogResponse(-5, chooser.get()); });
    EXPECT_TRUE(window->m_MessageDialogUnsaved.get_visible());
    EXPECT_EQ(window->get_title().raw(), title);
    quietly([&] { window->m_MessageDialogUnsaved.response(Gtk::ResponseType::NO); });
    EXPECT_EQ(window->get_title().raw(), title);
    EXPECT_EQ(window->tvdPath, "Untitled");
    EXPECT_EQ(window->getFrameData(true).vectorData.size(), triangle().size());
    EXPECT_EQ(window->m_TovuFramesetManager.frameCount(), 1u);

    quietly([&] { window->onFileOpenDialogResponse(-5, chooser.get()); });
    quietly([&] { window->m_MessageDialogUnsaved.response(Gtk::ResponseType::YES); });
    EXPECT_EQ(window->tvdPath, path);
    EXPECT_EQ(window->get_title().raw(), path + " - Ozmira");
    EXPECT_EQ(window->m_TovuFramesetManager.frameCount(), 2u);

    // The held path is gone: a later New answered Yes loads nothing.
    quietly([&] { window->stackDo(); });
    quietly([&] { window->New_onClick(); });
    quietly([&] { window->m_MessageDialogUnsaved.response(Gtk::ResponseType::YES); });
    EXPECT_EQ(window->tvdPath, "Untitled");
}

TEST_F(ProjectWindowTest, SaveDialogSavesOnlyOnItsAcceptAnswer) {
    const std::string path = folder + "/chosen.tvd";
    writeFile(path, "old");
    const auto chooser = chooserFor(path);
    quietly([&] { window->onFileSaveDialogResponse(-6, chooser.get()); });
    EXPECT_FALSE(chooser->get_visible());
    EXPECT_EQ(window->tvdPath, "Untitled");
    EXPECT_EQ(contentOf(path), "old");
    quietly([&] { window->onFileSaveDialogResponse(-5, chooser.get()); });
    EXPECT_EQ(window->tvdPath, path);
    EXPECT_EQ(contentOf(path).rfind("<Ozmira version=", 0), 0u);
}
