// Frame cells: state, tween codes, the picture a cell shows, key-frame versus
// held-cell shape access, the ten selection operations and the key handler.
#include <gtest/gtest.h>

#include <cairomm/cairomm.h>

#include <memory>
#include <string>
#include <vector>

#include "app/tovu.h"
#include "shape/vectordatamanager.h"
#include "support/gtk_support.h"
#include "timeline/frame.h"
#include "timeline/frameset.h"
#include "timeline/framesmanager.h"
#include "timeline/layermanager.h"

using testing_support::captureStdout;
using testing_support::ensureGtk;

namespace {

using E = TovuFrame::extension;

// A row of plain cells in frame order with the given extensions.
std::unique_ptr<TovuFrameset> rowOf(std::vector<E> extensions) {
    // LOADING_MODE is static and would affect rows made afterwards, so it is on for the
    // construction alone.
    TovuFramesetManager::LOADING_MODE = true;
    // The row has no column behind it. The 2 is the layer number its cells print, as in "F 1 L 2"
    // further down.
    auto row = std::make_unique<TovuFrameset>(nullptr, 2, extensions.size());
    TovuFramesetManager::LOADING_MODE = false;
    for (unsigned int i = 0; i < extensions.size(); ++i) {
        row->frames[i]->setExtension(extensions[i]);
    }
    return row;
}

// One key frame at position 1 held over positions 2 and 3, the smallest span with a start, an
// inner cell and an end.
const std::vector<E> kSpan = {TovuFrame::EXTENSION_START, TovuFrame::EXTENSION_MID,
                              TovuFrame::EXTENSION_END};

// A shape of `count` commands; the first point's x is `tag`.
VectorDataManager shapeOf(unsigned int count, double tag = 1) {
    // The init command is added whatever `count` is, so shapeOf(0) still has one command; tests
    // that need an empty list clear it. shapeOf(3, 7) gives an init and two cubics, the first
    // point at x = 7.
    VectorDataManager shapes;
    shapes.addInit(PointData(tag, 0));
    const std::vector<PointData> pts = {PointData(tag, 0), PointData(tag + 10, 5),
                                        PointData(tag + 20, 30)};
    for (unsigned int i = 1; i < count; ++i) {
        shapes.addCubic(pts[0], pts[1], pts[2]);
    }
    return shapes;
}

// Two shapes of four commands each, at different places.
VectorDataManager twoShapes() {
    // The inits land at indexes 0 and 4 of the eight commands. The selections {0} and {4} used
    // below name the first and the second shape by these indexes.
    VectorDataManager shapes;
    for (double x : {0.0, 50.0}) {
        shapes.addInit(PointData(x, 0));
        shapes.addMove(PointData(x, 0));
        shapes.addCubic(PointData(x + 5, 0), PointData(x + 10, 20), PointData(x + 20, 40));
        shapes.addClosePath();
    }
    return shapes;
}

// Compares command types and points, exactly and in order; colours are not looked at. Checking the
// sizes first keeps the indexing into `b` in range.
bool sameCommands(VectorDataManager a, VectorDataManager b) {
    if (a.vectorData.size() != b.vectorData.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.vectorData.size(); ++i) {
        const VectorData& x = a.vectorData[i];
        const VectorData& y = b.vectorData[i];
        if (x.vectorType != y.vectorType || x.points.size() != y.points.size()) {
            return false;
        }
        for (std::size_t k = 0; k < x.points.size(); ++k) {
            if (x.points[k].x != y.points[k].x || x.points[k].y != y.points[k].y) {
                return false;
            }
        }
    }
    return true;
}

// For cells in rows made by rowOf, without a window. The toolkit is still needed because a row
// holds a real widget, its cell strip.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGtk(); }
};

// Fixes the starting state that the other tests change one part at a time, down to the picture of
// a cell with no commands.
TEST_F(FrameTest, NewCellIsAPlainEmptyKeyFrame) {
    auto row = rowOf({TovuFrame::EXTENSION_NONE});
    TovuFrame* cell = row->frames[0].get();
    EXPECT_EQ(cell->getTween(), 0u);
    EXPECT_EQ(cell->getExtension(), TovuFrame::EXTENSION_NONE);
    EXPECT_FALSE(cell->isNull());
    EXPECT_FALSE(cell->isSelected());
    EXPECT_FALSE(cell->isCurrent());
    EXPECT_TRUE(cell->isEmpty());
    // The row takes the keyboard focus for its cells.
    EXPECT_TRUE(row->cellStrip.get_can_focus());
    EXPECT_TRUE(row->cellStrip.get_focusable());
    EXPECT_EQ(cell->pictureName(), "blank");
}

TEST_F(FrameTest, ForceSetTweenSplitsTheCodeIntoTwoDigitsAndTraces) {
    auto row = rowOf({TovuFrame::EXTENSION_NONE});
    TovuFrame* cell = row->frames[0].get();
    // The last decimal digit goes to tweenY and whatever stands before it to tweenX: 23 splits
    // into 2 and 3, and 123 into 12 and 3. getTween puts the same number together again.
    const std::string out = captureStdout([&] { cell->forceSetTween(23); });
    EXPECT_EQ(out, " TovuFrame::setTween() 2 3\n");
    EXPECT_EQ(cell->tweenX, 2u);
    EXPECT_EQ(cell->tweenY, 3u);
    EXPECT_EQ(cell->getTween(), 23u);
    cell->forceSetTween(123);
    EXPECT_EQ(cell->tweenX, 12u);
    EXPECT_EQ(cell->tweenY, 3u);
    EXPECT_EQ(cell->getTween(), 123u);
}

// One row to build and the picture name expected from one of its cells. `position` counts from 1,
// and the four flags are put on that cell, not on the key frame, unless they are the same cell.
struct PictureCase {
    const char* name;
    std::vector<E> extensions;
    unsigned int keyCommands; // commands in the key frame at position 1
    unsigned int position;    // the cell whose picture is read
    bool current, selected, tweened, null;
    const char* picture;
};

TEST_F(FrameTest, PictureFollowsFamilyContentAndSuffixOrder) {
    using T = TovuFrame;
    // The start and inner cells take the "_x" family, the end and plain cells do not. A single
    // command in the key frame shows as drawn on the key frame itself but as blank on a held cell.
    // A null cell with content keeps "_x" and "_cur" and drops "_sel" and "_twn"; a null cell
    // without content is plain "blank".
    const PictureCase cases[] = {
        {"span key", kSpan, 2, 1, false, false, false, false, "drawn_x"},
        {"span inner", kSpan, 2, 2, false, false, false, false, "drawn_x"},
        {"span end", kSpan, 2, 3, false, false, false, false, "drawn"},
        {"end current selected", kSpan, 2, 3, true, true, false, false, "drawn_cur_sel"},
        {"key everything", kSpan, 2, 1, true, true, true, false, "drawn_x_cur_sel_twn"},
        {"end tweened", kSpan, 2, 3, false, false, true, false, "drawn_twn"},
        {"key selected tweened", kSpan, 2, 1, false, true, true, false, "drawn_x_sel_twn"},
        {"held one command", kSpan, 1, 2, false, false, false, false, "blank_x"},
        {"key one command", kSpan, 1, 1, false, false, false, false, "drawn_x"},
        {"held empty current", kSpan, 0, 3, true, false, true, false, "blank_cur_twn"},
        {"plain empty", {T::EXTENSION_NONE}, 0, 1, false, true, false, false, "blank_sel"},
        {"null drawn", {T::EXTENSION_NONE}, 2, 1, false, true, true, true, "null"},
        {"null drawn current", {T::EXTENSION_NONE}, 2, 1, true, true, true, true, "null_cur"},
        {"null span key current", kSpan, 2, 1, true, false, false, true, "null_x_cur"},
        {"null empty", {T::EXTENSION_NONE}, 0, 1, false, false, false, true, "blank"},
    };
    for (const PictureCase& c : cases) {
        auto row = rowOf(c.extensions);
        row->frames[0]->vectorsData = shapeOf(c.keyCommands);
        // shapeOf(0) still holds an init command, which would show the key frame as drawn.
        if (c.keyCommands == 0) {
            row->frames[0]->vectorsData.clear();
        }
        if (c.current) {
            // The row is told, not the cell, because the "_cur" suffix follows the row's current
            // frame.
            row->setCurrentFrame(c.position);
        }
        TovuFrame* cell = row->frames[c.position - 1].get();
        cell->setSelected(c.selected);
        // forceSetTween sets the code on this cell directly, while setTween would spread it over
        // the span. 11 serves as a tween, 0 as none.
        cell->forceSetTween(c.tweened ? 11 : 0);
        cell->setNull(c.null);
        EXPECT_EQ(cell->pictureName(), c.picture) << c.name;
    }
}

// Every state of a cell that is not null names its picture by the rule
// content, family, then the "_cur", "_sel" and "_twn" suffixes in that order;
// the picture is found by its place in the load order, so each of the 32
// names must come out of that place.
TEST_F(FrameTest, EveryStateNamesThePictureItsRuleComposes) {
    for (int state = 0; state < 32; ++state) {
        // Each bit of the counter is one property, so 0 to 31 covers all combinations. State 13 is
        // 1 + 4 + 8: drawn, current and selected, in a plain cell, which must read
        // "drawn_cur_sel".
        const bool drawn = state & 1, family = state & 2, cur = state & 4, sel = state & 8,
                   twn = state & 16;
        // The key frame at 1 of a span is in the "_x" family; a plain key
        // frame is not.
        auto row = rowOf(family ? kSpan : std::vector<E>{TovuFrame::EXTENSION_NONE});
        TovuFrame* cell = row->frames[0].get();
        cell->vectorsData = shapeOf(drawn ? 2 : 0);
        // As above, the lone init command has to go before the cell counts as blank.
        if (!drawn) {
            cell->vectorsData.clear();
        }
        if (cur) {
            row->setCurrentFrame(1);
        }
        cell->setSelected(sel);
        cell->forceSetTween(twn ? 11 : 0);
        const std::string expected = std::string(drawn ? "drawn" : "blank") + (family ? "_x" : "") +
                                     (cur ? "_cur" : "") + (sel ? "_sel" : "") +
                                     (twn ? "_twn" : "");
        EXPECT_EQ(cell->pictureName(), expected) << "state " << state;
    }
}

TEST_F(FrameTest, CurrentPictureFollowsTheRowNotTheCellsOwnFlag) {
    auto row = rowOf({TovuFrame::EXTENSION_NONE, TovuFrame::EXTENSION_NONE});
    // The cell's own flag is set while the row has no such current frame, and the picture stays
    // "blank".
    row->frames[1]->setCurrent(true);
    EXPECT_EQ(row->frames[1]->pictureName(), "blank");
    row->setCurrentFrame(2);
    // Both flags are cleared after the row's call, so that the row's record alone is left to bring
    // out "_cur" and no "_sel" joins it.
    row->frames[1]->setCurrent(false);
    row->frames[1]->setSelected(false);
    EXPECT_EQ(row->frames[1]->pictureName(), "blank_cur");
}

TEST_F(FrameTest, FirstDrawLoadsEveryPictureAndPaintsTheChosenOne) {
    auto row = rowOf(kSpan);
    row->frames[0]->vectorsData = shapeOf(3);
    // The surface has the size of one picture, 8 by 24, so the whole result can be compared with a
    // picture painted by hand.
    auto surface = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, 8, 24);
    auto cr = Cairo::Context::create(surface);
    // An inner cell of a span whose key frame has three commands, so its picture is the drawn one
    // of the "_x" family.
    row->frames[1]->on_draw(cr, 8, 24);
    // The pictures are static and shared by the cells. These four are not the one being drawn,
    // which shows that one draw loads the others too.
    for (auto image : {TovuFrame::imageNULL, TovuFrame::imageBLANK_X_CUR_SEL,
                       TovuFrame::imageDRAWN_SEL_TWN, TovuFrame::imageDRAWN_X_TWN}) {
        ASSERT_TRUE(image);
        EXPECT_EQ(image->get_width(), 8);
        EXPECT_EQ(image->get_height(), 24);
    }
    // The picture is painted one pixel up: surface row y shows image row y + 1.
    surface->flush();
    auto expected = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, 8, 24);
    auto ecr = Cairo::Context::create(expected);
    Gdk::Cairo::set_source_pixbuf(ecr, TovuFrame::imageDRAWN_X, 0, -1);
    ecr->paint();
    expected->flush();
    // Stride times height covers the complete pixel buffer, so the comparison is byte for byte.
    const int bytes = surface->get_stride() * 24;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(surface->get_data()), bytes),
              std::string(reinterpret_cast<char*>(expected->get_data()), bytes));
    // A second reference with the blank picture shows that the comparison can fail: two buffers
    // nobody painted would also be equal.
    auto other = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, 8, 24);
    auto ocr = Cairo::Context::create(other);
    Gdk::Cairo::set_source_pixbuf(ocr, TovuFrame::imageBLANK, 0, -1);
    ocr->paint();
    other->flush();
    EXPECT_NE(std::string(reinterpret_cast<char*>(surface->get_data()), bytes),
              std::string(reinterpret_cast<char*>(other->get_data()), bytes));
}

// A null cell reads as empty, and a shape added to it is then all it shows:
// the commands it kept stay gone.
TEST_F(FrameTest, NullCellReadsEmptyAndShapeWritesClearIt) {
    // The second cell is held and reaches back to the plain key frame at position 1, although that
    // one is not marked as a start.
    auto row = rowOf({TovuFrame::EXTENSION_NONE, TovuFrame::EXTENSION_END});
    TovuFrame* key = row->frames[0].get();
    key->vectorsData = shapeOf(2);
    key->setNull(true);
    const std::string out = captureStdout([&] { EXPECT_TRUE(key->getFrameData().isEmpty()); });
    EXPECT_EQ(out, "TovuFrame::getFrameData is returning empty\n");
    // Reading as empty hides the commands without deleting them; both are still stored.
    EXPECT_EQ(key->vectorsData.vectorData.size(), 2u);
    // One command is left, not 2 + 1: the first write to a null key frame drops what it kept and
    // ends the null state.
    key->addDataToFrame(shapeOf(1));
    EXPECT_FALSE(key->isNull());
    EXPECT_EQ(key->vectorsData.vectorData.size(), 1u);

    TovuFrame* held = row->frames[1].get();
    held->setNull(true);
    // A held cell passes the shape on to the key frame, which grows to 1 + 2 = 3 commands, and
    // stays null itself.
    held->addDataToFrame(shapeOf(2));
    EXPECT_TRUE(held->isNull());
    EXPECT_EQ(key->vectorsData.vectorData.size(), 3u);
    // setFrameData replaces instead of appending, so the count is 3 again because the new shape
    // has three commands. This time the held cell's null state ends, while its own list stays
    // empty.
    held->setFrameData(shapeOf(3));
    EXPECT_FALSE(held->isNull());
    EXPECT_EQ(key->vectorsData.vectorData.size(), 3u);
    EXPECT_TRUE(held->vectorsData.isEmpty());
}

TEST_F(FrameTest, HeldCellsReachTheSpansKeyFrameExceptAtTheFirstPosition) {
    auto row = rowOf(kSpan);
    TovuFrame* end = row->frames[2].get();
    // Written through the last cell of the span and tagged 7, so the value read back can be
    // recognised as this shape.
    end->setFrameData(shapeOf(2, 7));
    EXPECT_EQ(row->frames[0]->vectorsData.vectorData.size(), 2u);
    EXPECT_EQ(end->getFrameData().vectorData.front().points.front().x, 7);
    EXPECT_FALSE(end->isEmpty());

    // This row opens with a held cell, so there is no key frame to reach. Writes to the first cell
    // are dropped, and both cells read as empty.
    auto orphan = rowOf({TovuFrame::EXTENSION_MID, TovuFrame::EXTENSION_END});
    TovuFrame* first = orphan->frames[0].get();
    first->setFrameData(shapeOf(2));
    first->addDataToFrame(shapeOf(2));
    EXPECT_TRUE(first->vectorsData.isEmpty());
    EXPECT_TRUE(first->getFrameData().isEmpty());
    EXPECT_TRUE(orphan->frames[1]->getFrameData().isEmpty());
    EXPECT_TRUE(first->isEmpty());
}

using SelectionOperation =
    std::vector<unsigned int> (VectorDataManager::*)(std::vector<unsigned int>);
using CellSelectionOperation = std::vector<unsigned int> (TovuFrame::*)(std::vector<unsigned int>);
using FlagOperation = bool (VectorDataManager::*)(std::vector<unsigned int>);
using CellFlagOperation = bool (TovuFrame::*)(std::vector<unsigned int>);

// Pairs a cell's operation with the list operation of the same name. The list operation, run on
// its own copy of the shapes, supplies the expected answer and commands.
struct SelectionCase {
    const char* name;
    CellSelectionOperation cell;
    SelectionOperation list;
    std::vector<unsigned int> sel;
};

// The same pairing for operations that answer a bool. There is no selection here because all of
// them run on the second shape, {4}.
struct FlagCase {
    const char* name;
    CellFlagOperation cell;
    FlagOperation list;
};

// Raising starts from the first shape and lowering from the second, so each has another shape to
// pass; grouping takes both.
const SelectionCase kSelectionCases[] = {
    {"raise", &TovuFrame::raiseSelectedShape, &VectorDataManager::raiseSelectedShape, {0}},
    {"lower", &TovuFrame::lowerSelectedShape, &VectorDataManager::lowerSelectedShape, {4}},
    {"raise to top",
     &TovuFrame::raiseToTopSelectedShape,
     &VectorDataManager::raiseToTopSelectedShape,
     {0}},
    {"lower to bottom",
     &TovuFrame::lowerToBottomSelectedShape,
     &VectorDataManager::lowerToBottomSelectedShape,
     {4}},
    {"group", &TovuFrame::groupSelectedShapes, &VectorDataManager::groupSelectedShapes, {0, 4}},
    {"ungroup", &TovuFrame::ungroupSelectedShapes, &VectorDataManager::ungroupSelectedShapes, {0}},
    {"duplicate", &TovuFrame::duplicateShapes, &VectorDataManager::duplicateShapes, {4}},
};

const FlagCase kFlagCases[] = {
    {"flip horizontal", &TovuFrame::flipHorizontalSelectedShape,
     &VectorDataManager::flipHorizontalSelectedShape},
    {"flip vertical", &TovuFrame::flipVerticalSelectedShape,
     &VectorDataManager::flipVerticalSelectedShape},
    {"recenter", &TovuFrame::recenterRotationPoint, &VectorDataManager::recenterRotationPoint},
};

// Position 1 is the key frame, position 2 a held cell of its span.
TEST_F(FrameTest, SelectionOperationsChangeTheKeyFramesListFromEitherCell) {
    for (unsigned int position : {1u, 2u}) {
        for (const SelectionCase& c : kSelectionCases) {
            // Every case gets a new row and new shapes, so no operation sees the result of the one
            // before.
            auto row = rowOf(kSpan);
            row->frames[0]->vectorsData = twoShapes();
            VectorDataManager expected = twoShapes();
            const auto answer = (expected.*c.list)(c.sel);
            EXPECT_EQ((row->frames[position - 1].get()->*c.cell)(c.sel), answer)
                << c.name << position;
            EXPECT_TRUE(sameCommands(row->frames[0]->vectorsData, expected)) << c.name << position;
            // A held cell must leave no copy in its own list: the change belongs to the key frame.
            EXPECT_TRUE(row->frames[1]->vectorsData.isEmpty()) << c.name << position;
        }
        for (const FlagCase& c : kFlagCases) {
            auto row = rowOf(kSpan);
            row->frames[0]->vectorsData = twoShapes();
            VectorDataManager expected = twoShapes();
            const bool answer = (expected.*c.list)({4});
            EXPECT_EQ((row->frames[position - 1].get()->*c.cell)({4}), answer)
                << c.name << position;
            EXPECT_TRUE(sameCommands(row->frames[0]->vectorsData, expected)) << c.name << position;
            // An operation that did nothing would pass the comparison above, so the expected list
            // must also differ from the original.
            EXPECT_FALSE(sameCommands(expected, twoShapes())) << c.name;
            EXPECT_TRUE(row->frames[1]->vectorsData.isEmpty()) << c.name << position;
        }
    }
}

TEST_F(FrameTest, SetTweenSpreadsFromAnyCellOfASpanAndSkipsNullCells) {
    // Positions 1 to 4 are one span, and 5 and 6 are plain key frames of their own.
    auto row =
        rowOf({TovuFrame::EXTENSION_START, TovuFrame::EXTENSION_MID, TovuFrame::EXTENSION_MID,
               TovuFrame::EXTENSION_END, TovuFrame::EXTENSION_NONE, TovuFrame::EXTENSION_NONE});
    // Set on an inner cell, the code reaches both ends of the span and stops before position 5.
    row->frames[1]->setTween(12);
    for (unsigned int p = 1; p <= 4; ++p) {
        EXPECT_EQ(row->frames[p - 1]->getTween(), 12u) << p;
    }
    EXPECT_EQ(row->frames[4]->getTween(), 0u);
    row->frames[4]->setTween(12);
    EXPECT_EQ(row->frames[4]->getTween(), 12u);
    EXPECT_EQ(row->frames[5]->getTween(), 0u);
    row->frames[5]->setNull(true);
    // A null cell refuses the code before anything is traced, so both the output and the tween
    // stay empty.
    const std::string out = captureStdout([&] { row->frames[5]->setTween(33); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(row->frames[5]->getTween(), 0u);
}

TEST_F(FrameTest, KeyHandlerOfACellWithoutAColumnOnlyTracesAndAnswersTrue) {
    auto row = rowOf({TovuFrame::EXTENSION_NONE, TovuFrame::EXTENSION_NONE});
    row->setCurrentFrame(1);
    // Period steps to the next frame when there is a column to do it; here it does no more than a
    // letter key does, and the current frame stays at 1.
    for (unsigned int key : {GDK_KEY_period, GDK_KEY_a}) {
        bool handled = false;
        const std::string out = captureStdout(
            [&] { handled = row->frames[0]->on_key_pressed(key, 0, Gdk::ModifierType()); });
        EXPECT_TRUE(handled);
        EXPECT_EQ(out, " TovuFrame(F 1 L 2) on_key_press_event\n");
        EXPECT_TRUE(row->isCurrentFrame(1));
    }
}

// Cells of real rows in the window's frameset column: two layers of three
// frames each.
class CellInWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGtk();
        captureStdout([&] {
            window = std::make_unique<Tovu>("");
            TovuFramesetManager& column = window->m_TovuFramesetManager;
            TovuLayerManager& layers = window->m_TovuLayerManager;
            // The new window's own frames and layers are taken out first, so that the layers added
            // below are numbers 1 and 2.
            column.removeAllFrames();
            layers.removeAllLayers();
            column.addFrameset(layers.addLayer(""));
            column.setCurrentFrame(1);
            // The first row reaches three frames through these two calls. The second row is added
            // after them and comes out with three frames as well.
            column.extendFrame();
            column.extendFrame();
            column.addFrameset(layers.addLayer(""));
        });
    }
    TovuFrameset& row(unsigned int layer) {
        return *window->m_TovuFramesetManager.getFramesetAt(layer);
    }
    unsigned int currentFrameOf(unsigned int layer) {
        TovuFrameset& r = row(layer);
        for (unsigned int p = 1; p <= r.getFrameCount(); ++p) {
            // isCurrentFrame is asked with the frame's ID, which need not be its position: in the
            // key test below the cell at position 2 of layer 1 prints itself as F 3. The loop
            // translates back to a position, with 0 for no current frame.
            if (r.isCurrentFrame(r.getFrameAt(p)->frameID)) {
                return p;
            }
        }
        return 0;
    }
    // Presses a key on the cell at `frame` of `layer`; answers the trace.
    std::string press(unsigned int layer, unsigned int frame, unsigned int key) {
        return captureStdout([&] {
            EXPECT_TRUE(row(layer).getFrameAt(frame)->on_key_pressed(key, 0, Gdk::ModifierType()));
        });
    }
    std::unique_ptr<Tovu> window;
};

TEST_F(CellInWindowTest, PressingACellMakesItsLayerAndFrameCurrentEverywhere) {
    ASSERT_EQ(row(1).getFrameCount(), 3u);
    ASSERT_EQ(row(2).getFrameCount(), 3u);
    TovuFrame* cell = row(1).getFrameAt(3);
    // Calls the handler for the start of a drag directly, as a press at (2, 4); these coordinates
    // then appear on a line of the trace.
    const std::string out = captureStdout([&] { cell->onDragBegin(2, 4); });
    EXPECT_NE(out.find("\n2 4\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" TovuFramesetManager::renderStage <"), std::string::npos) << out;
    EXPECT_EQ(window->getCurrentLayer(), 1u);
    EXPECT_EQ(currentFrameOf(1), 3u);
    EXPECT_EQ(currentFrameOf(2), 3u);
    EXPECT_TRUE(cell->isSelected());
    // The current frame moves in both rows, but the selection stays with the pressed cell.
    EXPECT_FALSE(row(2).getFrameAt(3)->isSelected());
    EXPECT_FALSE(row(1).getFrameAt(1)->isSelected());
    EXPECT_EQ(cell->pictureName(), "blank_cur_sel");
}

TEST_F(CellInWindowTest, PeriodAndCommaStepEveryRowAndStopAtTheEnds) {
    // A press on the first cell gives the stepping a known start, frame 1 in both rows.
    captureStdout([&] { row(1).getFrameAt(1)->onDragBegin(0, 0); });
    press(1, 1, GDK_KEY_period);
    EXPECT_EQ(currentFrameOf(1), 2u);
    EXPECT_EQ(currentFrameOf(2), 2u);
    press(1, 2, GDK_KEY_period);
    // There is no fourth frame, so the current frame stays at 3, yet the stage is rendered again
    // all the same.
    const std::string atEnd = press(1, 3, GDK_KEY_period);
    EXPECT_EQ(currentFrameOf(1), 3u);
    EXPECT_EQ(currentFrameOf(2), 3u);
    EXPECT_NE(atEnd.find(" TovuFramesetManager::renderStage <"), std::string::npos) << atEnd;
    press(1, 3, GDK_KEY_comma);
    EXPECT_EQ(currentFrameOf(1), 2u);
    EXPECT_EQ(currentFrameOf(2), 2u);
    // A key without a meaning here leaves the one trace line and moves nothing. The cell at
    // position 2 prints 3 because IDs and positions differ in this row.
    EXPECT_EQ(press(1, 2, GDK_KEY_x), " TovuFrame(F 3 L 1) on_key_press_event\n");
    EXPECT_EQ(currentFrameOf(1), 2u);
}

// A cell that counts the redraws its setters ask for.
struct CountingCell : TovuFrame {
    // Made without a row, which is enough here because the overridden render() is the one redraw
    // step the setters call.
    CountingCell() : TovuFrame(nullptr, 1, 1) {}
    bool render() override {
        ++renders;
        return true;
    }
    int renders = 0;
};

TEST_F(FrameTest, SettersAskForARedrawOnlyWhenTheyChangeSomething) {
    auto cell = std::make_unique<CountingCell>();
    // Calls five setters once each, so a full change of state must count five redraws.
    auto setAll = [&](bool on) {
        return captureStdout([&] {
            cell->setSelected(on);
            cell->setCurrent(on);
            cell->setNull(on);
            cell->setExtension(on ? TovuFrame::EXTENSION_START : TovuFrame::EXTENSION_NONE);
            cell->forceSetTween(on ? 12 : 0);
        });
    };
    // These are the values a new cell already has, so nothing changes and no redraw is asked for.
    setAll(false);
    EXPECT_EQ(cell->renders, 0);
    setAll(true);
    EXPECT_EQ(cell->renders, 5);
    // Repeating the same values adds no redraw, so the count stays at 5, but forceSetTween still
    // prints its line: 12 as 1 and 2. The other four setters print nothing.
    EXPECT_EQ(setAll(true), " TovuFrame::setTween() 1 2\n");
    EXPECT_EQ(cell->renders, 5);
    setAll(false);
    // Going back is a change in all five again, 5 + 5 = 10.
    EXPECT_EQ(cell->renders, 10);
}

} // namespace
