// Duplicate Frame on a tween: the new frame holds exactly what the stage
// showed, and every other frame of every layer goes on showing what it
// showed, also when the rows must grow first. Add Frame likewise, with a
// blank new frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"

using testing_support::activate;
using testing_support::clickCell;
using testing_support::clickLayerLabel;

namespace {

// Every point of the shapes a frame shows, in order.
struct Pose {
    std::vector<std::pair<double, double>> points;
    double startX() const {
        return points.size() > 1 ? points[1].first : -1;
    } // the outline's start
};

// The points of two poses agree to the hundredths the document keeps.
bool samePose(const Pose& a, const Pose& b) {
    if (a.points.size() != b.points.size()) {
        return false;
    }
    for (size_t i = 0; i < a.points.size(); ++i) {
        if (std::abs(a.points[i].first - b.points[i].first) > 0.0100001 ||
            std::abs(a.points[i].second - b.points[i].second) > 0.0100001) {
            return false;
        }
    }
    return true;
}

std::ostream& operator<<(std::ostream& out, const Pose& pose) {
    out << "x";
    for (const auto& point : pose.points) {
        out << " " << point.first;
    }
    return out;
}

// Layer 1: a rectangle from x 0 on frame 1, held over frames 2 to 4 and
// tweened towards the rectangle from x 400 on key frame 5, so that frames 2,
// 3 and 4 show it from x 100, 200 and 300 under the linear curve.
class DuplicateFrameTest : public testing_support::DrawingWindowFixture {
protected:
    void SetUp() override {
        DrawingWindowFixture::SetUp();
        drawRectangleAt(0);
        for (int i = 0; i < 3; ++i) {
            activate(*window, "win.ExtendFrame");
        }
        activate(*window, "win.AddFrame");
        drawRectangleAt(400);
    }

    // The tween of a layer's frame 1, both axes on one curve.
    void tween(unsigned int layer, const char* curve) {
        clickCell(*window, layer, 1);
        activate(*window, "win.TweenFrame");
        testing_support::captureStdout([&] {
            window->m_ComboBoxTweenX.set_active_text(curve);
            window->m_ComboBoxTweenY.set_active_text(curve);
        });
    }

    // What each frame of the layer shows on the stage, frame 1 first.
    std::vector<Pose> poses(unsigned int layer) {
        std::vector<Pose> shown;
        for (unsigned int f = 1; f <= window->m_TovuFramesetManager.frameCount(); ++f) {
            clickCell(*window, layer, f);
            Pose pose;
            testing_support::captureStdout([&] {
                for (const VectorData& command : window->getFrameData(false).vectorData) {
                    for (const PointData& point : command.points) {
                        pose.points.emplace_back(point.x, point.y);
                    }
                }
            });
            shown.push_back(pose);
        }
        return shown;
    }

    void insertAfter(unsigned int layer, unsigned int frame, const char* action) {
        clickCell(*window, layer, frame);
        activate(*window, action);
    }
    void duplicate(unsigned int layer, unsigned int frame) {
        insertAfter(layer, frame, "win.DuplicateFrame");
    }
};

void expectPoses(const std::vector<Pose>& shown, const std::vector<Pose>& expected,
                 const char* what) {
    ASSERT_EQ(shown.size(), expected.size()) << what;
    for (size_t f = 0; f < shown.size(); ++f) {
        EXPECT_TRUE(samePose(shown[f], expected[f])) << what << ", frame " << f + 1 << ": shows "
                                                     << shown[f] << ", expected " << expected[f];
    }
}

// What the frames must show after a new key frame showing `added` went in
// after `frame`: the row either reused the cell after it or put one in,
// moving the later frames one place on.
std::vector<Pose> afterInsert(const std::vector<Pose>& before, unsigned int frame, bool grown,
                              const Pose& added) {
    std::vector<Pose> expected(before.begin(), before.begin() + frame);
    expected.push_back(added);
    expected.insert(expected.end(), before.begin() + frame + (grown ? 0 : 1), before.end());
    return expected;
}

struct DuplicateCase {
    const char* action;
    const char* curve;
    unsigned int frame;
};

void PrintTo(const DuplicateCase& c, std::ostream* out) {
    *out << c.action << " on frame " << c.frame << ", " << c.curve;
}

class DuplicateOnTween : public DuplicateFrameTest,
                         public ::testing::WithParamInterface<DuplicateCase> {};

} // namespace

// Frame 4 stands before a drawn key frame, so the rows grow first; the other
// frames reuse the held cell after them.
TEST_P(DuplicateOnTween, TheNewFrameIsTheShownPoseOrBlankAndNoOtherFrameChanges) {
    const DuplicateCase& c = GetParam();
    tween(1, c.curve);
    const std::vector<Pose> before = poses(1);
    insertAfter(1, c.frame, c.action);
    EXPECT_EQ(window->getCurrentFrame(), c.frame + 1);
    const bool grown = window->m_TovuFramesetManager.frameCount() > before.size();
    EXPECT_EQ(grown, c.frame == 4);
    const bool copy = std::string(c.action) == "win.DuplicateFrame";
    expectPoses(poses(1), afterInsert(before, c.frame, grown, copy ? before[c.frame - 1] : Pose()),
                "layer 1");
}

INSTANTIATE_TEST_SUITE_P(Curves, DuplicateOnTween,
                         ::testing::Values(DuplicateCase{"win.DuplicateFrame", "Linear", 1},
                                           DuplicateCase{"win.DuplicateFrame", "Linear", 2},
                                           DuplicateCase{"win.DuplicateFrame", "Linear", 3},
                                           DuplicateCase{"win.DuplicateFrame", "Linear", 4},
                                           DuplicateCase{"win.DuplicateFrame", "Ease In", 2},
                                           DuplicateCase{"win.DuplicateFrame", "Ease In", 4},
                                           DuplicateCase{"win.DuplicateFrame", "Ease Out", 2},
                                           DuplicateCase{"win.DuplicateFrame", "Ease Out", 4},
                                           DuplicateCase{"win.AddFrame", "Linear", 2},
                                           DuplicateCase{"win.AddFrame", "Linear", 4}));

// The pose of frame 4, the one F6 copies there, is the interpolated one.
TEST_F(DuplicateFrameTest, FrameFourIsCopiedAtThreeQuartersOfTheWay) {
    tween(1, "Linear");
    duplicate(1, 4);
    const std::vector<Pose> shown = poses(1);
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_NEAR(shown[4].startX(), 300, 0.01);
    EXPECT_NEAR(shown[5].startX(), 400, 0.01);
}

// When the rows grow for the copy, a tween on another layer keeps its frames
// too: those after the new frame stand one place further on.
TEST_F(DuplicateFrameTest, ATweenOnAnotherLayerKeepsItsFramesWhenTheRowsGrow) {
    activate(*window, "win.LayerAdd");
    clickLayerLabel(*window, 2);
    clickCell(*window, 2, 1);
    drawRectangleAt(0);
    clickCell(*window, 2, 4);
    activate(*window, "win.AddFrame");
    drawRectangleAt(200);
    tween(2, "Linear");
    tween(1, "Linear");
    const std::vector<Pose> other = poses(2);
    ASSERT_NEAR(other[3].startX(), 150, 0.01);

    duplicate(1, 4);
    std::vector<Pose> expected(other.begin(), other.begin() + 4);
    const std::vector<Pose> shown = poses(2);
    ASSERT_EQ(shown.size(), 6u);
    expected.push_back(shown[4]); // the cell the row grew by
    expected.push_back(other[4]);
    expectPoses(shown, expected, "layer 2");
}
