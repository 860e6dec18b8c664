// Layer headers and the layer column: IDs, the current layer, the press areas
// of a header, moves, and the neutral answers of an empty column.
#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "app/tovu.h"
#include "support/gtk_support.h"
#include "timeline/framesmanager.h"
#include "timeline/layer.h"
#include "timeline/layermanager.h"

using testing_support::captureStdout;
using testing_support::ensureGtk;

namespace {

// The new window starts with a document of one layer; these tests start empty.
void emptyColumns(Tovu& window) {
    window.m_TovuFramesetManager.removeAllFrames();
    window.m_TovuLayerManager.removeAllLayers();
}

// Each test gets a window whose layer and frame columns have been emptied, so the IDs and
// positions in the expectations count from 1. The helpers read the column in three independent
// ways (its list, the box's children, the selected flags), which lets a test notice when one of
// them falls out of step with the others.
class LayerColumnTest : public ::testing::Test {
protected:
    // The toolkit must be running before the window, itself a widget, is built. The window is
    // assigned to the member inside the capture, so it outlives the lambda while the text printed
    // during construction stays out of the test log.
    void SetUp() override {
        ensureGtk();
        captureStdout([&] {
            window = std::make_unique<Tovu>("");
            emptyColumns(*window);
        });
    }

    TovuLayerManager& column() { return window->m_TovuLayerManager; }

    // An empty label makes the column name the layer after its ID. The newest layer becomes
    // current, so after addLayers(3) the current position is 3 until a test changes it.
    void addLayers(int count) {
        captureStdout([&] {
            for (int i = 0; i < count; ++i) {
                column().addLayer("");
            }
        });
    }

    // Layer IDs in list order, and in the order of the box's children.
    std::vector<unsigned int> listIDs() {
        std::vector<unsigned int> ids;
        // Positions in the column count from 1, so the loop runs up to and including layerCount().
        for (unsigned int n = 1; n <= column().layerCount(); ++n) {
            ids.push_back(column().getLayerAt(n)->getID());
        }
        return ids;
    }
    std::vector<unsigned int> childIDs() {
        std::vector<unsigned int> ids;
        for (auto child = column().get_first_child(); child; child = child->get_next_sibling()) {
            // The cast is to a reference: a child that is not a layer header throws std::bad_cast
            // and fails the test instead of being skipped.
            ids.push_back(dynamic_cast<TovuLayer&>(*child).getID());
        }
        return ids;
    }
    // Returns a list rather than one ID, so that two selected headers, or none, show up as a
    // mismatch.
    std::vector<unsigned int> selectedIDs() {
        std::vector<unsigned int> ids;
        for (unsigned int n = 1; n <= column().layerCount(); ++n) {
            if (column().getLayerAt(n)->isSelected()) {
                ids.push_back(column().getLayerAt(n)->getID());
            }
        }
        return ids;
    }
    // Needs at least one layer, since getLayer() is null on an empty column.
    unsigned int currentID() { return column().getLayer()->getID(); }

    std::unique_ptr<Tovu> window;
};

using Ids = std::vector<unsigned int>;

} // namespace

TEST(LayerHeaderTest, NewHeaderIsLabelledVisibleUnlockedAndNotSelected) {
    ensureGtk();
    // The header stands alone here, with a null first argument, so its defaults are checked
    // without any column. The label comes from the ID: 7 gives "Layer 7".
    TovuLayer header(nullptr, 7);
    EXPECT_EQ(header.getID(), 7u);
    EXPECT_EQ(header.getLabel(), "Layer 7");
    EXPECT_TRUE(header.isVisible());
    EXPECT_FALSE(header.isLocked());
    EXPECT_FALSE(header.isSelected());
    EXPECT_TRUE(header.get_can_focus());
}

TEST(LayerHeaderTest, TogglesInvertTheFlags) {
    ensureGtk();
    TovuLayer header(nullptr, 1);
    header.toggleVisibility();
    header.toggleLock();
    EXPECT_FALSE(header.isVisible());
    EXPECT_TRUE(header.isLocked());
    // The second pair of toggles must lead back to the start; a toggle that merely cleared or set
    // its flag would pass the first half and fail here.
    header.toggleVisibility();
    header.toggleLock();
    EXPECT_TRUE(header.isVisible());
    EXPECT_FALSE(header.isLocked());
}

TEST_F(LayerColumnTest, EmptyColumnAnswersNeutralValues) {
    EXPECT_EQ(column().layerCount(), 0u);
    // Position 0 stands for "no current layer", as real positions start at 1.
    EXPECT_EQ(column().getCurrentLayer(), 0u);
    EXPECT_EQ(column().getLayer(), nullptr);
    EXPECT_EQ(column().getLabel(), "(blank)");
    // An empty column answers "locked", although a newly added layer is unlocked.
    EXPECT_TRUE(column().isLayerLocked());
    EXPECT_TRUE(column().isLayerVisible());
    // These calls return nothing that could be checked, so the test relies on what follows them:
    // still no current layer and no child in the box.
    captureStdout([&] {
        column().setCurrentLayer(1);
        column().setCurrentLayerByID(1);
        column().toggleVisibility();
        column().toggleLock();
        column().setLabel("ignored");
        column().deleteLayer();
        column().renameLayer();
    });
    EXPECT_FALSE(column().moveUp());
    EXPECT_FALSE(column().moveDown());
    EXPECT_FALSE(column().moveToTop());
    EXPECT_FALSE(column().moveToBottom());
    EXPECT_EQ(column().getCurrentLayer(), 0u);
    EXPECT_EQ(column().get_first_child(), nullptr);
}

TEST_F(LayerColumnTest, AddedLayersGetRisingIDsAndTheNewestIsCurrent) {
    // addLayer returns the new layer's ID. The check sits inside the lambda because captureStdout
    // hands back the printed text, which is then compared in full.
    const std::string trace = captureStdout([&] { EXPECT_EQ(column().addLayer(""), 1u); });
    EXPECT_EQ(trace, "TovuLayerManager::addLayer Layer 1\n");
    EXPECT_EQ(column().getLabel(), "Layer 1");
    EXPECT_EQ(column().getCurrentLayer(), 1u);
    addLayers(2);
    EXPECT_EQ(listIDs(), (Ids{1, 2, 3}));
    EXPECT_EQ(childIDs(), (Ids{1, 2, 3}));
    EXPECT_EQ(column().getCurrentLayer(), 3u);
    EXPECT_EQ(selectedIDs(), (Ids{3}));
    EXPECT_FALSE(column().isLayerLocked());
    // A header can take the keyboard focus, but a mouse click on it does not move the focus there
    // by itself.
    EXPECT_EQ(column().getLayer()->get_focus_on_click(), false);
}

TEST_F(LayerColumnTest, AGivenLabelIsKept) {
    // The column stores a given label unchanged, double quotes included; replacing them is left to
    // the rename dialog's cleanLabel.
    captureStdout([&] { column().addLayer("Ink \"outline\""); });
    EXPECT_EQ(column().getLabel(), "Ink \"outline\"");
}

namespace {

// A locale that groups thousands, as many users' locales do.
struct ThousandsGrouped : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    // The character with value 3 means groups of three digits, repeated to the left, so 1234 would
    // print as "1,234".
    std::string do_grouping() const override { return "\3"; }
};
// Wide streams look up their own numpunct<wchar_t>, so a number formatted through one would escape
// the narrow facet above.
struct WideThousandsGrouped : std::numpunct<wchar_t> {
    wchar_t do_thousands_sep() const override { return L','; }
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

// The toolkit makes the user's locale the program's; a new layer's label,
// which the project file keeps, is the same in every locale.
TEST_F(LayerColumnTest, ANewLayersLabelIsTheSameInEveryLocale) {
    // The inner locale adds the narrow facet to the classic one and the outer adds the wide facet.
    // The locales own the facets made with new and delete them with the last reference. The call
    // returns the previous global locale, kept for restoring.
    const std::locale before = std::locale::global(std::locale(
        std::locale(std::locale::classic(), new ThousandsGrouped), new WideThousandsGrouped));
    // Grouping shows from 1000 upwards, so the count has to pass that for a separator to appear.
    addLayers(1234);
    // The global locale belongs to the whole process, so it is put back before the check;
    // otherwise later tests would run with grouped numbers.
    std::locale::global(before);
    EXPECT_EQ(column().getLabel(), "Layer 1234");
}

TEST_F(LayerColumnTest, DeletingMiddleLayerMakesTheNextOneCurrent) {
    addLayers(3);
    // Deleting at position 2 of {1, 2, 3} leaves {1, 3}. The current position stays 2, which now
    // holds the layer with ID 3.
    column().setCurrentLayer(2);
    captureStdout([&] { column().deleteLayer(); });
    EXPECT_EQ(listIDs(), (Ids{1, 3}));
    EXPECT_EQ(childIDs(), (Ids{1, 3}));
    EXPECT_EQ(currentID(), 3u);
    EXPECT_EQ(column().getCurrentLayer(), 2u);
    EXPECT_EQ(selectedIDs(), (Ids{3}));
}

TEST_F(LayerColumnTest, DeletingTopLayerMakesTheLayerBelowCurrent) {
    addLayers(3);
    const std::string trace = captureStdout([&] { column().deleteLayer(); });
    // The trace counts from 0: the layer at position 3 has index 2. Nothing stands above it, so
    // the current position drops to 2.
    EXPECT_EQ(trace, " deleting; index 2\n");
    EXPECT_EQ(listIDs(), (Ids{1, 2}));
    EXPECT_EQ(currentID(), 2u);
    EXPECT_EQ(column().getCurrentLayer(), 2u);
    EXPECT_EQ(selectedIDs(), (Ids{2}));
}

TEST_F(LayerColumnTest, IDsRestartAtOneAfterRemovingAllLayers) {
    // Nine layers first, so that a counter that was not reset would give the next layer ID 10
    // instead of 1.
    addLayers(9);
    column().removeAllLayers();
    EXPECT_EQ(column().layerCount(), 0u);
    EXPECT_EQ(column().get_first_child(), nullptr);
    EXPECT_EQ(column().getCurrentLayer(), 0u);
    addLayers(1);
    EXPECT_EQ(listIDs(), (Ids{1}));
    EXPECT_EQ(column().getLabel(), "Layer 1");
    EXPECT_EQ(column().getCurrentLayer(), 1u);
}

TEST_F(LayerColumnTest, SetCurrentLayerClampsToTheLayers) {
    addLayers(3);
    // Requests outside the range go to the nearest end: with three layers, 0 gives 1 and 7 gives
    // 3.
    const struct { unsigned int asked, current; } cases[] = {{0, 1}, {7, 3}, {2, 2}, {1, 1}};
    for (const auto& c : cases) {
        column().setCurrentLayer(c.asked);
        EXPECT_EQ(column().getCurrentLayer(), c.current) << "asked " << c.asked;
        EXPECT_EQ(selectedIDs(), (Ids{c.current})) << "asked " << c.asked;
    }
}

TEST_F(LayerColumnTest, SetCurrentLayerByIDFindsTheLayerWhereverItStands) {
    addLayers(3);
    column().setCurrentLayer(1);
    // After the move the order is {2, 3, 1}, so ID 1 stands at position 3. Without it ID and
    // position would be equal, and a lookup that confused them would still pass.
    column().moveToTop();
    column().setCurrentLayerByID(1);
    EXPECT_EQ(column().getCurrentLayer(), 3u);
    EXPECT_EQ(selectedIDs(), (Ids{1}));
}

TEST_F(LayerColumnTest, MovesReorderListAndColumnAndKeepTheLayerCurrent) {
    // Position 3 is the top and position 1 the bottom. A layer already at the end it is sent to
    // does not move, and the call returns false. For example, moveToTop from 1 turns {1, 2, 3}
    // into {2, 3, 1} and the current position becomes 3.
    const struct {
        const char* name;
        bool (TovuLayerManager::*move)();
        unsigned int from;
        bool moved;
        Ids order;
        unsigned int to;
    } cases[] = {
        {"moveUp 1", &TovuLayerManager::moveUp, 1, true, {2, 1, 3}, 2},
        {"moveUp 3", &TovuLayerManager::moveUp, 3, false, {1, 2, 3}, 3},
        {"moveDown 3", &TovuLayerManager::moveDown, 3, true, {1, 3, 2}, 2},
        {"moveDown 1", &TovuLayerManager::moveDown, 1, false, {1, 2, 3}, 1},
        {"moveToTop 1", &TovuLayerManager::moveToTop, 1, true, {2, 3, 1}, 3},
        {"moveToTop 2", &TovuLayerManager::moveToTop, 2, true, {1, 3, 2}, 3},
        {"moveToTop 3", &TovuLayerManager::moveToTop, 3, false, {1, 2, 3}, 3},
        {"moveToBottom 3", &TovuLayerManager::moveToBottom, 3, true, {3, 1, 2}, 1},
        {"moveToBottom 1", &TovuLayerManager::moveToBottom, 1, false, {1, 2, 3}, 1},
    };
    for (const auto& c : cases) {
        // Emptying the column restarts the IDs at 1, so the orders in the table hold for each case
        // whatever the case before did.
        column().removeAllLayers();
        addLayers(3);
        column().setCurrentLayer(c.from);
        // The ID is noted before the move because the position changes with it; the same layer
        // must stay current and selected.
        const unsigned int movedID = currentID();
        EXPECT_EQ((column().*c.move)(), c.moved) << c.name;
        EXPECT_EQ(listIDs(), c.order) << c.name;
        EXPECT_EQ(childIDs(), c.order) << c.name;
        EXPECT_EQ(currentID(), movedID) << c.name;
        EXPECT_EQ(column().getCurrentLayer(), c.to) << c.name;
        EXPECT_EQ(selectedIDs(), (Ids{movedID})) << c.name;
    }
}

TEST_F(LayerColumnTest, CurrentLayerSettersReachOnlyTheCurrentHeader) {
    // Layer 2 is current after this, so layer 1 serves as the witness that the setters leave other
    // headers alone.
    addLayers(2);
    const std::string trace = captureStdout([&] {
        column().setLabel("Sky");
        column().setVisible(false);
        column().setLock(true);
    });
    EXPECT_NE(trace.find(" TovuLayerManager::renderStage <\n"), std::string::npos) << trace;
    EXPECT_EQ(column().getLabel(), "Sky");
    EXPECT_FALSE(column().isLayerVisible());
    EXPECT_TRUE(column().isLayerLocked());
    TovuLayer* below = column().getLayerAt(1);
    EXPECT_EQ(below->getLabel(), "Layer 1");
    EXPECT_TRUE(below->isVisible());
    EXPECT_FALSE(below->isLocked());
    captureStdout([&] {
        column().toggleVisibility();
        column().toggleLock();
    });
    EXPECT_TRUE(column().isLayerVisible());
    EXPECT_FALSE(column().isLayerLocked());
}

// A press on a header that is not the current layer: the eye and the lock act
// on the pressed header alone, the label area makes it current.
TEST_F(LayerColumnTest, HeaderPressAreas) {
    // The areas are 18 pixels wide: x below 18 is the eye, from 18 to below 36 the lock, and from
    // 36 the label. The pairs 17.9/18 and 35.9/36 pin each border to the area on its right.
    const struct {
        double x;
        bool visible, locked;
        unsigned int current;
    } cases[] = {
        {0, false, false, 2},  {17.9, false, false, 2}, {18, true, true, 2},
        {35.9, true, true, 2}, {36, true, false, 1},    {90, true, false, 1},
    };
    for (const auto& c : cases) {
        column().removeAllLayers();
        // Layer 2 is current and layer 1 gets the press, so a handler that acted on the current
        // layer instead of the pressed one would fail.
        addLayers(2);
        TovuLayer* pressed = column().getLayerAt(1);
        const std::string trace = captureStdout([&] { pressed->onDragBegin(c.x, 10); });
        EXPECT_EQ(pressed->isVisible(), c.visible) << "x " << c.x;
        EXPECT_EQ(pressed->isLocked(), c.locked) << "x " << c.x;
        EXPECT_EQ(column().getCurrentLayer(), c.current) << "x " << c.x;
        EXPECT_EQ(selectedIDs(), (Ids{c.current})) << "x " << c.x;
        EXPECT_TRUE(column().getLayerAt(2)->isVisible()) << "x " << c.x;
        EXPECT_FALSE(column().getLayerAt(2)->isLocked()) << "x " << c.x;
        // rfind with start 0 can match nowhere but at the beginning, so this checks the prefix of
        // the trace.
        EXPECT_EQ(trace.rfind("layer onDragBegin p_x ", 0), 0u) << trace;
        EXPECT_NE(trace.find(" TovuLayerManager::renderStage <\n"), std::string::npos) << trace;
    }
}

namespace {

// Paints a header of 100 x 23 into an image and reads back pixels.
class HeaderPicture {
public:
    // Calls the drawing function directly on a new, fully transparent image, so the header needs
    // no window. The flush completes pending drawing before the pixels are read.
    explicit HeaderPicture(TovuLayer& header)
        : surface(Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, 100, 23)) {
        auto cr = Cairo::Context::create(surface);
        header.onDraw(cr, 100, 23);
        surface->flush();
    }
    std::vector<std::uint32_t> row(int y, int x0, int x1) const {
        std::vector<std::uint32_t> pixels;
        // Rows lie get_stride() bytes apart, so the offset is added to the byte pointer before the
        // cast. Each ARGB32 pixel is one 32-bit number with alpha in the top byte; x1 is
        // exclusive.
        auto data =
            reinterpret_cast<const std::uint32_t*>(surface->get_data() + y * surface->get_stride());
        pixels.assign(data + x0, data + x1);
        return pixels;
    }
    std::uint32_t at(int x, int y) const { return row(y, x, x + 1)[0]; }
    // The compared icon columns are 16 pixels wide, 2 to 17 for the eye and 18 to 33 for the lock,
    // and lie inside their press areas.
    std::vector<std::uint32_t> eye() const { return area(2, 18); }
    std::vector<std::uint32_t> lock() const { return area(18, 34); }

private:
    std::vector<std::uint32_t> area(int x0, int x1) const {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 23; ++y) {
            const auto line = row(y, x0, x1);
            pixels.insert(pixels.end(), line.begin(), line.end());
        }
        return pixels;
    }
    Cairo::RefPtr<Cairo::ImageSurface> surface;
};

} // namespace

TEST(LayerHeaderDrawingTest, IconsFollowTheFlagsAndSelectionFillsTheHeader) {
    ensureGtk();
    TovuLayer header(nullptr, 1);
    const HeaderPicture plain(header);
    // An untouched pixel is 0, so an area of nothing but zeros means that no icon was drawn.
    EXPECT_NE(plain.eye(), std::vector<std::uint32_t>(plain.eye().size(), 0)) << "no eye icon";
    EXPECT_NE(plain.lock(), std::vector<std::uint32_t>(plain.lock().size(), 0)) << "no lock icon";
    EXPECT_EQ(plain.at(95, 20), 0u) << "an unselected header leaves its background";

    header.setVisible(false);
    // From here one flag changes at a time and each picture is compared with the one before it, so
    // a flag that altered the other icon would be caught.
    const HeaderPicture hidden(header);
    EXPECT_NE(hidden.eye(), plain.eye());
    EXPECT_EQ(hidden.lock(), plain.lock());

    header.setLock(true);
    const HeaderPicture locked(header);
    EXPECT_NE(locked.lock(), hidden.lock());
    EXPECT_EQ(locked.eye(), hidden.eye());

    header.setSelected(true);
    const HeaderPicture selected(header);
    // The point (95, 20) lies clear of both icons. The fill is opaque with no red; green 0.47 x
    // 255 = 119.85 and blue 0.84 x 255 = 214.2 are no whole numbers, hence the tolerance of 1.
    const std::uint32_t fill = selected.at(95, 20);
    EXPECT_EQ(fill >> 24, 0xFFu);
    EXPECT_EQ((fill >> 16) & 0xFF, 0u);
    EXPECT_NEAR((fill >> 8) & 0xFF, 0.47 * 255, 1);
    EXPECT_NEAR(fill & 0xFF, 0.84 * 255, 1);
    EXPECT_TRUE(TovuLayer::imageVISIBLE_TRUE && TovuLayer::imageVISIBLE_FALSE &&
                TovuLayer::imageLOCKED_TRUE && TovuLayer::imageLOCKED_FALSE);
}
