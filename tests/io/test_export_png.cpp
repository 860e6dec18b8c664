// The PNG exports through the main window: the single image with and without
// background, the spritesheet, the numbered sequence, write failures and the
// timeline walk's restored state; and the PNG writer itself.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

#include "app/tovu.h"
#include "stage/cairo_tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "test_project_support.h"

using testing_support::captureStdout;
using testing_support::ensureGtk;
using testing_support::rectangleShape;
using testing_support::statusText;

namespace {

// Each colour is opaque and uses only channel values 0 and 255, so pixels can be compared exactly
// as text, with no tolerance. Red and yellow differ only in green, which is enough to tell frame 1
// from frame 2.
const ColorData kRed(255, 0, 0, 255);
const ColorData kGreen(0, 255, 0, 255);
const ColorData kYellow(255, 255, 0, 255);
const ColorData kBackground(0, 0, 255, 255);
// The full status text for a path that cannot be written. Refusals for size and thrown exceptions
// share only its start, "Unable to export!  " with two spaces, and go on with their own reason.
const char* const kUnable = "Unable to export!  Please try a different directory.";

// True for a folder as well as for a plain file; the test with the missing folder relies on that.
// Any failure of stat counts as absent.
bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// A pixel of a PNG file as "R G B A"; shapes here are opaque, so the stored
// premultiplied channels are the colour itself.
std::string pixel(const std::shared_ptr<Cairo::ImageSurface>& image, int x, int y) {
    // Cairo wants a flush before the pixel memory is read directly, or pending drawing may not be
    // in it yet.
    image->flush();
    // Rows are get_stride() bytes apart, which may be more than four times the width. Each pixel
    // is a native 32-bit word with alpha on top, so on a little-endian machine its bytes run blue,
    // green, red, alpha, hence the indices 2, 1, 0, 3. The caller must keep x and y inside the
    // image.
    const unsigned char* p = image->get_data() + y * image->get_stride() + x * 4;
    return std::to_string(p[2]) + " " + std::to_string(p[1]) + " " + std::to_string(p[0]) + " " +
           std::to_string(p[3]);
}

// Must keep the order and spacing of pixel(), since the two strings are compared directly: kYellow
// gives "255 255 0 255".
std::string rgba(const ColorData& c) {
    return std::to_string(c.getR()) + " " + std::to_string(c.getG()) + " " +
           std::to_string(c.getB()) + " " + std::to_string(c.getA());
}

// Premultiplied channels are all zero where alpha is zero, so this is the one form a fully
// transparent pixel takes.
const std::string kClear = "0 0 0 0";

// A 40 by 30 stage on blue with two layers: layer 1 a red square in frame 1
// and a yellow one in frame 2, layer 2 hidden with a green square in every
// frame. Three frames.
class PngExportTest : public testing::Test {
protected:
    void SetUp() override {
        ensureGtk();
        // mkdtemp writes the generated name into its argument, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/ozmira-png-XXXXXX";
        folder = mkdtemp(pattern);
        TovuStage::stageBG = kBackground;
        quietly([&] { window = std::make_unique<Tovu>(""); });
    }
    void TearDown() override {
        quietly([&] { window.reset(); });
        // The background is static and outlives the window, so it goes back to white here;
        // otherwise the blue would carry over into later tests of the same process.
        TovuStage::stageBG = ColorData(255, 255, 255, 255);
        std::system(("rm -rf '" + folder + "'").c_str());
    }

    static void quietly(const std::function<void()>& action) { captureStdout(action); }

    // The counts checked below show that a new window starts with one frame and one layer: two
    // added frames make three, one added layer makes two. It leaves layer 2 and frame 3 current,
    // so a test that depends on the current frame has to set it afterwards.
    void buildDocument() {
        quietly([&] {
            Tovu& w = *window;
            w.m_TovuStage.stageWidth = 40;
            w.m_TovuStage.stageHeight = 30;
            w.AddFrame_onClick();
            w.AddFrame_onClick();
            w.LayerAdd_onClick();
            // Checked before drawing, because the calls below address layers and frames by number,
            // up to layer 2 and frame 3.
            ASSERT_EQ(3u, w.m_TovuFramesetManager.frameCount());
            ASSERT_EQ(2u, w.m_TovuLayerManager.layerCount());
            draw(1, 1, rectangleShape(2, 2, 10, 10, kRed));
            draw(1, 2, rectangleShape(2, 2, 10, 10, kYellow));
            for (unsigned int frame = 1; frame <= 3; ++frame) {
                draw(2, frame, rectangleShape(20, 10, 10, 10, kGreen));
            }
            w.m_TovuFramesetManager.setCurrentLayer(2);
            w.m_TovuLayerManager.setVisible(false);
        });
    }

    // Add Frame until the document has `frames` frames.
    void addFramesUpTo(unsigned int frames) {
        // Adds nothing when the document already has that many frames, as in the cases that ask
        // for the 3 that buildDocument() made.
        quietly([&] {
            while (window->m_TovuFramesetManager.frameCount() < frames) {
                window->activate_action("win.AddFrame");
            }
        });
    }

    // Layers and frames count from 1. The shape goes to whichever layer and frame are current, so
    // both are set first, and they stay current afterwards.
    void draw(unsigned int layer, unsigned int frame, const VectorDataManager& shape) {
        window->m_TovuFramesetManager.setCurrentLayer(layer);
        window->m_TovuFramesetManager.setCurrentFrame(frame);
        window->addDataToFrame(shape, true);
    }

    // Leaves layer 1, frame 2 and origin (7, 9) current.
    void placeCursor() {
        // Call this after buildDocument() and addFramesUpTo(), which move the current frame. Frame
        // 2 of at least three is neither the first nor the last, and the origin is not zero, so an
        // export that leaves the timeline at either end or the origin at (0, 0) is noticed by
        // expectCursorRestored().
        quietly([&] {
            window->setCurrentLayer(1);
            window->setCurrentFrame(2);
        });
        window->m_TovuStage.origin = PointData(7, 9);
    }

    void expectCursorRestored() {
        EXPECT_EQ(1u, window->getCurrentLayer());
        EXPECT_EQ(2u, window->getCurrentFrame());
        EXPECT_EQ(7, window->m_TovuStage.origin.x);
        EXPECT_EQ(9, window->m_TovuStage.origin.y);
    }

    // The export dialog the last action opened, once the user has typed
    // `name` into it in the test's folder.
    Gtk::FileChooserDialog* dialogWithName(const std::string& name) {
        // The window keeps ownership; the pointer is good only while the window holds this dialog.
        // A missing dialog is recorded as a failure and returned as null.
        Gtk::FileChooserDialog* dialog = window->imageExportDialog.get();
        EXPECT_NE(nullptr, dialog);
        if (dialog != nullptr) {
            EXPECT_TRUE(testing_support::nameFileInDialog(*dialog, folder, name));
        }
        return dialog;
    }

    std::string folder;
    std::unique_ptr<Tovu> window;
};

// `chosen` is the name handed to the export and `written` the file expected on disk. A name
// already ending in .png, in either case, is kept; any other gets .png appended, so "a.pn" becomes
// "a.pn.png".
struct SingleCase {
    const char* name;
    const char* chosen;
    const char* written;
    bool transparent;
};

// PngExportTest is a plain fixture so that TEST_F can use it; the parameter is mixed in here for
// TEST_P, and the other parameterized classes below do the same.
class SinglePngTest : public PngExportTest, public testing::WithParamInterface<SingleCase> {};

TEST_P(SinglePngTest, DrawsEveryLayerOfTheCurrentFrameOnTheChosenBackground) {
    buildDocument();
    placeCursor();
    const SingleCase c = GetParam();
    quietly([&] { window->exportPNGTo(folder + "/" + c.chosen, c.transparent); });

    const std::string path = folder + "/" + c.written;
    EXPECT_EQ("Exported to " + path, statusText(*window));
    const auto image = Cairo::ImageSurface::create_from_png(path);
    EXPECT_EQ(40, image->get_width());
    EXPECT_EQ(30, image->get_height());
    // The sample points lie well inside or outside the shapes, away from smoothed edges: (7, 7) is
    // in the square from 2 to 12, (25, 15) in the one from (20, 10) to (30, 20), and (35, 25) in
    // neither.
    EXPECT_EQ(rgba(kYellow), pixel(image, 7, 7)) << "the current frame, 2";
    EXPECT_EQ(rgba(kGreen), pixel(image, 25, 15)) << "the hidden layer";
    EXPECT_EQ(c.transparent ? kClear : rgba(kBackground), pixel(image, 35, 25));
    expectCursorRestored();
}

INSTANTIATE_TEST_SUITE_P(Endings, SinglePngTest,
                         testing::Values(SingleCase{"Opaque", "shot", "shot.png", false},
                                         SingleCase{"Transparent", "shot", "shot.png", true},
                                         SingleCase{"UpperCaseEnding", "Shot.PNG", "Shot.PNG",
                                                    false},
                                         SingleCase{"ShortEnding", "a.pn", "a.pn.png", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// For the sheet the order matters: the width is multiplied by the frame count first and truncated
// last. Truncating 40.9 to 40 first would give 120, not 122.
TEST_F(PngExportTest, StageSizeIsTruncatedToWholePixels) {
    buildDocument();
    window->m_TovuStage.stageWidth = 40.9;
    window->m_TovuStage.stageHeight = 30.6;
    quietly([&] { window->exportPNGTo(folder + "/single.png", false); });
    quietly([&] { window->exportSpritesheetTo(folder + "/sheet.png"); });
    EXPECT_EQ(40, Cairo::ImageSurface::create_from_png(folder + "/single.png")->get_width());
    const auto sheet = Cairo::ImageSurface::create_from_png(folder + "/sheet.png");
    EXPECT_EQ(122, sheet->get_width()) << "40.9 times 3 frames, 122.7 truncated";
    EXPECT_EQ(30, sheet->get_height());
}

TEST_F(PngExportTest, SpritesheetPutsEachFrameInItsOwnCell) {
    buildDocument();
    placeCursor();
    quietly([&] { window->exportSpritesheetTo(folder + "/walk.PNG"); });

    // The sheet's status names the path without its ending, unlike the other exports. The chosen
    // .PNG is cut off and the file gets a lower-case .png.
    EXPECT_EQ("Exported to " + folder + "/walk", statusText(*window));
    const auto sheet = Cairo::ImageSurface::create_from_png(folder + "/walk.png");
    ASSERT_EQ(120, sheet->get_width());
    ASSERT_EQ(30, sheet->get_height());
    EXPECT_EQ(rgba(kRed), pixel(sheet, 7, 7));
    // Cells are one stage width apart, so stage point (7, 7) of frame 2 is found at x 47 and that
    // of frame 3 at x 87.
    EXPECT_EQ(rgba(kYellow), pixel(sheet, 40 + 7, 7));
    EXPECT_EQ(kClear, pixel(sheet, 80 + 7, 7)) << "frame 3 of layer 1 is empty";
    for (int cell = 0; cell < 3; ++cell) {
        EXPECT_EQ(rgba(kGreen), pixel(sheet, 40 * cell + 25, 15)) << "hidden layer, cell " << cell;
        EXPECT_EQ(kClear, pixel(sheet, 40 * cell + 35, 25)) << "no background, cell " << cell;
    }
    expectCursorRestored();
}

TEST_F(PngExportTest, SequenceWritesNumberedFramesWithoutHiddenLayers) {
    buildDocument();
    placeCursor();
    quietly([&] { window->exportPNGSequenceTo(folder + "/walk.png"); });

    // The status names the last file written, not the chosen path. The ending is taken off before
    // the number is added, so "walk.png" gives "walk00001.png" and so on.
    EXPECT_EQ("Exported to " + folder + "/walk00003.png", statusText(*window));
    const std::string expected[] = {rgba(kRed), rgba(kYellow), kClear};
    for (int frame = 1; frame <= 3; ++frame) {
        const auto image = Cairo::ImageSurface::create_from_png(folder + "/walk0000" +
                                                                std::to_string(frame) + ".png");
        EXPECT_EQ(40, image->get_width());
        EXPECT_EQ(expected[frame - 1], pixel(image, 7, 7)) << "frame " << frame;
        // Here the sequence differs from the single image and the spritesheet, which both draw the
        // hidden layer.
        EXPECT_EQ(kClear, pixel(image, 25, 15)) << "hidden layer, frame " << frame;
        EXPECT_EQ(kClear, pixel(image, 35, 25)) << "no background, frame " << frame;
    }
    // Catches a walk that runs one frame past the end of the three-frame document.
    EXPECT_FALSE(fileExists(folder + "/walk00004.png"));
    expectCursorRestored();
}

// The dialog's answer: Cancel and the title bar's close write nothing, Export
// writes the chosen file with the flag of the action that opened it; the
// dialog is hidden either way.
TEST_F(PngExportTest, DialogExportsOnlyWhenAccepted) {
    buildDocument();
    constexpr int kClosed = 0; // the title bar's close, which ends the dialog
    // -6 is GTK's Cancel response and -5 its OK. The accepting answer must come last: the file it
    // writes stays in the folder and would make the check for a refused answer fail.
    for (int response : {-6, kClosed, -5}) {
        quietly([&] { window->ExportPNGTransparent_onClick(); });
        Gtk::FileChooserDialog* dialog = dialogWithName("pick");
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ("Export to PNG (Transparent)", std::string(dialog->get_title()));
        if (response == kClosed) {
            // Closing is done on the window itself, so no response number is sent; 0 only selects
            // this branch. Events are pumped so that the toolkit's handling is finished before the
            // file is looked for. The dialog is not touched afterwards, since closing ends it.
            quietly([&] {
                dialog->close();
                testing_support::pumpEvents(50);
            });
        } else {
            testing_support::answerDialog(*dialog, response);
            EXPECT_FALSE(dialog->get_visible());
        }
        EXPECT_EQ(response == -5, fileExists(folder + "/pick.png")) << "answer " << response;
    }
    // A clear corner shows that the transparent flag of the opening action reached the export; an
    // opaque one would be blue here.
    const auto image = Cairo::ImageSurface::create_from_png(folder + "/pick.png");
    EXPECT_EQ(kClear, pixel(image, 35, 25));
}

// An opaque image has the background colour up to its last pixel: the thin
// outline the stage draws around itself is not part of the picture.
TEST_F(PngExportTest, OpaqueImageHasTheBackgroundUpToItsBorder) {
    buildDocument();
    quietly([&] { window->exportPNGTo(folder + "/border.png", false); });
    const auto image = Cairo::ImageSurface::create_from_png(folder + "/border.png");
    // The first and last rows, then the first and last columns, of the 40 by 30 image. Neither
    // square reaches them, so every pixel there must be plain background.
    for (int x = 0; x < 40; ++x) {
        for (int y : {0, 29}) {
            EXPECT_EQ(rgba(kBackground), pixel(image, x, y)) << x << ", " << y;
        }
    }
    for (int y = 0; y < 30; ++y) {
        for (int x : {0, 39}) {
            EXPECT_EQ(rgba(kBackground), pixel(image, x, y)) << x << ", " << y;
        }
    }
}

// An image wider or taller than cairo can make is refused before anything
// is written, with its size and the limit; the file that stood at the path
// and the timeline are as they were.
struct OversizeCase {
    // `width` replaces the stage width, `frames` is the count to reach, and `size` is the exact
    // text the refusal must show. The height stays 30.
    const char* name;
    double width;
    unsigned int frames;
    const char* size;
    std::function<void(Tovu&, const std::string&)> run;
};

class OversizeImageTest : public PngExportTest, public testing::WithParamInterface<OversizeCase> {};

TEST_P(OversizeImageTest, IsRefusedWithItsSize) {
    const OversizeCase& c = GetParam();
    buildDocument();
    addFramesUpTo(c.frames);
    window->m_TovuStage.stageWidth = c.width;
    placeCursor();
    const std::string path = folder + "/walk.png";
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the export runs.
    std::ofstream(path) << "earlier";
    quietly([&] { c.run(*window, path); });
    EXPECT_EQ(std::string("Unable to export!  The image would be ") + c.size +
                  " pixels; the largest is 32767 x 32767.",
              statusText(*window));
    EXPECT_EQ("earlier", project_test::contentOf(path));
    // The sequence would write numbered files and leave walk.png alone, so the check above could
    // not catch it writing a first frame.
    EXPECT_FALSE(fileExists(folder + "/walk00001.png"));
    expectCursorRestored();
}

// 32768 is one past the limit, and 800 times 41 is 32800, so there each frame fits but the sheet
// does not. 4294967291 does not fit a signed 32-bit integer, and three times that is 12884901873;
// both must appear unwrapped in the message, so the size has to be worked out in a wider type.
INSTANTIATE_TEST_SUITE_P(
    Exports, OversizeImageTest,
    testing::Values(OversizeCase{"Single", 33000, 3, "33000 x 30",
                                 [](Tovu& w, const std::string& p) { w.exportPNGTo(p, false); }},
                    OversizeCase{"Transparent", 4294967291.0, 3, "4294967291 x 30",
                                 [](Tovu& w, const std::string& p) { w.exportPNGTo(p, true); }},
                    OversizeCase{"Spritesheet", 800, 41, "32800 x 30",
                                 [](Tovu& w, const std::string& p) { w.exportSpritesheetTo(p); }},
                    OversizeCase{"HugeSpritesheet", 4294967291.0, 3, "12884901873 x 30",
                                 [](Tovu& w, const std::string& p) { w.exportSpritesheetTo(p); }},
                    OversizeCase{"Sequence", 32768, 3, "32768 x 30",
                                 [](Tovu& w, const std::string& p) { w.exportPNGSequenceTo(p); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The spritesheet of 41 frames of an 800-wide stage, asked for in the
// dialog: the refusal shows and the editor goes on with the document.
TEST_F(PngExportTest, OversizeSpritesheetFromTheDialogIsRefused) {
    buildDocument();
    addFramesUpTo(41);
    window->m_TovuStage.stageWidth = 800;
    quietly([&] { window->activate_action("win.ExportPNGSpritesheet"); });
    testing_support::answerDialog(*dialogWithName("sheet.png"), -5);
    EXPECT_EQ("Unable to export!  The image would be 32800 x 30 pixels; the largest is 32767 x "
              "32767.",
              statusText(*window));
    EXPECT_FALSE(fileExists(folder + "/sheet.png"));
    // The document still has all its frames after the refusal.
    EXPECT_EQ(41u, window->m_TovuFramesetManager.frameCount());
}

// A failure the toolkit throws while an export runs (here cairo's refusal
// of an image side beyond its limit) is reported, and the walk's timeline
// and stage origin are put back.
TEST_F(PngExportTest, ExceptionInsideAnExportIsReported) {
    buildDocument();
    placeCursor();
    quietly([&] {
        window->runExport([&] {
            // The walk must begin before the frame is changed, so that frame 2 is what gets put
            // back. Moving to frame 3 makes the restoration visible; cairo then throws because
            // 40000 is beyond 32767.
            window->beginExportWalk();
            window->m_TovuFramesetManager.setCurrentFrame(3);
            Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, 40000, 10);
        });
    });
    const std::string status = statusText(*window);
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    // The next check asks for some reason after the prefix without fixing its wording, which comes
    // from the library.
    EXPECT_EQ(0u, status.rfind("Unable to export!  ", 0)) << status;
    EXPECT_GT(status.size(), std::string("Unable to export!  ").size()) << status;
    expectCursorRestored();
}

// Five digits is a minimum, not a limit: frame 100000 keeps all six. The base is used as given,
// folder and spaces included.
TEST(FrameFileName, PadsToFiveDigits) {
    EXPECT_EQ("walk00007.png", Tovu::frameFileName("walk", 7));
    EXPECT_EQ("walk00100.png", Tovu::frameFileName("walk", 100));
    EXPECT_EQ("/a b/walk12345.png", Tovu::frameFileName("/a b/walk", 12345));
    EXPECT_EQ("walk100000.png", Tovu::frameFileName("walk", 100000));
}

// Each export aimed at a folder that does not exist.
struct ExportCase {
    const char* name;
    std::function<void(Tovu&, const std::string&)> run;
};

class UnwritableFolderTest : public PngExportTest,
                             public testing::WithParamInterface<ExportCase> {};

TEST_P(UnwritableFolderTest, ReportsTheFailureAndRestoresTheCursor) {
    buildDocument();
    placeCursor();
    const std::string missing = folder + "/missing/walk.png";
    quietly([&] { GetParam().run(*window, missing); });
    EXPECT_EQ(kUnable, statusText(*window));
    // The export must not create the missing folder on its way to failing.
    EXPECT_FALSE(fileExists(folder + "/missing"));
    expectCursorRestored();
}

INSTANTIATE_TEST_SUITE_P(
    Exports, UnwritableFolderTest,
    testing::Values(
        ExportCase{"Opaque", [](Tovu& w, const std::string& p) { w.exportPNGTo(p, false); }},
        ExportCase{"Transparent", [](Tovu& w, const std::string& p) { w.exportPNGTo(p, true); }},
        ExportCase{"Spritesheet", [](Tovu& w, const std::string& p) { w.exportSpritesheetTo(p); }},
        ExportCase{"Sequence", [](Tovu& w, const std::string& p) { w.exportPNGSequenceTo(p); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PngExportTest, OffsetRenderingShiftsEveryLayer) {
    buildDocument();
    // buildDocument() leaves frame 3 current, where layer 1 is empty; the red square needs frame
    // 1.
    quietly([&] { window->setCurrentFrame(1); });
    bool written = false;
    quietly(
        [&] { written = window->m_TovuStage.renderToPNGOffset(folder + "/o.png", true, 10, 5); });
    ASSERT_TRUE(written);
    const auto image = Cairo::ImageSurface::create_from_png(folder + "/o.png");
    // Shifted by (10, 5), the red square starts at (12, 7) and the green one at (30, 15). The
    // points (13, 8) and (33, 18) lie outside the unshifted squares, so each colour can only come
    // from its moved layer, and (3, 3) is left clear.
    EXPECT_EQ(kClear, pixel(image, 3, 3));
    EXPECT_EQ(rgba(kRed), pixel(image, 13, 8));
    EXPECT_EQ(rgba(kGreen), pixel(image, 33, 18));
}

// The tests tell the written files apart by their dimensions, so callers pass different sizes; the
// colour is not checked.
std::shared_ptr<Cairo::ImageSurface> filledImage(int width, int height) {
    auto image = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, width, height);
    auto context = Cairo::Context::create(image);
    context->set_source_rgb(1, 0, 0);
    context->paint();
    return image;
}

TEST(CairoTovuWriter, ReplacesFilesAndClosesEachOne) {
    char pattern[] = "/tmp/ozmira-writer-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string first = folder + "/first.png", second = folder + "/second.png";
    // The first path already holds 100000 bytes that are no PNG, so reading it back below works
    // only if the writer replaced them from the start.
    std::ofstream(first) << std::string(100000, 'x');

    ASSERT_TRUE(CairoTovu::writeToPNG(first, filledImage(3, 2)));
    // Both writes go through the one static pngFile, so the second also depends on the first
    // having closed it.
    ASSERT_TRUE(CairoTovu::writeToPNG(second, filledImage(5, 4)));
    EXPECT_FALSE(CairoTovu::pngFile.is_open());
    EXPECT_EQ(3, Cairo::ImageSurface::create_from_png(first)->get_width());
    EXPECT_EQ(4, Cairo::ImageSurface::create_from_png(second)->get_height());
    std::system(("rm -rf '" + folder + "'").c_str());
}

TEST(CairoTovuWriter, AnswersFalseWhenTheBytesDoNotReachTheFile) {
    // Here the file cannot even be opened; the device below opens and fails only once bytes are
    // written.
    EXPECT_FALSE(CairoTovu::writeToPNG("/nonexistent-dir/x.png", filledImage(3, 2)));
    // Opens like any file, but every write fails for want of space.
    EXPECT_FALSE(CairoTovu::writeToPNG("/dev/full", filledImage(3, 2)));
    // The shared stream must be closed after a failure too, or it would still be open when the
    // next write begins.
    EXPECT_FALSE(CairoTovu::pngFile.is_open());
    // The device is written, not replaced by a plain file.
    struct stat device;
    // ASSERT rather than EXPECT, because `device` is filled in only when stat succeeds.
    ASSERT_EQ(0, stat("/dev/full", &device));
    EXPECT_TRUE(S_ISCHR(device.st_mode));
}

} // namespace
