// The node panel's X and Y entries on the nodes the node tool selected:
// they change nothing on a hidden layer, and every walk of an outline that
// the entries move stays inside the frame's commands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "support/stage_input.h"

using testing_support::activate;
using testing_support::captureStdout;
using testing_support::chooseTool;

namespace {

constexpr int kNodeTool = 2;
constexpr int kRectangleTool = 6;

class NodeEntriesTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ensureGtk(); }
    void TearDown() override {
        input.reset();
        captureStdout([&] { window.reset(); });
    }
    void start(const std::string& path) {
        captureStdout([&] { window = std::make_unique<Tovu>(path); });
        input = std::make_unique<testing_support::StageInput>(*window);
    }
    // A box dragged around a node selects it and its shape.
    void selectNodeAt(double x, double y) {
        chooseTool(*window, kNodeTool);
        input->drag(input->onStage(x - 10, y - 10), input->onStage(x + 10, y + 10));
    }
    void enterNodeX(const char* text) { testing_support::enterText(window->m_EntryNodeX, text); }
    std::vector<VectorData> frame() { return window->getFrameData(true).vectorData; }

    std::unique_ptr<Tovu> window;
    std::unique_ptr<testing_support::StageInput> input;
};

} // namespace

// A hidden layer reads as empty to the tools: the entry has no node to move
// there and must not write that empty read over the frame.
TEST_F(NodeEntriesTest, NodeXOnAHiddenLayerChangesNothing) {
    start("");
    chooseTool(*window, kRectangleTool);
    input->drag(input->onStage(100, 100), input->onStage(200, 150));
    selectNodeAt(200, 100);
    ASSERT_FALSE(window->m_TovuStage.selectedNodes.empty());
    const std::vector<VectorData> drawn = frame();
    activate(*window, "win.ShowHideLayer");
    enterNodeX("300");
    ASSERT_EQ(frame().size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(frame()[i].points.size(), drawn[i].points.size()) << i;
    }
    activate(*window, "win.ShowHideLayer");
    enterNodeX("300"); // shown again, the same entry moves the node
    EXPECT_EQ(frame()[4].points[2].x, 300);
}

// An outline whose move is followed straight by a close path has no first
// segment: moving its last node must not reach for that segment's control
// point.
TEST_F(NodeEntriesTest, NodeXOnAnOutlineWithoutAFirstSegmentStaysInsideIt) {
    char pattern[] = "/tmp/ozmira-nodes-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string path = folder + "/closed.tvd";
    std::ofstream(path) << "<Ozmira version=\"2020.03.10\">\n"
                           "<stage width=\"800\" height=\"600\" background=\"rgb(255, 255, 255)\" "
                           "fps=\"12\" layers=\"1\" frames=\"1\" />\n"
                           "<layer1 label=\"Layer 1\" visible=\"true\" locked=\"false\">\n"
                           "<frame1>\n"
                           "<init>50 20</init>\n"
                           "<fill color=\"rgba(239, 41, 41, 255)\">\n"
                           "\t<stroke color=\"rgba(164, 0, 0, 255)\" thickness=\"3\"/>\n"
                           "\t<move>20 20</move>\n"
                           "\t<closepath/>\n"
                           "\t<curve>40 40 60 40 80 20</curve>\n"
                           "\t<closepath/>\n"
                           "</fill>\n"
                           "</frame1>\n"
                           "</layer1>\n"
                           "</Ozmira>\n";
    start(path);
    selectNodeAt(80, 20);
    ASSERT_EQ(window->m_TovuStage.selectedNodes, (std::vector<unsigned int>{5}));
    enterNodeX("90");
    const std::vector<VectorData> v = frame();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[5].points[2].x, 90);
    EXPECT_EQ(v[5].points[1].x, 70);
    EXPECT_EQ(v[3].points[0].x, 30); // the start point follows the closed outline's last node
    std::system(("rm -rf '" + folder + "'").c_str());
}
