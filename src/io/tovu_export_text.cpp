#include <iostream>

#include "app/tovu.h"
#include "io/drawingstatements.h"
#include "io/exporttext.h"
#include "io/html5writer.h"
#include "io/mirelanwriter.h"
#include "io/projectfilewriter.h"
#include "io/replacingfile.h"
#include "io/svgwriter.h"

// The text exports of the main window: a Mirelan program of the current
// cell, an HTML5 page that plays every frame and an SVG image of the current
// frame, with their file dialogs.

namespace {

struct ExportKind {
    const char* title;
    FileDialogFilter filter;
};

const ExportKind kMirelan{"Export to Mirelan", {"Mirelan Files", "text/mirelan", "*.mr"}};
const ExportKind kHtml5{"Export to HTML5", {"HTML5 Files", "text/html", "*.html"}};
const ExportKind kSvg{"Export to Scalable Vector Graphics",
                      {"SVG Files", "image/svg+xml", "*.svg"}};

// A new modal save dialog for one export request, its answer bound together
// with the dialog to response.
std::unique_ptr<Gtk::FileChooserDialog>
exportFileDialog(Tovu& window, const ExportKind& kind,
                 void (Tovu::*response)(int, Gtk::FileChooserDialog*)) {
    auto dialog = newFileChooserDialog(window, kind.title, Gtk::FileChooser::Action::SAVE, "Export",
                                       kind.filter, window.documentFolder());
    dialog->signal_response().connect(sigc::bind(sigc::mem_fun(window, response), dialog.get()));
    return dialog;
}

ProjectFileWriter::Stage stageOf(const TovuStage& stage) {
    ProjectFileWriter::Stage settings;
    settings.width = stage.stageWidth;
    settings.height = stage.stageHeight;
    settings.background = TovuStage::stageBG;
    settings.fps = stage.fps;
    return settings;
}

using LineExport = bool (Tovu::*)(std::string, std::string);

// Writes the lines beside target and moves the file over it only when every
// line reached the disk, so a failed export keeps the file that stood there.
void writeExport(Tovu& window, const std::string& target, const std::vector<std::string>& lines,
                 LineExport writeLine, std::ofstream& stream, bool& opened,
                 const std::string& shownPath) {
    opened = false;
    stream.close();
    ReplacingFile file(target);
    bool written = true;
    for (const std::string& line : lines)
        written = (window.*writeLine)(file.getTemporaryPath(), line) && written;
    const bool exported = written && file.commit(stream);
    stream.close();
    window.updateStatus(exported ? "Exported to " + shownPath
                                 : "Unable to export!  Please try a different directory.");
}

} // namespace

// Mirelan.

void Tovu::ExportMR_onClick() {
    textExportDialog = exportFileDialog(*this, kMirelan, &Tovu::onExportMRDialogResponse);
    std::cout << "gtkmm4 dialog->set_do_overwrite_confirmation(true)\n"
              << "gtkmm4 dialog->set_filename(tvdPath)\n";
    textExportDialog->show();
}

void Tovu::onExportMRDialogResponse(int response, Gtk::FileChooserDialog* dialog) {
    exportOnAccept(response, dialog, [this](std::string path) { doExportMirelan(path); });
}

// Only the current layer's current cell is written; nothing is made current.
void Tovu::doExportMirelan(std::string path) {
    const std::vector<std::string> lines =
        MirelanWriter::lines(stageOf(m_TovuStage), dumpFrame(true));
    writeExport(*this, ExportText::withEnding(path, ".mr"), lines, &Tovu::exportMirelan, tvdFile,
                tvdFileOpened, path);
}

bool Tovu::exportMirelan(std::string path, std::string line) {
    return fileWrite(ExportText::withEnding(path, ".mr"), line, tvdFile, tvdFileOpened);
}

std::string Tovu::dumpFrame(bool script) {
    return DrawingStatements::of(getFrameData(true).getVectorData(),
                                 script ? DrawingStatements::Form::Script
                                        : DrawingStatements::Form::Canvas);
}

// HTML5.

void Tovu::ExportHTML5_onClick() {
    textExportDialog = exportFileDialog(*this, kHtml5, &Tovu::onExportHTML5DialogResponse);
    std::cout << "gtkmm4 exportHTML5..set_do_overwrite_confirmation\n";
    textExportDialog->show();
}

void Tovu::onExportHTML5DialogResponse(int response, Gtk::FileChooserDialog* dialog) {
    exportOnAccept(response, dialog, [this](std::string path) { doExportHtml5(path); });
}

// Every layer of every frame, hidden layers too, bottom layer first; each
// frame is made current so that held spans and tweens are resolved.
void Tovu::doExportHtml5(std::string path) {
    const unsigned int frameCount = m_TovuFramesetManager.frameCount();
    // A page of several frames plays them at the frame rate; a file may say
    // 0, at which nothing plays.
    if (frameCount > 1 && m_TovuStage.fps == 0) {
        updateStatus("Unable to export " + ExportText::withEnding(path, ".html") +
                     "; try setting Frames Per Second above 0.");
        return;
    }
    exportPath = path;
    const ProjectFileWriter::Stage stage = stageOf(m_TovuStage);
    const unsigned int layerCount = m_TovuLayerManager.layerCount();
    std::vector<std::string> lines = Html5Writer::opening(stage, frameCount);

    const unsigned int layer = getCurrentLayer();
    const unsigned int frame = getCurrentFrame();
    for (unsigned int i = 1; i <= frameCount; ++i) {
        m_TovuFramesetManager.setCurrentFrame(i);
        lines.push_back(Html5Writer::frameOpening(i));
        for (unsigned int j = 1; j <= layerCount; ++j) {
            m_TovuFramesetManager.setCurrentLayer(j);
            lines.push_back(dumpFrame(false));
        }
        lines.push_back(Html5Writer::frameClosing());
    }
    returnTo(layer, frame);

    const std::vector<std::string> closing = Html5Writer::closing(stage);
    lines.insert(lines.end(), closing.begin(), closing.end());
    writeExport(*this, ExportText::withEnding(exportPath, ".html"), lines, &Tovu::exportHtml5,
                exportFile, exportFileOpened, exportPath);
}

bool Tovu::exportHtml5(std::string path, std::string line) {
    return fileWrite(ExportText::withEnding(path, ".html"), line, exportFile, exportFileOpened);
}

// SVG.

void Tovu::ExportSVG_onClick() {
    textExportDialog = exportFileDialog(*this, kSvg, &Tovu::onExportSVGDialogResponse);
    textExportDialog->show();
}

void Tovu::onExportSVGDialogResponse(int response, Gtk::FileChooserDialog* dialog) {
    exportOnAccept(response, dialog, [this](std::string path) { doExportSvg(path); });
}

// The current frame of every layer, hidden layers too, bottom layer first.
void Tovu::doExportSvg(std::string path) {
    exportPath = path;
    const unsigned int layerCount = m_TovuLayerManager.layerCount();
    std::vector<std::string> lines = SvgWriter::opening(stageOf(m_TovuStage));

    const unsigned int layer = getCurrentLayer();
    for (unsigned int i = 1; i <= layerCount; ++i) {
        m_TovuFramesetManager.setCurrentLayer(i);
        lines.push_back(SvgWriter::layerGroup(i, m_TovuLayerManager.getLabel(), dumpFrameToSvg()));
    }
    setCurrentLayer(layer);

    lines.push_back(SvgWriter::closing());
    writeExport(*this, ExportText::withEnding(exportPath, ".svg"), lines, &Tovu::exportSvg,
                exportFile, exportFileOpened, exportPath);
}

bool Tovu::exportSvg(std::string path, std::string line) {
    return fileWrite(ExportText::withEnding(path, ".svg"), line, exportFile, exportFileOpened);
}

std::string Tovu::dumpFrameToSvg() {
    return SvgWriter::shapes(getFrameData(true).getVectorData());
}
