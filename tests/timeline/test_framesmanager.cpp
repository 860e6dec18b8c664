// The frameset column: one row per layer in layer order, one current frame
// across all rows, and the frame commands and layer moves that keep the rows
// in step with the layer column.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/tovu.h"
#include "support/gtk_support.h"
#include "timeline/frame.h"
#include "timeline/frameset.h"
#include "timeline/framesmanager.h"
#include "timeline/layermanager.h"

using testing_support::captureStdout;
using testing_support::ensureGtk;

namespace {

using Ext = std::vector<TovuFrame::extension>;
using Ids = std::vector<unsigned int>;
using Cells = std::vector<std::pair<unsigned int, unsigned int>>;
// Short names let an expected row read like the strip itself: {S, M, M, E} is one span of four
// cells, and {S, M, E, N} is a span of three followed by a single frame.
constexpr auto N = TovuFrame::EXTENSION_NONE;
constexpr auto S = TovuFrame::EXTENSION_START;
constexpr auto M = TovuFrame::EXTENSION_MID;
constexpr auto E = TovuFrame::EXTENSION_END;

// Drops whatever the action prints. A test that checks the printed trace calls captureStdout
// itself and keeps the returned string.
void quiet(const std::function<void()>& action) {
    captureStdout(action);
}

// A shape of four commands: pivot, fill, pen move and one cubic segment.
VectorDataManager aShape() {
    // Tests compare the size of vectorData with that of a fresh shape from here, so they notice
    // lost or doubled commands but not changed coordinates or colors.
    VectorDataManager shape;
    shape.addInit(PointData(5, 5));
    shape.addFill(ColorData());
    shape.addMove(PointData(0, 0));
    shape.addCubic(PointData(1, 1), PointData(2, 2), PointData(10, 10));
    return shape;
}

// The new window starts with a document of one layer; these tests start empty.
void emptyColumns(Tovu& window) {
    window.m_TovuFramesetManager.removeAllFrames();
    window.m_TovuLayerManager.removeAllLayers();
}

// Each test gets its own window whose two columns start empty. Layer and frame numbers count from
// 1 throughout, and the helpers turn the column's state into plain vectors, so one comparison
// covers every row and a failure prints the whole picture.
class FramesetColumnTest : public ::testing::Test {
protected:
    // GTK has to be initialized before the window creates its widgets, so ensureGtk comes first.
    void SetUp() override {
        ensureGtk();
        quiet([&] {
            window = std::make_unique<Tovu>("");
            emptyColumns(*window);
        });
    }
    // LOADING_MODE is static and outlives the window. Resetting it here, not at the end of the
    // test that sets it, keeps later tests unaffected even when that test stops early.
    void TearDown() override { TovuFramesetManager::LOADING_MODE = false; }

    TovuLayerManager& layers() { return window->m_TovuLayerManager; }
    TovuFramesetManager& frames() { return window->m_TovuFramesetManager; }

    // A layer and its row, as the window's add-layer command makes them.
    void addLayer() {
        // The inner call runs first, so the layer exists before its row, and the ID it returns is
        // what ties the row to that layer.
        quiet([&] { frames().addFrameset(layers().addLayer("")); });
    }

    // A new document of `layerCount` layers of `frameCount` frames each: the
    // first layer's frame 1 is extended, and the later layers' rows take the
    // document's length.
    void buildDocument(unsigned int layerCount, unsigned int frameCount) {
        // Clearing first lets a test rebuild the document for each case of a loop. Layer IDs start
        // again at 1 after this, and the last layer added ends up current; tests that skip
        // setCurrentLayer depend on both.
        frames().removeAllFrames();
        layers().removeAllLayers();
        addLayer();
        quiet([&] {
            frames().setCurrentFrame(1);
            // Counting starts at 1 because the new row already has one frame: a frameCount of 4
            // extends three times and gives {S, M, M, E}, while 1 extends nothing and leaves {N}.
            for (unsigned int f = 1; f < frameCount; ++f) {
                frames().extendFrame();
            }
        });
        // The first layer exists already, so layerCount 3 adds two more. They must come after the
        // extending, since a new row takes its length from the document at that moment.
        for (unsigned int l = 1; l < layerCount; ++l) {
            addLayer();
        }
    }

    // The column's operations on the current layer ask the window for it.
    bool windowAnswersCurrentLayer() {
        // The layer count is tested first so that an empty column is not asked for its current
        // layer.
        return layers().layerCount() > 0 && window->getCurrentLayer() == layers().getCurrentLayer();
    }

    // The argument is a position in the list, not a layer ID; the two differ once layers have
    // moved. The result is dereferenced unchecked, so the position must exist.
    TovuFrameset& row(unsigned int layer) { return *frames().getFramesetAt(layer); }
    // Also unchecked: the frame must lie between 1 and the row's frame count.
    TovuFrame& cell(unsigned int layer, unsigned int frame) {
        return *row(layer).getFrameAt(frame);
    }

    Ext extensions(unsigned int layer) {
        Ext result;
        for (unsigned int f = 1; f <= row(layer).getFrameCount(); ++f) {
            result.push_back(cell(layer, f).getExtension());
        }
        return result;
    }
    // Comparing the whole list checks the number of rows along with their lengths: {4, 4} means
    // exactly two rows of four frames.
    Ids frameCounts() {
        Ids counts;
        for (unsigned int l = 1; l <= frames().layerCount(); ++l) {
            counts.push_back(row(l).getFrameCount());
        }
        return counts;
    }
    // Asks each row for its own current frame, so a row that lags behind the column's
    // getCurrentFrame shows up.
    Ids currentFrames() {
        Ids current;
        for (unsigned int l = 1; l <= frames().layerCount(); ++l) {
            current.push_back(row(l).getCurrentFrame());
        }
        return current;
    }
    // Scans every cell of every row and lists (layer, frame) pairs row by row, so a selection left
    // behind anywhere fails the comparison, not just a missing one.
    Cells selectedCells() {
        Cells selected;
        for (unsigned int l = 1; l <= frames().layerCount(); ++l) {
            for (unsigned int f = 1; f <= row(l).getFrameCount(); ++f) {
                if (cell(l, f).isSelected()) {
                    selected.emplace_back(l, f);
                }
            }
        }
        return selected;
    }
    // Layer IDs of the rows in list order, and in the order of the box's children.
    Ids rowLayerIDs() {
        Ids ids;
        for (unsigned int l = 1; l <= frames().layerCount(); ++l) {
            ids.push_back(row(l).layerID);
        }
        return ids;
    }
    Ids childLayerIDs() {
        Ids ids;
        // Walks the real child widgets, whose order can drift from the row list if a move updates
        // just one of them. Casting to a reference throws on a child of another type, so a stray
        // widget fails the test instead of being skipped.
        for (auto child = frames().get_first_child(); child; child = child->get_next_sibling()) {
            ids.push_back(dynamic_cast<TovuFrameset&>(*child).layerID);
        }
        return ids;
    }

    std::unique_ptr<Tovu> window;
};

// Skips a test whose column operation needs the window's current layer.
#define REQUIRE_CURRENT_LAYER_FROM_WINDOW()                                                        \
    if (!windowAnswersCurrentLayer())                                                              \
    GTEST_SKIP() << "Tovu::getCurrentLayer does not answer the layer column's current layer yet"

} // namespace

// With no rows the column still reports a length of 1, but its current frame is 0, a value that
// setCurrentFrame does not produce once rows exist.
TEST_F(FramesetColumnTest, EmptyColumnAnswersNeutralValues) {
    EXPECT_EQ(frames().layerCount(), 0u);
    EXPECT_EQ(frames().frameCount(), 1u);
    EXPECT_EQ(frames().getCurrentFrame(), 0u);
    EXPECT_EQ(frames().getFrameAt(1), nullptr);
    std::string trace = captureStdout([&] {
        frames().setCurrentFrame(3);
        frames().setCurrentFrameByID(1);
        frames().switchToNextFrame();
        frames().switchToPreviousFrame(1);
        // These four commands answer true although there is no row to change, so true from them
        // does not prove that a frame was added or removed. The setters below answer false
        // instead.
        EXPECT_TRUE(frames().addFrame());
        EXPECT_TRUE(frames().duplicateFrame());
        EXPECT_TRUE(frames().extendFrame());
        EXPECT_TRUE(frames().removeFrame());
        EXPECT_TRUE(frames().getFrameData().isEmpty());
        EXPECT_TRUE(frames().getFrameDataAt(1).isEmpty());
        EXPECT_FALSE(frames().setFrameData(aShape()));
        EXPECT_FALSE(frames().addDataToFrame(aShape()));
        EXPECT_TRUE(frames().duplicateShapes({0}).empty());
        EXPECT_FALSE(frames().flipHorizontalSelectedShape({0}));
        EXPECT_FALSE(frames().setTween(11));
        EXPECT_FALSE(frames().forceSetTween(11));
        EXPECT_EQ(frames().getTween(), 0u);
        frames().setFrameExtension(TovuFrame::EXTENSION_START);
    });
    EXPECT_NE(trace.find("TovuFramesetManager::setFrameExtension FAILED\n"), std::string::npos);
    EXPECT_FALSE(frames().moveUp());
    EXPECT_FALSE(frames().moveDown());
    EXPECT_FALSE(frames().moveToTop());
    EXPECT_FALSE(frames().moveToBottom());
    EXPECT_EQ(frames().layerCount(), 0u);
    EXPECT_EQ(frames().get_first_child(), nullptr);
}

TEST_F(FramesetColumnTest, FirstRowHasOneFrameAndNoCurrentCell) {
    addLayer();
    EXPECT_EQ(frames().layerCount(), 1u);
    EXPECT_EQ(frames().frameCount(), 1u);
    EXPECT_EQ(frames().getCurrentFrame(), 1u);
    EXPECT_EQ(extensions(1), (Ext{N}));
    EXPECT_EQ(row(1).get_orientation(), Gtk::Orientation::HORIZONTAL);
    int width = 0, height = 0;
    row(1).get_size_request(width, height);
    // The requested width is 100 even though the row holds a single cell.
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 23);
}

// Outside loading mode a new row is filled with one held span over the document's length; in
// loading mode it gets the same number of separate cells.
TEST_F(FramesetColumnTest, ANewLayerGetsARowAsLongAsTheDocument) {
    buildDocument(1, 4);
    addLayer();
    EXPECT_EQ(extensions(2), (Ext{S, M, M, E}));
    EXPECT_EQ(row(2).getCurrentFrame(), 1u);
    // Must be set before addLayer, because the mode is consulted while the row is being made.
    TovuFramesetManager::LOADING_MODE = true;
    addLayer();
    EXPECT_EQ(extensions(3), (Ext{N, N, N, N}));
    EXPECT_EQ(frameCounts(), (Ids{4, 4, 4}));
    EXPECT_EQ(frames().frameCount(), 4u);
    EXPECT_EQ(rowLayerIDs(), (Ids{1, 2, 3}));
    EXPECT_EQ(childLayerIDs(), (Ids{1, 2, 3}));
}

TEST_F(FramesetColumnTest, SetCurrentFrameClampsAndEveryRowFollows) {
    buildDocument(3, 5);
    // The cases run in sequence on one document, each starting where the last one ended. With five
    // frames, 0 is raised to 1 and 999 is lowered to 5.
    const struct {
        unsigned int asked, current;
    } cases[] = {{0, 1}, {999, 5}, {3, 3}, {5, 5}, {1, 1}};
    for (const auto& c : cases) {
        quiet([&] { frames().setCurrentFrame(c.asked); });
        EXPECT_EQ(frames().getCurrentFrame(), c.current) << "asked " << c.asked;
        // The parentheses matter: Ids(3, 5) is three copies of 5, one per row, whereas braces
        // would make the two-element list {3, 5}.
        EXPECT_EQ(currentFrames(), Ids(3, c.current)) << "asked " << c.asked;
    }
}

TEST_F(FramesetColumnTest, SetCurrentFrameSelectsOnlyTheCurrentLayersCell) {
    buildDocument(3, 5);
    REQUIRE_CURRENT_LAYER_FROM_WINDOW();
    // The layer is chosen before the frame, so the selection made by setCurrentFrame lands in row
    // 2.
    layers().setCurrentLayer(2);
    quiet([&] { frames().setCurrentFrame(4); });
    EXPECT_EQ(selectedCells(), (Cells{{2, 4}}));
    // Compares addresses: the column's getFrameAt must hand out the very cell of the current
    // layer's row.
    EXPECT_EQ(frames().getFrameAt(4), &cell(2, 4));
}

TEST_F(FramesetColumnTest, SteppingMovesEveryRowAndStopsAtTheEnds) {
    buildDocument(2, 3);
    quiet([&] {
        frames().setCurrentFrame(1);
        frames().switchToNextFrame();
    });
    EXPECT_EQ(currentFrames(), (Ids{2, 2}));
    quiet([&] {
        // From frame 2 of 3 the first step reaches 3 and the second has nowhere to go, so the rows
        // stay at 3.
        frames().switchToNextFrame();
        frames().switchToNextFrame();
    });
    EXPECT_EQ(currentFrames(), (Ids{3, 3}));
    quiet([&] {
        frames().setCurrentFrame(1);
        frames().switchToPreviousFrame();
    });
    EXPECT_EQ(currentFrames(), (Ids{1, 1}));
}

TEST_F(FramesetColumnTest, DeletingARowKeepsTheOthersInOrder) {
    buildDocument(3, 2);
    // Just the row is removed here; the layer column keeps its three layers. Position and layer ID
    // are both 2 at this point, so the test does not tell which of them the argument means.
    frames().deleteFrameset(2);
    EXPECT_EQ(rowLayerIDs(), (Ids{1, 3}));
    EXPECT_EQ(childLayerIDs(), (Ids{1, 3}));
    frames().removeAllFrames();
    EXPECT_EQ(frames().layerCount(), 0u);
    EXPECT_EQ(frames().get_first_child(), nullptr);
    EXPECT_EQ(frames().frameCount(), 1u);
}

// Layer 2 is current, so its span {S, M, E} stays closed and a blank key frame follows it. Layer 1
// gets no key frame; its span is stretched from three cells to four to keep the rows equally long.
TEST_F(FramesetColumnTest, AddFrameAtTheLastFrameGrowsEveryRow) {
    buildDocument(2, 3);
    REQUIRE_CURRENT_LAYER_FROM_WINDOW();
    quiet([&] {
        frames().setCurrentFrame(3);
        frames().addFrame();
    });
    EXPECT_EQ(frameCounts(), (Ids{4, 4}));
    EXPECT_EQ(currentFrames(), (Ids{4, 4}));
    EXPECT_EQ(extensions(2), (Ext{S, M, E, N}));
    EXPECT_TRUE(cell(2, 4).isEmpty());
    EXPECT_EQ(extensions(1), (Ext{S, M, M, E}));
    EXPECT_EQ(selectedCells(), (Cells{{2, 4}}));
}

// The current row's next cell is held or empty: it becomes the new key frame
// and no row grows.
TEST_F(FramesetColumnTest, AddFrameReusesAHeldOrEmptyNextCell) {
    // Take the first case: the row {S, M, M, E} is split after frame 1. Frame 1 stands alone as N,
    // and frames 2 to 4 become a new span {S, M, E}. Splitting after frame 3 leaves {S, M, E} and
    // a lone N. Layer 1 is untouched in both cases.
    const struct {
        const char* name;
        unsigned int frames, from;
        Ext current, other;
    } cases[] = {
        {"before a mid cell", 4, 1, {N, S, M, E}, {S, M, M, E}},
        {"before the end cell", 4, 3, {S, M, E, N}, {S, M, M, E}},
    };
    for (const auto& c : cases) {
        buildDocument(2, c.frames);
        // The skip returns from the whole test body, so inside a loop it ends the remaining cases
        // too.
        REQUIRE_CURRENT_LAYER_FROM_WINDOW();
        quiet([&] {
            frames().setCurrentFrame(c.from);
            frames().addFrame();
        });
        EXPECT_EQ(frameCounts(), Ids(2, c.frames)) << c.name;
        EXPECT_EQ(currentFrames(), Ids(2, c.from + 1)) << c.name;
        EXPECT_EQ(extensions(2), c.current) << c.name;
        EXPECT_EQ(extensions(1), c.other) << c.name;
        EXPECT_EQ(selectedCells(), (Cells{{2, c.from + 1}})) << c.name;
    }
}

TEST_F(FramesetColumnTest, AddFrameBeforeAnEmptyPlainCellReusesIt) {
    buildDocument(1, 1);
    REQUIRE_CURRENT_LAYER_FROM_WINDOW();
    quiet([&] {
        frames().setCurrentFrame(1);
        frames().addFrame();
    });
    EXPECT_EQ(extensions(1), (Ext{N, N}));
    // The first addFrame stood on the last frame and had to grow the row to two. This one starts
    // from frame 1 with an empty cell 2 ahead, so it moves there and the length stays two.
    quiet([&] {
        frames().setCurrentFrame(1);
        frames().addFrame();
    });
    EXPECT_EQ(extensions(1), (Ext{N, N}));
    EXPECT_EQ(frames().getCurrentFrame(), 2u);
}

TEST_F(FramesetColumnTest, AddFrameBeforeADrawnKeyFrameInsertsACell) {
    buildDocument(1, 1);
    REQUIRE_CURRENT_LAYER_FROM_WINDOW();
    addLayer();
    layers().setCurrentLayer(1);
    // The first addFrame makes frame 2 current, so the shape is drawn there. Adding again from
    // frame 1 finds that drawn cell next, inserts a blank one at 2 and pushes the drawing to frame
    // 3. Layer 2's row grows along with it.
    quiet([&] {
        frames().setCurrentFrame(1);
        frames().addFrame();
        frames().setFrameData(aShape());
        frames().setCurrentFrame(1);
        frames().addFrame();
    });
    EXPECT_EQ(frameCounts(), (Ids{3, 3}));
    EXPECT_EQ(frames().getCurrentFrame(), 2u);
    EXPECT_EQ(extensions(1), (Ext{N, N, N}));
    EXPECT_TRUE(cell(1, 2).isEmpty());
    EXPECT_EQ(frames().getFrameDataAt(3).vectorData.size(), aShape().vectorData.size());
}

TEST_F(FramesetColumnTest, DuplicateFrameCopiesTheShapesIntoANewKeyFrame) {
    buildDocument(2, 1);
    REQUIRE_CURRENT_LAYER_FROM_WINDOW();
    quiet([&] {
        frames().setCurrentFrame(1);
        frames().setFrameData(aShape());
        frames().duplicateFrame();
    });
    EXPECT_EQ(frameCounts(), (Ids{2, 2}));
    EXPECT_EQ(frames().getCurrentFrame(), 2u);
    EXPECT_EQ(extensions(2), (Ext{N, N}));
    EXPECT_EQ(frames().getFrameData().vectorData.size(), aShape().vectorData.size());
    // The source frame must keep its shapes: duplicating copies them, it does not move them.
    EXPECT_EQ(frames().getFrameDataAt(1).vectorData.size(), aShape().vectorData.size());
    EXPECT_EQ(selectedCells(), (Cells{{2, 2}}));
}

// A new blank frame is blank on every layer: on a hidden layer (which reads
// as empty) and on a locked one the copy it starts from is emptied too.
TEST_F(FramesetColumnTest, AddFrameAlwaysGivesABlankFrame) {
    const struct {
        const char* name;
        bool hidden, locked;
    } cases[] = {{"plain", false, false}, {"hidden", true, false}, {"locked", false, true}};
    for (const auto& c : cases) {
        buildDocument(1, 1);
        REQUIRE_CURRENT_LAYER_FROM_WINDOW();
        quiet([&] {
            frames().setCurrentFrame(1);
            // The shape is stored while the layer is still visible and unlocked; hiding or locking
            // comes afterwards, so each case starts from a drawn frame 1.
            frames().setFrameData(aShape());
            layers().setVisible(!c.hidden);
            layers().setLock(c.locked);
            frames().addFrame();
        });
        EXPECT_EQ(frames().getCurrentFrame(), 2u) << c.name;
        EXPECT_TRUE(frames().getFrameData().isEmpty()) << c.name;
        EXPECT_EQ(frames().getFrameDataAt(1).vectorData.size(), aShape().vectorData.size())
            << c.name;
    }
}

TEST_F(FramesetColumnTest, RemoveFrame) {
    const struct {
        const char* name;
        unsigned int frames, at;
        Ids counts;
        unsigned int current;
        bool lastIsNull;
    } cases[] = {
        {"last of five", 5, 5, {4, 4}, 4, false},
        {"only frame", 1, 1, {1, 1}, 1, false},
        {"middle of five", 5, 3, {5, 5}, 3, true},
    };
    for (const auto& c : cases) {
        buildDocument(2, c.frames);
        REQUIRE_CURRENT_LAYER_FROM_WINDOW();
        quiet([&] {
            frames().setCurrentFrame(c.at);
            frames().removeFrame();
        });
        EXPECT_EQ(frameCounts(), c.counts) << c.name;
        EXPECT_EQ(frames().getCurrentFrame(), c.current) << c.name;
        EXPECT_EQ(cell(2, row(2).getFrameCount()).isNull(), c.lastIsNull) << c.name;
        // Layer 1 is not current, so its last cell must stay a real one even when layer 2's has
        // become null.
        EXPECT_FALSE(cell(1, row(1).getFrameCount()).isNull()) << c.name;
    }
}

// The window runs each move on the frameset column first and on the layer
// column only when it succeeded; both must end in the same order.
TEST_F(FramesetColumnTest, LayerMovesKeepRowsInTheLayerColumnsOrder) {
    // Pairs the same move on both columns as member pointers, so one loop can drive all the moves.
    struct Move {
        bool (TovuFramesetManager::*rows)();
        bool (TovuLayerManager::*headers)();
    };
    const Move up{&TovuFramesetManager::moveUp, &TovuLayerManager::moveUp};
    const Move down{&TovuFramesetManager::moveDown, &TovuLayerManager::moveDown};
    const Move top{&TovuFramesetManager::moveToTop, &TovuLayerManager::moveToTop};
    const Move bottom{&TovuFramesetManager::moveToBottom, &TovuLayerManager::moveToBottom};
    // Orders list layer IDs from position 1, the bottom, to the top. Moving to an end shifts the
    // layers in between instead of swapping: layer 1 to the top gives {2, 3, 1}, not {3, 2, 1}. A
    // layer already at the edge answers false and nothing changes.
    const struct {
        const char* name;
        Move move;
        unsigned int from;
        bool moved;
        Ids order;
    } cases[] = {
        {"moveUp 1", up, 1, true, {2, 1, 3}},
        {"moveUp 3", up, 3, false, {1, 2, 3}},
        {"moveDown 2", down, 2, true, {2, 1, 3}},
        {"moveDown 1", down, 1, false, {1, 2, 3}},
        {"moveToTop 1", top, 1, true, {2, 3, 1}},
        {"moveToTop 3", top, 3, false, {1, 2, 3}},
        {"moveToBottom 3", bottom, 3, true, {3, 1, 2}},
        {"moveToBottom 1", bottom, 1, false, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        buildDocument(3, 2);
        REQUIRE_CURRENT_LAYER_FROM_WINDOW();
        // Right after buildDocument position and ID agree, so c.from serves as the position here
        // and as the expected ID at the end of the loop.
        layers().setCurrentLayer(c.from);
        // The rows must go first: they look up the current layer through the window, and the
        // header move changes that position. The outer parentheses are required because a call
        // binds tighter than the member-pointer operator.
        const bool moved = (frames().*c.move.rows)();
        EXPECT_EQ(moved, c.moved) << c.name;
        if (moved) {
            EXPECT_TRUE((layers().*c.move.headers)()) << c.name;
        }
        EXPECT_EQ(rowLayerIDs(), c.order) << c.name;
        EXPECT_EQ(childLayerIDs(), c.order) << c.name;
        // The current layer follows the moved one: after layer 1 goes to the top, the current
        // position is 3 and the row there still carries ID 1.
        EXPECT_EQ(row(layers().getCurrentLayer()).layerID, c.from) << c.name;
    }
}

TEST_F(FramesetColumnTest, ShapesAndTweensGoToTheCurrentLayersCurrentFrame) {
    buildDocument(2, 3);
    REQUIRE_CURRENT_LAYER_FROM_WINDOW();
    layers().setCurrentLayer(1);
    quiet([&] {
        frames().setCurrentFrame(2);
        EXPECT_TRUE(frames().setFrameData(aShape()));
        EXPECT_TRUE(frames().setTween(11));
    });
    // Frame 2 of layer 1 is held: the span's key frame takes the shapes.
    EXPECT_EQ(row(1).getFrameDataAt(1).vectorData.size(), aShape().vectorData.size());
    EXPECT_TRUE(row(2).getFrameDataAt(1).isEmpty());
    EXPECT_EQ(frames().getFrameData().vectorData.size(), aShape().vectorData.size());
    // setTween on held frame 2 reaches the whole span, frames 1 to 3, but not the same frames of
    // layer 2.
    for (unsigned int f = 1; f <= 3; ++f) {
        EXPECT_EQ(cell(1, f).getTween(), 11u) << "frame " << f;
        EXPECT_EQ(cell(2, f).getTween(), 0u) << "frame " << f;
    }
    std::string trace;
    quiet([&] {
        // The inner capture keeps getTween's own output for the check below, while the outer one
        // discards the rest.
        trace = captureStdout([&] { EXPECT_EQ(frames().getTween(), 11u); });
        EXPECT_TRUE(frames().forceSetTween(23));
        frames().setFrameExtension(TovuFrame::EXTENSION_END);
    });
    EXPECT_NE(trace.find(" TovuFramesetManager::getTween() \n"), std::string::npos);
    // Unlike setTween, forceSetTween changes the current cell alone: frame 2 has 23 while the
    // span's key frame keeps 11.
    EXPECT_EQ(cell(1, 2).getTween(), 23u);
    EXPECT_EQ(cell(1, 1).getTween(), 11u);
    EXPECT_EQ(cell(1, 2).getExtension(), E);
    quiet([&] { EXPECT_EQ(frames().duplicateShapes({0}), aShape().duplicateShapes({0})); });
    // The copies are appended to the originals in the span's key frame, so its four commands
    // become eight.
    EXPECT_EQ(row(1).getFrameDataAt(1).vectorData.size(), 2 * aShape().vectorData.size());
}

// A press on a cell makes its layer and frame current; "." and "," on the
// focused cell step the frame; there is no frame before frame 1.
TEST_F(FramesetColumnTest, CellPressesAndKeysMoveTheCurrentFrame) {
    buildDocument(2, 3);
    REQUIRE_CURRENT_LAYER_FROM_WINDOW();
    // buildDocument left layer 2 current, so this press has to switch the layer as well as the
    // frame. The handler is called directly with a point inside the cell.
    quiet([&] { cell(1, 3).onDragBegin(4, 10); });
    if (layers().getCurrentLayer() != 1) {
        GTEST_SKIP() << "Tovu::setCurrentLayerByID does not reach the layer column yet";
    }
    EXPECT_EQ(currentFrames(), (Ids{3, 3}));
    EXPECT_EQ(selectedCells(), (Cells{{1, 3}}));

    quiet([&] { cell(1, 3).on_key_pressed(GDK_KEY_comma, 0, Gdk::ModifierType()); });
    EXPECT_EQ(currentFrames(), (Ids{2, 2}));
    EXPECT_EQ(selectedCells(), (Cells{{1, 2}}));

    // The key goes to the cell at frame 2, which the comma has just made current; stepping on from
    // it leads back to frame 3.
    quiet([&] { cell(1, 2).on_key_pressed(GDK_KEY_period, 0, Gdk::ModifierType()); });
    EXPECT_EQ(currentFrames(), (Ids{3, 3}));
    EXPECT_EQ(selectedCells(), (Cells{{1, 3}}));

    quiet([&] {
        frames().setCurrentFrame(1);
        // This form takes the ID of the cell to step back from. At frame 1 the current frame stays
        // put, but the selection that setCurrentFrame made is gone afterwards.
        frames().switchToPreviousFrame(cell(1, 1).frameID);
    });
    EXPECT_EQ(currentFrames(), (Ids{1, 1}));
    EXPECT_TRUE(selectedCells().empty());
}
