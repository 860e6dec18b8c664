// The Mirelan, HTML5 and SVG exports through the main window: the files
// byte for byte, the timeline walks, the dialogs' answers, failed writes,
// and the files opened by the programs that read them.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/tovu.h"
#include "io/drawingstatements.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "test_export_text_support.h"
#include "test_project_support.h"

using namespace export_text_test;
using namespace project_test;
using testing_support::captureStdout;
using testing_support::statusText;

namespace {

// The status text expected both when the target folder does not exist and when the write breaks
// off halfway.
const std::string kFailure = "Unable to export!  Please try a different directory.";

// The temporary stream is destroyed at the end of the statement, so the content is flushed and the
// file closed before the caller goes on. An existing file is truncated first.
void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Runs a shell command; answers its exit status and keeps what it printed.
int run(const std::string& command, std::string* output = nullptr) {
    // The process id in the name keeps test processes that run side by side from overwriting each
    // other's log.
    const std::string log = "/tmp/ozmira-export-run-" + std::to_string(getpid());
    // Standard output and error end up in the same log, so output holds both. The redirection is
    // appended as text, so in a compound command it would cover the last part alone.
    const int status = std::system((command + " >" + log + " 2>&1").c_str());
    if (output != nullptr)
        *output = contentOf(log);
    std::remove(log.c_str());
    // A command ended by a signal gives -1, which no exit status can equal. A program the shell
    // cannot find gives 127, so checks against 0 fail in both cases.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The search resumes one character after the last match, so overlapping matches count too: "aa"
// occurs twice in "aaa".
size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Runs the action inside captureStdout and drops whatever was captured, for steps whose printed
// text does not matter to the test.
void quietly(const std::function<void()>& action) {
    captureStdout(action);
}

// One of the three exports, driven as its dialog's accepted answer.
struct Export {
    // Label for SCOPED_TRACE, so that a failure inside a loop over the exports tells which one it
    // was.
    const char* name;
    // Includes the dot, so it can be appended directly to a base name.
    const char* ending;
    // Writes straight to a path without a dialog. The path may lack the ending, as the tests with
    // "/drawing" and "/page" show.
    void (Tovu::*toPath)(std::string);
    void (Tovu::*opener)();
    // Takes the dialog's response id and the chooser to read the file from, so a test can hand in
    // a chooser of its own.
    void (Tovu::*answer)(int, Gtk::FileChooserDialog*);
};

// The order matters: tests pick an export by index (0 Mirelan, 1 HTML5, 2 SVG), and DialogAnswers
// keeps its titles and filter names in the same order.
const Export kExports[] = {
    {"Mirelan", ".mr", &Tovu::doExportMirelan, &Tovu::ExportMR_onClick,
     &Tovu::onExportMRDialogResponse},
    {"HTML5", ".html", &Tovu::doExportHtml5, &Tovu::ExportHTML5_onClick,
     &Tovu::onExportHTML5DialogResponse},
    {"SVG", ".svg", &Tovu::doExportSvg, &Tovu::ExportSVG_onClick, &Tovu::onExportSVGDialogResponse},
};

// Gives each test a new main window and an empty temporary folder. The helpers act on the window's
// current layer and frame, so a test calls select before add when the cell matters.
class ExportTextTest : public testing::Test {
protected:
    void SetUp() override {
        // GTK has to be initialised before the window and its widgets are built below.
        testing_support::ensureGtk();
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array and
        // not a string literal.
        char pattern[] = "/tmp/ozmira-export-XXXXXX";
        folder = mkdtemp(pattern);
        // The background is a static member and would carry over from one test to the next. Opaque
        // white is what the expected texts spell as "255, 255,255".
        TovuStage::stageBG = ColorData(255, 255, 255, 255);
        quietly([&] { window = std::make_unique<Tovu>(""); });
    }
    void TearDown() override {
        // The window goes first, so it is already destroyed when its export folder is deleted.
        window.reset();
        std::system(("rm -rf '" + folder + "'").c_str());
    }

    // Puts the drawing commands into the cell that is current at the time of the call.
    void add(const std::vector<VectorData>& commands) {
        quietly([&] { window->addDataToFrame(VectorDataManager(commands), true); });
    }
    // Layers and frames count from 1. Later calls to add, and the exports that read the current
    // cell or frame, follow this choice.
    void select(unsigned int layer, unsigned int frame) {
        quietly([&] {
            window->m_TovuFramesetManager.setCurrentLayer(layer);
            window->m_TovuFramesetManager.setCurrentFrame(frame);
        });
    }
    // Goes through the window's own click handler, as a user's click would.
    void addLayer() {
        quietly([&] { window->LayerAdd_onClick(); });
    }
    void exportTo(const Export& kind, const std::string& path) {
        // The inner parentheses are needed because a call binds tighter than the member pointer
        // operator, and get() because unique_ptr does not provide that operator.
        quietly([&] { (window.get()->*kind.toPath)(path); });
    }
    // A shown file chooser that has selected the existing file at path, as
    // the user's answer leaves it.
    static std::unique_ptr<Gtk::FileChooserDialog> chooserFor(const std::string& path) {
        // The chooser is in open mode because the file at path already exists.
        auto chooser =
            std::make_unique<Gtk::FileChooserDialog>("Choose", Gtk::FileChooser::Action::OPEN);
        chooser->show();
        chooser->set_file(Gio::File::create_for_path(path));
        // The selection is not taken for granted when set_file returns. Waiting until the chooser
        // reports the path keeps the answer handler from reading an empty choice.
        EXPECT_TRUE(testing_support::waitFor([&] {
            // The file can still be null while waiting, so it is tested before its path is read.
            const auto file = chooser->get_file();
            return file && file->get_path() == path;
        }));
        return chooser;
    }
    std::vector<std::string> folderEntries() {
        std::string listing;
        // The -A option also lists names that start with a dot, so a hidden temporary file left by
        // an export would show up. The output goes to a file, so ls prints one name per line.
        run("ls -A '" + folder + "'", &listing);
        std::vector<std::string> names;
        std::istringstream in(listing);
        for (std::string name; std::getline(in, name);)
            names.push_back(name);
        return names;
    }

    // A stage of 200 by 100 with a blue rectangle of 50 by 30 at (10, 20).
    void buildBlueRectangle() {
        window->m_TovuStage.stageWidth = 200;
        window->m_TovuStage.stageHeight = 100;
        // The outline gets a colour but no thickness here. The pixel checks rely on no outline
        // being painted, since they expect all 50 * 30 pixels to be blue.
        add(testing_support::rectangleShape(10, 20, 50, 30, ColorData(0, 0, 255, 255),
                                            StrokeColorData(0, 0, 0, 255))
                .getVectorData());
    }

    // Has no trailing slash, so the tests add "/name" themselves.
    std::string folder;
    // Held by pointer so that TearDown decides when the window is destroyed.
    std::unique_ptr<Tovu> window;
};

// Counts the pixels of one colour in a PNG and finds the first of them.
struct ColourSearch {
    int count = 0;
    // Both stay at -1 when the colour does not occur.
    int firstX = -1, firstY = -1;
};

// The colour is written as three decimal numbers with spaces, such as "0 0 255", and must match
// exactly, so blended edge pixels do not count.
ColourSearch findColour(const std::string& png, const std::string& rgb) {
    testing_support::CompositeImage image{Cairo::ImageSurface::create_from_png(png)};
    ColourSearch found;
    // Rows are the outer loop, so the first hit is the leftmost pixel of the topmost row, which
    // for an upright rectangle is its upper left corner.
    for (int y = 0; y < image.surface->get_height(); ++y) {
        for (int x = 0; x < image.surface->get_width(); ++x) {
            if (image.rgb(x, y) != rgb)
                continue;
            // The count is tested before it is raised, so the position is stored for the first
            // match alone.
            if (found.count++ == 0) {
                found.firstX = x;
                found.firstY = y;
            }
        }
    }
    return found;
}

} // namespace

TEST_F(ExportTextTest, MirelanProgramOfTheTriangle) {
    add(triangle());
    exportTo(kExports[0], folder + "/drawing");
    // The status repeats the path as it was given, while the file itself gets the ending ".mr".
    EXPECT_EQ(statusText(*window), "Exported to " + folder + "/drawing");
    EXPECT_EQ(contentOf(folder + "/drawing.mr"),
              mirelanProgram("800, 600", "255, 255,255", kTriangleScript));
}

// Only the current layer's current cell is written, and nothing else is
// made current; an empty cell still gives all fifteen lines.
TEST_F(ExportTextTest, MirelanWritesTheCurrentCellOnly) {
    add(triangle());
    addLayer();
    // Layer 2 has nothing drawn in it, so the triangle on layer 1 must not turn up in the program.
    select(2, 1);
    // An ending in capitals is accepted as it stands, and no second ".mr" is added.
    exportTo(kExports[0], folder + "/b.MR");
    EXPECT_EQ(contentOf(folder + "/b.MR"), mirelanProgram("800, 600", "255, 255,255", ""));
    EXPECT_EQ(window->getCurrentLayer(), 2u);
}

TEST_F(ExportTextTest, Html5StillPageOfTheTriangle) {
    add(triangle());
    exportTo(kExports[1], folder + "/page");
    EXPECT_EQ(statusText(*window), "Exported to " + folder + "/page");
    // The remembered path is the one passed in, without the added ending.
    EXPECT_EQ(window->exportPath, folder + "/page");
    // With a single frame the page draws once and sets no interval. The newline after
    // kTriangleCanvas ends the layer's entry, and since that text already ends in a newline, a
    // blank line follows it.
    EXPECT_EQ(contentOf(folder + "/page.html"), htmlHead(1) +
                                                    "\tscreen.fillStyle = \"rgb(255, 255,255)\";\n"
                                                    "\tscreen.fillRect(0, 0, 800, 600);\n"
                                                    "\tmr_f1();\n"
                                                    "}\n"
                                                    "function mr_f1() {\n" +
                                                    kTriangleCanvas + "\n}\n\n" + kHtmlTail);
}

// Every layer of every frame, bottom layer first, hidden layers included and
// held spans resolved (a new layer's cells are one span); the current layer
// and frame are restored.
TEST_F(ExportTextTest, Html5WalksEveryFrameAndLayer) {
    auto blue = testing_support::rectangleShape(0, 0, 10, 10, ColorData(0, 0, 255, 255));
    auto green = testing_support::rectangleShape(5, 5, 10, 10, ColorData(0, 255, 0, 255));
    quietly([&] { window->AddFrame_onClick(); });
    select(1, 1);
    add(triangle());
    select(1, 2);
    add(blue.getVectorData());
    // Hides layer 1, which is current here. Its shapes must still be exported.
    quietly([&] { window->m_TovuLayerManager.setVisible(false); });
    addLayer();
    select(2, 2);
    // The cells of layer 2 are one span, so a shape added at frame 2 is also what frame 1 shows.
    // That is why green is expected in both frame functions.
    add(green.getVectorData());
    // Layer 1, frame 2 is neither the first nor the last cell of the walk's layers and frames
    // taken together, so a walk that left its own position behind would be noticed.
    select(1, 2);
    exportTo(kExports[1], folder + "/loop.HTML");

    const std::string text = contentOf(folder + "/loop.HTML");
    // The interval is in whole milliseconds: at 12 frames per second, 1000 / 12 = 83.3 becomes 83.
    EXPECT_NE(text.find("\tsetInterval(ozmira_loop, 83);\n"), std::string::npos);
    // Builds the expected entry of one layer, which is its canvas statements and a line end.
    const auto canvas = [](VectorDataManager& shape) {
        return DrawingStatements::of(shape.getVectorData(), DrawingStatements::Form::Canvas) + "\n";
    };
    // Frame 1 has the triangle below green, and frame 2 has blue below green.
    const std::string frames = "function mr_f1() {\n" + kTriangleCanvas + "\n" + canvas(green) +
                               "}\n\n" + "function mr_f2() {\n" + canvas(blue) + canvas(green) +
                               "}\n\n";
    // Searching for the frames joined to the tail also proves that no third frame function
    // follows.
    EXPECT_NE(text.find(frames + kHtmlTail), std::string::npos) << text;
    EXPECT_EQ(window->getCurrentLayer(), 1u);
    EXPECT_EQ(window->getCurrentFrame(), 2u);
}

TEST_F(ExportTextTest, SvgImageOfTheTriangle) {
    add(triangle());
    exportTo(kExports[2], folder + "/image");
    EXPECT_EQ(statusText(*window), "Exported to " + folder + "/image");
    // The layer group is wrapped around the shapes: a line with two tabs comes before them, and a
    // newline of its own follows.
    EXPECT_EQ(contentOf(folder + "/image.svg"),
              svgHead() + "<g\n\tinkscape:label=\"Layer 1\"\n\tinkscape:groupmode=\"layer\"\n" +
                  "\tid=\"layer1\">\n\t\t\n" + kTriangleSvg + "\n</g>\n</svg>\n");
}

// Three layers of the current frame, bottom layer first, the hidden one
// included; labels with markup characters keep the file well-formed.
TEST_F(ExportTextTest, SvgWritesEveryLayerOfTheCurrentFrame) {
    quietly([&] { window->AddFrame_onClick(); });
    select(1, 2);
    add(triangle());
    quietly([&] {
        // Both calls act on layer 1, the current one.
        window->m_TovuLayerManager.setLabel("Sky & <sea>");
        window->m_TovuLayerManager.setVisible(false);
    });
    addLayer();
    addLayer();
    select(3, 2);
    add(triangle());
    // The current layer is the empty middle one, so the export must reach the layers below and
    // above it and then return.
    select(2, 2);
    exportTo(kExports[2], folder + "/layers.svg");

    const std::string text = contentOf(folder + "/layers.svg");
    // A layer without shapes still gets its group, with an empty line where the shapes would be.
    const std::string empty = "\tid=\"layer2\">\n\t\t\n\n</g>\n";
    const size_t first = text.find("\tinkscape:label=\"Sky &amp; &lt;sea&gt;\"");
    const size_t second = text.find(empty);
    // Including the closing svg tag shows that layer 3 is the last group in the file.
    const size_t third = text.find("\tid=\"layer3\">\n\t\t\n" + kTriangleSvg + "\n</g>\n</svg>\n");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    ASSERT_NE(third, std::string::npos) << text;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_NE(text.find("\tid=\"layer1\">\n\t\t\n" + kTriangleSvg), std::string::npos);
    // xmllint exits with 0 only if the file is well-formed XML, which an unescaped ampersand or
    // angle bracket in the label would spoil.
    EXPECT_EQ(run("xmllint --noout '" + folder + "/layers.svg'"), 0);
    EXPECT_EQ(window->getCurrentLayer(), 2u);
    EXPECT_EQ(window->getCurrentFrame(), 2u);
}

// A write that fails is reported, and the file that stood at the path and
// its folder stay as they were.
TEST_F(ExportTextTest, FailedWritesKeepTheEarlierFile) {
    add(triangle());
    for (const Export& kind : kExports) {
        SCOPED_TRACE(kind.name);
        // The folder "missing" does not exist, so no file can be created at that path.
        exportTo(kind, folder + "/missing/out");
        EXPECT_EQ(statusText(*window), kFailure);

        const std::string path = folder + "/kept" + kind.ending;
        writeFile(path, "earlier");
        rlimit saved;
        getrlimit(RLIMIT_FSIZE, &saved);
        // Going over the file size limit raises SIGXFSZ, which ends the process by default. With
        // the signal ignored, the write fails with an error that the export can report.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        // 64 bytes is less than any of the three exports needs, so the write breaks off partway.
        // The hard limit is kept as it was, because an unprivileged process could not raise it
        // again.
        const rlimit small{64, saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
        exportTo(kind, path);
        // The limit holds for every file this process writes, and child processes inherit it, so
        // it is lifted before the checks below run a command that writes a log.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        EXPECT_EQ(statusText(*window), kFailure);
        EXPECT_EQ(contentOf(path), "earlier");
        // The earlier file must be the only entry, so a partly written helper file left in the
        // folder fails the test.
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"kept" + std::string(kind.ending)});

        // The same export succeeds once the limit is gone, so the failure above came from the
        // limit and not from the path.
        exportTo(kind, path);
        EXPECT_EQ(statusText(*window), "Exported to " + path);
        // Confirms that the full text really exceeds the 64 byte limit used above.
        EXPECT_GT(contentOf(path).size(), 64u);
        // Clears the folder, because the next round expects to find its own file alone.
        std::remove(path.c_str());
    }
}

// An export onto a symbolic link replaces the file the link points at; the
// link stays a link.
TEST_F(ExportTextTest, ExportThroughALinkKeepsTheLink) {
    add(triangle());
    for (const Export& kind : kExports) {
        SCOPED_TRACE(kind.name);
        const std::string file = folder + "/file" + kind.ending;
        const std::string link = folder + "/link" + kind.ending;
        writeFile(file, "earlier");
        // The target is a bare file name, which is resolved from the folder the link is in.
        ASSERT_EQ(symlink(("file" + std::string(kind.ending)).c_str(), link.c_str()), 0);
        exportTo(kind, link);
        EXPECT_EQ(statusText(*window), "Exported to " + link);
        struct stat info;
        // lstat describes the link itself, where stat would follow it to the file.
        ASSERT_EQ(lstat(link.c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode));
        EXPECT_NE(contentOf(file), "earlier");
        // Reading through the link gives the new text, so the link still leads to the replaced
        // file.
        EXPECT_EQ(contentOf(link), contentOf(file));
    }
}

// Each opener shows its own dialog; only the accepted answer writes, to the
// file chosen in it, and every answer hides the dialog.
TEST_F(ExportTextTest, DialogAnswers) {
    // Titles and filter names are in the order of kExports and share its index.
    const std::string titles[] = {"Export to Mirelan", "Export to HTML5",
                                  "Export to Scalable Vector Graphics"};
    const std::string filters[] = {"Mirelan Files", "HTML5 Files", "SVG Files"};
    for (size_t i = 0; i < std::size(kExports); ++i) {
        const Export& kind = kExports[i];
        SCOPED_TRACE(kind.name);
        const std::string path = folder + "/chosen" + kind.ending;
        writeFile(path, "earlier");
        quietly([&] { (window.get()->*kind.opener)(); });
        // The same member holds the dialog of all three exports, so it is read again after each
        // opener.
        Gtk::FileChooserDialog* dialog = window->textExportDialog.get();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->get_title().raw(), titles[i]);
        EXPECT_TRUE(dialog->get_modal());
        EXPECT_EQ(dialog->get_transient_for(), window.get());
        EXPECT_EQ(dialog->get_action(), Gtk::FileChooser::Action::SAVE);
        ASSERT_EQ(dialog->get_filters()->get_n_items(), 1u);
        EXPECT_EQ(dialog->get_filter()->get_name().raw(), filters[i]);
        // -6 is GTK's cancel response. Emitting it on the real dialog also shows that its response
        // signal is connected to the handler.
        quietly([&] { dialog->response(-6); });
        EXPECT_FALSE(dialog->get_visible());
        EXPECT_EQ(contentOf(path), "earlier");

        const auto chooser = chooserFor(path);
        // -5 is GTK's OK response. The handler is called directly with a separate chooser whose
        // selection is known to be in place.
        quietly([&] { (window.get()->*kind.answer)(-5, chooser.get()); });
        EXPECT_FALSE(chooser->get_visible());
        EXPECT_EQ(statusText(*window), "Exported to " + path);
        EXPECT_NE(contentOf(path), "earlier");
    }
}

// The SVG renders with the shape in its colour at its place.
TEST_F(ExportTextTest, SvgRendersInAnSvgViewer) {
    buildBlueRectangle();
    exportTo(kExports[2], folder + "/blue.svg");
    const std::string png = folder + "/blue.png";
    std::string output;
    ASSERT_EQ(run("xmllint --noout '" + folder + "/blue.svg'", &output), 0) << output;
    // The exported image has no background shape, so the renderer supplies white, which the checks
    // beside and below the rectangle expect.
    ASSERT_EQ(
        run("rsvg-convert --background-color=white -o '" + png + "' '" + folder + "/blue.svg'",
            &output),
        0)
        << output;
    testing_support::CompositeImage image{Cairo::ImageSurface::create_from_png(png)};
    EXPECT_EQ(image.surface->get_width(), 200);
    EXPECT_EQ(image.surface->get_height(), 100);
    // The rectangle covers x 10 to 59 and y 20 to 49. The first point is inside it, the second to
    // its left and the third below it.
    EXPECT_EQ(image.rgb(30, 35), "0 0 255");
    EXPECT_EQ(image.rgb(5, 35), "255 255 255");
    EXPECT_EQ(image.rgb(30, 55), "255 255 255");
    const ColourSearch blue = findColour(png, "0 0 255");
    // Whole pixel corners leave no blended edges, so the count is exact: 1500.
    EXPECT_EQ(blue.count, 50 * 30);
    EXPECT_EQ(blue.firstX, 10);
    EXPECT_EQ(blue.firstY, 20);
}

// A project file may give the frame rate 0. A page of one frame shows it
// still; a page of several frames would play at no rate and is refused.
TEST_F(ExportTextTest, Html5PageOfSeveralFramesNeedsAFrameRate) {
    buildBlueRectangle();
    window->m_TovuStage.fps = 0; // as a project file with fps="0" leaves it
    exportTo(kExports[1], folder + "/still.html");
    EXPECT_EQ(testing_support::statusText(*window), "Exported to " + folder + "/still.html");
    quietly([&] { window->AddFrame_onClick(); });
    exportTo(kExports[1], folder + "/loop.html");
    EXPECT_EQ(testing_support::statusText(*window),
              "Unable to export " + folder + "/loop.html; try setting Frames Per Second above 0.");
    EXPECT_FALSE(std::ifstream(folder + "/loop.html").good());
}

// The page parses as HTML and, in a browser, shows the first frame's shape
// on the stage: the still page at once, the looping page after its first
// interval (one second at one frame per second).
TEST_F(ExportTextTest, Html5PageShowsItsFirstFrameInABrowser) {
    buildBlueRectangle();
    // At one frame per second the interval is 1000 milliseconds, long enough for the screenshot
    // time below to fall between two steps.
    window->m_TovuStage.fps = 1;
    const std::string page = folder + "/still.html";
    exportTo(kExports[1], page);
    std::string output;
    ASSERT_EQ(run("xmllint --html --noout '" + page + "'", &output), 0) << output;
    // The HTML 4 parser does not know the canvas element; nothing else is wrong.
    EXPECT_EQ(occurrences(output, "error"), occurrences(output, "error : Tag canvas invalid"))
        << output;

    quietly([&] { window->AddFrame_onClick(); });
    select(1, 2);
    // Green marks the second frame, so its presence in a screenshot would mean that the page had
    // moved on too far.
    add(testing_support::rectangleShape(100, 20, 50, 30, ColorData(0, 255, 0, 255))
            .getVectorData());
    exportTo(kExports[1], folder + "/loop.html");

    // The skip ends the test here, after the parser checks. Machines without the browser still run
    // those.
    if (run("command -v chromium") != 0)
        GTEST_SKIP() << "chromium is not installed";
    for (const std::string name : {"still", "loop"}) {
        SCOPED_TRACE(name);
        const std::string shot = folder + "/" + name + ".png";
        // The virtual time of 1500 ms lies after the first interval at 1000 and before the second
        // at 2000, so the looping page shows frame 1. The browser profile lives in the test folder
        // and is removed with it.
        ASSERT_EQ(run("timeout 120 chromium --headless --disable-gpu --no-sandbox "
                      "--user-data-dir='" +
                          folder + "/profile-" + name +
                          "' "
                          "--disable-background-networking --disable-component-update "
                          "--disable-sync --no-first-run --window-size=400,300 "
                          "--virtual-time-budget=1500 --screenshot='" +
                          shot + "' 'file://" + folder + "/" + name + ".html'",
                      &output),
                  0)
            << output;
        // The page around the canvas is #101010, so white marks the stage alone, and its first
        // white pixel is the stage's upper left corner.
        const ColourSearch stage = findColour(shot, "255 255 255");
        const ColourSearch blue = findColour(shot, "0 0 255");
        EXPECT_EQ(blue.count, 50 * 30);
        // The canvas is centred in the window, so positions are measured from the stage's corner
        // and not from the screenshot's.
        EXPECT_EQ(blue.firstX - stage.firstX, 10);
        EXPECT_EQ(blue.firstY - stage.firstY, 20);
        // What the rectangle leaves free of the stage: 20000 - 1500 = 18500 white pixels.
        EXPECT_EQ(stage.count, 200 * 100 - 50 * 30);
        EXPECT_EQ(findColour(shot, "0 255 0").count, 0);
    }
}
