#include <sys/stat.h>

#include <iostream>
#include <utility>

#include "app/about.h"
#include "app/tovu.h"
#include "io/basicxml.h"
#include "io/linewriter.h"
#include "io/projectfilewriter.h"
#include "io/projectinterpreter.h"
#include "io/projectpath.h"
#include "io/replacingfile.h"
#include "io/xmltokenlist.h"
#include "shape/stringhelper.h"
#include "timeline/frame.h"

// Save, Save As and Open of the main window: the project file walk over the
// timeline, the file dialogs and the load of a document description.

static_assert(static_cast<unsigned>(SpanState::Mid) == TovuFrame::EXTENSION_MID &&
                  static_cast<unsigned>(SpanState::End) == TovuFrame::EXTENSION_END,
              "the project file stores the cell's own extension values");

namespace {

std::string loadingError(ProjectInterpreter::Outcome outcome) {
    switch (outcome) {
    case ProjectInterpreter::Outcome::Empty:
        return "Loading Error 2: Unabe to load ";
    case ProjectInterpreter::Outcome::NotXml:
        return "Loading Error 1: Unabe to load ";
    case ProjectInterpreter::Outcome::NotProject:
        return "Loading Error 3: Not an Ozmira file ";
    case ProjectInterpreter::Outcome::UnknownVersion:
        return "Loading Error 4: Unknown file version in ";
    default:
        return "Loading Error 5: Too many layers or frames in ";
    }
}

bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// A new dialog for one project file request: transient, modal, with Cancel,
// the accept button and the project file filter.
std::unique_ptr<Gtk::FileChooserDialog> projectFileDialog(Tovu& window, const std::string& title,
                                                          Gtk::FileChooser::Action action,
                                                          const std::string& accept) {
    return newFileChooserDialog(window, title, action, accept,
                                {TovuAbout::app_title + " Files", "text/x-tovu", "*.tvd"},
                                window.documentFolder());
}

void showProjectFileDialog(Tovu& window, Gtk::FileChooserDialog& dialog,
                           void (Tovu::*response)(int, Gtk::FileChooserDialog*)) {
    dialog.signal_response().connect(sigc::bind(sigc::mem_fun(window, response), &dialog));
    dialog.show();
}

// The chosen file's local path, or empty when the dialog holds none.
std::string chosenPath(Gtk::FileChooserDialog* dialog) {
    const Glib::RefPtr<Gio::File> file = dialog->get_file();
    return file ? file->get_path() : std::string();
}

// One command as the builders of an empty list make it, so that its colours
// follow the builders' rule; the list is emptied first and left holding it.
void build(const VectorData& command, VectorDataManager& list) {
    list.vectorData.clear();
    const std::vector<PointData>& p = command.points;
    switch (command.getType()) {
    case VectorData::TYPE_INIT:
        list.addInit(p.empty() ? PointData(0, 0) : p[0]);
        break;
    case VectorData::TYPE_FILL:
        if (command.getFillString().empty()) {
            list.addFill(command.fillColor);
        } else {
            list.addFill(command.getFillString());
        }
        break;
    case VectorData::TYPE_STROKE:
        list.addLineStyle(command.stroke);
        break;
    case VectorData::TYPE_MOVE:
        list.addMove(p.at(0));
        break;
    case VectorData::TYPE_CURVE_CUBIC:
        list.addCubic(p.at(0), p.at(1), p.at(2));
        break;
    case VectorData::TYPE_CLOSE_PATH:
        list.addClosePath();
        break;
    case VectorData::TYPE_ENDFILL:
        list.addEndFill();
        break;
    default:
        break;
    }
}

void loadStage(Tovu& window, const ProjectStage& stage) {
    TovuStage& s = window.m_TovuStage;
    if (stage.width) {
        s.stageWidth = *stage.width;
    }
    if (stage.height) {
        s.stageHeight = *stage.height;
    }
    if (stage.fps) {
        s.fps = *stage.fps;
    }
    window.showStageSettings();
    if (stage.background) {
        TovuStage::stageBG = *stage.background;
        window.m_ColorButtonStage.set_rgba(TovuStage::getStageBG());
    }
}

// The current layer's cells: shapes first, while every cell is still a key
// frame of its own, then the cell's span state and tween code. Each cell of
// the description goes once the timeline's cell holds it.
void loadCells(Tovu& window, ProjectLayer& layer) {
    for (auto it = layer.cells.begin(); it != layer.cells.end(); it = layer.cells.erase(it)) {
        const auto& [number, cell] = *it;
        TovuFrame* frame = window.m_TovuFramesetManager.getFrameAt(number);
        if (frame == nullptr)
            continue;
        VectorDataManager commands;
        commands.vectorData.reserve(cell.commands.size());
        VectorDataManager one;
        for (const VectorData& command : cell.commands) {
            build(command, one);
            for (VectorData& v : one.vectorData)
                commands.vectorData.push_back(std::move(v));
        }
        if (!commands.isEmpty()) {
            frame->addDataToFrame(std::move(commands));
        }
        frame->setExtension(static_cast<TovuFrame::extension>(cell.span));
        frame->forceSetTween(cell.tween);
    }
}

// Rebuilds a new document (one layer of one frame) into the description:
// the frames first, so that every layer added after them gets them all.
void loadDocument(Tovu& window, ProjectDocument& document) {
    TovuLayerManager& layers = window.m_TovuLayerManager;
    TovuFramesetManager& frames = window.m_TovuFramesetManager;
    loadStage(window, document.stage);
    while (frames.frameCount() < document.frameCount)
        frames.extendFrame();
    while (layers.layerCount() < document.layers.size())
        frames.addFrameset(layers.addLayer(""));
    for (unsigned int i = 1; i <= document.layers.size(); ++i) {
        ProjectLayer& layer = document.layers[i - 1];
        frames.setCurrentLayer(i);
        if (layer.label)
            layers.setLabel(*layer.label);
        if (!layer.visible)
            layers.setVisible(false);
        if (layer.locked)
            layers.setLock(true);
        loadCells(window, layer);
    }
    frames.setCurrentLayer(document.currentLayer);
    frames.setCurrentFrame(document.currentFrame);
}

} // namespace

// Open.

void Tovu::OpenTVD_onClick() {
    projectDialog =
        projectFileDialog(*this, "Open Ozmira File", Gtk::FileChooser::Action::OPEN, "Open");
    projectDialog->set_default_size(800, 600);
    showProjectFileDialog(*this, *projectDialog, &Tovu::onFileOpenDialogResponse);
}

void Tovu::onFileOpenDialogResponse(int response, Gtk::FileChooserDialog* dialog) {
    dialog->hide();
    if (response != kFileDialogAccept)
        return;
    const std::string path = chosenPath(dialog);
    if (path.empty())
        return;
    if (!hasUnsavedWork()) {
        openChosenFile(path);
        return;
    }
    // Nothing is loaded before the question is answered; the answer goes to
    // New's own handler first, then to this one.
    heldOpenPath = path;
    openQuestion.disconnect();
    openQuestion = m_MessageDialogUnsaved.signal_response().connect(
        sigc::mem_fun(*this, &Tovu::onOpenUnsavedResponse));
    m_MessageDialogUnsaved.show();
}

void Tovu::onOpenUnsavedResponse(int response) {
    openQuestion.disconnect();
    const std::string path = std::move(heldOpenPath);
    heldOpenPath.clear();
    if (response == Gtk::ResponseType::YES)
        openChosenFile(path);
}

void Tovu::openChosenFile(std::string path) {
    New_onClick();
    tvdPath = path;
    std::cout << "File selected: " << path << "\n";
    doOpen();
}

// A file that is there but does not load leaves the new document untitled,
// so that a later Save asks where to save instead of overwriting it. A path
// that names no file keeps its name: Save then creates it.
void Tovu::doOpen() {
    tvdPath = ProjectPath::withExtension(tvdPath);
    const bool exists = fileExists(tvdPath);
    if (!parseTVD(BasicXml::openXMLFile(tvdPath)) && exists)
        tvdPath = "Untitled";
    restartUndoHistory();
    propFillStrokeSetVisible(false);
    propShapePropertiesSetVisible(false);
    propNodeXYSetVisible(false);
    set_title(tvdPath + " - " + TovuAbout::app_title);
}

// The text is handed on to the reader, which releases it (with its tokens
// and tree) before the timeline is rebuilt.
bool Tovu::parseTVD(std::string text) {
    std::cout << "parsing... " << text.size() << "\n";
    ProjectInterpreter interpreter;
    const ProjectInterpreter::Outcome outcome = interpreter.read(std::move(text));
    if (outcome != ProjectInterpreter::Outcome::Loaded) {
        updateStatus(loadingError(outcome) + tvdPath);
        return false;
    }
    TovuFramesetManager::LOADING_MODE = true;
    ProjectDocument document = interpreter.takeDocument();
    loadDocument(*this, document);
    updateStatus("Loaded " + tvdPath);
    TovuFramesetManager::LOADING_MODE = false;
    m_TovuStage.invalidateToRender();
    refreshUI();
    return true;
}

std::vector<double> Tovu::parseNumbers(std::string text) {
    return ProjectInterpreter::parseNumbers(text);
}

std::vector<int> Tovu::parseColorString(std::string text) {
    return ProjectInterpreter::parseColorString(text);
}

// Save.

void Tovu::Save_onClick() {
    if (tvdPath == "Untitled") {
        doSaveDialog("Save File");
    } else {
        doSave(tvdPath);
    }
}

void Tovu::SaveAs_onClick() {
    doSaveDialog("Save File As");
}

void Tovu::doSaveDialog(std::string title) {
    projectDialog = projectFileDialog(*this, title, Gtk::FileChooser::Action::SAVE, "Save");
    std::cout << "gtkmm4 doSaveDialog..set_do_overwrite_confirmation\n";
    showProjectFileDialog(*this, *projectDialog, &Tovu::onFileSaveDialogResponse);
}

void Tovu::onFileSaveDialogResponse(int response, Gtk::FileChooserDialog* dialog) {
    dialog->hide();
    if (response != kFileDialogAccept)
        return;
    const std::string path = chosenPath(dialog);
    if (!path.empty())
        doSave(path);
}

// The file is written beside the old one and replaces it only when every
// line reached the disk; a failed save leaves the old file as it was. The
// document takes the path only once it is saved there, so that after a
// failed Save As the next Save still writes the file the title names.
void Tovu::doSave(std::string path) {
    const std::string target = ProjectPath::withExtension(path);
    tvdFileOpened = false;
    tvdFile.close();
    ReplacingFile file(target);
    const std::string& out = file.getTemporaryPath();
    const unsigned int layerCount = m_TovuLayerManager.layerCount();
    const unsigned int frameCount = m_TovuFramesetManager.frameCount();

    ProjectFileWriter::Stage stage;
    stage.width = m_TovuStage.stageWidth;
    stage.height = m_TovuStage.stageHeight;
    stage.background = TovuStage::stageBG;
    stage.fps = m_TovuStage.fps;
    bool written = saveOzmira(out, ProjectFileWriter::rootOpening());
    written =
        saveOzmira(out, ProjectFileWriter::stageLine(stage, layerCount, frameCount)) && written;

    const unsigned int layer = getCurrentLayer();
    const unsigned int frame = getCurrentFrame();
    for (unsigned int i = 1; i <= layerCount; ++i)
        written = saveLayer(out, i, frameCount) && written;
    returnTo(layer, frame);

    written = saveOzmira(out, ProjectFileWriter::rootClosing()) && written;
    if (written && !opensAgain(out)) {
        tvdFile.close();
        updateStatus("Unable to save file!  A project file larger than 1 GiB would not open again");
        return;
    }
    const bool saved = written && file.commit(tvdFile);
    tvdFile.close();
    if (!saved) {
        updateStatus("Unable to save file!  Try saving to a different location");
        return;
    }
    tvdPath = target;
    updateStatus("Saved to " + tvdPath);
    set_title(tvdPath + " - " + TovuAbout::app_title);
}

std::size_t Tovu::largestProjectFile = XmlTokenList::MAX_TEXT;

// Open refuses a text larger than it can address; a save that large would
// replace a file that opens with one that does not.
bool Tovu::opensAgain(const std::string& written) {
    struct stat info;
    return stat(written.c_str(), &info) == 0 &&
           static_cast<std::uintmax_t>(info.st_size) <= largestProjectFile;
}

// Each key frame's cell is read directly (a key frame's shapes are its own,
// also on a hidden layer): making every frame current in turn would
// reselect every cell of the timeline once per cell.
bool Tovu::saveLayer(const std::string& out, unsigned int layer, unsigned int frameCount) {
    m_TovuFramesetManager.setCurrentLayer(layer);
    bool written =
        saveOzmira(out, ProjectFileWriter::layerOpening(layer, m_TovuLayerManager.getLabel(),
                                                        m_TovuLayerManager.isLayerVisible(),
                                                        m_TovuLayerManager.isLayerLocked()));
    for (unsigned int j = 1; j <= frameCount; ++j) {
        TovuFrame* cell = m_TovuFramesetManager.getFrameAt(j);
        if (cell == nullptr)
            continue;
        const SpanState span = static_cast<SpanState>(cell->getExtension());
        const std::string line = ProjectFileWriter::frameLine(j, span, cell->getTween());
        if (line.empty())
            continue;
        written = saveOzmira(out, line) && written;
        if (!ProjectFileWriter::hasBody(span))
            continue;
        std::string text = ProjectFileWriter::body(cell->ownFrameData());
        text += ProjectFileWriter::frameClosing(j);
        written = saveOzmira(out, std::move(text)) && written;
    }
    return saveOzmira(out, ProjectFileWriter::layerClosing(layer)) && written;
}

bool Tovu::saveOzmira(std::string path, std::string line) {
    return fileWrite(ProjectPath::withExtension(path), std::move(line), tvdFile, tvdFileOpened);
}

bool Tovu::fileWrite(std::string path, std::string line, std::ofstream& stream, bool& opened) {
    return LineWriter::write(path, std::move(line), stream, opened);
}
