// The layer rename dialog: the byte rules of a confirmed label, and how the
// dialog opens from the layer column and ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "timeline/framesmanager.h"
#include "timeline/layer.h"
#include "timeline/layermanager.h"
#include "timeline/layerrenamedialog.h"

using testing_support::captureStdout;
using testing_support::ensureGtk;

TEST(LayerLabelBytesTest, PrintableAsciiPassesAndOtherBytesAreReplaced) {
    // Double quotes become single ones without a trace. Any other byte outside printable ASCII
    // becomes one underscore and is traced with its value as a signed char: the two bytes of the
    // accented letter give two underscores, with 0xC3 as 195 - 256 = -61 and 0xA9 as 169 - 256 =
    // -87.
    const struct {
        std::string typed, stored, trace;
    } cases[] = {
        {"Sky 2!", "Sky 2!", ""},
        {"say \"hi\"", "say 'hi'", ""},
        {"#$%&'()*+,-./09:;<=>?@AZ[\\]^_`az{|}~", "#$%&'()*+,-./09:;<=>?@AZ[\\]^_`az{|}~", ""},
        {"caf\xC3\xA9", "caf__", "\xC3\t-61\n\xA9\t-87\n"},
        {"a\tb", "a_b", "\t\t9\n"},
        {"del\x7F", "del_", "\x7F\t127\n"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // captureStdout returns the printed text, so the cleaned label leaves the lambda through
        // this variable.
        std::string stored;
        const std::string trace =
            captureStdout([&] { stored = LayerRenameDialog::cleanLabel(c.typed); });
        EXPECT_EQ(stored, c.stored) << c.typed;
        EXPECT_EQ(trace, c.trace) << c.typed;
    }
}

namespace {

// The new window starts with a document of one layer; these tests start empty.
void emptyColumns(Tovu& window) {
    window.m_TovuFramesetManager.removeAllFrames();
    window.m_TovuLayerManager.removeAllLayers();
}

// The entry's activate signal, as the Enter key emits it.
void confirm(LayerRenameDialog& dialog) {
    // Handlers run before the emit returns, so callers can check the label and the dialog straight
    // away, with no key event or focus needed.
    g_signal_emit_by_name(dialog.m_EntryLayerLabel.gobj(), "activate");
}

// The window starts with one layer whose label holds double quotes. The column keeps them but a
// confirmed label would not, so an unchanged label also shows that nothing was stored.
class RenameDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGtk();
        captureStdout([&] {
            window = std::make_unique<Tovu>("");
            emptyColumns(*window);
            window->m_TovuLayerManager.addLayer("Old \"name\"");
        });
        // Borrowed from the column; the test that removes the layers does not use it afterwards.
        layer = window->m_TovuLayerManager.getLayer();
    }

    // The open rename dialog among the toplevel windows, if any.
    static LayerRenameDialog* openDialog() {
        for (Gtk::Window* toplevel : Gtk::Window::list_toplevels()) {
            auto dialog = dynamic_cast<LayerRenameDialog*>(toplevel);
            // A dialog that was closed may still be listed as a toplevel, so a hidden one does not
            // count as open.
            if (dialog != nullptr && dialog->get_visible()) {
                return dialog;
            }
        }
        return nullptr;
    }

    std::unique_ptr<Tovu> window;
    TovuLayer* layer = nullptr;
};

} // namespace

TEST_F(RenameDialogTest, ConfirmingTheEntryStoresTheCleanedLabelAndHides) {
    // Constructing the dialog is enough to fill the entry and show it; no separate call follows.
    LayerRenameDialog dialog(*window, layer);
    EXPECT_EQ(dialog.get_title(), "Rename Layer");
    EXPECT_TRUE(dialog.get_modal());
    EXPECT_EQ(dialog.get_transient_for(), window.get());
    EXPECT_EQ(dialog.m_LabelLabel.get_text(), "Label:");
    EXPECT_EQ(dialog.m_EntryLayerLabel.get_text(), "Old \"name\"");
    EXPECT_TRUE(dialog.get_visible());

    // The accented letter is two bytes in UTF-8, so it ends as two underscores.
    dialog.m_EntryLayerLabel.set_text("New \"name\" \xC3\xA9");
    captureStdout([&] { confirm(dialog); });
    EXPECT_EQ(layer->getLabel(), "New 'name' __");
    EXPECT_FALSE(dialog.get_visible());
}

TEST_F(RenameDialogTest, AnEmptiedEntryGivesAnEmptyLabel) {
    LayerRenameDialog dialog(*window, layer);
    dialog.m_EntryLayerLabel.set_text("");
    confirm(dialog);
    // An empty label is stored as it is and not replaced by the old name or a numbered one.
    EXPECT_EQ(layer->getLabel(), "");
}

TEST_F(RenameDialogTest, ClosingWithoutConfirmingKeepsTheLabel) {
    LayerRenameDialog dialog(*window, layer);
    dialog.m_EntryLayerLabel.set_text("Discarded");
    // Text in the entry reaches the layer on confirmation, not while it is typed, so closing
    // discards it.
    dialog.close();
    testing_support::pumpEvents();
    EXPECT_FALSE(dialog.get_visible());
    EXPECT_EQ(layer->getLabel(), "Old \"name\"");
}

TEST_F(RenameDialogTest, TheColumnOpensTheDialogForItsCurrentLayer) {
    captureStdout([&] { window->m_TovuLayerManager.addLayer("Second"); });
    // The added layer has become current, so the selection goes back to layer 1; the checks below
    // then show that the dialog renames the current layer and not the newest.
    window->m_TovuLayerManager.setCurrentLayer(1);
    window->m_TovuLayerManager.renameLayer();
    LayerRenameDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_EntryLayerLabel.get_text(), "Old \"name\"");
    dialog->m_EntryLayerLabel.set_text("Renamed");
    confirm(*dialog);
    EXPECT_EQ(window->m_TovuLayerManager.getLabel(), "Renamed");
    EXPECT_EQ(window->m_TovuLayerManager.getLayerAt(2)->getLabel(), "Second");
    EXPECT_EQ(openDialog(), nullptr);
}

// The dialog was opened for one layer, so it must not stay open, able to be confirmed, once that
// layer has left the column.
TEST_F(RenameDialogTest, RemovingTheLayersClosesAnOpenDialog) {
    window->m_TovuLayerManager.renameLayer();
    ASSERT_NE(openDialog(), nullptr);
    window->m_TovuLayerManager.removeAllLayers();
    EXPECT_EQ(openDialog(), nullptr);
}

namespace {

// The window shown with two layers, layer 2 current.
class RenamedHeaderTest : public testing_support::TimelineWindowFixture {
protected:
    void SetUp() override {
        // The base fixture has to run first, as the action and the header lookup below need its
        // window.
        TimelineWindowFixture::SetUp();
        testing_support::activate(*window, "win.LayerAdd");
        header = window->m_TovuLayerManager.getLayerAt(2);
        // The paintable follows what the toolkit paints for the header, unlike a direct call of
        // the drawing function, which would always look up to date. The events pumped afterwards
        // give the window time to paint.
        shown = Gtk::WidgetPaintable::create(*header);
        testing_support::pumpEvents(300);
    }

    // The header as the window last painted it.
    std::string shownPixels() {
        const int width = header->get_width();
        const int height = header->get_height();
        auto surface = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, width, height);
        GtkSnapshot* snapshot = gtk_snapshot_new();
        gdk_paintable_snapshot(GDK_PAINTABLE(shown->gobj()), GDK_SNAPSHOT(snapshot), width, height);
        // Freeing the snapshot hands over a node that must be released here. It is null when
        // nothing was painted, and the image then stays transparent.
        if (GskRenderNode* node = gtk_snapshot_free_to_node(snapshot)) {
            auto cr = Cairo::Context::create(surface);
            gsk_render_node_draw(node, cr->cobj());
            gsk_render_node_unref(node);
        }
        surface->flush();
        return std::string(reinterpret_cast<const char*>(surface->get_data()),
                           surface->get_stride() * height);
    }

    TovuLayer* header = nullptr;
    Glib::RefPtr<Gtk::WidgetPaintable> shown;
};

} // namespace

// The window composites every layer while it paints; the header of a layer
// renamed afterwards is painted with its new label at once, as a later
// repaint of the whole window paints it.
TEST_F(RenamedHeaderTest, TheHeaderShowsTheNewLabelAsSoonAsTheDialogCloses) {
    // Taken before the rename, so that the picture can be shown to change.
    const std::string before = shownPixels();
    testing_support::activate(*window, "win.LayerRename");
    LayerRenameDialog* dialog = testing_support::shownRenameDialog();
    ASSERT_NE(dialog, nullptr);
    testing_support::enterText(dialog->m_EntryLayerLabel, "Top");
    ASSERT_EQ(header->getLabel(), "Top");
    testing_support::pumpEvents(300);
    const std::string renamed = shownPixels();
    EXPECT_NE(renamed, before) << "the header still shows its old label";
    // Forces a full repaint. If the header had been left partly stale after the dialog closed,
    // this second picture would differ from the first.
    window->queue_draw();
    testing_support::pumpEvents(300);
    EXPECT_EQ(shownPixels(), renamed);
}
