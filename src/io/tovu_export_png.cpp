// The PNG exports of the main window: the current frame as one image, every
// frame side by side in a spritesheet, and one numbered image per frame;
// with the file dialogs, timeline walk and size check they share with the
// AVI export.
#include <iomanip>
#include <iostream>
#include <new>
#include <sstream>

#include "app/tovu.h"
#include "io/memorybudget.h"
#include "shape/stringhelper.h"
#include "stage/cairo_tovu.h"

namespace {

const char* const kUnableToExport = "Unable to export!  Please try a different directory.";
const char* const kImageTooLarge = "Unable to export!  The image would be ";

// "32800 x 600 pixels; the largest is 32767 x 32767."
std::string oversizeText(const TovuStage::ImageSize& size) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(0) << size.width << " x " << size.height
         << " pixels; the largest is " << TovuStage::MAX_IMAGE_SIZE << " x "
         << TovuStage::MAX_IMAGE_SIZE << ".";
    return text.str();
}

// Whole megabytes (a million bytes), rounded up or down.
std::uint64_t megabytes(std::uint64_t bytes, bool up) {
    const std::uint64_t million = 1000000;
    return bytes / million + (up && bytes % million != 0 ? 1 : 0);
}

// "12000 x 12000 pixels, 576 MB; only 312 MB of memory can be spared."
std::string beyondMemoryText(const TovuStage::ImageSize& size, std::uint64_t spare) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(0) << size.width << " x " << size.height << " pixels, "
         << megabytes(size.bytes(), true) << " MB; only " << megabytes(spare, false)
         << " MB of memory can be spared.";
    return text.str();
}

bool endsWithLowered(const std::string& path, const std::string& ending) {
    return path.size() >= ending.size() &&
           StringHelper::toLower(path.substr(path.size() - ending.size())) == ending;
}

// The project path as the dialogs' trace shows it: lower-cased, its
// four-character ending replaced by `ending`.
std::string tracedExportName(const std::string& projectPath, const std::string& ending) {
    const std::string lowered = StringHelper::toLower(projectPath);
    return lowered.substr(0, lowered.size() < 4 ? 0 : lowered.size() - 4) + ending;
}

std::string pngBase(const std::string& path) {
    return endsWithLowered(path, ".png") ? path.substr(0, path.size() - 4) : path;
}

} // namespace

void Tovu::ExportPNG_onClick() {
    doExportPNGDialog("Export to PNG", false);
}

void Tovu::ExportPNGTransparent_onClick() {
    doExportPNGDialog("Export to PNG (Transparent)", true);
}

void Tovu::doExportPNGDialog(std::string title, bool transparent) {
    std::cout << " setting to " << tracedExportName(tvdPath, ".png") << "\n";
    std::cout << "gtkmm4 dialog->set_filename(l_exportPNG)\n";
    showExportDialog(
        title, "Portable Network Graphics", "image/png", "*.png",
        sigc::bind(sigc::mem_fun(*this, &Tovu::onExportPNGDialogResponse), transparent));
}

void Tovu::onExportPNGDialogResponse(int response, Gtk::FileChooserDialog* dialog,
                                     bool transparent) {
    exportOnAccept(response, dialog, [=](std::string path) { exportPNGTo(path, transparent); });
}

void Tovu::exportPNGTo(std::string path, bool transparent) {
    if (!endsWithLowered(path, ".png")) {
        path += ".png";
    }
    if (refuseOversizeImage(1, kImageTooLarge)) {
        return;
    }
    const bool written = m_TovuStage.renderToPNG(path, transparent);
    updateStatus(written ? "Exported to " + path : kUnableToExport);
}

void Tovu::ExportPNGSpritesheet_onClick() {
    showExportDialog("Export Spritesheet PNG", "Spritesheet Portable Network Graphics", "image/png",
                     "*.png", sigc::mem_fun(*this, &Tovu::onExportSpritesheetDialogResponse));
}

void Tovu::onExportSpritesheetDialogResponse(int response, Gtk::FileChooserDialog* dialog) {
    exportOnAccept(response, dialog, [this](std::string path) { exportSpritesheetTo(path); });
}

// Frame i is drawn one stage width further right than frame i - 1; nothing
// is painted under the shapes and hidden layers are drawn.
void Tovu::exportSpritesheetTo(std::string path) {
    const std::string base = pngBase(path);
    const unsigned int frames = m_TovuFramesetManager.frameCount();
    if (refuseOversizeImage(frames, kImageTooLarge)) {
        return;
    }
    const ExportWalk walk = beginExportWalk();
    const auto sheet = m_TovuStage.createStageImage(frames);
    const auto context = Cairo::Context::create(sheet);
    for (unsigned int frame = 1; frame <= frames; ++frame) {
        m_TovuFramesetManager.setCurrentFrame(frame);
        m_TovuStage.renderLayers(context, true, m_TovuStage.stageWidth * (frame - 1), 0);
    }
    const bool written = CairoTovu::writeToPNG(base + ".png", sheet);
    endExportWalk(walk);
    updateStatus(written ? "Exported to " + base : kUnableToExport);
}

void Tovu::ExportPNGSequence_onClick() {
    showExportDialog("Export to PNG Sequence", "Portable Network Graphics", "image/png", "*.png",
                     sigc::mem_fun(*this, &Tovu::onExportPNGSequenceDialogResponse));
}

void Tovu::onExportPNGSequenceDialogResponse(int response, Gtk::FileChooserDialog* dialog) {
    exportOnAccept(response, dialog, [this](std::string path) { exportPNGSequenceTo(path); });
}

// One image per frame, hidden layers left out, nothing under the shapes; a
// file that cannot be written does not stop the frames after it.
void Tovu::exportPNGSequenceTo(std::string path) {
    const std::string base = pngBase(path);
    if (refuseOversizeImage(1, kImageTooLarge)) {
        return;
    }
    const ExportWalk walk = beginExportWalk();
    const unsigned int frames = m_TovuFramesetManager.frameCount();
    bool allWritten = true;
    std::string lastName;
    for (unsigned int frame = 1; frame <= frames; ++frame) {
        m_TovuFramesetManager.setCurrentFrame(frame);
        const auto image = m_TovuStage.createStageImage(1);
        m_TovuStage.renderLayers(Cairo::Context::create(image), false, 0, 0);
        lastName = frameFileName(base, frame);
        allWritten = CairoTovu::writeToPNG(lastName, image) && allWritten;
    }
    endExportWalk(walk);
    updateStatus(allWritten ? "Exported to " + lastName : kUnableToExport);
}

std::string Tovu::frameFileName(const std::string& base, unsigned int frame) {
    std::string number = StringHelper::unsignedIntegerToString(frame);
    if (number.size() < 5) {
        number.insert(0, 5 - number.size(), '0');
    }
    return base + number + ".png";
}

Tovu::ExportWalk Tovu::beginExportWalk() {
    const ExportWalk walk{m_TovuStage.origin, getCurrentLayer(), getCurrentFrame()};
    m_TovuStage.origin = PointData(0, 0);
    return walk;
}

void Tovu::endExportWalk(const ExportWalk& walk) {
    returnTo(walk.layer, walk.frame);
    m_TovuStage.origin = walk.origin;
}

bool Tovu::refuseOversizeImage(unsigned int columns, const std::string& lead) {
    const TovuStage::ImageSize size = m_TovuStage.stageImageSize(columns);
    if (!size.fits()) {
        updateStatus(lead + oversizeText(size));
        return true;
    }
    // Checked before the image is made: an allocation beyond what the
    // machine can give may not fail but get the editor killed later.
    const std::uint64_t spare = MemoryBudget().spare();
    if (size.bytes() <= spare) {
        return false;
    }
    updateStatus(lead + beyondMemoryText(size, spare));
    return true;
}

void Tovu::showExportDialog(const std::string& title, const std::string& filterName,
                            const std::string& mimeType, const std::string& pattern,
                            const sigc::slot<void(int, Gtk::FileChooserDialog*)>& response) {
    imageExportDialog = newFileChooserDialog(*this, title, Gtk::FileChooser::Action::SAVE, "Export",
                                             {filterName, mimeType, pattern}, documentFolder());
    Gtk::FileChooserDialog* dialog = imageExportDialog.get();
    dialog->signal_response().connect(sigc::bind(response, dialog));
    dialog->show();
}

void Tovu::exportOnAccept(int response, Gtk::FileChooserDialog* dialog,
                          const std::function<void(std::string)>& exportTo) {
    dialog->hide();
    if (response != kFileDialogAccept) {
        return;
    }
    runExport([&] {
        const Glib::RefPtr<Gio::File> file = dialog->get_file();
        if (file) {
            exportTo(file->get_path());
        }
    });
}

// cairo refuses an image that does not fit in memory, and the toolkit
// answers failures with exceptions: an export that meets one reports it and
// leaves the document as it was, instead of ending the editor.
void Tovu::runExport(const std::function<void()>& exportNow) {
    const ExportWalk before{m_TovuStage.origin, getCurrentLayer(), getCurrentFrame()};
    std::string failure;
    try {
        exportNow();
        return;
    } catch (const std::bad_alloc&) {
        failure = "Not enough memory.";
    } catch (const std::exception& error) { // Glib::Error and cairo's errors too
        failure = error.what();
    }
    endExportWalk(before);
    updateStatus("Unable to export!  " + failure);
}
