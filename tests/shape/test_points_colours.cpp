// Points and colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "shape/anchordata.h"
#include "shape/colordata.h"
#include "shape/pointdata.h"
#include "shape/strokecolordata.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Dividing the integer limit by 100.0 rounds once, to the double nearest 21474836.47, so it is the
// same double as the literal in the table and can be compared exactly.
const double kMax = INT32_MAX / 100.0; // 21474836.47
const double kMin = INT32_MIN / 100.0; // -21474836.48

// One row of the rule: in is the raw coordinate and out the exact double it must be stored as. The
// comparison has no tolerance, so out must be the double nearest its decimal.
struct HundredthsCase {
    const char* name;
    double in;
    double out;
};

// The hundredths rule, including the implementer's choice for values that
// the rule cannot hold: NaN becomes 0, a hundredfold beyond the signed 32-bit
// range (infinities included) is clamped to INT32_MIN / 100 or INT32_MAX / 100.
const HundredthsCase kHundredths[] = {
    {"zero", 0.0, 0.0},
    {"0.29 loses a hundredth", 0.29, 0.28},
    {"-0.29 toward zero", -0.29, -0.28},
    {"12.345 truncates", 12.345, 12.34},
    {"-12.345 truncates toward zero", -12.345, -12.34},
    {"12.999 truncates, not rounds", 12.999, 12.99},
    {"1.16 is just below 116 hundredths", 1.16, 1.15},
    {"integer stays", 3.0, 3.0},
    {"0.28 is a fixed point", 0.28, 0.28},
    {"12.34 is a fixed point", 12.34, 12.34},
    {"below a hundredth", 0.009, 0.0},
    {"negative below a hundredth", -0.009, 0.0},
    {"largest representable hundredfold", 21474836.47, kMax},
    {"hundredfold exactly 2^31 clamps", 21474836.48, kMax},
    {"far above the range clamps", 3e7, kMax},
    {"smallest representable hundredfold", -21474836.48, kMin},
    {"just below the range clamps", -21474836.49, kMin},
    {"far below the range clamps", -1e300, kMin},
    {"+infinity clamps to the largest", kInf, kMax},
    {"-infinity clamps to the smallest", -kInf, kMin},
    {"NaN becomes 0", kNaN, 0.0},
};

TEST(PointsAndColours, HundredthsRuleTable) {
    for (const HundredthsCase& c : kHundredths) {
        SCOPED_TRACE(c.name);
        // Each input is tried as x alone and as y alone, with 0 in the other place, so swapped
        // coordinates or one that skips the rule would show.
        PointData px(c.in, 0);
        PointData py(0, c.in);
        EXPECT_EQ(px.x, c.out);
        EXPECT_EQ(px.y, 0.0);
        EXPECT_EQ(py.y, c.out);
        EXPECT_EQ(py.x, 0.0);
        // Anchors have to follow the same rule as plain points, here on both coordinates at once.
        AnchorData a(c.in, c.in);
        EXPECT_EQ(a.x, c.out);
        EXPECT_EQ(a.y, c.out);
    }
}

TEST(PointsAndColours, DefaultPointsAreOrigin) {
    PointData p;
    AnchorData a;
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(a.x, 0.0);
    EXPECT_EQ(a.y, 0.0);
}

TEST(PointsAndColours, CopyKeepsStoredValues) {
    PointData p(1.16, 1.16);
    // 1.16 * 100 is 115.99999999999999 as a double, which truncates to 115. An ASSERT, because the
    // checks below mean nothing unless 1.15 was stored.
    ASSERT_EQ(p.x, 1.15);
    PointData copy(p);
    PointData assigned;
    assigned = p;
    // Copying must not apply the rule again: 1.15 * 100 is 114.99999999999999, so a second
    // truncation would give 1.14.
    EXPECT_EQ(copy.x, 1.15);
    EXPECT_EQ(assigned.y, 1.15);
}

// A clone keeps every value that lies on the hundredths grid, however often
// it is cloned; the values the old rebuild wore down are among them.
TEST(PointsAndColours, CloneKeepsEveryHundredthsValue) {
    // Covers every hundredth from -3000.00 to 3000.00, with y as the mirror of x. ASSERT stops at
    // the first bad value instead of reporting up to 600001 of them.
    for (int k = -300000; k <= 300000; ++k) {
        PointData p;
        // The fields are written directly because the constructor would truncate first, turning
        // 1.16 into 1.15 before clone() saw it.
        p.x = k / 100.0;
        p.y = -k / 100.0;
        const PointData c = p.clone().clone().clone();
        ASSERT_EQ(c.x, p.x) << k;
        ASSERT_EQ(c.y, p.y) << k;
    }
    PointData drifted;
    drifted.x = 1.16; // a project file's 1.16, as the reader keeps it
    drifted.y = 10.2; // an oval's control point
    PointData c = drifted;
    for (int i = 0; i < 10; ++i) {
        c = c.clone();
    }
    EXPECT_EQ(c.x, 1.16);
    EXPECT_EQ(c.y, 10.2);
    // The ends of the range are on the grid too, so cloning must neither clamp them further inward
    // nor overflow.
    EXPECT_EQ(PointData(kMax, kMin).clone().x, kMax);
    EXPECT_EQ(PointData(kMax, kMin).clone().y, kMin);
}

// A value off the grid (written directly by a tool or a tween) is kept to
// hundredths by the rule once, and stays there.
TEST(PointsAndColours, CloneTruncatesOffGridValuesOnce) {
    PointData raw;
    raw.x = 2.555;
    raw.y = kInf;
    PointData rc = raw.clone();
    EXPECT_EQ(rc.x, 2.55);
    EXPECT_EQ(rc.y, kMax);
    // 2.55 * 100 is 254.99999999999997, so a clone that only truncated would drop to 2.54 here.
    // The value has to be recognised as already on the grid.
    EXPECT_EQ(rc.clone().clone().x, 2.55);
    raw.x = -0.009;
    raw.y = kNaN;
    EXPECT_EQ(raw.clone().x, 0.0);
    EXPECT_EQ(raw.clone().y, 0.0);

    AnchorData a;
    a.x = 1.16;
    a.y = 12.345;
    AnchorData ac = a.clone();
    // The choice is made for each coordinate separately: x is on the grid and stays, while y in
    // the same clone is cut to 12.34.
    EXPECT_EQ(ac.x, 1.16);
    EXPECT_EQ(ac.y, 12.34);
}

// A sum of grid values that double arithmetic left a unit of the last
// place below the grid is on the grid all the same: a shape at x 2.13 moved
// by 6 stays at 8.13. A pointer position between the hundredths, however
// near, goes through the rule.
TEST(PointsAndColours, CloneTakesSumsOfGridValuesAsGridValues) {
    for (int a = -3000; a <= 3000; a += 7) {
        for (int b = -500; b <= 500; b += 3) {
            PointData p;
            p.x = a / 100.0 + b / 100.0;
            p.y = a / 100.0 - b / 100.0;
            const PointData c = p.clone();
            // The expected value comes from one division of the integer sum and is rounded once.
            // p.x was rounded in two divisions and an addition, so it can differ in the last
            // place, and clone() has to bring both to the same double.
            ASSERT_EQ(c.x, (a + b) / 100.0) << a << " + " << b;
            ASSERT_EQ(c.y, (a - b) / 100.0) << a << " - " << b;
        }
    }
    const struct {
        // 1.9999923706 is less than 0.00001 short of 2 and still becomes 1.99, so the allowance
        // for rounding errors in sums has to be far narrower than that.
        double raw, kept;
    } pointer[] = {{1.9999923706, 1.99}, {469.000004, 469}, {-0.000007629, 0}, {-1.0000001, -1}};
    for (const auto& c : pointer) {
        PointData p;
        p.x = c.raw;
        EXPECT_EQ(p.clone().x, c.kept) << c.raw;
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign needs its own check. It matters for
        // the row kept as 0; with other rows the condition is false whatever the sign.
        EXPECT_FALSE(std::signbit(p.clone().x) && c.kept == 0) << c.raw << " kept as -0";
    }
}

// colour is built by the constructor under test; r, g, b and a are the channels expected after
// clamping, and text is the expected toString().
struct ColourCase {
    const char* name;
    ColorData colour;
    unsigned int r, g, b, a;
    const char* text;
};

TEST(PointsAndColours, ColourClampingAndTextTable) {
    const ColourCase cases[] = {
        {"default is opaque white", ColorData(), 255, 255, 255, 255, "(255, 255, 255, 255)"},
        {"three channels take alpha 255", ColorData(0, 0, 0), 0, 0, 0, 255, "(0, 0, 0, 255)"},
        {"channels above 255 clamp", ColorData(300, 256, 255, 1000), 255, 255, 255, 255,
         "(255, 255, 255, 255)"},
        {"default fill colour", ColorData(239, 41, 41, 255), 239, 41, 41, 255,
         "(239, 41, 41, 255)"},
        {"transparent black", ColorData(0, 0, 0, 0), 0, 0, 0, 0, "(0, 0, 0, 0)"},
        {"largest unsigned clamps", ColorData(UINT32_MAX, 1, 2, UINT32_MAX), 255, 1, 2, 255,
         "(255, 1, 2, 255)"},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        ColorData col = c.colour;
        EXPECT_EQ(col.getR(), c.r);
        EXPECT_EQ(col.getG(), c.g);
        EXPECT_EQ(col.getB(), c.b);
        EXPECT_EQ(col.getA(), c.a);
        EXPECT_EQ(col.toString(), c.text);
        EXPECT_TRUE(col.clone().equalTo(col));
    }
}

TEST(PointsAndColours, SettersClampAndEqualToComparesAllChannels) {
    ColorData c;
    c.setR(10);
    // 256 is the first value over the limit; it must become 255 rather than wrap to 0 as a byte
    // would.
    c.setG(256);
    c.setB(7);
    c.setA(99999);
    EXPECT_EQ(c.toString(), "(10, 255, 7, 255)");

    ColorData d(10, 255, 7, 254);
    EXPECT_FALSE(c.equalTo(d)); // only alpha differs
    d.setA(255);
    EXPECT_TRUE(c.equalTo(d));

    ColorData e;
    // e starts as opaque white, so all four channels, alpha included, have to come from the
    // argument.
    e.copy(ColorData(1, 2, 3, 4));
    EXPECT_EQ(e.toString(), "(1, 2, 3, 4)");
}

TEST(PointsAndColours, StrokeThicknessTable) {
    struct {
        const char* name;
        double in;
        double out;
    } cases[] = {
        {"negative stored as 0", -2.5, 0.0},
        {"half kept", 0.5, 0.5},
        {"zero", 0.0, 0.0},
        {"negative zero", -0.0, 0.0},
        {"large kept", 1e6, 1e6},
        {"NaN stored as 0", kNaN, 0.0},
        {"-inf stored as 0", -kInf, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A single number is taken as the thickness, not as a channel, so the colour stays opaque
        // white. The setter is tried below with the same input, as both ways in must turn negative
        // values and NaN into 0.
        StrokeColorData s(c.in);
        EXPECT_EQ(s.getThickness(), c.out);
        EXPECT_EQ(s.getR(), 255u);
        EXPECT_EQ(s.getA(), 255u);
        StrokeColorData t;
        t.setThickness(c.in);
        EXPECT_EQ(t.getThickness(), c.out);
    }
}

TEST(PointsAndColours, StrokeConstructorsCloneAndText) {
    StrokeColorData d;
    EXPECT_EQ(d.getThickness(), 0.0);
    EXPECT_EQ(d.toString(), "(255, 255, 255, 255, 0)");

    StrokeColorData s(164, 0, 0);
    EXPECT_EQ(s.getA(), 255u);
    EXPECT_EQ(s.getThickness(), 0.0);

    StrokeColorData t(10, 20, 300, 40);
    t.setThickness(2.25);
    StrokeColorData c = t.clone();
    EXPECT_TRUE(c.equalTo(t));
    EXPECT_EQ(c.getThickness(), 2.25);
    EXPECT_EQ(c.toString(), "(10, 20, 255, 40, 2.25)");
    t.setThickness(1.0 / 3.0);
    // The text shortens the thickness, but the stored number keeps full precision, which the exact
    // comparison with 1.0 / 3.0 on the copy below confirms.
    EXPECT_EQ(t.toString(), "(10, 20, 255, 40, 0.333333)");

    StrokeColorData copy = t;
    EXPECT_EQ(copy.getThickness(), 1.0 / 3.0);
}

} // namespace
