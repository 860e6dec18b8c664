// Every point a tool stores is kept to hundredths once, whatever the pointer
// positions were: undo and redo give back exactly what the cell held, and a
// save, an open of that file and a second save write the same bytes and the
// same points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "stage_window_test.h"
#include "support/gtk_support.h"

using stagetest::StageWindowTest;

namespace {

// Every point of a list to the last bit, one command per "|".
std::string exactPoints(const std::vector<VectorData>& list) {
    std::ostringstream out;
    out << std::setprecision(17);
    for (const VectorData& c : list) {
        out << c.vectorType;
        for (const PointData& p : c.points) {
            out << " " << p.x << "," << p.y;
        }
        out << " | ";
    }
    return out.str();
}

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class PointsOnGridTest : public StageWindowTest {
protected:
    void SetUp() override {
        StageWindowTest::SetUp();
        char pattern[] = "/tmp/ozmira-grid-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override {
        StageWindowTest::TearDown();
        std::system(("rm -rf '" + folder + "'").c_str());
    }

    void save(Tovu& w, const std::string& path) {
        quietly([&] { w.doSave(path); });
    }

    // The cell as the tool left it comes back unchanged from Undo and Redo,
    // and from a save and an open; the file saved from the opened document
    // is the file saved before.
    void expectKeptExactly() {
        const std::string drawn = exactPoints(frame());
        ASSERT_FALSE(frame().empty());
        undo();
        action("Redo");
        EXPECT_EQ(exactPoints(frame()), drawn) << "after Undo and Redo";

        const std::string first = folder + "/first.tvd";
        const std::string second = folder + "/second.tvd";
        save(*window, first);
        std::unique_ptr<Tovu> opened;
        quietly([&] { opened = std::make_unique<Tovu>(first); });
        EXPECT_EQ(exactPoints(opened->getFrameData(true).vectorData), drawn) << "after opening";
        save(*opened, second);
        EXPECT_EQ(contentOf(second), contentOf(first));
        quietly([&] { opened.reset(); });
    }

    // A rectangle on the grid, selected with a click on its inside.
    void putSelectedRectangle() {
        put(testing_support::rectangleShape(20.5, 30.25, 100, 60, ColorData(200, 10, 10, 255))
                .vectorData);
        chooseTool(stagetest::SELECT);
        click(70.5, 60.25);
        ASSERT_EQ(stage().getSelectedShapes().size(), 1u);
    }

    // A closed outline of the cell ends exactly where it starts.
    void expectClosedWhereItStarts(std::size_t shape) {
        const std::vector<VectorData> v = frame();
        std::size_t move = shape;
        while (v.at(move).vectorType != VectorData::TYPE_MOVE) {
            ++move;
        }
        std::size_t close = move;
        while (v.at(close).vectorType != VectorData::TYPE_CLOSE_PATH) {
            ++close;
        }
        const PointData start = v[move].points.at(0);
        const PointData end = v[close - 1].points.at(2);
        EXPECT_EQ(end.x, start.x);
        EXPECT_EQ(end.y, start.y);
    }

    // A widget point of the selection box as a stage point.
    PointData boxPoint(double x, double y) {
        return testing_support::exactly(x - stage().origin.x, y - stage().origin.y);
    }

    std::string folder;
};

// Each tool's gesture through pointer positions between the hundredths, as
// the toolkit hands them on (a press at the stage's top edge comes as 1.99999
// or -7.6e-06), each on a new document.
TEST_F(PointsOnGridTest, EveryToolKeepsWhatItStoresExactly) {
    const struct {
        const char* name;
        std::function<void()> gesture;
    } cases[] = {
        {"rectangles",
         [&] {
             chooseTool(stagetest::RECTANGLE);
             input->drag(at(469.000004, 1.9999923706), at(539.0000038, 59.99999237));
             chooseTool(stagetest::RECTANGLE);
             input->drag(at(239.0049, 178.99999999999997), at(399.0031, -7.62939e-06));
         }},
        {"oval",
         [&] {
             chooseTool(stagetest::OVAL);
             input->drag(at(10.004, 1.9999923706), at(91.0073, 50.3001));
         }},
        {"closed and open polygons",
         [&] {
             chooseTool(stagetest::POLY);
             for (const PointData& p : {PointData(1.15, 20.155), PointData(60.0031, 20.0049),
                                        PointData(30.0077, 60.7012), PointData(2.2051, 21.0049)}) {
                 click(p.x, p.y);
             }
             expectClosedWhereItStarts(0);
             chooseTool(stagetest::POLY);
             for (const PointData& p : {PointData(100.004, 100.006), PointData(150.29, 100.0049),
                                        PointData(151.0001, 101.3)}) {
                 click(p.x, p.y);
             }
         }},
        {"closed pencil stroke",
         [&] {
             chooseTool(stagetest::PENCIL);
             drag({1.15, 10.006}, {{20.0031, 5.0049},
                                   {40.0077, 10.7012},
                                   {50.2051, 30.0049},
                                   {40.1234, 50.5678},
                                   {20.9999, 40.0101},
                                   {5.555, 20.4449},
                                   {3.0049, 12.0051}});
             expectClosedWhereItStarts(0);
         }},
        {"selection moved, scaled and turned",
         [&] {
             putSelectedRectangle();
             drag({70.5, 60.25}, {{75.0037, 62.0049}, {81.3333, 67.7777}}); // the centre square
             // The N handle, 7 above the box's top edge.
             const PointData north = boxPoint(stage().pivot.x, stage().bboxUL.y - 7);
             drag(north, {{north.x, north.y - 5.0049}, {north.x, north.y - 17.4141}});
             const PointData centre = boxPoint(stage().pivot.x, stage().pivot.y);
             click(centre.x, centre.y); // the selected shape again: rotate mode
             ASSERT_TRUE(stage().rotateMode);
             // The rotation centre, then the NE handle's turn about it.
             drag(boxPoint(stage().pivot.x, stage().pivot.y), {{90.0123, 70.4567}});
             const PointData northEast = boxPoint(stage().bboxLR.x + 7, stage().bboxUL.y - 7);
             drag(northEast, {{northEast.x + 20.0049, northEast.y + 30.0031}, {170.1117, 90.7071}});
         }},
        {"node and control point dragged",
         [&] {
             putSelectedRectangle();
             chooseTool(stagetest::NODE);
             // A box around the rectangle's top right corner selects that
             // node; the corner, then the second control point of the edge
             // below it, follow the pointer.
             drag({110, 20}, {{130, 40}});
             drag({120.5, 30.25}, {{125.0037, 26.0049}, {131.3333, 22.7777}});
             const PointData control = frame().at(5).points.at(1);
             drag(control, {{control.x + 9.0049, control.y + 7.0031}, {145.7071, 66.1117}});
         }},
        {"selection stretched in the panel",
         [&] {
             putSelectedRectangle();
             testing_support::enterText(window->m_EntryWidth, "77");
             testing_support::enterText(window->m_EntryHeight, "33");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.gesture();
        expectKeptExactly();
        action("New"); // the document was just saved: nothing to ask
        ASSERT_TRUE(frame().empty());
    }
}

// A move by whole pixels keeps the hundredths the shape had: 2.13 moved by
// 6 is 8.13, not the 8.12 that truncating 8.1299999999999990 would give.
TEST_F(PointsOnGridTest, SelectionMovedByWholePixels) {
    put(testing_support::rectangleShape(2.13, 4.22, 100, 60, ColorData(200, 10, 10, 255))
            .vectorData);
    ASSERT_EQ(frame().at(3).points.at(0).x, 2.13);
    ASSERT_EQ(frame().at(3).points.at(0).y, 4.22);
    chooseTool(stagetest::SELECT);
    click(52, 34);
    ASSERT_EQ(stage().getSelectedShapes().size(), 1u);
    const PointData centre = boxPoint(stage().pivot.x, stage().pivot.y);
    std::vector<PointData> path;
    for (int k = 1; k <= 6; ++k) {
        path.push_back(testing_support::exactly(centre.x + k, centre.y + k));
    }
    drag(centre, path);
    const PointData start = frame().at(3).points.at(0);
    EXPECT_EQ(start.x, 8.13);
    EXPECT_EQ(start.y, 10.22);
    expectKeptExactly();
}

} // namespace
