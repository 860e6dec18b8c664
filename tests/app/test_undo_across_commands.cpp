// Undo and redo across the layer and frame commands: the commands stay out
// of the history, and every record follows its cell through them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "app/tovu.h"
#include "io/projectfilewriter.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "timeline/frame.h"
#include "timeline/frameset.h"
#include "timeline/layer.h"

using testing_support::activate;
using testing_support::captureStdout;
using testing_support::clickCell;
using testing_support::clickLayerLabel;
using testing_support::outlineStarts;

namespace {

using Starts = std::vector<double>;
const Starts kEmpty;

// Rectangles told apart by the x where their outlines start.
class UndoAcrossCommandsTest : public testing_support::DrawingWindowFixture {
protected:
    Starts at(unsigned int layer, unsigned int frame) {
        return outlineStarts(*window, layer, frame);
    }
    unsigned int layerCount() { return window->m_TovuLayerManager.layerCount(); }
    unsigned int frameCount() { return window->m_TovuFramesetManager.frameCount(); }
    // A fresh window with rectangles at x 10, 100 and 200, `between` run
    // after the first and after the second.
    void drawThree(const char* between) {
        TearDown();
        SetUp();
        drawRectangleAt(10);
        activate(*window, between);
        drawRectangleAt(100);
        activate(*window, between);
        drawRectangleAt(200);
    }
};

} // namespace

TEST_F(UndoAcrossCommandsTest, DrawAddDrawExtendThenTwoUndosTakeBothDrawingsBack) {
    drawRectangleAt(10);
    activate(*window, "win.AddFrame"); // F7: a blank key frame at 2
    drawRectangleAt(100);
    activate(*window, "win.ExtendFrame"); // F5
    ASSERT_EQ(frameCount(), 3u);
    activate(*window, "win.Undo");
    EXPECT_EQ(at(1, 2), kEmpty);
    EXPECT_EQ(at(1, 1), Starts{10});
    activate(*window, "win.Undo");
    EXPECT_EQ(at(1, 1), kEmpty);
    EXPECT_EQ(at(1, 2), kEmpty);
    activate(*window, "win.Redo");
    EXPECT_EQ(at(1, 1), Starts{10});
    EXPECT_EQ(at(1, 2), kEmpty);
    activate(*window, "win.Redo");
    EXPECT_EQ(at(1, 1), Starts{10});
    EXPECT_EQ(at(1, 2), Starts{100});
    EXPECT_EQ(at(1, 3), Starts{100});
}

// A held frame and its key frame are one cell for the history.
TEST_F(UndoAcrossCommandsTest, DrawExtendDrawOnTheHeldFrameThenTwoUndosEmptyBoth) {
    drawRectangleAt(10);
    activate(*window, "win.ExtendFrame");
    ASSERT_EQ(window->getCurrentFrame(), 2u);
    drawRectangleAt(100);
    EXPECT_EQ(at(1, 1), (Starts{10, 100}));
    activate(*window, "win.Undo");
    EXPECT_EQ(at(1, 2), Starts{10});
    EXPECT_EQ(window->getCurrentFrame(), 2u);
    activate(*window, "win.Undo");
    EXPECT_EQ(at(1, 1), kEmpty);
    EXPECT_EQ(at(1, 2), kEmpty);
    activate(*window, "win.Redo");
    activate(*window, "win.Redo");
    EXPECT_EQ(at(1, 2), (Starts{10, 100}));
}

// Three layers with one drawing each; after a layer command every undo
// takes one drawing back from the layer it was drawn on, and no layer ever
// shows another layer's drawing.
TEST_F(UndoAcrossCommandsTest, RecordsFollowTheirLayersThroughLayerCommands) {
    const struct {
        const char* name;
        unsigned int current;
        const char* action;
    } cases[] = {
        {"delete the middle layer", 2, "win.LayerDelete"},
        {"lower the top layer", 3, "win.LowerLayer"},
        {"the top layer to the bottom", 3, "win.LowerToBottomLayer"},
        {"raise the bottom layer", 1, "win.RaiseLayer"},
        {"the bottom layer to the top", 1, "win.RaiseToTopLayer"},
    };
    const std::map<unsigned int, double> drawingOf = {{1, 10}, {2, 100}, {3, 200}}; // by layer ID
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawThree("win.LayerAdd");
        clickLayerLabel(*window, c.current);
        activate(*window, c.action);
        auto own = [&](unsigned int layer) {
            return Starts{drawingOf.at(window->m_TovuLayerManager.getLayerAt(layer)->getID())};
        };
        for (int undo = 1; undo <= 3; ++undo) {
            activate(*window, "win.Undo");
            for (unsigned int layer = 1; layer <= layerCount(); ++layer) {
                EXPECT_TRUE(at(layer, 1).empty() || at(layer, 1) == own(layer))
                    << "undo " << undo << " layer " << layer;
            }
        }
        for (unsigned int layer = 1; layer <= layerCount(); ++layer) {
            EXPECT_EQ(at(layer, 1), kEmpty) << "layer " << layer;
        }
        for (int redo = 1; redo <= 3; ++redo) {
            activate(*window, "win.Redo");
        }
        for (unsigned int layer = 1; layer <= layerCount(); ++layer) {
            EXPECT_EQ(at(layer, 1), own(layer)) << "layer " << layer;
        }
    }
}

// Three key frames with one drawing each; a frame command inserts, copies or
// removes cells, and the undos and redos afterwards reach the drawings where
// they now stand. A removed frame's drawing never comes back.
TEST_F(UndoAcrossCommandsTest, RecordsFollowTheirKeyFramesThroughFrameCommands) {
    const double none = -1;
    const struct {
        const char* name;
        unsigned int frame;
        const char* action;
        std::vector<double> after;     // what each frame shows after the command
        std::vector<double> afterUndo; // and after undoing every drawing
    } cases[] = {
        {"extend frame 1", 1, "win.ExtendFrame", {10, 10, 100, 200}, {none, none, none, none}},
        {"add a frame after frame 1",
         1,
         "win.AddFrame",
         {10, none, 100, 200},
         {none, none, none, none}},
        {"duplicate frame 2",
         2,
         "win.DuplicateFrame",
         {10, 100, 100, 200},
         {none, none, 100, none}},
        {"remove frame 1", 1, "win.RemoveFrame", {100, 200, none}, {none, none, none}},
        {"remove frame 2", 2, "win.RemoveFrame", {10, 200, none}, {none, none, none}},
        {"remove the last frame", 3, "win.RemoveFrame", {10, 100}, {none, none}},
    };
    auto shows = [&](const std::vector<double>& expected) {
        std::vector<double> shown;
        for (unsigned int frame = 1; frame <= frameCount(); ++frame) {
            const Starts s = at(1, frame);
            shown.push_back(s.empty() ? none : s.size() == 1 ? s[0] : -2);
        }
        return shown == expected;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawThree("win.AddFrame");
        clickCell(*window, 1, c.frame);
        activate(*window, c.action);
        ASSERT_TRUE(shows(c.after));
        for (int undo = 1; undo <= 3; ++undo) {
            activate(*window, "win.Undo");
            for (unsigned int frame = 1; frame <= frameCount(); ++frame) {
                const Starts s = at(1, frame);
                EXPECT_TRUE(s.empty() || s == Starts{c.after[frame - 1]})
                    << "undo " << undo << " frame " << frame;
            }
        }
        EXPECT_TRUE(shows(c.afterUndo));
        for (int redo = 1; redo <= 3; ++redo) {
            activate(*window, "win.Redo");
        }
        EXPECT_TRUE(shows(c.after));
    }
}

// ---- random sequences ----

namespace {

// What every cell holds: its span state, tween code and the shapes it shows.
std::string documentState(Tovu& window) {
    std::ostringstream out;
    captureStdout([&] {
        for (unsigned int l = 1; l <= window.m_TovuFramesetManager.layerCount(); ++l) {
            TovuFrameset* row = window.m_TovuFramesetManager.getFramesetAt(l);
            out << "L" << window.m_TovuLayerManager.getLayerAt(l)->getID() << ":";
            for (unsigned int f = 1; f <= row->getFrameCount(); ++f) {
                TovuFrame* cell = row->getFrameAt(f);
                out << " " << cell->getExtension() << "/" << cell->getTween() << "[";
                for (const VectorData& c : cell->getFrameData().vectorData) {
                    out << c.vectorType;
                    for (const PointData& p : c.points) {
                        out << "," << p.x << "," << p.y;
                    }
                    out << ";";
                }
                out << "]";
            }
            out << "\n";
        }
    });
    return out.str();
}

// The project file of the document, line for line as a save writes it.
std::string fileText(Tovu& window) {
    std::string text;
    auto line = [&](const std::string& l) { text += l + "\n"; };
    TovuFramesetManager& rows = window.m_TovuFramesetManager;
    ProjectFileWriter::Stage stage;
    stage.width = window.m_TovuStage.stageWidth;
    stage.height = window.m_TovuStage.stageHeight;
    stage.background = TovuStage::stageBG;
    stage.fps = window.m_TovuStage.fps;
    line(ProjectFileWriter::rootOpening());
    line(ProjectFileWriter::stageLine(stage, rows.layerCount(), rows.frameCount()));
    captureStdout([&] {
        for (unsigned int l = 1; l <= rows.layerCount(); ++l) {
            const TovuLayer* header = window.m_TovuLayerManager.getLayerAt(l);
            line(ProjectFileWriter::layerOpening(l, header->getLabel(), header->isVisible(),
                                                 header->isLocked()));
            TovuFrameset* row = rows.getFramesetAt(l);
            for (unsigned int f = 1; f <= row->getFrameCount(); ++f) {
                TovuFrame* cell = row->getFrameAt(f);
                const SpanState span = static_cast<SpanState>(cell->getExtension());
                line(ProjectFileWriter::frameLine(f, span, cell->getTween()));
                if (ProjectFileWriter::hasBody(span)) {
                    line(ProjectFileWriter::body(cell->getFrameData().vectorData) +
                         ProjectFileWriter::frameClosing(f));
                }
            }
            line(ProjectFileWriter::layerClosing(l));
        }
    });
    line(ProjectFileWriter::rootClosing());
    return text;
}

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The drawings each key frame holds: tag -> number of key frames holding it,
// and tag -> the layer IDs whose key frames hold it.
struct Holders {
    std::map<double, int> count;
    std::map<double, std::set<unsigned int>> layers;
};

Holders holdersOf(Tovu& window) {
    Holders h;
    for (unsigned int l = 1; l <= window.m_TovuFramesetManager.layerCount(); ++l) {
        TovuFrameset* row = window.m_TovuFramesetManager.getFramesetAt(l);
        const unsigned int id = window.m_TovuLayerManager.getLayerAt(l)->getID();
        for (unsigned int f = 1; f <= row->getFrameCount(); ++f) {
            if (!row->getFrameAt(f)->isKeyFrame()) {
                continue;
            }
            for (double tag : outlineStarts(window, l, f)) {
                ++h.count[tag];
                h.layers[tag].insert(id);
            }
        }
    }
    return h;
}

enum class Step {
    Draw,
    PressCell,
    PressLayer,
    AddFrame,
    ExtendFrame,
    DuplicateFrame,
    RemoveFrame,
    Tween,
    RemoveTween,
    AddLayer,
    DeleteLayer,
    RaiseLayer,
    LowerLayer,
    LayerToTop,
    LayerToBottom,
    HideLayer,
    PasteFrame,
    Save,
    Undo,
    Redo
};

const char* const kActions[] = {nullptr,
                                nullptr,
                                nullptr,
                                "win.AddFrame",
                                "win.ExtendFrame",
                                "win.DuplicateFrame",
                                "win.RemoveFrame",
                                "win.TweenFrame",
                                "win.RemoveTweenFrame",
                                "win.LayerAdd",
                                "win.LayerDelete",
                                "win.RaiseLayer",
                                "win.LowerLayer",
                                "win.RaiseToTopLayer",
                                "win.LowerToBottomLayer",
                                "win.ShowHideLayer",
                                "win.PasteFrame",
                                "win.Save",
                                "win.Undo",
                                "win.Redo"};

// How often each step comes: mostly drawing, moving about and undoing.
const std::vector<Step> kSteps = [] {
    const std::pair<Step, int> weights[] = {
        {Step::Draw, 10},       {Step::PressCell, 6},   {Step::PressLayer, 3},
        {Step::AddFrame, 2},    {Step::ExtendFrame, 2}, {Step::DuplicateFrame, 2},
        {Step::RemoveFrame, 2}, {Step::Tween, 1},       {Step::RemoveTween, 1},
        {Step::AddLayer, 1},    {Step::DeleteLayer, 1}, {Step::RaiseLayer, 1},
        {Step::LowerLayer, 1},  {Step::LayerToTop, 1},  {Step::LayerToBottom, 1},
        {Step::HideLayer, 1},   {Step::PasteFrame, 1},  {Step::Save, 2},
        {Step::Undo, 5},        {Step::Redo, 3}};
    std::vector<Step> steps;
    for (const auto& [step, weight] : weights) {
        steps.insert(steps.end(), weight, step);
    }
    return steps;
}();

} // namespace

// Random drawing, frame, layer, undo, redo and save commands, and Paste
// Frame with nothing copied, on the real window. After every step: an undo
// followed by a redo gives every cell back exactly as it was; a drawing is
// only ever held by key frames of the layer it was drawn on, by no more key
// frames than it was drawn on or copied into, and a drawing that a frame or
// layer command removed never comes back; the title is marked exactly when
// the document has differed from its last save since that save (in every
// state the test sees, also half-way through its undo and redo); every save
// writes the document, and the file opens again as that document. At the
// end every drawing can still be undone, and redone.
class RandomCommands {
public:
    RandomCommands(Tovu& window, unsigned int seed)
        : window(window), random(seed), savedText(fileText(window)) {}

    std::string run(int steps) {
        for (int step = 0; step < steps && failure.empty(); ++step) {
            const Step s = kSteps[random() % kSteps.size()];
            log += " " + std::to_string(static_cast<int>(s));
            const Holders before = holdersOf(window);
            apply(s);
            observe();
            if (s == Step::RemoveFrame || s == Step::DeleteLayer) {
                const Holders after = holdersOf(window);
                for (const auto& held : before.count) {
                    if (after.count.count(held.first) == 0) {
                        removed.insert(held.first);
                    }
                }
            }
            checkUndoThenRedo();
            checkHolders();
        }
        if (failure.empty()) {
            checkEverythingUndoes();
        }
        return failure.empty() ? "" : failure + "\nsteps:" + log;
    }

private:
    void apply(Step s) {
        const unsigned int layers = window.m_TovuLayerManager.layerCount();
        const unsigned int frames = window.m_TovuFramesetManager.frameCount();
        switch (s) {
        case Step::Draw: {
            // The shape the rectangle tool builds, added as the tool adds it.
            const double tag = nextTag;
            nextTag += 5;
            captureStdout([&] {
                testing_support::drawShape(
                    window, testing_support::rectangleShape(tag, 10, 3, 3, ColorData(239, 41, 41)));
            });
            drawnOn[tag] = window.m_TovuLayerManager.getLayer()->getID();
            copies[tag] = 1;
            break;
        }
        case Step::PressCell:
            clickCell(window, window.getCurrentLayer(), 1 + random() % frames);
            break;
        case Step::PressLayer:
            clickLayerLabel(window, 1 + random() % layers);
            break;
        case Step::Save:
            activate(window, kActions[static_cast<int>(s)]);
            checkSaved();
            break;
        case Step::AddFrame:
        case Step::DuplicateFrame: {
            const std::set<TovuFrame*> earlier = keyFrames();
            activate(window, kActions[static_cast<int>(s)]);
            // Duplicate Frame may take over an empty key frame for its copy.
            TovuFrame* copy = s == Step::DuplicateFrame ? currentCell() : nullptr;
            countNewKeyFrames(earlier, copy);
            break;
        }
        default:
            activate(window, kActions[static_cast<int>(s)]);
            break;
        }
    }

    // The file holds the document, and opens again as the same document.
    void checkSaved() {
        const std::string path = window.tvdPath;
        savedText = contentOf(path);
        changedSinceSave = false;
        if (savedText != fileText(window)) {
            failure = "the save wrote another document:\n" + savedText;
            return;
        }
        std::unique_ptr<Tovu> reopened;
        captureStdout([&] { reopened = std::make_unique<Tovu>(path); });
        if (fileText(*reopened) != savedText) {
            failure = "the saved file opened as another document:\n" + fileText(*reopened);
        }
        captureStdout([&] { reopened.reset(); });
    }

    void observe() {
        if (fileText(window) != savedText) {
            changedSinceSave = true;
        }
        const bool marked = window.get_title().raw().rfind('*', 0) == 0;
        if (marked != changedSinceSave && failure.empty()) {
            failure = marked ? "the title is marked, but nothing changed since the save"
                             : "the document changed since the save, but the title is unmarked";
        }
    }

    std::set<TovuFrame*> keyFrames() {
        std::set<TovuFrame*> keys;
        for (unsigned int l = 1; l <= window.m_TovuFramesetManager.layerCount(); ++l) {
            TovuFrameset* row = window.m_TovuFramesetManager.getFramesetAt(l);
            for (unsigned int f = 1; f <= row->getFrameCount(); ++f) {
                if (row->getFrameAt(f)->isKeyFrame()) {
                    keys.insert(row->getFrameAt(f));
                }
            }
        }
        return keys;
    }

    // A key frame that Add Frame or Duplicate Frame made holds what its cell
    // showed: the copy of the current frame, or an in-between frame of a
    // tween that the new frame would have re-timed, kept as it was shown. Its
    // shapes are copies; an in-between's interpolated shapes are drawings of
    // their own, which no undo takes back.
    TovuFrame* currentCell() {
        return window.m_TovuFramesetManager.getFramesetAt(window.getCurrentLayer())
            ->getFrameAt(window.getCurrentFrame());
    }

    void countNewKeyFrames(const std::set<TovuFrame*>& earlier, TovuFrame* copy) {
        for (unsigned int l = 1; l <= window.m_TovuFramesetManager.layerCount(); ++l) {
            TovuFrameset* row = window.m_TovuFramesetManager.getFramesetAt(l);
            const unsigned int id = window.m_TovuLayerManager.getLayerAt(l)->getID();
            for (unsigned int f = 1; f <= row->getFrameCount(); ++f) {
                TovuFrame* cell = row->getFrameAt(f);
                if (!cell->isKeyFrame() || (earlier.count(cell) != 0 && cell != copy)) {
                    continue;
                }
                for (double tag : outlineStarts(window, l, f)) {
                    if (copies.count(tag) == 0) {
                        drawnOn[tag] = id;
                        copiesOnly.insert(tag);
                    }
                    ++copies[tag];
                }
            }
        }
    }

    void checkUndoThenRedo() {
        const std::string state = documentState(window);
        const int cursor = window.m_UnRe.stackIndex;
        activate(window, "win.Undo");
        if (window.m_UnRe.stackIndex == cursor) {
            return; // nothing to undo
        }
        observe();
        activate(window, "win.Redo");
        observe();
        if (documentState(window) != state) {
            failure =
                "undo then redo changed the document:\n" + state + "->\n" + documentState(window);
        }
    }

    void checkHolders() {
        const Holders now = holdersOf(window);
        for (const auto& [tag, count] : now.count) {
            if (count > copies[tag]) {
                failure = "drawing " + std::to_string(tag) + " stands in too many key frames";
            }
            if (now.layers.at(tag) != std::set<unsigned int>{drawnOn[tag]}) {
                failure = "drawing " + std::to_string(tag) + " is on another layer";
            }
            if (removed.count(tag) != 0) {
                failure = "removed drawing " + std::to_string(tag) + " came back";
            }
        }
    }

    // Undoing to the start leaves only the copies that Duplicate made, and as
    // many redos give everything back.
    void checkEverythingUndoes() {
        const std::string end = documentState(window);
        int undone = 0;
        for (int cursor = -2; cursor != window.m_UnRe.stackIndex; ++undone) {
            cursor = window.m_UnRe.stackIndex;
            activate(window, "win.Undo");
        }
        for (const auto& [tag, count] : holdersOf(window).count) {
            if (copiesOnly.count(tag) == 0 && count > copies[tag] - 1) {
                failure = "drawing " + std::to_string(tag) + " cannot be undone";
            }
        }
        for (int redo = 1; redo < undone; ++redo) {
            activate(window, "win.Redo");
        }
        if (documentState(window) != end) {
            failure = "undoing and redoing everything changed the document";
        }
    }

    Tovu& window;
    std::mt19937 random;
    std::map<double, unsigned int> drawnOn; // tag -> layer ID
    std::map<double, int> copies;           // tag -> key frames it may stand in
    std::set<double> removed;
    std::set<double> copiesOnly; // shapes that only ever stood in copies
    double nextTag = 10;
    std::string savedText; // the file the last save wrote
    bool changedSinceSave = false;
    std::string log;
    std::string failure;
};

// Each run's window is named after a file of its own, which Save writes.
TEST_F(UndoAcrossCommandsTest, RandomCommandSequencesKeepEveryCellsHistoryItsOwn) {
    char pattern[] = "/tmp/ozmira-random-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    for (unsigned int seed = 1; seed <= 6; ++seed) {
        TearDown();
        captureStdout([&] {
            window = std::make_unique<Tovu>(folder + "/run" + std::to_string(seed) + ".tvd");
        });
        input = std::make_unique<testing_support::StageInput>(*window);
        EXPECT_EQ(RandomCommands(*window, 13000 + seed).run(150), "") << "seed " << seed;
    }
    std::system(("rm -rf '" + folder + "'").c_str());
}
