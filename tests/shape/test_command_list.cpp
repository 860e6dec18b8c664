// Command list and builders.
#include <gtest/gtest.h>

#include "shape/vectordatamanager.h"
#include "shape_test_util.h"
#include "stage/stage.h"

namespace {

using shapetest::sameCommand;

// Sets the stage's current colours for a test and restores them afterwards.
class BuilderTest : public ::testing::Test {
protected:
    // On an empty list the builders take missing colours from these statics, so they must be set
    // before a builder runs. Thickness needs its own call because the four-channel constructor
    // leaves it at 0.
    void SetUp() override {
        savedFill = TovuStage::fillColor;
        savedStroke = TovuStage::stroke;
        TovuStage::fillColor = ColorData(239, 41, 41, 255);
        TovuStage::stroke = StrokeColorData(164, 0, 0, 255);
        TovuStage::stroke.setThickness(1.5);
    }
    // The colours are static members shared by the whole test program; without the restore, later
    // tests would start with this fixture's red.
    void TearDown() override {
        TovuStage::fillColor = savedFill;
        TovuStage::stroke = savedStroke;
    }
    ColorData savedFill;
    StrokeColorData savedStroke;
};

// The template of a non-empty list: its last command, a TYPE_STROKE with
// fill (1, 2, 3, 4) and stroke (10, 20, 30, 255) thickness 2.
VectorDataManager nonEmpty() {
    VectorDataManager m;
    // Filled in by hand rather than with addLineStyle, so the template does not depend on the
    // builders it is used to test. Its colours differ from the stage's, which lets a test tell the
    // two sources apart.
    VectorData s(VectorData::TYPE_STROKE);
    s.fillColor = ColorData(1, 2, 3, 4);
    s.stroke = StrokeColorData(10, 20, 30, 255);
    s.stroke.setThickness(2);
    m.vectorData.push_back(s);
    return m;
}

// One builder and what it must append. BuilderColoursTable runs the row on an empty list and on
// nonEmpty(), because colours the builder is not given come from the stage in the first case and
// from the last command in the second.
struct BuilderCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*build)(VectorDataManager&);
    VectorData::type kind;
    // Expected colours on an empty list and on nonEmpty(); "stage" and "last"
    // mean the stage's current colours and the template's colours.
    const char* fillEmpty;
    const char* strokeEmpty;
    const char* fillNonEmpty;
    const char* strokeNonEmpty;
    // Number of points the appended command must hold: 1 for an init or a move, 3 for a curve or a
    // line, 0 for the rest.
    std::size_t points;
};

// addFill replaces the fill and inherits the stroke, addLineStyle does the reverse, and addEndFill
// uses fixed colours whatever the list holds. A text fill leaves the fill colour at opaque white.
// addInit() without a pivot still stores one point.
const BuilderCase kBuilders[] = {
    {"addInit()", [](VectorDataManager& m) { m.addInit(); }, VectorData::TYPE_INIT, "stage",
     "stage", "last", "last", 1},
    {"addInit(pivot)", [](VectorDataManager& m) { m.addInit(PointData(4, 5)); },
     VectorData::TYPE_INIT, "stage", "stage", "last", "last", 1},
    {"addFill(colour)", [](VectorDataManager& m) { m.addFill(ColorData(9, 8, 7, 6)); },
     VectorData::TYPE_FILL, "(9, 8, 7, 6)", "stage", "(9, 8, 7, 6)", "last", 0},
    {"addFill(text)", [](VectorDataManager& m) { m.addFill(std::string("url(#g)")); },
     VectorData::TYPE_FILL, "(255, 255, 255, 255)", "stage", "(255, 255, 255, 255)", "last", 0},
    {"addLineStyle",
     [](VectorDataManager& m) {
         StrokeColorData s(7, 7, 7, 7);
         s.setThickness(4);
         m.addLineStyle(s);
     },
     VectorData::TYPE_STROKE, "stage", "(7, 7, 7, 7, 4)", "last", "(7, 7, 7, 7, 4)", 0},
    {"addMove", [](VectorDataManager& m) { m.addMove(PointData(1, 1)); }, VectorData::TYPE_MOVE,
     "stage", "stage", "last", "last", 1},
    {"addCubic",
     [](VectorDataManager& m) { m.addCubic(PointData(1, 1), PointData(2, 2), PointData(3, 3)); },
     VectorData::TYPE_CURVE_CUBIC, "stage", "stage", "last", "last", 3},
    {"addQuadratic",
     [](VectorDataManager& m) {
         m.addQuadratic(PointData(1, 1), PointData(2, 2), PointData(3, 3));
     },
     VectorData::TYPE_CURVE_QUADRATIC, "stage", "stage", "last", "last", 3},
    {"addLinePoly", [](VectorDataManager& m) { m.addLinePoly(PointData(10, 10), 0, 0); },
     VectorData::TYPE_CURVE_CUBIC, "stage", "stage", "last", "last", 3},
    {"addLine", [](VectorDataManager& m) { m.addLine(PointData(3, 3)); },
     VectorData::TYPE_CURVE_CUBIC, "stage", "stage", "last", "last", 3},
    {"addClosePath", [](VectorDataManager& m) { m.addClosePath(); }, VectorData::TYPE_CLOSE_PATH,
     "stage", "stage", "last", "last", 0},
    {"addEndFill", [](VectorDataManager& m) { m.addEndFill(); }, VectorData::TYPE_ENDFILL,
     "(0, 0, 0, 0)", "(255, 255, 255, 0, 0)", "(0, 0, 0, 0)", "(255, 255, 255, 0, 0)", 0},
};

// Returns the text to compare with toString(): the two keywords are looked up, and anything else
// is taken as the literal text. With "last" the list must not be empty, since back() on an empty
// vector is undefined, and it must be the state before the builder ran, or the new command would
// be compared with itself.
std::string expectFill(const char* spec, VectorDataManager& before) {
    std::string s = spec;
    if (s == "stage")
        return TovuStage::fillColor.toString();
    if (s == "last")
        return before.vectorData.back().fillColor.toString();
    return s;
}

// Works like expectFill, but the stroke's text ends with the thickness, so an inherited thickness
// is checked too.
std::string expectStroke(const char* spec, VectorDataManager& before) {
    std::string s = spec;
    if (s == "stage")
        return TovuStage::stroke.toString();
    if (s == "last")
        return before.vectorData.back().stroke.toString();
    return s;
}

TEST_F(BuilderTest, BuilderColoursTable) {
    for (const BuilderCase& c : kBuilders) {
        SCOPED_TRACE(c.name);
        {
            VectorDataManager m;
            c.build(m);
            // Stops here if nothing was appended, as back() below needs an element.
            ASSERT_EQ(m.vectorData.size(), 1u);
            VectorData& v = m.vectorData.back();
            EXPECT_EQ(v.getType(), c.kind);
            EXPECT_EQ(v.fillColor.toString(), expectFill(c.fillEmpty, m));
            EXPECT_EQ(v.stroke.toString(), expectStroke(c.strokeEmpty, m));
            EXPECT_EQ(v.points.size(), c.points);
            EXPECT_EQ(v.getPointCount(), c.points);
        }
        {
            VectorDataManager m = nonEmpty();
            // A copy from before the call supplies the "last" colours and shows below that the
            // existing command was left alone.
            VectorDataManager before = m;
            c.build(m);
            ASSERT_EQ(m.vectorData.size(), 2u);
            EXPECT_TRUE(sameCommand(m.vectorData[0], before.vectorData[0]));
            VectorData& v = m.vectorData.back();
            EXPECT_EQ(v.getType(), c.kind);
            EXPECT_EQ(v.fillColor.toString(), expectFill(c.fillNonEmpty, before));
            EXPECT_EQ(v.stroke.toString(), expectStroke(c.strokeNonEmpty, before));
            EXPECT_EQ(v.points.size(), c.points);
        }
    }
}

TEST_F(BuilderTest, MoveOnEmptyListTakesStageColours) {
    VectorDataManager m;
    m.addMove(PointData(0, 0));
    EXPECT_TRUE(m.vectorData[0].fillColor.equalTo(TovuStage::fillColor));
    EXPECT_TRUE(m.vectorData[0].stroke.equalTo(TovuStage::stroke));
    EXPECT_EQ(m.vectorData[0].stroke.getThickness(), 1.5);

    VectorDataManager n = nonEmpty();
    n.addMove(PointData(0, 0));
    EXPECT_EQ(n.vectorData[1].stroke.toString(), "(10, 20, 30, 255, 2)");
}

TEST_F(BuilderTest, InitAfterEndFillCarriesEndFillColours) {
    VectorDataManager m = nonEmpty();
    // The last command is used whatever its type: the list becomes stroke, end fill, init, and the
    // init copies the end fill's transparent colours, not the template's (1, 2, 3, 4).
    m.addEndFill();
    m.addInit();
    EXPECT_EQ(m.vectorData[2].fillColor.toString(), "(0, 0, 0, 0)");
    EXPECT_EQ(m.vectorData[2].stroke.toString(), "(255, 255, 255, 0, 0)");
    ASSERT_EQ(m.vectorData[2].points.size(), 1u);
    EXPECT_EQ(m.vectorData[2].points[0].x, 0.0);
}

TEST_F(BuilderTest, PointsPassedInAreStoredUnchanged) {
    // Set through the fields because the two-argument constructor cuts to hundredths, which would
    // turn 1.155 into 1.15 before the builders saw it.
    PointData raw;
    raw.x = 1.155; // not a hundredths value; the builders must not rebuild it
    raw.y = -2.999;
    VectorDataManager m;
    m.addInit(raw);
    m.addMove(raw);
    m.addCubic(raw, raw, raw);
    EXPECT_EQ(m.vectorData[0].points[0].x, 1.155);
    EXPECT_EQ(m.vectorData[1].points[0].y, -2.999);
    EXPECT_EQ(m.vectorData[2].points[2].x, 1.155);
}

struct MidpointCase {
    const char* name;
    bool poly; // addLinePoly(p, x, y) or addMove(from) + addLine(p)
    double fromX, fromY, px, py;
    double mx, my;
};

TEST_F(BuilderTest, LineMidpointsTable) {
    // The midpoint is the halved sum, cut toward zero to hundredths: (0 + 0.03) / 2 = 0.015 gives
    // 0.01, -0.015 gives -0.01, and 24.69 / 2 = 12.345 gives 12.34.
    const MidpointCase cases[] = {
        {"addLinePoly (10,10) from (0,0)", true, 0, 0, 10, 10, 5, 5},
        {"addLinePoly odd hundredths", true, 0, 0, 0.03, 0, 0.01, 0},
        {"addLinePoly negative", true, 0, 0, -0.03, -1, -0.01, -0.5},
        {"addLinePoly from elsewhere", true, 2, 4, 10, 10, 6, 7},
        {"addLine (3,3) after move (0,0)", false, 0, 0, 3, 3, 1.5, 1.5},
        {"addLine end (0.03,0) midpoint truncated", false, 0, 0, 0.03, 0, 0.01, 0},
        {"addLine 12.345 midpoint", false, 0, 0, 24.69, 0, 12.34, 0},
    };
    for (const MidpointCase& c : cases) {
        SCOPED_TRACE(c.name);
        VectorDataManager m;
        if (c.poly) {
            m.addLinePoly(PointData(c.px, c.py), c.fromX, c.fromY);
        } else {
            // addLine has no start argument and continues from the last command's last point, so a
            // move has to come first.
            m.addMove(PointData(c.fromX, c.fromY));
            m.addLine(PointData(c.px, c.py));
        }
        const VectorData& v = m.vectorData.back();
        EXPECT_EQ(v.vectorType, VectorData::TYPE_CURVE_CUBIC);
        ASSERT_EQ(v.points.size(), 3u);
        EXPECT_EQ(v.points[0].x, c.mx);
        EXPECT_EQ(v.points[0].y, c.my);
        EXPECT_EQ(v.points[1].x, c.mx);
        EXPECT_EQ(v.points[1].y, c.my);
        // The expected end is built with the same constructor as the argument, so both have been
        // through the same truncation.
        EXPECT_EQ(v.points[2].x, PointData(c.px, c.py).x);
        EXPECT_EQ(v.points[2].y, PointData(c.px, c.py).y);
    }
}

TEST_F(BuilderTest, AddLineTakesLastCommandsColoursAndLastPoint) {
    VectorDataManager m;
    m.addCubic(PointData(0, 0), PointData(0, 0), PointData(8, 2));
    // Changed after the cubic was appended, so the line can get (5, 5, 5, 5) from that command and
    // not from the stage. The line starts at the cubic's third point: (8 + 0) / 2 = 4 and (2 + 0)
    // / 2 = 1.
    m.vectorData.back().fillColor = ColorData(5, 5, 5, 5);
    m.addLine(PointData(0, 0));
    const VectorData& v = m.vectorData.back();
    EXPECT_EQ(v.points[0].x, 4.0);
    EXPECT_EQ(v.points[0].y, 1.0);
    EXPECT_EQ(v.fillColor.toString(), "(5, 5, 5, 5)");
}

TEST_F(BuilderTest, AddLineWithoutAPreviousPointStartsAtOrigin) {
    // Left to the implementer: on an empty list the segment starts at (0, 0)
    // with the stage's colours; after a command with no point, at (0, 0)
    // with that command's colours.
    VectorDataManager m;
    m.addLine(PointData(4, 6));
    EXPECT_EQ(m.vectorData[0].points[0].x, 2.0);
    EXPECT_EQ(m.vectorData[0].points[0].y, 3.0);
    EXPECT_TRUE(m.vectorData[0].fillColor.equalTo(TovuStage::fillColor));

    VectorDataManager n = nonEmpty();
    n.addLine(PointData(4, 6));
    EXPECT_EQ(n.vectorData[1].points[1].x, 2.0);
    EXPECT_EQ(n.vectorData[1].stroke.toString(), "(10, 20, 30, 255, 2)");
}

TEST_F(BuilderTest, GenericAppenders) {
    VectorDataManager m = nonEmpty();
    StrokeColorData s(1, 1, 1, 1);
    m.add(VectorData::TYPE_TEXT, ColorData(2, 2, 2, 2), s);
    // The text overload keeps the string and leaves the colour opaque white. The stroke is the one
    // passed in, not the template's, and its thickness is 0 because s was given none.
    m.add(VectorData::TYPE_FILL, std::string("named"), s);
    EXPECT_EQ(m.vectorData[1].vectorType, VectorData::TYPE_TEXT);
    EXPECT_EQ(m.vectorData[1].fillColor.toString(), "(2, 2, 2, 2)");
    EXPECT_TRUE(m.vectorData[1].points.empty());
    EXPECT_EQ(m.vectorData[2].fillColor.toString(), "(255, 255, 255, 255)");
    EXPECT_EQ(m.vectorData[2].getFillString(), "named");
    EXPECT_EQ(m.vectorData[2].stroke.toString(), "(1, 1, 1, 1, 0)");
}

TEST_F(BuilderTest, ListOperations) {
    VectorDataManager m;
    EXPECT_TRUE(m.isEmpty());
    VectorDataManager empty;
    m.push(empty);
    EXPECT_TRUE(m.isEmpty());

    m.addInit();
    EXPECT_FALSE(m.isEmpty());
    VectorDataManager other = nonEmpty();
    m.push(other);
    ASSERT_EQ(m.vectorData.size(), 2u);
    EXPECT_EQ(m.vectorData[1].vectorType, VectorData::TYPE_STROKE);

    std::vector<VectorData> got = m.getVectorData();
    got.clear();
    EXPECT_EQ(m.vectorData.size(), 2u);

    VectorDataManager fromList(m.getVectorData());
    EXPECT_EQ(fromList.vectorData.size(), 2u);
    m.setVectorData({});
    EXPECT_TRUE(m.isEmpty());
    fromList.clear();
    EXPECT_TRUE(fromList.isEmpty());
}

TEST_F(BuilderTest, CloneAndCopyKeepThePoints) {
    VectorDataManager m;
    PointData p;
    p.x = 1.15;
    p.y = 0;
    m.addMove(p);
    m.addFill(std::string("named"));
    VectorDataManager copy = m;
    VectorDataManager c = m.clone();
    EXPECT_EQ(copy.vectorData[0].points[0].x, 1.15);
    EXPECT_EQ(copy.vectorData[1].getFillString(), "named");
    EXPECT_EQ(c.vectorData[0].points[0].x, 1.15);
    // clone() drops the fill text, while the copy constructor above keeps it, so the two are not
    // interchangeable where a named fill matters.
    EXPECT_EQ(c.vectorData[1].getFillString(), "");
    EXPECT_EQ(c.vectorData.size(), 2u);
}

} // namespace
