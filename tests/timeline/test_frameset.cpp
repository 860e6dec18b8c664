// Frameset rows: construction, current frame, held spans through add, extend,
// duplicate and remove, write-through and forwarding.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shape/vectordatamanager.h"
#include "support/gtk_support.h"
#include "timeline/frame.h"
#include "timeline/frameset.h"
#include "timeline/framesmanager.h"

using testing_support::captureStdout;
using testing_support::ensureGtk;

namespace {

// Raises the loading flag for its lifetime.
struct LoadingMode {
    // The flag is shared by the whole program, and the destructor lowers it rather than restoring
    // its earlier value, so two guards must not overlap. makeRow() uses one itself: called under
    // an outer guard, it would end loading for the rest of that scope. Tests that need loading
    // therefore build their row first and raise the flag afterwards.
    LoadingMode() { TovuFramesetManager::LOADING_MODE = true; }
    ~LoadingMode() { TovuFramesetManager::LOADING_MODE = false; }
};

// The position of a letter is the numeric value of its extension. rowState() indexes the string
// with the enum and makeRow() casts a found position back, so the letters must stay in the order
// of the enum's values.
const char kLetters[] = "NSME";

// A row as text, one token per cell: the extension letter (N, S, M, E), "!"
// for a null cell and "*" for the row's current cell, e.g. "S* M E N!".
std::string rowState(TovuFrameset& row) {
    std::string out;
    for (const auto& cell : row.frames) {
        out += out.empty() ? "" : " ";
        out += kLetters[cell->getExtension()];
        out += cell->isNull() ? "!" : "";
        // isCurrentFrame() takes a frame ID, not a position; the two differ once cells have been
        // inserted or moved.
        out += row.isCurrentFrame(cell->frameID) ? "*" : "";
    }
    return out;
}

// A row of plain cells (frame IDs 1, 2, ... by position) set to `state`.
std::unique_ptr<TovuFrameset> makeRow(const std::string& state) {
    // Extensions and null marks are set straight on the cells, with no check that the spans fit
    // together, so a test can also start from an uneven row such as "S M! M E". Every token must
    // begin with one of the four letters, because the search result is cast to an extension
    // without a check.
    std::vector<std::string> tokens;
    std::istringstream in(state);
    for (std::string token; in >> token;) {
        tokens.push_back(token);
    }
    std::unique_ptr<TovuFrameset> row;
    {
        // Without loading, a row of several cells is built as one held span with IDs 1, 4, 3, 2.
        // Loading gives plain cells whose IDs equal their positions. The block ends before the
        // states are applied, so the flag is down again by the time the row is used.
        LoadingMode loading;
        row = std::make_unique<TovuFrameset>(nullptr, 7, tokens.size());
    }
    // Positions count from 1, which leaves 0 to mean that no token had a star. In that case
    // setCurrentFrame() is not called and the row has no current cell, a state several tests
    // depend on.
    unsigned int current = 0;
    for (unsigned int i = 0; i < tokens.size(); ++i) {
        TovuFrame* cell = row->frames[i].get();
        cell->setExtension(
            static_cast<TovuFrame::extension>(std::string(kLetters).find(tokens[i][0])));
        cell->setNull(tokens[i].find('!') != std::string::npos);
        if (tokens[i].find('*') != std::string::npos) {
            current = i + 1;
        }
    }
    if (current != 0) {
        row->setCurrentFrame(current);
    }
    return row;
}

// Shapes of two commands whose first point carries `tag`.
VectorDataManager tagged(double tag) {
    // Two commands per list let a test tell replacing from appending. After a replace the size is
    // 2 and the tag is the new one; after an append it is 4 and the tag is still the old one,
    // since the tag is read from the first point.
    VectorDataManager shapes;
    shapes.addInit(PointData(tag, 0));
    shapes.addMove(PointData(tag, 1));
    return shapes;
}

// The tag of a list made by tagged(), -1 for an empty list.
double tagOf(const VectorDataManager& shapes) {
    // Tags in use must not be -1, and a list that is not empty must have a point in its first
    // command.
    return shapes.vectorData.empty() ? -1 : shapes.vectorData.front().points.front().x;
}

std::vector<unsigned int> frameIDs(TovuFrameset& row) {
    std::vector<unsigned int> ids;
    for (const auto& cell : row.frames) {
        ids.push_back(cell->frameID);
    }
    return ids;
}

// The pointers are borrowed from the row and serve to compare identity and order. They dangle once
// the row drops the cell, so take a new list after each edit.
std::vector<TovuFrame*> cellsOf(TovuFrameset& row) {
    std::vector<TovuFrame*> cells;
    for (const auto& cell : row.frames) {
        cells.push_back(cell.get());
    }
    return cells;
}

// The cells as the row shows them: the cell under the middle of each 8-pixel
// column of its strip, left to right, up to the first column without one.
std::vector<TovuFrame*> shownCells(TovuFrameset& row) {
    // Sampling at x = 4, 12, 20 and so on keeps clear of the borders between cells. Comparing the
    // result with cellsOf() proves that the strip shows the cells in the order of row.frames; the
    // loop ends when cellAt() answers null.
    std::vector<TovuFrame*> cells;
    for (double x = TovuFrame::WIDTH / 2.0; TovuFrame* cell = row.cellStrip.cellAt(x);
         x += TovuFrame::WIDTH) {
        cells.push_back(cell);
    }
    return cells;
}

class FramesetTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGtk(); }
};

// getCurrentFrame() answers 1 even though no cell is current, so its answer alone does not prove
// that there is a selection. isCurrentFrame() turns true only after setCurrentFrame().
TEST_F(FramesetTest, RowOfOneFrameHasNoCurrentCell) {
    TovuFrameset row(nullptr, 3, 1);
    EXPECT_EQ(rowState(row), "N");
    EXPECT_EQ(frameIDs(row), std::vector<unsigned int>({1}));
    EXPECT_EQ(row.getCurrentFrame(), 1u);
    EXPECT_FALSE(row.isCurrentFrame(1));
    row.setCurrentFrame(1);
    EXPECT_TRUE(row.isCurrentFrame(1));
}

// The IDs read as if each new cell had been put at position 2, pushing the earlier ones right: 1,
// then 1 2, then 1 3 2, then 1 4 3 2. Code that takes an ID for a position fails on such a row.
TEST_F(FramesetTest, RowOfFourFramesIsOneHeldSpanWithNewCellsWalkedToPositionTwo) {
    TovuFrameset row(nullptr, 3, 4);
    EXPECT_EQ(rowState(row), "S* M M E");
    EXPECT_EQ(frameIDs(row), std::vector<unsigned int>({1, 4, 3, 2}));
    EXPECT_EQ(shownCells(row), cellsOf(row));
    EXPECT_EQ(row.get_first_child(), &row.framePadding);
}

TEST_F(FramesetTest, RowOfFourFramesBuiltDuringLoadingIsPlainAndInOrder) {
    LoadingMode loading;
    TovuFrameset row(nullptr, 3, 4);
    EXPECT_EQ(rowState(row), "N N N N");
    EXPECT_EQ(frameIDs(row), std::vector<unsigned int>({1, 2, 3, 4}));
    EXPECT_EQ(shownCells(row), cellsOf(row));
    EXPECT_EQ(row.getCurrentFrame(), 1u);
}

// Positions out of range are clamped to the row: on three cells 99 becomes 3, and 0 becomes 1. The
// cell left behind must lose both its selected and its current mark.
TEST_F(FramesetTest, SetCurrentFrameClampsAndMovesSelection) {
    auto row = makeRow("N* N N");
    row->setCurrentFrame(99);
    EXPECT_EQ(rowState(*row), "N N N*");
    EXPECT_FALSE(row->frames[0]->isSelected());
    EXPECT_FALSE(row->frames[0]->isCurrent());
    EXPECT_TRUE(row->frames[2]->isSelected());
    EXPECT_TRUE(row->frames[2]->isCurrent());
    row->setCurrentFrame(0);
    EXPECT_EQ(rowState(*row), "N* N N");
}

struct StepCase {
    const char* before;
    bool forward;
    const char* after;
    bool answer;
};

// The two ends answer differently. Stepping forward on the last cell answers true although nothing
// moves, while stepping back on the first answers false. Without a current cell both directions
// answer false and select nothing.
TEST_F(FramesetTest, SteppingStopsAtTheEnds) {
    const StepCase cases[] = {
        {"N* N N", true, "N N* N", true},  {"N N N*", true, "N N N*", true},
        {"N N* N", false, "N* N N", true}, {"N* N N", false, "N* N N", false},
        {"N N N", true, "N N N", false},   {"N N N", false, "N N N", false},
    };
    for (const StepCase& c : cases) {
        auto row = makeRow(c.before);
        const bool answer = c.forward ? row->switchToNextFrame() : row->switchToPreviousFrame();
        EXPECT_EQ(answer, c.answer) << c.before;
        EXPECT_EQ(rowState(*row), c.after) << c.before;
    }
}

TEST_F(FramesetTest, SteppingBackFromFrameOneLeavesSelectionAlone) {
    auto row = makeRow("N* N");
    // The second cell is selected by hand, without being current, so that a refused step which
    // still cleared or reset selections would show up.
    row->frames[1]->setSelected(true);
    EXPECT_FALSE(row->switchToPreviousFrame());
    EXPECT_TRUE(row->frames[0]->isSelected());
    EXPECT_TRUE(row->frames[1]->isSelected());
}

struct ExtendCase {
    const char* before;
    const char* after;
    unsigned int newPosition;
};

// The current cell stays current and the span grows behind it. A plain cell becomes a START with a
// new END after it. A current END turns into a MID and hands its role to the new cell, so "S E* N"
// gives "S M* E N". The new cell also takes over the current cell's tween, here 13.
TEST_F(FramesetTest, ExtendFrameInsertsAHeldCellAfterTheCurrentOne) {
    const ExtendCase cases[] = {
        {"N*", "S* E", 2},         {"N* N", "S* E N", 2},         {"S* M E", "S* M M E", 2},
        {"S E* N", "S M* E N", 3}, {"S E*", "S M* E", 3},         {"S M* E N", "S M* M E N", 3},
        {"N S* E", "N S* M E", 3}, {"N N* S E", "N S* E S E", 3},
    };
    for (const ExtendCase& c : cases) {
        auto row = makeRow(c.before);
        row->frames[row->getCurrentFrame() - 1]->forceSetTween(13);
        const unsigned int count = row->getFrameCount();
        EXPECT_TRUE(row->extendFrame());
        EXPECT_EQ(rowState(*row), c.after) << c.before;
        ASSERT_EQ(row->getFrameCount(), count + 1);
        TovuFrame* added = row->frames[c.newPosition - 1].get();
        // The ID comes from the row's counter, not from the place of insertion: extending "N* N"
        // puts ID 3 at position 2.
        EXPECT_EQ(added->frameID, count + 1) << c.before;
        EXPECT_EQ(added->getTween(), 13u) << c.before;
        EXPECT_EQ(shownCells(*row), cellsOf(*row));
    }
}

// During loading the new cell goes to the end of the row instead of after the current cell, and it
// takes neither a held extension nor the tween.
TEST_F(FramesetTest, ExtendFrameDuringLoadingAppendsAPlainCell) {
    auto row = makeRow("S* E");
    row->frames[0]->forceSetTween(13);
    LoadingMode loading;
    row->extendFrame();
    EXPECT_EQ(rowState(*row), "S* E N");
    EXPECT_EQ(row->frames[2]->getTween(), 0u);
}

struct DuplicateCase {
    const char* before;
    const char* after;
    unsigned int copyPosition;
};

// The next cell becomes a key frame, so a span is cut between the current cell and the copy. "S M*
// M E" becomes "S E* S E": the left part closes with an END and the copy opens the rest. A part
// that is left with one cell becomes plain, as in "S* E N" to "N* N N".
TEST_F(FramesetTest, DuplicateFrameCopiesIntoTheNextCellAndSplitsTheSpan) {
    const DuplicateCase cases[] = {
        {"S* M E", "N* S E", 2}, {"S M* M E", "S E* S E", 3}, {"N* N", "N* N", 2},
        {"S* E N", "N* N N", 2}, {"S E* N", "S E* N", 3},     {"N* S E", "N* S E", 2},
    };
    for (const DuplicateCase& c : cases) {
        auto row = makeRow(c.before);
        // A held current cell shows the shapes of its span's key frame, which is the first cell in
        // each of these held cases. Tagging both that cell and the current one makes 5 the
        // expected tag in every row of the table.
        row->frames[0]->vectorsData = tagged(5);
        row->frames[row->getCurrentFrame() - 1]->vectorsData = tagged(5);
        EXPECT_TRUE(row->duplicateFrame()) << c.before;
        EXPECT_EQ(rowState(*row), c.after) << c.before;
        EXPECT_EQ(tagOf(row->frames[c.copyPosition - 1]->vectorsData), 5) << c.before;
    }
}

// The copy after an END cell opens the span of the held cells that follow
// it, so that they go on showing the next key frame, not the copy's
// predecessor.
TEST_F(FramesetTest, DuplicateAfterAnEndCellOpensTheNextSpan) {
    auto row = makeRow("S E* S E");
    row->frames[0]->vectorsData = tagged(1);
    const std::string out = captureStdout([&] { row->duplicateFrame(); });
    EXPECT_NE(out.find(" at END with 1\n"), std::string::npos) << out;
    EXPECT_EQ(rowState(*row), "S E* S E");
    EXPECT_EQ(tagOf(row->frames[2]->vectorsData), 1);
    // Frame 4 is held by the copy in frame 3, so drawing there must append to frame 3, giving 2 +
    // 2 = 4 commands, while frame 1 keeps its 2. If the copy were not a START, the drawing would
    // walk back past it into frame 1.
    row->setCurrentFrame(4);
    captureStdout([&] { row->addDataToFrame(tagged(7)); });
    EXPECT_EQ(tagOf(row->frames[0]->vectorsData), 1) << "drawing on frame 4 reached frame 1";
    EXPECT_EQ(row->frames[0]->vectorsData.vectorData.size(), tagged(1).vectorData.size());
    EXPECT_EQ(row->frames[2]->vectorsData.vectorData.size(), 2 * tagged(1).vectorData.size());
}

TEST_F(FramesetTest, DuplicateFrameWithoutANextCellOrDuringLoadingDoesNothing) {
    auto last = makeRow("S M E*");
    last->frames[0]->vectorsData = tagged(5);
    EXPECT_FALSE(last->duplicateFrame());
    EXPECT_EQ(rowState(*last), "S M E*");
    auto loaded = makeRow("N* N");
    loaded->frames[0]->vectorsData = tagged(5);
    LoadingMode loading;
    EXPECT_FALSE(loaded->duplicateFrame());
    EXPECT_EQ(tagOf(loaded->frames[1]->vectorsData), -1);
}

struct RemoveCase {
    const char* before;
    const char* after;
    // True where a cell leaves the row and the count falls. False where the count stays, the
    // contents move one position left and a null cell is left at the end.
    bool answer;
    std::vector<double> keyTags; // the tag each position shows afterwards
};

// Every cell is tagged with its old position, so keyTags tells where the shapes came from. In "S
// E* N" the END is taken out: the START left alone becomes plain and still shows 1, frame 3's
// shapes arrive at position 2, and the spare cell shows nothing, hence {1, 3, -1}. A current cell
// that is already null is deleted instead, even in the middle of the row.
TEST_F(FramesetTest, RemoveFrameDeletesOrShiftsTheFollowingFramesLeft) {
    const RemoveCase cases[] = {
        {"S M E N*", "S M E*", true, {1, 1, 1}},
        {"S* M E", "S* E N!", false, {1, 1, -1}},
        {"N* S E", "S* E N!", false, {2, 2, -1}},
        {"S M* E N", "S E* N N!", false, {1, 1, 4, -1}},
        {"S E* N", "N N* N!", false, {1, 3, -1}},
        {"N S* M E", "N S* E N!", false, {1, 2, 2, -1}},
        {"S E* S E", "N S* E N!", false, {1, 3, 3, -1}},
        {"N N!*", "N*", true, {1}},
        {"N N!* N", "N* N", true, {1, 3}},
    };
    for (const RemoveCase& c : cases) {
        auto row = makeRow(c.before);
        for (unsigned int p = 1; p <= row->getFrameCount(); ++p) {
            row->frames[p - 1]->vectorsData = tagged(p);
        }
        EXPECT_EQ(row->removeFrame(), c.answer) << c.before;
        EXPECT_EQ(rowState(*row), c.after) << c.before;
        std::vector<double> shown;
        for (unsigned int p = 1; p <= row->getFrameCount(); ++p) {
            shown.push_back(tagOf(row->getFrameDataAt(p)));
        }
        EXPECT_EQ(shown, c.keyTags) << c.before;
        EXPECT_EQ(shownCells(*row), cellsOf(*row));
    }
}

// A row keeps its last cell. A cell in use is emptied but does not become null; a null one is
// refused with a message. Both answer false, so the answer does not tell whether shapes were
// cleared.
TEST_F(FramesetTest, RemoveFrameOnASingleCellEmptiesItOrRefusesANullOne) {
    auto row = makeRow("N*");
    row->frames[0]->vectorsData = tagged(4);
    EXPECT_FALSE(row->removeFrame());
    EXPECT_EQ(rowState(*row), "N*");
    EXPECT_TRUE(row->frames[0]->vectorsData.vectorData.empty());

    auto spare = makeRow("N!*");
    const std::string out = captureStdout([&] { EXPECT_FALSE(spare->removeFrame()); });
    EXPECT_NE(out.find("last frame? do nothing\n"), std::string::npos) << out;
    EXPECT_EQ(spare->getFrameCount(), 1u);
}

TEST_F(FramesetTest, RemovingAFrameInFrontOfATweenedKeyFrameMovesItLeft) {
    auto row = makeRow("N* S E N");
    row->frames[0]->vectorsData = tagged(1);
    row->frames[1]->vectorsData = tagged(2);
    row->frames[3]->vectorsData = tagged(4);
    row->setCurrentFrame(2);
    // setTween() reaches both cells of the span at positions 2 and 3. After the shift the value
    // must therefore be found at positions 1 and 2, and must not stay behind at position 3, where
    // the plain frame from position 4 arrives with tween 0.
    row->setTween(11);
    row->setCurrentFrame(1);
    row->removeFrame();
    EXPECT_EQ(rowState(*row), "S* E N N!");
    EXPECT_EQ(tagOf(row->frames[0]->vectorsData), 2);
    EXPECT_EQ(row->frames[0]->getTween(), 11u);
    EXPECT_EQ(row->frames[1]->getTween(), 11u);
    EXPECT_EQ(tagOf(row->frames[2]->vectorsData), 4);
    EXPECT_EQ(row->frames[2]->getTween(), 0u);
    EXPECT_EQ(row->frames[3]->getTween(), 0u);
}

// The spare cell at the end reads as empty: drawing on it shows the new shape
// alone, never the shapes the cell held before the shift.
TEST_F(FramesetTest, RemoveFrameKeepsTheFrameIDsAndDrawingOnTheSpareStartsEmpty) {
    auto row = makeRow("N* N N");
    for (unsigned int p = 1; p <= 3; ++p) {
        row->frames[p - 1]->vectorsData = tagged(p);
    }
    row->removeFrame();
    // The contents move between the cells while the cells stay where they are, so the IDs keep
    // their order even though the shapes have shifted.
    EXPECT_EQ(frameIDs(*row), std::vector<unsigned int>({1, 2, 3}));
    EXPECT_EQ(row->frames[2]->pictureName(), "null");
    row->setCurrentFrame(3);
    captureStdout([&] { EXPECT_TRUE(row->getFrameData().isEmpty()); });
    captureStdout([&] { row->addDataToFrame(tagged(7)); });
    // The last cell held tag 3 before the shift. Had that list survived, the append would leave 4
    // commands with tag 3 in front instead of 2 commands with tag 7.
    EXPECT_EQ(row->getFrameData().vectorData.size(), tagged(7).vectorData.size());
    EXPECT_EQ(tagOf(row->getFrameData()), 7);
}

struct ReuseCase {
    const char* state;
    std::vector<double> tags; // per position; -1 leaves the cell empty
    bool answer;
};

// The next cell counts as free if it is held or has no shapes. The answer is false on the last
// cell, and also without a current cell: in "N N N" the second cell is empty, but there is nothing
// to draw from.
TEST_F(FramesetTest, CanReUseNextFrameOnlyForAnEmptyOrHeldNextCell) {
    const ReuseCase cases[] = {
        {"N N*", {1, 2}, false},       {"N* N", {1, 2}, false},        {"N* N", {1, -1}, true},
        {"N* S E", {1, 2, -1}, false}, {"S* M E", {1, -1, -1}, true},  {"S* E", {-1, -1}, true},
        {"S M* E", {1, -1, -1}, true}, {"N N N", {-1, -1, -1}, false},
    };
    for (const ReuseCase& c : cases) {
        auto row = makeRow(c.state);
        for (unsigned int i = 0; i < c.tags.size(); ++i) {
            if (c.tags[i] >= 0) {
                row->frames[i]->vectorsData = tagged(c.tags[i]);
            }
        }
        EXPECT_EQ(row->canReUseNextFrame(), c.answer) << c.state;
    }
}

TEST_F(FramesetTest, MoveToLeftSwapsWithTheLeftNeighbourAndTracesTheLookup) {
    auto first = makeRow("N* N N");
    const std::string none = captureStdout([&] { EXPECT_FALSE(first->moveToLeft()); });
    EXPECT_EQ(none, "");

    auto row = makeRow("N N N*");
    std::string out = captureStdout([&] { EXPECT_TRUE(row->moveToLeft()); });
    // The trace is compared word for word, so these texts are part of the tested behaviour. They
    // also tell which of the two lookups found the cell.
    EXPECT_EQ(out, "revisit frameset at line 287\n");
    EXPECT_EQ(frameIDs(*row), std::vector<unsigned int>({1, 3, 2}));
    EXPECT_EQ(rowState(*row), "N N* N");
    EXPECT_EQ(shownCells(*row), cellsOf(*row));

    // After the first move the current cell stands at position 2. Overwriting the cached index
    // makes it disagree with the row, which forces the search branch; the move must still take ID
    // 3 to the front.
    row->currentIndex = 0; // a stale cache: the cell is found by search
    out = captureStdout([&] { EXPECT_TRUE(row->moveToLeft()); });
    EXPECT_EQ(out, "revisit frameset at line 298\n");
    EXPECT_EQ(frameIDs(*row), std::vector<unsigned int>({3, 1, 2}));
}

// These calls take a frame ID and work on the cell to its left. For ID 3 that is the held cell at
// position 2, which passes reads and writes on to the key frame at position 1. ID 1 has no left
// neighbour and 42 does not exist, so both are refused and leave the shapes alone.
TEST_F(FramesetTest, PreviousFrameReadsAndWritesStopAtTheFirstCell) {
    auto row = makeRow("S M E");
    row->frames[0]->vectorsData = tagged(1);
    EXPECT_TRUE(row->getPreviousFrameData(1).vectorData.empty());
    EXPECT_FALSE(row->setFrameDataToPreviousFrame(tagged(9), 1));
    EXPECT_FALSE(row->addDataToPreviousFrame(tagged(9), 1));
    EXPECT_EQ(tagOf(row->frames[0]->vectorsData), 1);
    EXPECT_EQ(row->frames[0]->vectorsData.vectorData.size(), 2u);

    EXPECT_EQ(tagOf(row->getPreviousFrameData(3)), 1);
    EXPECT_TRUE(row->setFrameDataToPreviousFrame(tagged(9), 3));
    EXPECT_EQ(tagOf(row->frames[0]->vectorsData), 9);
    EXPECT_FALSE(row->setFrameDataToPreviousFrame(tagged(8), 42));
}

TEST_F(FramesetTest, FlipVerticalOnAnEndCellFlipsTheSpansKeyFrame) {
    auto row = makeRow("S M E*");
    VectorDataManager shape;
    shape.addInit(PointData(0, 0));
    shape.addMove(PointData(0, 0));
    shape.addCubic(PointData(0, 10), PointData(5, 20), PointData(10, 30));
    row->frames[0]->vectorsData = shape;
    VectorDataManager expected = shape;
    // The expected values come from flipping a copy of the list directly, so the test does not fix
    // the flip's formula. The last check proves that the height really left 30; otherwise two
    // flips that did nothing would agree.
    const bool flipped = expected.flipVerticalSelectedShape({0});
    EXPECT_EQ(row->flipVerticalSelectedShape({0}), flipped);
    EXPECT_TRUE(flipped);
    EXPECT_EQ(row->frames[0]->vectorsData.vectorData[2].points[2].y,
              expected.vectorData[2].points[2].y);
    EXPECT_NE(row->frames[0]->vectorsData.vectorData[2].points[2].y, 30);
}

TEST_F(FramesetTest, ForwardingWithoutACurrentCellAnswersNeutralValues) {
    auto row = makeRow("N N");
    row->frames[0]->vectorsData = tagged(1);
    std::string out = captureStdout([&] { EXPECT_TRUE(row->getFrameData().vectorData.empty()); });
    EXPECT_EQ(out, "getFrameData is returning empty");
    EXPECT_FALSE(row->setFrameData(tagged(2)));
    EXPECT_FALSE(row->addDataToFrame(tagged(2)));
    EXPECT_TRUE(row->raiseSelectedShape({0}).empty());
    EXPECT_FALSE(row->flipHorizontalSelectedShape({0}));
    EXPECT_FALSE(row->flipVerticalSelectedShape({0}));
    EXPECT_FALSE(row->setTween(11));
    EXPECT_EQ(row->getTween(), 0u);
    EXPECT_FALSE(row->removeFrame());
    EXPECT_EQ(tagOf(row->frames[0]->vectorsData), 1);
}

// The current cell is a MID, so its own list must stay empty while the START receives the shapes.
// Setting leaves 2 commands and adding brings them to 4. Position 5 is outside this row of four
// and reads as an empty list.
TEST_F(FramesetTest, ShapeWritesOnAHeldCurrentCellReachTheKeyFrame) {
    auto row = makeRow("S M* E N");
    EXPECT_TRUE(row->setFrameData(tagged(3)));
    EXPECT_EQ(tagOf(row->frames[0]->vectorsData), 3);
    EXPECT_TRUE(row->frames[1]->vectorsData.vectorData.empty());
    EXPECT_TRUE(row->addDataToFrame(tagged(4)));
    EXPECT_EQ(row->frames[0]->vectorsData.vectorData.size(), 4u);
    EXPECT_EQ(tagOf(row->getFrameData()), 3);
    EXPECT_EQ(tagOf(row->getFrameDataAt(3)), 3);
    EXPECT_TRUE(row->getFrameDataAt(5).vectorData.empty());
}

// Starting from the MID at position 2, setTween() has to spread both ways, to the START and the
// END. forceSetTween() changes just the current cell, so the key frame still says 12.
// setExtendedFrameTween() answers true for the plain cell 5 but leaves its tween at 0, so true
// does not mean that a value was written.
TEST_F(FramesetTest, SetTweenSpreadsOverTheWholeSpanOnly) {
    auto row = makeRow("S M* M E N");
    EXPECT_TRUE(row->setTween(12));
    for (unsigned int p = 1; p <= 4; ++p) {
        EXPECT_EQ(row->frames[p - 1]->getTween(), 12u) << p;
    }
    EXPECT_EQ(row->frames[4]->getTween(), 0u);
    EXPECT_TRUE(row->forceSetTween(31));
    EXPECT_EQ(row->getTween(), 31u);
    EXPECT_EQ(row->frames[0]->getTween(), 12u);
    EXPECT_TRUE(row->setExtendedFrameTween(5, 22));
    EXPECT_EQ(row->frames[4]->getTween(), 0u);
    EXPECT_FALSE(row->setPreviousFrameTween(1, 22));
    EXPECT_FALSE(row->setExtendedFrameTween(42, 22));
}

TEST_F(FramesetTest, RemoveAllFramesStartsTheFrameIDsAgain) {
    TovuFrameset row(nullptr, 3, 3);
    row.removeAllFrames();
    EXPECT_EQ(row.getFrameCount(), 0u);
    EXPECT_EQ(shownCells(row), std::vector<TovuFrame*>());
    // The sizes start at -1 so that a measured width of 0 is known to have been written by
    // measure().
    int width = -1, natural = -1, baseline = 0, naturalBaseline = 0;
    row.cellStrip.measure(Gtk::Orientation::HORIZONTAL, -1, width, natural, baseline,
                          naturalBaseline);
    EXPECT_EQ(width, 0);
    row.addFrame();
    EXPECT_EQ(frameIDs(row), std::vector<unsigned int>({1}));
}

// No span rule is enforced here: "N M*" is accepted although no START comes before the MID.
// Callers have to keep the spans well formed themselves. Without a current cell the call changes
// nothing.
TEST_F(FramesetTest, SetFrameExtensionTakesAnyValueOnTheCurrentCell) {
    auto row = makeRow("N N*");
    row->setFrameExtension(TovuFrame::EXTENSION_MID);
    EXPECT_EQ(rowState(*row), "N M*");
    auto none = makeRow("N N");
    none->setFrameExtension(TovuFrame::EXTENSION_END);
    EXPECT_EQ(rowState(*none), "N N");
}

// ---- random edit sequences ----

// "" for a row whose spans are all well formed (one START, any MIDs, one END),
// else what is wrong.
std::string spanFault(TovuFrameset& row) {
    bool inSpan = false;
    for (const auto& cell : row.frames) {
        const TovuFrame::extension e = cell->getExtension();
        // Inside a span a MID or END must follow, outside it a NONE or START, so a cell is wrong
        // when the two sides are equal. In "S N" the second cell gives true == true, a span cut
        // short; in "N M" it gives false == false, a held cell outside a span.
        if (inSpan == (e == TovuFrame::EXTENSION_START || e == TovuFrame::EXTENSION_NONE)) {
            return inSpan ? "span cut short" : "held cell outside a span";
        }
        inSpan = e == TovuFrame::EXTENSION_START || e == TovuFrame::EXTENSION_MID;
    }
    return inSpan ? "span without an end" : "";
}

// The key frame a cell shows (walking back over held cells), or none.
TovuFrame* keyFrameOf(TovuFrameset& row, unsigned int position) {
    // The loop stops at position 1, so p - 1 does not wrap below zero. Null cells on the way are
    // passed over, unlike in the row's own reads, which stop at them.
    for (unsigned int p = position; p >= 1; --p) {
        if (row.frames[p - 1]->isKeyFrame()) {
            return row.frames[p - 1].get();
        }
    }
    return nullptr;
}

// The tag the user sees at a position; -1 for nothing.
double shownTag(TovuFrameset& row, unsigned int position) {
    TovuFrame* key = keyFrameOf(row, position);
    return key == nullptr || key->isNull() ? -1 : tagOf(key->vectorsData);
}

std::set<double> shownTags(TovuFrameset& row) {
    std::set<double> tags;
    for (unsigned int p = 1; p <= row.getFrameCount(); ++p) {
        tags.insert(shownTag(row, p));
    }
    // -1 stands for a position that shows nothing and must not count as a shape that can be lost.
    // Since this is a set, copies share one entry, and a tag disappears only with the last cell
    // that shows it.
    tags.erase(-1);
    return tags;
}

// The values are drawn as a number from 0 to 5 and also index kEditNames, so a new edit needs a
// matching name in the same place and a larger modulus in the random test.
enum class Edit { Select, Draw, Add, Extend, Duplicate, Remove };

// The tag an edit may take from the user's view: the current frame's (drawn
// over or removed) or the next frame's (overwritten by a duplicate).
double tagAnEditMayDrop(TovuFrameset& row, Edit edit) {
    // Must be called before the edit, while the row still shows the old shapes. The answer -1
    // excuses nothing, because shownTags() has no such entry.
    const unsigned int c = row.getCurrentFrame();
    if (edit == Edit::Draw || edit == Edit::Remove) {
        return shownTag(row, c);
    }
    if (edit == Edit::Duplicate && c < row.getFrameCount()) {
        return shownTag(row, c + 1);
    }
    return -1;
}

void applyEdit(TovuFrameset& row, Edit edit, std::mt19937& random, double& nextTag) {
    switch (edit) {
    case Edit::Select:
        // The modulus needs at least one cell. That holds because rows start with one or more and
        // removeFrame() does not take the last one away.
        row.setCurrentFrame(1 + random() % row.getFrameCount());
        break;
    case Edit::Draw:
        // Counting up gives each drawing a tag of its own, so a lost key frame cannot hide behind
        // another with the same tag.
        row.setFrameData(tagged(nextTag++));
        break;
    case Edit::Add:
        row.addFrame();
        break;
    case Edit::Extend:
        row.extendFrame();
        break;
    case Edit::Duplicate:
        row.duplicateFrame();
        break;
    case Edit::Remove:
        row.removeFrame();
        break;
    }
}

const char* const kEditNames[] = {"select", "draw", "add", "extend", "duplicate", "remove"};

TEST_F(FramesetTest, RandomEditsKeepFrameIDsShapesAndHeldCellsSound) {
    // The fixed seed makes each run go through the same edits, so a failure can be repeated. The
    // first problem stops both loops, and its text is checked after the capture, since gtest
    // prints its own reports to stdout too.
    std::mt19937 random(20261227);
    std::string failure;
    captureStdout([&] {
        for (int sequence = 0; sequence < 300 && failure.empty(); ++sequence) {
            TovuFrameset row(nullptr, 1, 1 + random() % 4);
            // A row that starts with a single cell has no current cell, and the edits that work on
            // one would do nothing until the first select.
            row.setCurrentFrame(1);
            std::string log = rowState(row);
            double nextTag = 1;
            for (int step = 0; step < 30 && failure.empty(); ++step) {
                const Edit edit = static_cast<Edit>(random() % 6);
                const double mayDrop = tagAnEditMayDrop(row, edit);
                const std::set<double> before = shownTags(row);
                applyEdit(row, edit, random, nextTag);
                log += std::string(" | ") + kEditNames[static_cast<int>(edit)] + " -> " +
                       rowState(row);

                const std::vector<unsigned int> ids = frameIDs(row);
                if (std::set<unsigned int>(ids.begin(), ids.end()).size() != ids.size()) {
                    failure = "frame IDs repeat";
                }
                for (unsigned int p = 1; p <= row.getFrameCount(); ++p) {
                    if (keyFrameOf(row, p) == nullptr) {
                        failure = "a held cell reaches no key frame";
                    }
                }
                const std::set<double> after = shownTags(row);
                for (double tag : before) {
                    // A tag may vanish if the edit was allowed to drop it; any other tag seen
                    // before must still be shown somewhere in the row.
                    if (tag != mayDrop && after.count(tag) == 0) {
                        failure = "a key frame's shapes were lost";
                    }
                }
                if (!spanFault(row).empty()) {
                    failure = spanFault(row);
                }
                if (shownCells(row) != cellsOf(row)) {
                    failure = "the row shows its cells out of frame order";
                }
            }
            if (!failure.empty()) {
                failure += ": " + log;
            }
        }
    });
    EXPECT_EQ(failure, "");
}

// The edits on the edge of a span that once left it malformed: removing its
// END from the row's end, removing a null cell that a span follows,
// duplicating after an END into the next span's key frame.
TEST_F(FramesetTest, EditsOnTheEdgeOfASpanLeaveItWellFormed) {
    struct Case {
        const char* before;
        Edit edit;
        const char* after;
        double lastShows; // the tag the last cell shows afterwards
    };
    // In the first case the last cell is deleted and the MID before it becomes the END. In "S E*"
    // the remaining START becomes plain. In "N N S!* M E" the null START goes, so the plain cell
    // at position 2 becomes the START of the held cells behind it, and the last cell shows 2. In
    // the duplicate case position 3 stays a START but now holds the copy, so the last cell shows
    // 1.
    const Case cases[] = {
        {"N S M E*", Edit::Remove, "N S E*", 2},
        {"S M E*", Edit::Remove, "S E*", 1},
        {"S E*", Edit::Remove, "N*", 1},
        {"N N S!* M E", Edit::Remove, "N S* M E", 2},
        {"S E* S M E", Edit::Duplicate, "S E* S M E", 1},
    };
    for (const Case& c : cases) {
        auto row = makeRow(c.before);
        for (unsigned int p = 1; p <= row->getFrameCount(); ++p) {
            row->frames[p - 1]->vectorsData = tagged(p);
        }
        // applyEdit() uses the generator for Select and the tag for Draw, and neither occurs in
        // this table.
        std::mt19937 unused;
        double tag = 9;
        captureStdout([&] { applyEdit(*row, c.edit, unused, tag); });
        EXPECT_EQ(rowState(*row), c.after) << c.before;
        EXPECT_EQ(spanFault(*row), "") << c.before;
        EXPECT_EQ(shownTag(*row, row->getFrameCount()), c.lastShows) << c.before;
    }
}

// The cells' frame IDs by position, and whether each is found at its own
// position by ID.
bool positionsFollowIDs(TovuFrameset& row) {
    for (unsigned int p = 1; p <= row.getFrameCount(); ++p) {
        // getFrameNumberByID() answers a position counted from 1, and 0 for an ID that is not in
        // the row.
        if (row.getFrameNumberByID(row.frames[p - 1]->frameID) != p) {
            return false;
        }
    }
    return true;
}

TEST_F(FramesetTest, LongRowIsOneSpanWithIDsInWalkOrderMadeInPlace) {
    const unsigned int n = 500;
    std::unique_ptr<TovuFrameset> row;
    const std::string out =
        captureStdout([&] { row = std::make_unique<TovuFrameset>(nullptr, 3, n); });
    // The expected order is 1, 500, 499 and so on down to 2, the same pattern as 1, 4, 3, 2 in the
    // row of four.
    std::vector<unsigned int> ids = {1};
    for (unsigned int id = n; id >= 2; --id) {
        ids.push_back(id);
    }
    EXPECT_EQ(frameIDs(*row), ids);
    std::string state = "S*";
    for (unsigned int p = 2; p < n; ++p) {
        state += " M";
    }
    EXPECT_EQ(rowState(*row), state + " E");
    EXPECT_EQ(shownCells(*row), cellsOf(*row));
    EXPECT_TRUE(positionsFollowIDs(*row));
    EXPECT_EQ(row->getFrameNumberByID(n + 1), 0u);
    // No cell walks to its place, so the walk's trace (n * n / 2 lines) stays out.
    EXPECT_EQ(out.find("revisit frameset"), std::string::npos);
}

TEST_F(FramesetTest, LongHeldSpanReadsAndWritesItsKeyFrameThroughTheLastCell) {
    auto row = std::make_unique<TovuFrameset>(nullptr, 3, 500);
    TovuFrame* last = row->frames.back().get();
    EXPECT_TRUE(last->isEmpty());
    row->frames[0]->vectorsData = tagged(7);
    // The last cell's own list is still empty, so this answer must come from the key frame 499
    // cells to the left. Writes take the same way: the add below leaves 2 + 2 = 4 commands there
    // and none in the last cell.
    EXPECT_FALSE(last->isEmpty());
    EXPECT_EQ(tagOf(last->getFrameData()), 7);
    EXPECT_EQ(last->pictureName(), "drawn");

    last->setFrameData(tagged(8));
    EXPECT_EQ(tagOf(row->frames[0]->vectorsData), 8);
    EXPECT_TRUE(last->vectorsData.vectorData.empty());
    last->addDataToFrame(tagged(9));
    EXPECT_EQ(row->frames[0]->vectorsData.vectorData.size(), 4u);
}

// Reading frame 4 walks back and stops at the null cell 2, so it is empty although frame 1 has
// shapes. Writes go past that cell to the key frame. Adding leaves it null; setting clears the
// null mark but not its own list, which keeps tag 2. With the mark gone, frame 4 reads the new tag
// 4.
TEST_F(FramesetTest, HeldChainReadsStopAtANullCellWhileWritesWakeIt) {
    auto row = makeRow("S M! M E");
    row->frames[0]->vectorsData = tagged(1);
    row->frames[1]->vectorsData = tagged(2);
    std::string out = captureStdout([&] { EXPECT_TRUE(row->frames[3]->isEmpty()); });
    EXPECT_EQ(out, "TovuFrame::getFrameData is returning empty\n");
    EXPECT_FALSE(row->frames[1]->isEmpty());

    EXPECT_TRUE(row->addDataToPreviousFrame(tagged(3), row->frames[3]->frameID));
    EXPECT_TRUE(row->frames[1]->isNull());
    EXPECT_EQ(row->frames[0]->vectorsData.vectorData.size(), 4u);

    EXPECT_TRUE(row->setFrameDataToPreviousFrame(tagged(4), row->frames[3]->frameID));
    EXPECT_FALSE(row->frames[1]->isNull());
    EXPECT_EQ(tagOf(row->frames[0]->vectorsData), 4);
    EXPECT_EQ(tagOf(row->frames[1]->vectorsData), 2);
    EXPECT_EQ(tagOf(row->frames[3]->getFrameData()), 4);
}

TEST_F(FramesetTest, CellsAreFoundByIDAfterInsertsMovesAndDeletes) {
    auto row = makeRow("S M M M* M M E");
    captureStdout([&] {
        row->extendFrame();
        row->addFrame();
    });
    // Both calls insert behind the current cell at position 4. extendFrame() places ID 8 there,
    // then addFrame() places ID 9 in front of it, giving 4, 9, 8, 5.
    EXPECT_EQ(frameIDs(*row), std::vector<unsigned int>({1, 2, 3, 4, 9, 8, 5, 6, 7}));
    EXPECT_EQ(shownCells(*row), cellsOf(*row));
    EXPECT_TRUE(positionsFollowIDs(*row));

    // Position 6 holds ID 8, which changes places with 9. Position 9 is then the last cell, with
    // ID 7, so removing it deletes the cell itself and its ID must no longer be found.
    row->setCurrentFrame(6);
    captureStdout([&] { row->moveToLeft(); });
    EXPECT_TRUE(positionsFollowIDs(*row));
    row->setCurrentFrame(9);
    captureStdout([&] { EXPECT_TRUE(row->removeFrame()); });
    EXPECT_EQ(row->getFrameNumberByID(7), 0u);
    EXPECT_EQ(frameIDs(*row), std::vector<unsigned int>({1, 2, 3, 4, 8, 9, 5, 6}));
    EXPECT_TRUE(positionsFollowIDs(*row));
    EXPECT_EQ(shownCells(*row), cellsOf(*row));
}

} // namespace
