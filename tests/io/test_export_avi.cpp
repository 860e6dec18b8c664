// The AVI export through the main window with the real encoder, and with
// stand-ins for a missing or failing one: padding to whole seconds, the
// temporary frame images, refusals and the restored timeline state.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"

using testing_support::captureStdout;
using testing_support::ensureGtk;
using testing_support::statusText;

namespace {

// Exports a small animation to AVI and judges the result by the status text, the exact set of file
// names left in the folder and the frame count ffprobe reads from the video. The fixture makes a
// temporary folder and a document with one square; prepare then adds frames and sets a known
// cursor, which expectCursorRestored looks for after the export. An absent or failing encoder is
// imitated by narrowing PATH to a folder with one shell script. The pixel test relies on a failed
// encoding leaving its frame images behind.
std::set<std::string> filesIn(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.insert(name);
            }
        }
        closedir(dir);
    }
    return names;
}

void writeScript(const std::string& path, const std::string& body) {
    // The temporary stream closes at the end of this statement, so the script is complete and no
    // longer open for writing when it is run.
    std::ofstream(path) << "#!/bin/sh\n" << body;
    // The search along PATH accepts only executable files, hence the mode.
    chmod(path.c_str(), 0755);
}

// The search path replaced by one folder while it lives.
class SearchPathOnly {
public:
    // The old value is copied into a string before the body overwrites the variable, because
    // setenv may invalidate the pointer getenv returned. PATH has to be set when this is
    // constructed.
    explicit SearchPathOnly(const std::string& folder) : saved(std::getenv("PATH")) {
        setenv("PATH", folder.c_str(), 1);
    }
    ~SearchPathOnly() { setenv("PATH", saved.c_str(), 1); }

private:
    std::string saved;
};

// A 32 by 24 stage at 4 frames per second with one red square in frame 1,
// exported into a folder whose name holds blanks, quotes and a "%".
class AviExportTest : public testing::Test {
protected:
    void SetUp() override {
        ensureGtk();
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/ozmira-avi-XXXXXX";
        root = mkdtemp(pattern);
        folder = root + "/my clip's \"frames\" at 100%";
        mkdir(folder.c_str(), 0755);
        quietly([&] { window = std::make_unique<Tovu>(""); });
        window->m_TovuStage.stageWidth = 32;
        window->m_TovuStage.stageHeight = 24;
        window->m_TovuStage.fps = 4;
        quietly([&] {
            window->addDataToFrame(
                testing_support::rectangleShape(4, 4, 8, 8, ColorData(255, 0, 0, 255)), true);
        });
    }
    void TearDown() override {
        quietly([&] { window.reset(); });
        // Quoting with apostrophes works for root, whose name has none. The inner folder's name
        // does contain one, so it is removed through its parent.
        std::system(("rm -rf '" + root + "'").c_str());
    }

    static void quietly(const std::function<void()>& action) { captureStdout(action); }

    // Frames up to `count`, then layer 1, frame 2 and origin (7, 9) current.
    void prepare(unsigned int frames) {
        quietly([&] {
            // The count is read again on each round, so the number of frames a new document starts
            // with does not matter. Callers ask for at least three, which makes frame 2 below
            // valid.
            while (window->m_TovuFramesetManager.frameCount() < frames) {
                window->AddFrame_onClick();
            }
            window->setCurrentFrame(2);
        });
        // An origin other than (0, 0) makes it noticeable when an export moves the origin and does
        // not put it back.
        window->m_TovuStage.origin = PointData(7, 9);
    }

    void exportTo(const std::string& path) {
        quietly([&] { window->exportAVITo(path); });
    }

    // Exports with a search path that holds only a stand-in script for `program`.
    void exportWithOnly(const std::string& program, const std::string& script,
                        const std::string& path) {
        // The script folder sits beside the export folder, not inside it, so filesIn(folder) does
        // not list it.
        const std::string bin = root + "/bin";
        mkdir(bin.c_str(), 0755);
        writeScript(bin + "/" + program, script);
        // Lives until the function returns, so the narrowed path covers just the export. Scripts
        // run under it can use shell builtins such as echo and [ but no other programs.
        SearchPathOnly only(bin);
        exportTo(path);
    }

    void expectCursorRestored() {
        EXPECT_EQ(1u, window->getCurrentLayer());
        EXPECT_EQ(2u, window->getCurrentFrame());
        EXPECT_EQ(7, window->m_TovuStage.origin.x);
        EXPECT_EQ(9, window->m_TovuStage.origin.y);
    }

    std::string root, folder;
    std::unique_ptr<Tovu> window;
};

// What ffprobe reads from the video: "r_frame_rate=R/1 nb_read_frames=N".
std::string probe(const std::string& video) {
    std::string out;
    int status = 0;
    // The arguments are passed as a list without a shell, so the blanks, quotes and "%" in the
    // path need no escaping. With -count_frames the frames are really read, not taken from the
    // header.
    Glib::spawn_sync("",
                     {"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                      "-show_entries", "stream=r_frame_rate,nb_read_frames", "-of",
                      "default=noprint_wrappers=1", video},
                     Glib::SpawnFlags::SEARCH_PATH, {}, &out, nullptr, &status);
    // Each line end turns into a blank, which is why the expected texts end in one:
    // "r_frame_rate=4/1 nb_read_frames=8 ".
    for (char& c : out) {
        c = c == '\n' ? ' ' : c;
    }
    return out;
}

// At 4 frames per second, 6 frames last one and a half seconds and are padded to 8, while 8 frames
// already fill two seconds and stay 8.
struct PaddingCase {
    unsigned int frames;
    const char* probed;
};

class AviPaddingTest : public AviExportTest, public testing::WithParamInterface<PaddingCase> {};

TEST_P(AviPaddingTest, EncodesWholeSecondsAndRemovesItsFrames) {
    prepare(GetParam().frames);
    // Starts with the video's name and ends in .png but is no numbered frame, so the clean-up has
    // to leave it.
    std::ofstream(folder + "/clip-cover.png") << "keep";
    // The ending is written in lower case, so the video goes to clip.avi and this file stays
    // beside it. That takes a file system that tells the two names apart.
    std::ofstream(folder + "/clip.AVI") << "chosen";
    exportTo(folder + "/clip.AVI");

    EXPECT_EQ("Exported to " + folder + "/clip.avi", statusText(*window));
    EXPECT_EQ(GetParam().probed, probe(folder + "/clip.avi"));
    EXPECT_EQ((std::set<std::string>{"clip-cover.png", "clip.AVI", "clip.avi"}), filesIn(folder));
    expectCursorRestored();
}

INSTANTIATE_TEST_SUITE_P(FrameCounts, AviPaddingTest,
                         testing::Values(PaddingCase{6, "r_frame_rate=4/1 nb_read_frames=8 "},
                                         PaddingCase{8, "r_frame_rate=4/1 nb_read_frames=8 "}),
                         [](const auto& info) {
                             return "Frames" + std::to_string(info.param.frames);
                         });

// Three frames at 4 per second fall short of one second. The zero rate is tried with the same
// three frames and must give its own reason. The wide case has four frames, a full second, so only
// its width stands in the way.
struct RefusalCase {
    const char* name;
    unsigned int frames;
    unsigned int fps;
    double width;
    const char* reason;
};

class AviRefusalTest : public AviExportTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(AviRefusalTest, WritesNothing) {
    prepare(GetParam().frames);
    window->m_TovuStage.fps = GetParam().fps;
    window->m_TovuStage.stageWidth = GetParam().width;
    exportTo(folder + "/clip.avi");
    EXPECT_EQ("Unable to export " + folder + "/clip.avi; " + GetParam().reason,
              statusText(*window));
    EXPECT_TRUE(filesIn(folder).empty());
    expectCursorRestored();
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, AviRefusalTest,
    testing::Values(
        RefusalCase{"TooFewFrames", 3, 4, 32, "try adding more Frames to your animation."},
        RefusalCase{"NoFrameRate", 3, 0, 32, "try setting Frames Per Second above 0."},
        RefusalCase{"FrameTooWide", 4, 4, 33000,
                    "the frames would be 33000 x 24 pixels; the largest is 32767 x 32767."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AviExportTest, LeavesFilesBearingAFrameNameAlone) {
    prepare(4);
    // Four frames would take the names clip00001.png to clip00004.png; this one occupies the
    // third.
    std::ofstream(folder + "/clip00003.png") << "mine";
    exportTo(folder + "/clip.avi");
    EXPECT_EQ("Unable to export " + folder + "/clip.avi; move or rename " + folder +
                  "/clip00003.png first.",
              statusText(*window));
    EXPECT_EQ((std::set<std::string>{"clip00003.png"}), filesIn(folder));
}

TEST_F(AviExportTest, UnwritableFolderIsReportedAndLeavesNoFrames) {
    prepare(4);
    // The parent folder does not exist, and the empty listing below also shows that the export did
    // not create it.
    exportTo(folder + "/missing/clip.avi");
    EXPECT_EQ("Unable to export " + folder + "/missing/clip.avi", statusText(*window));
    EXPECT_TRUE(filesIn(folder).empty());
    expectCursorRestored();
}

TEST_F(AviExportTest, MissingEncoderOpensItsDownloadPageAndWritesNothing) {
    prepare(4);
    // With only xdg-open on the path, ffmpeg cannot be found. The script stores its first
    // argument, the address to open, outside the folder that must stay empty.
    exportWithOnly("xdg-open", "echo \"$1\" > '" + root + "/opened'\n", folder + "/clip.avi");
    EXPECT_EQ("FFMPEG is not installed; opening FFMPEG Download page...", statusText(*window));
    std::ifstream opened(root + "/opened");
    std::string address;
    std::getline(opened, address);
    EXPECT_NE(std::string::npos, address.find("ffmpeg")) << address;
    EXPECT_TRUE(filesIn(folder).empty());
    expectCursorRestored();
}

// The dialog asks for a file to save, so that the video can get a new name.
TEST_F(AviExportTest, DialogNamesANewVideo) {
    prepare(4);
    quietly([&] { window->activate_action("win.ExportAVI"); });
    Gtk::FileChooserDialog* dialog = window->imageExportDialog.get();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("Export to AVI", dialog->get_title().raw());
    EXPECT_EQ(Gtk::FileChooser::Action::SAVE, dialog->get_action());
    ASSERT_EQ(1u, dialog->get_filters()->get_n_items());
    EXPECT_EQ("Audio Video Interleave files", dialog->get_filter()->get_name().raw());
    ASSERT_TRUE(testing_support::nameFileInDialog(*dialog, folder, "movie.avi"));
    // -5 is GTK's OK response.
    testing_support::answerDialog(*dialog, -5);
    EXPECT_EQ("Exported to " + folder + "/movie.avi", statusText(*window));
    EXPECT_EQ((std::set<std::string>{"movie.avi"}), filesIn(folder));
}

// An encoder that answers the probe but fails to encode, ending with exit
// code 1, which the program launcher counts as success.
TEST_F(AviExportTest, FailedEncodingIsReportedAndKeepsTheFrames) {
    prepare(4);
    // The script exits with 0 when its first argument is -version and with 1 for any other call.
    exportWithOnly("ffmpeg", "[ \"$1\" = -version ] && exit 0\nexit 1\n", folder + "/clip.avi");
    EXPECT_EQ("Unable to export " + folder + "/clip.avi", statusText(*window));
    EXPECT_EQ(
        (std::set<std::string>{"clip00001.png", "clip00002.png", "clip00003.png", "clip00004.png"}),
        filesIn(folder));
    expectCursorRestored();
}

// Every frame has the stage background up to its border pixels, without
// the outline the stage draws around itself.
TEST_F(AviExportTest, FramesHaveTheBackgroundUpToTheirBorder) {
    TovuStage::stageBG = ColorData(20, 200, 120, 255);
    prepare(4);
    exportWithOnly("ffmpeg", "[ \"$1\" = -version ] && exit 0\nexit 1\n", folder + "/clip.avi");
    // The background is static and outlives the window, so it is reset before the image is read,
    // which could throw.
    TovuStage::stageBG = ColorData(255, 255, 255, 255);
    testing_support::CompositeImage frame{
        Cairo::ImageSurface::create_from_png(folder + "/clip00001.png")};
    // The four corners of a 32 by 24 image, plus one point on the top edge and one on the left.
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 23}, {31, 23}, {15, 0}, {0, 12}}) {
        EXPECT_EQ("20 200 120", frame.rgb(x, y)) << x << ", " << y;
    }
    // The square covers 4 to 12 in both directions, so (8, 8) is its centre.
    EXPECT_EQ("255 0 0", frame.rgb(8, 8));
}

} // namespace
