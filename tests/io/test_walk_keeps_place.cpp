// Saves and exports walk the layers and frames of the document; when they
// are done the frame label and the highlighted cell name the layer and frame
// that were current before, as they do after a layer is raised or lowered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/tovu.h"
#include "support/document_support.h"
#include "support/gtk_support.h"
#include "timeline/frame.h"
#include "timeline/frameset.h"

using testing_support::activate;
using testing_support::clickCell;
using testing_support::clickLayerLabel;
using testing_support::enterText;

namespace {

// Three layers of three frames on a small stage at one frame per second.
class PlaceAfterWalkTest : public testing_support::TimelineWindowFixture {
protected:
    void SetUp() override {
        TimelineWindowFixture::SetUp();
        char pattern[] = "/tmp/ozmira-walk-XXXXXX";
        folder = mkdtemp(pattern);
        enterText(window->m_EntryStageWid, "32");
        enterText(window->m_EntryStageHgt, "24");
        enterText(window->m_EntryStageFPS, "1");
        activate(*window, "win.AddFrame");
        activate(*window, "win.AddFrame");
        activate(*window, "win.LayerAdd");
        activate(*window, "win.LayerAdd");
    }
    void TearDown() override {
        TimelineWindowFixture::TearDown();
        std::system(("rm -rf '" + folder + "'").c_str());
    }

    // The label shows the current layer and frame, and the only highlighted
    // cell is that frame in that layer's row.
    void expectPlace(unsigned int layer, unsigned int frame) {
        EXPECT_EQ(window->getCurrentLayer(), layer);
        EXPECT_EQ(window->getCurrentFrame(), frame);
        EXPECT_EQ(window->m_LabelFrame.get_text().raw(),
                  "L " + std::to_string(layer) + " F " + std::to_string(frame));
        for (unsigned int l = 1; l <= 3; ++l) {
            for (unsigned int f = 1; f <= 3; ++f) {
                EXPECT_EQ(cell(l, f)->isSelected(), l == layer && f == frame)
                    << "the cell of layer " << l << ", frame " << f;
            }
        }
    }

    std::string folder;
};

struct Walk {
    const char* action;
    std::unique_ptr<Gtk::FileChooserDialog> Tovu::*dialog;
    const char* name;
};

} // namespace

TEST_F(PlaceAfterWalkTest, EveryExportAndTheSaveEndOnTheLayerAndFrameTheyStartedOn) {
    const Walk walks[] = {
        {"win.ExportAVI", &Tovu::imageExportDialog, "movie.avi"},
        {"win.ExportHTML5", &Tovu::textExportDialog, "page.html"},
        {"win.ExportPNGSpritesheet", &Tovu::imageExportDialog, "sheet.png"},
        {"win.ExportPNGSequence", &Tovu::imageExportDialog, "walk.png"},
        {"win.ExportPNG", &Tovu::imageExportDialog, "single.png"},
        {"win.ExportPNGTransparent", &Tovu::imageExportDialog, "clear.png"},
        {"win.ExportSVG", &Tovu::textExportDialog, "image.svg"},
        {"win.ExportMR", &Tovu::textExportDialog, "program.mr"},
        {"win.SaveAs", &Tovu::projectDialog, "document.tvd"},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.action);
        clickLayerLabel(*window, 2);
        clickCell(*window, 2, 2);
        expectPlace(2, 2);
        activate(*window, walk.action);
        Gtk::FileChooserDialog* dialog = (window.get()->*walk.dialog).get();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(testing_support::nameFileInDialog(*dialog, folder, walk.name));
        testing_support::answerDialog(*dialog, -5);
        EXPECT_NE(testing_support::statusText(*window).find(folder), std::string::npos)
            << testing_support::statusText(*window);
        expectPlace(2, 2);
    }
}

TEST_F(PlaceAfterWalkTest, RaisingAndLoweringALayerRenumbersItInTheLabel) {
    clickLayerLabel(*window, 2);
    clickCell(*window, 2, 2);
    activate(*window, "win.LowerLayer");
    expectPlace(1, 2);
    activate(*window, "win.RaiseToTopLayer");
    expectPlace(3, 2);
    activate(*window, "win.LowerToBottomLayer");
    expectPlace(1, 2);
    activate(*window, "win.RaiseLayer");
    expectPlace(2, 2);
}
