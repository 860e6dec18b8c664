/*
 * Builds and rearranges a flat list of drawing commands in which each TYPE_INIT starts a shape
 * that runs up to the next TYPE_INIT or the end of the list. The builders append at the end and
 * take their colours from the last command through templateCommand. The shape operations first
 * reduce the selection with validSelectionAscending, then find the shape ranges with nextInitTable
 * or ShapeTable, and finally change vectorData. Several operations are a chain of copy, delete and
 * paste, and that order matters because the selection holds indices into the list as it was before
 * the change. Indices held by a caller go stale once shapes move, so the operations that move
 * shapes answer new ones.
 */
#include "shape/vectordatamanager.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>

#include "stage/stage.h"

namespace {

using Cmds = std::vector<VectorData>;

// Considered points of a command for flipping and recentring: point 0 of a
// TYPE_MOVE, points 0 to 2 of a cubic or quadratic curve; only those that exist.
std::size_t consideredCount(const VectorData& v) {
    switch (v.vectorType) {
    case VectorData::TYPE_MOVE:
        return std::min<std::size_t>(1, v.points.size());
    case VectorData::TYPE_CURVE_CUBIC:
    case VectorData::TYPE_CURVE_QUADRATIC:
        return std::min<std::size_t>(3, v.points.size());
    // TYPE_INIT ends up here, so a shape's pivot neither widens an extent nor moves in a flip.
    // Straight segments from addLine and addLinePoly are cubics and do count.
    default:
        return 0;
    }
}

// Bounding box grown point by point. The four bounds mean nothing until any is true, so callers
// test it first.
struct Extent {
    bool any = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    void take(const PointData& p) {
        // The first point sets all four bounds. Growing from the initial zeros instead would pull
        // the box to the origin: a single point (5, 7) must give 5 to 5 and 7 to 7.
        if (!any) {
            any = true;
            minX = maxX = p.x;
            minY = maxY = p.y;
            return;
        }
        if (p.x < minX)
            minX = p.x;
        if (p.x > maxX)
            maxX = p.x;
        if (p.y < minY)
            minY = p.y;
        if (p.y > maxY)
            maxY = p.y;
    }
};

// Both branches give 2 * c - v: with c 10, 4 becomes 16 and 16 becomes 4. A value on the axis
// stays.
double mirror(double v, double c) {
    if (v < c)
        return v + (c - v) * 2;
    if (v > c)
        return v - (v - c) * 2;
    return v;
}

std::vector<unsigned int> indexRange(std::size_t from, std::size_t count) {
    std::vector<unsigned int> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(static_cast<unsigned int>(from + i));
    return out;
}

} // namespace

VectorDataManager::VectorDataManager() = default;

VectorDataManager::VectorDataManager(std::vector<VectorData> data) : vectorData(std::move(data)) {}

VectorDataManager::~VectorDataManager() = default;

// ---------------------------------------------------------------- list

void VectorDataManager::setVectorData(std::vector<VectorData> data) {
    vectorData = std::move(data);
}

std::vector<VectorData> VectorDataManager::getVectorData() {
    return vectorData;
}

void VectorDataManager::clear() {
    vectorData.clear();
}

void VectorDataManager::push(VectorDataManager other) {
    // The parameter is the callee's own copy, so its commands can be moved out, and pushing a
    // manager onto itself appends its commands once more.
    vectorData.insert(vectorData.end(), std::make_move_iterator(other.vectorData.begin()),
                      std::make_move_iterator(other.vectorData.end()));
}

bool VectorDataManager::isEmpty() {
    return vectorData.empty();
}

VectorDataManager VectorDataManager::clone() {
    VectorDataManager c;
    c.vectorData.reserve(vectorData.size());
    // Goes through VectorData::clone, so fill text is not carried over, whereas the defaulted copy
    // constructor keeps it.
    for (VectorData& v : vectorData)
        c.vectorData.push_back(v.clone());
    return c;
}

// ---------------------------------------------------------------- appenders

void VectorDataManager::add(VectorData::type t, ColorData fill, StrokeColorData stroke) {
    VectorData v(t);
    v.fillColor = fill;
    v.stroke = stroke;
    vectorData.push_back(std::move(v));
}

void VectorDataManager::add(VectorData::type t, std::string fillString, StrokeColorData stroke) {
    VectorData v(t);
    v.fillColor = ColorData();
    v.setFillString(std::move(fillString));
    v.stroke = stroke;
    vectorData.push_back(std::move(v));
}

// Source of the colours a builder starts from: the last command, or the stage's current colours on
// an empty list. Colours therefore run on from command to command, so a move added after a fill
// has that fill's colour without being told. Returned by value, so the later push_back cannot
// invalidate it.
VectorData VectorDataManager::templateCommand() {
    if (!vectorData.empty())
        return vectorData.back();
    VectorData t;
    t.fillColor = TovuStage::fillColor;
    t.stroke = TovuStage::stroke;
    return t;
}

namespace {
// Only the two colours are inherited; points and fill text of the template stay behind.
VectorData fromTemplate(const VectorData& tmpl, VectorData::type t) {
    VectorData v(t);
    v.fillColor = tmpl.fillColor;
    v.stroke = tmpl.stroke;
    return v;
}
} // namespace

void VectorDataManager::addInit() {
    addInit(PointData(0, 0));
}

void VectorDataManager::addInit(PointData pivot) {
    VectorData v = fromTemplate(templateCommand(), VectorData::TYPE_INIT);
    v.setPoints({pivot});
    vectorData.push_back(std::move(v));
}

void VectorDataManager::addFill(ColorData fill) {
    VectorData v = fromTemplate(templateCommand(), VectorData::TYPE_FILL);
    // Only the fill is replaced; the stroke still comes from the template.
    v.fillColor = fill;
    vectorData.push_back(std::move(v));
}

void VectorDataManager::addFill(std::string fillString) {
    VectorData v = fromTemplate(templateCommand(), VectorData::TYPE_FILL);
    // Replaces the inherited colour with a default one, so the command does not carry the previous
    // fill's colour next to its text. Commands built after it inherit this default colour but not
    // the text.
    v.fillColor = ColorData();
    v.setFillString(std::move(fillString));
    vectorData.push_back(std::move(v));
}

void VectorDataManager::addLineStyle(StrokeColorData stroke) {
    VectorData v = fromTemplate(templateCommand(), VectorData::TYPE_STROKE);
    v.stroke = stroke;
    vectorData.push_back(std::move(v));
}

void VectorDataManager::addMove(PointData p) {
    VectorData v = fromTemplate(templateCommand(), VectorData::TYPE_MOVE);
    v.setPoints({p});
    vectorData.push_back(std::move(v));
}

void VectorDataManager::addCubic(PointData c1, PointData c2, PointData end) {
    addCurve(c1, c2, end, VectorData::TYPE_CURVE_CUBIC);
}

void VectorDataManager::addQuadratic(PointData c1, PointData c2, PointData end) {
    addCurve(c1, c2, end, VectorData::TYPE_CURVE_QUADRATIC);
}

// Shared by both curve kinds, so a quadratic also stores three points, in the order given.
void VectorDataManager::addCurve(PointData c1, PointData c2, PointData end, VectorData::type t) {
    VectorData v = fromTemplate(templateCommand(), t);
    v.setPoints({c1, c2, end});
    vectorData.push_back(std::move(v));
}

void VectorDataManager::addLinePoly(PointData p, double x, double y) {
    VectorData v = fromTemplate(templateCommand(), VectorData::TYPE_CURVE_CUBIC);
    // Both control points sit at the midpoint, which keeps the cubic straight: from (0, 0) to (10,
    // 4) they are both (5, 2).
    const PointData m1((x + p.x) / 2, (y + p.y) / 2);
    const PointData m2((x + p.x) / 2, (y + p.y) / 2);
    v.setPoints({m1, m2, p});
    vectorData.push_back(std::move(v));
}

void VectorDataManager::addLine(PointData p) {
    // The last command's colours (the template is that same command when the
    // list is not empty; on an empty list it carries the stage's colours).
    const VectorData last = templateCommand();
    PointData q; // (0, 0) when there is no last point
    // The last stored point of a curve is its end point, so segments chain: after a curve ending
    // at (10, 4), a line to (20, 4) gets both control points at (15, 4).
    if (!vectorData.empty() && !vectorData.back().points.empty())
        q = vectorData.back().points.back();
    VectorData v = fromTemplate(last, VectorData::TYPE_CURVE_CUBIC);
    const PointData m1((q.x + p.x) / 2, (q.y + p.y) / 2);
    const PointData m2((q.x + p.x) / 2, (q.y + p.y) / 2);
    v.setPoints({m1, m2, p});
    vectorData.push_back(std::move(v));
}

void VectorDataManager::addClosePath() {
    vectorData.push_back(fromTemplate(templateCommand(), VectorData::TYPE_CLOSE_PATH));
}

void VectorDataManager::addEndFill() {
    // Ignores the template, but is itself the template for the next builder, which starts from
    // these colours unless it sets its own.
    VectorData v(VectorData::TYPE_ENDFILL);
    v.fillColor = ColorData(0, 0, 0, 0);
    v.stroke = StrokeColorData(255, 255, 255, 0);
    v.stroke.setThickness(0);
    vectorData.push_back(std::move(v));
}

// ---------------------------------------------------------------- helpers

std::vector<std::size_t>
VectorDataManager::validSelectionAscending(const std::vector<unsigned int>& sel) const {
    // Reduces a selection to distinct shape starts in ascending order, which the operations depend
    // on for their single forward or backward walks. With TYPE_INIT at 0, 4 and 7 in a list of
    // nine, the selection 7, 2, 4, 7, 99 becomes 4, 7.
    const std::size_t n = vectorData.size();
    std::vector<char> mark(n, 0);
    std::size_t count = 0;
    for (unsigned int e : sel) {
        // The range test must come first, since the two tests after it index with e.
        if (e < n && !mark[e] && vectorData[e].vectorType == VectorData::TYPE_INIT) {
            mark[e] = 1;
            ++count;
        }
    }
    std::vector<std::size_t> out;
    out.reserve(count);
    // With 2 valid entries in 100 commands, 32 is below 100 and the entries are sorted; with 10
    // the product is 160 and the marks are walked. Both branches give the same result.
    if (count * 16 < n && count > 0) {
        // Few entries on a long list: sort them instead of walking the marks.
        for (unsigned int e : sel)
            if (e < n && mark[e] == 1) {
                out.push_back(e);
                // A mark of 2 means already taken, so a repeated entry is pushed once.
                mark[e] = 2;
            }
        std::sort(out.begin(), out.end());
    } else {
        // Stops as soon as all marked entries are found, and at once when there are none.
        for (std::size_t i = 0; i < n && out.size() < count; ++i)
            if (mark[i])
                out.push_back(i);
    }
    return out;
}

// For each command, gives the index of the next TYPE_INIT strictly after it, or the list size when
// there is none. For a shape start s the shape is therefore the half-open range from s to next[s].
// With TYPE_INIT at 0 and 3 in five commands the table is 3, 3, 3, 5, 5.
std::vector<std::size_t> VectorDataManager::nextInitTable() const {
    const std::size_t n = vectorData.size();
    std::vector<std::size_t> next(n);
    std::size_t after = n;
    for (std::size_t i = n; i-- > 0;) {
        // Written before after is updated, so a TYPE_INIT points to the following shape and not to
        // itself; otherwise every shape would have length zero.
        next[i] = after;
        if (vectorData[i].vectorType == VectorData::TYPE_INIT)
            after = i;
    }
    return next;
}

// ---------------------------------------------------------------- operations

std::vector<VectorData> VectorDataManager::copySelectedShapes(std::vector<unsigned int> sel) {
    std::vector<VectorData> out;
    // The shapes come out in list order whatever the order of the selection, and commands before
    // the first TYPE_INIT are never included. An empty answer means that nothing valid was
    // selected.
    const std::vector<std::size_t> valid = validSelectionAscending(sel);
    if (valid.empty())
        return out;
    const std::vector<std::size_t> next = nextInitTable();
    std::size_t total = 0;
    for (std::size_t s : valid)
        total += next[s] - s;
    out.reserve(total);
    // These are plain copies rather than clones, so fill text is kept.
    for (std::size_t s : valid)
        out.insert(out.end(), vectorData.begin() + static_cast<std::ptrdiff_t>(s),
                   vectorData.begin() + static_cast<std::ptrdiff_t>(next[s]));
    return out;
}

std::vector<unsigned int> VectorDataManager::pasteSelectedShapes(std::vector<VectorData> data) {
    if (data.empty())
        return {};
    // Taken before the insertion, because it becomes the index of the first pasted command.
    const std::size_t from = vectorData.size();
    vectorData.insert(vectorData.end(), std::make_move_iterator(data.begin()),
                      std::make_move_iterator(data.end()));
    // Names every pasted command, not just the shape starts: three commands pasted onto a list of
    // five give 5, 6, 7. The operations filter out the entries that are not TYPE_INIT when this is
    // used as a selection.
    return indexRange(from, vectorData.size() - from);
}

bool VectorDataManager::deleteSelectedShapes(std::vector<unsigned int> sel) {
    if (sel.empty() || vectorData.size() < sel.size())
        return false;
    const std::vector<std::size_t> valid = validSelectionAscending(sel);
    if (valid.empty())
        return false;
    const std::vector<std::size_t> next = nextInitTable();
    // Every selected range is a whole shape, so the ranges are disjoint and
    // removing them from the highest down is the same as removing them all
    // in one pass.
    std::vector<VectorData> list;
    list.reserve(vectorData.size());
    // pos is the next command not yet handled. With shapes at 0, 3 and 6 in a list of eight and 3
    // selected, commands 0 to 2 are moved, pos jumps to 6, and the loop after this one moves 6 and
    // 7.
    std::size_t pos = 0;
    for (std::size_t s : valid) {
        for (; pos < s; ++pos)
            list.push_back(std::move(vectorData[pos]));
        pos = next[s];
    }
    for (; pos < vectorData.size(); ++pos)
        list.push_back(std::move(vectorData[pos]));
    setVectorData(std::move(list));
    return true;
}

namespace {

// The list seen as a prefix (commands before the first TYPE_INIT) and shapes.
struct ShapeTable {
    // Shape position counts shapes from 0 and differs from the command index. Two leading
    // commands, then TYPE_INIT at 2 and 5 in a list of nine, give prefix 2, starts 2 and 5, and
    // lengths 3 and 4.
    std::size_t prefix = 0;              // commands before the first shape
    std::vector<std::size_t> start;      // start index of each shape
    std::vector<std::size_t> length;     // command count of each shape
    std::vector<std::size_t> positionOf; // command index -> shape position (INIT only)

    explicit ShapeTable(const Cmds& v) : positionOf(v.size(), 0) {
        const std::size_t n = v.size();
        // Without a TYPE_INIT the whole list counts as prefix.
        prefix = n;
        for (std::size_t i = 0; i < n; ++i) {
            if (v[i].vectorType != VectorData::TYPE_INIT)
                continue;
            if (start.empty())
                prefix = i;
            // Entries of other commands keep 0, which is also the first shape's position, so only
            // TYPE_INIT indices may be looked up.
            positionOf[i] = start.size();
            start.push_back(i);
        }
        for (std::size_t k = 0; k < start.size(); ++k)
            length.push_back((k + 1 < start.size() ? start[k + 1] : n) - start[k]);
    }
};

// Rebuilds the list from the prefix and the shapes in the given order.
Cmds rebuild(Cmds& v, const ShapeTable& t, const std::vector<std::size_t>& order) {
    // order must hold each shape position exactly once: a missing one would lose its shape, and a
    // repeated one would read commands already moved from. The commands are moved out of v, so the
    // caller has to replace v with the result.
    Cmds out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < t.prefix; ++i)
        out.push_back(std::move(v[i]));
    for (std::size_t k : order)
        for (std::size_t i = t.start[k]; i < t.start[k] + t.length[k]; ++i)
            out.push_back(std::move(v[i]));
    return out;
}

} // namespace

std::vector<unsigned int> VectorDataManager::raiseSelectedShape(std::vector<unsigned int> sel) {
    std::vector<unsigned int> answer;
    const std::vector<std::size_t> valid = validSelectionAscending(sel);
    if (valid.empty())
        return answer;
    const ShapeTable t(vectorData);
    const std::size_t m = t.start.size();
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), 0);
    // Processing from the highest entry down, no earlier step has touched a
    // position at or below the current one, so each entry s still starts the
    // shape at its own position p; one step swaps positions p and p + 1.
    bool changed = false;
    for (std::size_t i = valid.size(); i-- > 0;) {
        const std::size_t s = valid[i];
        // The table is never updated while order changes; it describes the list before the call,
        // and order maps each new position to an old shape.
        const std::size_t p = t.positionOf[s];
        if (p + 1 >= m) {
            answer.push_back(static_cast<unsigned int>(s));
            continue;
        }
        // The shape passed now lies in front, so the index grows by its length. order[p + 1] is
        // read, not p + 1, because an earlier step may have swapped another shape in there. Shapes
        // of length 3, 4 and 2 with entries 0 and 3: entry 3 passes the shape of length 2 and
        // becomes 5, then entry 0 passes that same shape and becomes 2.
        answer.push_back(static_cast<unsigned int>(s + t.length[order[p + 1]]));
        std::swap(order[p], order[p + 1]);
        changed = true;
    }
    // The list is rebuilt once, after all swaps, which keeps the work linear however many shapes
    // move.
    if (changed)
        setVectorData(rebuild(vectorData, t, order));
    return answer;
}

std::vector<unsigned int> VectorDataManager::lowerSelectedShape(std::vector<unsigned int> sel) {
    std::vector<unsigned int> answer;
    const std::vector<std::size_t> valid = validSelectionAscending(sel);
    if (valid.empty())
        return answer;
    const ShapeTable t(vectorData);
    const std::size_t m = t.start.size();
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), 0);
    // From the lowest entry up, earlier steps only permute positions below the
    // current one, so s still starts its shape; one step swaps p - 1 and p.
    bool changed = false;
    for (std::size_t s : valid) {
        const std::size_t p = t.positionOf[s];
        // The first shape has nothing below it to swap with.
        if (p == 0) {
            answer.push_back(static_cast<unsigned int>(s));
            continue;
        }
        // The mirror image of raising: the index shrinks by the length of the shape passed. Shapes
        // of length 3, 4 and 2 with entries 3 and 7 both pass the first shape, giving 0 and 4.
        answer.push_back(static_cast<unsigned int>(s - t.length[order[p - 1]]));
        std::swap(order[p - 1], order[p]);
        changed = true;
    }
    if (changed)
        setVectorData(rebuild(vectorData, t, order));
    return answer;
}

std::vector<unsigned int>
VectorDataManager::raiseToTopSelectedShape(std::vector<unsigned int> sel) {
    // The copy has to come before the delete, which removes the shapes and shifts the indices in
    // sel. Pasting appends, so the end of the list is the top. With nine commands and a first
    // shape of three selected, the answer is 6, 7, 8.
    std::vector<VectorData> copy = copySelectedShapes(sel);
    if (copy.empty())
        return {};
    if (!deleteSelectedShapes(sel))
        return {};
    return pasteSelectedShapes(std::move(copy));
}

std::vector<unsigned int>
VectorDataManager::lowerToBottomSelectedShape(std::vector<unsigned int> sel) {
    std::vector<VectorData> copy = copySelectedShapes(sel);
    if (copy.empty())
        return {};
    if (!deleteSelectedShapes(sel))
        return {};
    // The copy goes to the front of the list, so an index in it is already the final index. Only
    // shape starts are answered here, and they must be collected before copy is moved into list.
    std::vector<unsigned int> answer;
    for (std::size_t i = 0; i < copy.size(); ++i)
        if (copy[i].vectorType == VectorData::TYPE_INIT)
            answer.push_back(static_cast<unsigned int>(i));
    std::vector<VectorData> list = std::move(copy);
    list.reserve(list.size() + vectorData.size());
    list.insert(list.end(), std::make_move_iterator(vectorData.begin()),
                std::make_move_iterator(vectorData.end()));
    setVectorData(std::move(list));
    return answer;
}

std::vector<unsigned int> VectorDataManager::groupSelectedShapes(std::vector<unsigned int> sel) {
    std::vector<VectorData> copy = copySelectedShapes(sel);
    if (copy.empty())
        return {};
    if (!deleteSelectedShapes(sel))
        return {};
    // The copy starts with a TYPE_INIT, and dropping the later ones joins all commands into one
    // shape. The pivot and colours of the lowest selected shape's TYPE_INIT stay. Shapes of three
    // and four commands merge into one of six at the end of the list.
    std::vector<VectorData> merged;
    merged.reserve(copy.size());
    for (std::size_t i = 0; i < copy.size(); ++i)
        if (i == 0 || copy[i].vectorType != VectorData::TYPE_INIT)
            merged.push_back(std::move(copy[i]));
    return pasteSelectedShapes(std::move(merged));
}

std::vector<unsigned int> VectorDataManager::ungroupSelectedShapes(std::vector<unsigned int> sel) {
    std::vector<VectorData> copy = copySelectedShapes(sel);
    if (copy.empty())
        return {};
    if (!deleteSelectedShapes(sel))
        return {};
    std::vector<VectorData> split;
    // Each boundary uses up an end-fill and a fill, so at most half as many commands are added and
    // this capacity is enough.
    split.reserve(copy.size() + copy.size() / 2);
    for (std::size_t i = 0; i < copy.size(); ++i) {
        // A new shape begins where an end-fill is directly followed by a fill. An end-fill
        // followed by a TYPE_INIT is no boundary, so neighbouring selected shapes do not get a
        // second one. INIT FILL MOVE ENDFILL FILL MOVE ENDFILL grows from seven to eight commands,
        // with the new TYPE_INIT at index 4. Tested before the move below empties copy[i].
        const bool boundary = copy[i].vectorType == VectorData::TYPE_ENDFILL &&
                              i + 1 < copy.size() &&
                              copy[i + 1].vectorType == VectorData::TYPE_FILL;
        split.push_back(std::move(copy[i]));
        if (boundary) {
            // Built directly instead of through addInit, so it takes no colours from a
            // neighbouring command. Its pivot is (0, 0) until recenterRotationPoint or a caller
            // sets another.
            VectorData init(VectorData::TYPE_INIT);
            init.fillColor = ColorData();
            init.stroke = StrokeColorData(0.0);
            init.setPoints({PointData(0, 0)});
            split.push_back(std::move(init));
        }
    }
    return pasteSelectedShapes(std::move(split));
}

std::vector<unsigned int> VectorDataManager::duplicateShapes(std::vector<unsigned int> sel) {
    // The originals stay where they are; the copies land at the end of the list at the same
    // coordinates.
    std::vector<VectorData> copy = copySelectedShapes(sel);
    if (copy.empty())
        return {};
    return pasteSelectedShapes(std::move(copy));
}

bool VectorDataManager::flipSelected(std::vector<unsigned int> sel, bool horizontal) {
    const std::vector<std::size_t> valid = validSelectionAscending(sel);
    if (valid.empty())
        return false;
    // Must be built before the list is moved out on the next line, because nextInitTable reads
    // vectorData.
    const std::vector<std::size_t> next = nextInitTable();
    std::vector<VectorData> list = std::move(vectorData);
    // One extent covers the whole selection, so all shapes mirror about a common axis and swap
    // sides instead of each turning in place. Curve control points count too, so the box can be
    // larger than the drawn outline.
    Extent e;
    for (std::size_t s : valid)
        for (std::size_t i = s; i < next[s]; ++i) {
            const std::size_t c = consideredCount(list[i]);
            for (std::size_t k = 0; k < c; ++k)
                e.take(list[i].points[k]);
        }
    if (e.any) {
        // With x running from 0 to 10 the axis is 5, and a point at 2 goes to 8. The axis is fixed
        // before any point moves, hence the two passes.
        const double c = horizontal ? (e.minX + e.maxX) / 2 : (e.minY + e.maxY) / 2;
        for (std::size_t s : valid)
            for (std::size_t i = s; i < next[s]; ++i) {
                const std::size_t cnt = consideredCount(list[i]);
                for (std::size_t k = 0; k < cnt; ++k) {
                    PointData& p = list[i].points[k];
                    if (horizontal)
                        p.x = mirror(p.x, c);
                    else
                        p.y = mirror(p.y, c);
                }
            }
    }
    setVectorData(std::move(list));
    // True says that a valid shape was selected, even if it had no point to mirror.
    return true;
}

bool VectorDataManager::flipHorizontalSelectedShape(std::vector<unsigned int> sel) {
    return flipSelected(std::move(sel), true);
}

bool VectorDataManager::flipVerticalSelectedShape(std::vector<unsigned int> sel) {
    return flipSelected(std::move(sel), false);
}

bool VectorDataManager::recenterRotationPoint(std::vector<unsigned int> sel) {
    const std::vector<std::size_t> valid = validSelectionAscending(sel);
    if (valid.empty())
        return false;
    const std::vector<std::size_t> next = nextInitTable();
    std::vector<VectorData> list = std::move(vectorData);
    bool set = false;
    // Each shape gets its own extent here, unlike in a flip. The direction of the walk does not
    // matter, since a step writes only its own TYPE_INIT, which no extent reads.
    for (std::size_t i = valid.size(); i-- > 0;) {
        const std::size_t s = valid[i];
        Extent e;
        for (std::size_t j = s; j < next[s]; ++j) {
            const std::size_t c = consideredCount(list[j]);
            for (std::size_t k = 0; k < c; ++k)
                e.take(list[j].points[k]);
        }
        if (!e.any)
            continue; // no considered point: the pivot stays
        // Considered points spanning 2 to 10 in x and 0 to 4 in y put the pivot at (6, 2).
        // setPoints is used so that pointCount follows.
        list[s].setPoints({PointData((e.minX + e.maxX) / 2, (e.minY + e.maxY) / 2)});
        set = true;
    }
    // Needed even when no pivot was set, because the list was moved out of vectorData above.
    setVectorData(std::move(list));
    return set;
}
