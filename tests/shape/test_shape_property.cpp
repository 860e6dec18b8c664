// Property test of the shape operations: random command lists
// with random valid, invalid and out-of-range selections never make an
// operation read or write outside the list (the sanitizers of scripts/test
// watch every access), answers name commands inside the list, the reordering
// operations keep every command, and group followed by ungroup keeps every
// fill run's commands. Fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "shape/vectordatamanager.h"
#include "shape_test_util.h"

namespace {

using shapetest::sameCommand;
using Sel = std::vector<unsigned int>;

constexpr unsigned kSeed = 20260310u;

// A random list: mostly well-formed shapes, with random commands mixed in,
// commands before the first shape, and point counts that break the invariant.
VectorDataManager randomList(std::mt19937& rng) {
    std::uniform_int_distribution<int> coin(0, 99);
    std::uniform_real_distribution<double> coord(-500, 500);
    auto pt = [&] { return PointData(coord(rng), coord(rng)); };
    VectorDataManager m;
    const int shapes = std::uniform_int_distribution<int>(0, 12)(rng);
    unsigned tag = 1;
    if (coin(rng) < 20)
        m.vectorData.push_back(shapetest::tagged(VectorData::TYPE_STROKE, tag++));
    for (int s = 0; s < shapes; ++s) {
        m.vectorData.push_back(shapetest::tagged(VectorData::TYPE_INIT, tag++, {pt()}));
        const int runs = std::uniform_int_distribution<int>(0, 3)(rng);
        for (int r = 0; r < runs; ++r) {
            m.vectorData.push_back(shapetest::tagged(VectorData::TYPE_FILL, tag++));
            m.vectorData.push_back(shapetest::tagged(VectorData::TYPE_STROKE, tag++));
            m.vectorData.push_back(shapetest::tagged(VectorData::TYPE_MOVE, tag++, {pt()}));
            const int segs = std::uniform_int_distribution<int>(0, 4)(rng);
            for (int k = 0; k < segs; ++k)
                m.vectorData.push_back(shapetest::tagged(coin(rng) < 80
                                                             ? VectorData::TYPE_CURVE_CUBIC
                                                             : VectorData::TYPE_CURVE_QUADRATIC,
                                                         tag++, {pt(), pt(), pt()}));
            if (coin(rng) < 50)
                m.vectorData.push_back(shapetest::tagged(VectorData::TYPE_CLOSE_PATH, tag++));
            m.vectorData.push_back(shapetest::tagged(VectorData::TYPE_ENDFILL, tag++));
        }
        // Noise: any kind with any number of points (0 to 4).
        while (coin(rng) < 25) {
            auto kind =
                static_cast<VectorData::type>(std::uniform_int_distribution<int>(1, 10)(rng));
            std::vector<PointData> pts(std::uniform_int_distribution<std::size_t>(0, 4)(rng));
            for (auto& p : pts)
                p = pt();
            m.vectorData.push_back(shapetest::tagged(kind, tag++, pts));
        }
    }
    return m;
}

std::vector<unsigned int> initIndices(const VectorDataManager& m) {
    Sel r;
    for (std::size_t i = 0; i < m.vectorData.size(); ++i)
        if (m.vectorData[i].vectorType == VectorData::TYPE_INIT)
            r.push_back(static_cast<unsigned>(i));
    return r;
}

// Valid: distinct TYPE_INIT indices. Otherwise any mix of valid, repeated,
// non-TYPE_INIT, just-outside and far-outside entries.
Sel randomSelection(std::mt19937& rng, const VectorDataManager& m, bool valid) {
    Sel inits = initIndices(m);
    std::shuffle(inits.begin(), inits.end(), rng);
    Sel sel;
    if (valid) {
        const std::size_t k =
            inits.empty() ? 0 : std::uniform_int_distribution<std::size_t>(0, inits.size())(rng);
        sel.assign(inits.begin(), inits.begin() + static_cast<std::ptrdiff_t>(k));
        return sel;
    }
    const std::size_t n = m.vectorData.size();
    const int k = std::uniform_int_distribution<int>(0, 40)(rng);
    for (int i = 0; i < k; ++i) {
        switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
        case 0:
            if (!inits.empty())
                sel.push_back(inits[rng() % inits.size()]);
            break;
        case 1:
            if (n)
                sel.push_back(static_cast<unsigned>(rng() % n));
            break;
        case 2:
            sel.push_back(static_cast<unsigned>(n + rng() % 3));
            break;
        case 3:
            sel.push_back(0xFFFFFFFFu - static_cast<unsigned>(rng() % 3));
            break;
        case 4:
            sel.push_back(static_cast<unsigned>(rng()));
            break;
        default:
            if (!sel.empty())
                sel.push_back(sel[rng() % sel.size()]);
        }
    }
    return sel;
}

// The commands of a list as a sorted list of tags (every command has a
// distinct tag in its thickness, new TYPE_INIT commands have 0).
std::vector<unsigned> tags(const VectorDataManager& m, bool skipInit) {
    std::vector<unsigned> t;
    for (const VectorData& v : m.vectorData)
        if (!(skipInit && v.vectorType == VectorData::TYPE_INIT))
            t.push_back(static_cast<unsigned>(v.stroke.getThickness()));
    std::sort(t.begin(), t.end());
    return t;
}

void expectInside(const Sel& answer, const VectorDataManager& m) {
    for (unsigned a : answer)
        EXPECT_LT(a, m.vectorData.size());
}

TEST(ShapeOperationsProperty, RandomListsAndSelections) {
    std::mt19937 rng(kSeed);
    for (int round = 0; round < 1500; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const VectorDataManager base = randomList(rng);
        const bool valid = round % 2 == 0;
        const Sel sel = randomSelection(rng, base, valid);
        const std::size_t n = base.vectorData.size();
        const std::vector<unsigned> allTags = tags(base, false);

        { // reordering keeps every command
            VectorDataManager m = base;
            expectInside(m.raiseSelectedShape(sel), m);
            EXPECT_EQ(tags(m, false), allTags);
            m = base;
            expectInside(m.lowerSelectedShape(sel), m);
            EXPECT_EQ(tags(m, false), allTags);
            m = base;
            expectInside(m.raiseToTopSelectedShape(sel), m);
            EXPECT_EQ(tags(m, false), allTags);
            m = base;
            expectInside(m.lowerToBottomSelectedShape(sel), m);
            EXPECT_EQ(tags(m, false), allTags);
        }
        { // copy, paste, duplicate, delete
            VectorDataManager m = base;
            std::vector<VectorData> copy = m.copySelectedShapes(sel);
            EXPECT_LE(copy.size(), n);
            Sel pasted = m.pasteSelectedShapes(copy);
            EXPECT_EQ(pasted.size(), copy.size());
            expectInside(pasted, m);
            m = base;
            Sel dup = m.duplicateShapes(sel);
            EXPECT_EQ(m.vectorData.size(), n + dup.size());
            expectInside(dup, m);
            m = base;
            const bool deleted = m.deleteSelectedShapes(sel);
            EXPECT_EQ(m.vectorData.size(), deleted ? n - copy.size() : n);
        }
        { // group, ungroup
            VectorDataManager m = base;
            expectInside(m.groupSelectedShapes(sel), m);
            EXPECT_EQ(tags(m, true), tags(base, true));
            m = base;
            expectInside(m.ungroupSelectedShapes(sel), m);
            EXPECT_EQ(tags(m, true), tags(base, true));
        }
        { // flips and recentring change no structure
            VectorDataManager m = base;
            m.flipHorizontalSelectedShape(sel);
            m.flipVerticalSelectedShape(sel);
            m.recenterRotationPoint(sel);
            ASSERT_EQ(m.vectorData.size(), n);
            for (std::size_t i = 0; i < n; ++i) {
                EXPECT_EQ(m.vectorData[i].vectorType, base.vectorData[i].vectorType);
                EXPECT_EQ(m.vectorData[i].points.size(), base.vectorData[i].points.size());
            }
        }
    }
}

TEST(ShapeOperationsProperty, GroupThenUngroupKeepsEveryFillRun) {
    std::mt19937 rng(kSeed + 1);
    for (int round = 0; round < 1500; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const VectorDataManager base = randomList(rng);
        const Sel sel = randomSelection(rng, base, round % 3 != 0);
        VectorDataManager m = base;
        const std::vector<VectorData> selected = m.copySelectedShapes(sel);
        Sel grouped = m.groupSelectedShapes(sel);
        if (selected.empty() || sel.size() > base.vectorData.size()) {
            // Nothing selected, or the delete step refuses a selection with
            // more entries than the list has commands: nothing changes.
            EXPECT_TRUE(grouped.empty());
            ASSERT_EQ(m.vectorData.size(), base.vectorData.size());
            continue;
        }
        ASSERT_FALSE(grouped.empty());
        const std::size_t groupStart = grouped.front();
        ASSERT_EQ(m.vectorData[groupStart].vectorType, VectorData::TYPE_INIT);
        ASSERT_EQ(m.vectorData.size(), groupStart + grouped.size());
        // The group holds the selected shapes' commands in order, one pivot.
        std::vector<VectorData> expected;
        for (std::size_t i = 0; i < selected.size(); ++i)
            if (i == 0 || selected[i].vectorType != VectorData::TYPE_INIT)
                expected.push_back(selected[i]);
        ASSERT_EQ(grouped.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(sameCommand(m.vectorData[groupStart + i], expected[i]));
        const std::vector<VectorData> before(
            m.vectorData.begin(), m.vectorData.begin() + static_cast<std::ptrdiff_t>(groupStart));

        Sel ungrouped = m.ungroupSelectedShapes(grouped);
        ASSERT_FALSE(ungrouped.empty());
        EXPECT_EQ(ungrouped.front(), groupStart);
        EXPECT_EQ(m.vectorData.size(), groupStart + ungrouped.size());
        // Unselected commands untouched, in order.
        for (std::size_t i = 0; i < groupStart; ++i)
            EXPECT_TRUE(sameCommand(m.vectorData[i], before[i]));
        // Every non-TYPE_INIT command of the selected shapes, in order: each
        // fill run is kept whole.
        std::vector<VectorData> kept;
        for (std::size_t i = groupStart; i < m.vectorData.size(); ++i)
            if (m.vectorData[i].vectorType != VectorData::TYPE_INIT)
                kept.push_back(m.vectorData[i]);
        std::vector<VectorData> want;
        for (const VectorData& v : selected)
            if (v.vectorType != VectorData::TYPE_INIT)
                want.push_back(v);
        ASSERT_EQ(kept.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_TRUE(sameCommand(kept[i], want[i]));
        // Every fill run now starts a shape of its own when it follows another run.
        for (std::size_t i = groupStart + 1; i < m.vectorData.size(); ++i)
            if (m.vectorData[i].vectorType == VectorData::TYPE_FILL &&
                m.vectorData[i - 1].vectorType == VectorData::TYPE_ENDFILL)
                ADD_FAILURE() << "fill run at " << i << " was not split off";
    }
}

} // namespace
