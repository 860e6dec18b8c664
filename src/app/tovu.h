#pragma once

#include <gtkmm.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/plainwidget.h"
#include "shape/pointdata.h"
#include "shape/unre.h"
#include "shape/vectordata.h"
#include "shape/vectordatamanager.h"
#include "stage/stage.h"
#include "timeline/framesmanager.h"
#include "timeline/layermanager.h"

class TovuAbout;
class EntryRange;

// The main window: one document view with its toolbar, timeline, stage,
// property panel and status bar. Everything that reads or writes the
// document's shapes goes through it.
class Tovu : public Gtk::ApplicationWindow {
public:
    explicit Tovu(std::string path);
    virtual ~Tovu();

    // Whether a key, with the modifiers held, types or edits the text of a
    // focused entry: a printable character or an editing key without Control
    // or Alt, or Control with A, C, V, X, Z or Y.
    static bool isTextKey(guint keyval, Gdk::ModifierType state);

    // Trace and status.
    static int TAB_COUNT;
    static void timestamp_IN();
    static void timestamp_OUT();
    static void timestamp();
    void updateStatus(Glib::ustring text);
    // A message that came while the stage was painting waits here until the
    // paint is over.
    Glib::ustring heldStatus;
    sigc::connection heldStatusPush;
    bool pushHeldStatus();
    void displayMouseXY(double x, double y);
    void onActionActivate();
    void Website_onClick();
    void CheckUpdate_onClick();
    void btnDebug_onClick();
    void openWebsite(std::string address);
    bool runExternal(std::string program, std::vector<std::string> arguments);

    // Document hub.
    VectorDataManager getFrameData(bool force);
    // What getFrameData(force) answers, without the copy: for the passes
    // that paint or count every layer's shapes (TovuFrameset::shownShapes).
    ShownShapes shownFrameData(bool force, std::vector<VectorData>& scratch, bool resolveTweens);
    VectorDataManager getFrameDataAt(unsigned int frame);
    void setFrameData(VectorDataManager data, bool force);
    void setFrameData(VectorDataManager data);
    void addDataToFrame(VectorDataManager data, bool force);
    bool isLayerLocked();
    unsigned int getCurrentLayer();
    unsigned int getCurrentFrame();
    void setCurrentLayer(unsigned int layer);
    void setCurrentLayerByID(unsigned int id);
    void setCurrentFrame(unsigned int frame);
    // Back on a layer and frame after a walk over the document.
    void returnTo(unsigned int layer, unsigned int frame);
    void stackDo();
    void Undo_onClick();
    void Redo_onClick();
    bool doDeleteFrame();
    void stackDoZoom(PointData oldOrigin, PointData newOrigin, PointData reference, double ratio);
    bool isUndoBaseCurrent();
    void takeUndoBase();
    void restartUndoHistory();
    // The key frame whose shapes the current frame shows, and its own shapes.
    unsigned int currentKeyFrame();
    std::vector<VectorData> keyFrameData();
    // The current frame is a tweened in-between, which takes no edit.
    bool isInBetweenCurrent();
    // The current cell takes no edit of the user's: a locked layer, or an
    // in-between frame (then the status bar says so).
    bool refusesEdits();
    // Puts "*" in front of the title: the document has unsaved changes.
    void markUnsaved();
    void followUndoRecords(const UnRe::CellMove& move);

    // Compositing.
    void renderFrames();
    void renderFramesBelowCurrentLayer();
    void renderFramesAboveCurrentLayer();
    void forceRenderFrames();
    void renderOnionFrames();
    void ToggleOnion_onClick();

    // Tools and panels.
    void addToolButton(const Glib::ustring& name);
    void ToolButtons_onClick(Gtk::ToggleButton* button);
    void toolsButtonToggle(std::string name);
    void ToolSelect_onClick();
    void ToolNode_onClick();
    void ToolPoly_onClick();
    void ToolPencil_onClick();
    void ToolOval_onClick();
    void ToolRectangle_onClick();
    void ToolStroke_onClick();
    void ToolFill_onClick();
    void ToolEyedrop_onClick();
    void ToolZoom_onClick();
    void Tool_onClick(int tool);
    // Closes every open menu of the window's menu bar.
    void closeMenus();
    void propStageSetVisible(bool visible);
    void propFillStrokeSetVisible(bool visible);
    void propShapePropertiesSetVisible(bool visible);
    void propNodeXYSetVisible(bool visible);
    void propFrameTweenSetVisible(bool visible);
    unsigned int getTween();
    void refreshUI();
    void updateFrameLabel();
    void ToggleTimeline_onClick();
    void ToggleProperties_onClick();
    void TogglePropertiesFill_onClick();
    void TogglePropertiesStroke_onClick();
    void registerPropertiesPane();

    // Property panel.
    void EntryStageWid_onEnter();
    void EntryStageHgt_onEnter();
    void ColorButtonStage_onClick();
    void EntryStageFPS_onEnter();
    void ColorButtonFill_onClick();
    void ColorButtonStroke_onClick();
    void FillR_onChange();
    void FillG_onChange();
    void FillB_onChange();
    void FillAlpha_onChange();
    void StrokeR_onChange();
    void StrokeG_onChange();
    void StrokeB_onChange();
    void StrokeAlpha_onChange();
    void EntryFillRGBA_onEnter();
    void EntryStrokeRGBA_onEnter();
    void EntryStrokeThickness_onEnter();
    void EntryX_onEnter();
    void EntryY_onEnter();
    void EntryWidth_onEnter();
    void EntryHeight_onEnter();
    void EntryNodeX_onEnter();
    void EntryNodeY_onEnter();
    void ToggleLine_onClick();
    void FrameTween_onChange();
    void updateColors();
    // The thickness entry shows the current stroke's thickness.
    void showStrokeThickness();
    void updateSelectedShapeColor(bool fill, bool stroke);
    void updateEntryFillRGBA();
    void updateEntryStrokeRGBA();
    static unsigned int hexToInt15(char c);
    static unsigned int hexToInt255(std::string s);
    static std::string colorToHex(const ColorData& c);
    void updateShapeProperties();
    void updateNodeXY();
    // A panel entry shows a value the program wrote; the entry counts as
    // edited once its text differs from the last text written this way.
    void showInEntry(Gtk::Entry& entry, const Glib::ustring& text);
    // The stage entries show the stage's size and frame rate.
    void showStageSettings();
    // Confirms every panel entry the user has edited, as Enter does: before a
    // command runs, when a press lands outside the entry and when the entry
    // loses the keyboard focus.
    void commitEditedEntries();
    static char int15ToHex(unsigned int n);
    static std::string int255ToHex(unsigned int value);

    // Playback.
    void Play_onClick();
    void PlayFrame_onClick();
    void Stop_onClick();
    void switchToPreviousFrame();
    void switchToNextFrame();
    bool on_tick(const std::shared_ptr<Gdk::FrameClock>& clock);

    // Window commands.
    void New_onClick();
    bool hasUnsavedWork();
    void onDisregardUnsavedWorkResponse(int response);
    void Quit_onClick();
    bool onCloseRequest();
    void Cut_onClick();
    void Copy_onClick();
    void Paste_onClick();
    void Delete_onClick();
    void Duplicate_onClick();
    void SelectAll_onClick();
    void Deselect_onClick();
    void LayerAdd_onClick();
    void LayerRename_onClick();
    void LayerDel_onClick();
    void ShowHideLayer_onClick();
    void LockUnlockLayer_onClick();
    void LayerMoveUp_onClick();
    void LayerMoveDown_onClick();
    void LayerMoveTop_onClick();
    void LayerMoveBottom_onClick();
    void ShapeGroup_onClick();
    void ShapeUngroup_onClick();
    void Raise_onClick();
    void Lower_onClick();
    void RaiseToTop_onClick();
    void LowerToBottom_onClick();
    void FlipHorizontal_onClick();
    void FlipVertical_onClick();
    void RecenterRotationPoint_onClick();
    void AddFrame_onClick();
    void ExtendFrame_onClick();
    void DuplicateFrame_onClick();
    void RemoveFrame_onClick();
    void CutFrame_onClick();
    void CopyFrame_onClick();
    void PasteFrame_onClick();
    void DeleteFrame_onClick();
    void TweenFrame_onClick();
    void RemoveTweenFrame_onClick();

    // Dialogs.
    // The folder of the document's file, where the file dialogs start; empty
    // while the document has no file.
    std::string documentFolder();
    void btnAbout_onClick();
    void onAboutResponse(int response, TovuAbout* dialog);

    // Project files and exports.
    void OpenTVD_onClick();
    void doOpen();
    void Save_onClick();
    void SaveAs_onClick();
    void onFileOpenDialogResponse(int response, Gtk::FileChooserDialog* dialog);
    void onOpenUnsavedResponse(int response);
    void openChosenFile(std::string path);
    bool parseTVD(std::string text);
    static std::vector<double> parseNumbers(std::string text);
    static std::vector<int> parseColorString(std::string text);
    void doSaveDialog(std::string title);
    void onFileSaveDialogResponse(int response, Gtk::FileChooserDialog* dialog);
    void doSave(std::string path);
    bool saveLayer(const std::string& out, unsigned int layer, unsigned int frameCount);
    // The largest project file a save writes: the most Open reads.
    static std::size_t largestProjectFile;
    static bool opensAgain(const std::string& written);
    bool saveOzmira(std::string path, std::string line);
    bool fileWrite(std::string path, std::string line, std::ofstream& stream, bool& opened);
    // The file dialog of the last Open, Save or Save As; each request makes a new one.
    std::unique_ptr<Gtk::FileChooserDialog> projectDialog;
    // The file chosen in Open while the unsaved-work question is open.
    std::string heldOpenPath;
    sigc::connection openQuestion;
    void ExportMR_onClick();
    void ExportHTML5_onClick();
    void ExportSVG_onClick();
    // Mirelan, HTML5 and SVG exports: each doExport function writes its file
    // at a path as the dialog's accepted answer does.
    void onExportMRDialogResponse(int response, Gtk::FileChooserDialog* dialog);
    void onExportHTML5DialogResponse(int response, Gtk::FileChooserDialog* dialog);
    void onExportSVGDialogResponse(int response, Gtk::FileChooserDialog* dialog);
    void doExportMirelan(std::string path);
    void doExportHtml5(std::string path);
    void doExportSvg(std::string path);
    bool exportMirelan(std::string path, std::string line);
    bool exportHtml5(std::string path, std::string line);
    bool exportSvg(std::string path, std::string line);
    std::string dumpFrame(bool script);
    std::string dumpFrameToSvg();
    // The file dialog of the last Mirelan, HTML5 or SVG export request.
    std::unique_ptr<Gtk::FileChooserDialog> textExportDialog;
    void ExportPNG_onClick();
    void ExportPNGTransparent_onClick();
    void ExportPNGSpritesheet_onClick();
    void ExportPNGSequence_onClick();
    void ExportAVI_onClick();
    // PNG, spritesheet, PNG-sequence and AVI exports: each dialog's answer
    // hands the chosen path to the export that writes there.
    void doExportPNGDialog(std::string title, bool transparent);
    void onExportPNGDialogResponse(int response, Gtk::FileChooserDialog* dialog, bool transparent);
    void onExportSpritesheetDialogResponse(int response, Gtk::FileChooserDialog* dialog);
    void onExportPNGSequenceDialogResponse(int response, Gtk::FileChooserDialog* dialog);
    void onExportAVIDialogResponse(int response, Gtk::FileChooserDialog* dialog);
    void exportPNGTo(std::string path, bool transparent);
    void exportSpritesheetTo(std::string path);
    void exportPNGSequenceTo(std::string path);
    void exportAVITo(std::string path);
    // The base path followed by the frame number in at least five digits and ".png".
    static std::string frameFileName(const std::string& base, unsigned int frame);
    // What an export's timeline walk restores at its end.
    struct ExportWalk {
        PointData origin;
        unsigned int layer;
        unsigned int frame;
    };
    ExportWalk beginExportWalk();
    void endExportWalk(const ExportWalk& walk);
    // Answers true, with the refusal `lead` + the size on the status bar,
    // when an image `columns` stages wide is larger than cairo can make or
    // than the memory that can be spared for it (MemoryBudget).
    bool refuseOversizeImage(unsigned int columns, const std::string& lead);
    // A new save dialog for one image or video export, shown, its answer bound to `response`.
    void showExportDialog(const std::string& title, const std::string& filterName,
                          const std::string& mimeType, const std::string& pattern,
                          const sigc::slot<void(int, Gtk::FileChooserDialog*)>& response);
    // Hides the answered dialog and, when it was accepted, exports to the
    // chosen path through runExport.
    void exportOnAccept(int response, Gtk::FileChooserDialog* dialog,
                        const std::function<void(std::string)>& exportTo);
    // Runs an export; an exception it meets is reported on the status bar,
    // and the current layer, frame and stage origin are put back.
    void runExport(const std::function<void()>& exportNow);
    // The dialog of the last image or video export; each request makes a new one.
    std::unique_ptr<Gtk::FileChooserDialog> imageExportDialog;

    // Members, in declaration order.
    TovuLayerManager m_TovuLayerManager;
    TovuFramesetManager m_TovuFramesetManager;
    Gtk::MessageDialog m_MessageDialogUnsaved;
    Gtk::Box m_BoxRoot, m_BoxMainRow;
    Gtk::Paned m_PanedTimeline;
    Gtk::Box m_BoxLayers, m_BoxLayerButtons;
    Gtk::Label m_LabelTimeline;
    Gtk::Button m_ButtonLayerAdd, m_ButtonLayerDelete, m_ButtonLayerMoveTop, m_ButtonLayerMoveUp,
        m_ButtonLayerMoveDown, m_ButtonLayerMoveBottom;
    Gtk::Image m_ImageLayerAdd, m_ImageLayerDelete, m_ImageLayerMoveTop, m_ImageLayerMoveUp,
        m_ImageLayerMoveDown, m_ImageLayerMoveBottom;
    Gtk::ToggleButton m_ToggleButtonOnion, m_ToggleButtonOnionLayer;
    Gtk::Image m_ImageOnion, m_ImageOnionLayer;
    Gtk::Label m_LabelFrame;
    Gtk::Box m_BoxFrames, m_BoxFramesFoot;
    // The layer buttons under the headers and the scrollbar and label under
    // the rows: as tall, so that both views show the same rows.
    Glib::RefPtr<Gtk::SizeGroup> m_SizeGroupTimelineFeet;
    Gtk::ScrolledWindow m_ScrolledWindowLayers, m_ScrolledWindowFrames;
    Gtk::Box m_BoxToolbar;
    Gtk::Box m_BoxProperties, m_BoxPropertiesPanels;
    Gtk::Separator m_SeparatorToolbar1, m_SeparatorToolbar2, m_SeparatorToolbar3,
        m_SeparatorProperties;
    Gtk::Label m_LabelProperties;
    Gtk::Box m_BoxPropStage, m_BoxPropStageLabels, m_BoxPropStageControls;
    Gtk::Label m_LabelStageWid, m_LabelStageHgt, m_LabelStageBG, m_LabelStageFPS;
    Gtk::Entry m_EntryStageWid, m_EntryStageHgt;
    Gtk::ColorButton m_ColorButtonStage;
    Gtk::Entry m_EntryStageFPS;
    Gtk::ScrolledWindow m_ScrolledWindowProperties;
    Gtk::Scrollbar m_ScrollbarProperties;
    Gtk::Box m_BoxPropFillRGBA;
    bool propFillExpanded;
    Gtk::Box m_BoxPropFillRGBALabels, m_BoxPropFillRGBAControls;
    Gtk::Button m_ButtonFill;
    Gtk::ColorButton m_ColorButtonFill;
    Gtk::Label m_LabelFillR, m_LabelFillG, m_LabelFillB, m_LabelFillAlpha;
    Glib::RefPtr<Gtk::Adjustment> m_AdjustmentFillR, m_AdjustmentFillG, m_AdjustmentFillB,
        m_AdjustmentFillAlpha;
    Gtk::Scale m_ScaleFillR, m_ScaleFillG, m_ScaleFillB, m_ScaleFillAlpha;
    Gtk::Label m_LabelFillRGBA;
    Gtk::Entry m_EntryFillRGBA;
    Gtk::Box m_BoxPropStrokeRGBA;
    bool propStrokeExpanded;
    Gtk::Box m_BoxPropStrokeRGBALabels, m_BoxPropStrokeRGBAControls;
    Glib::RefPtr<Gtk::Adjustment> m_AdjustmentStrokeR, m_AdjustmentStrokeG, m_AdjustmentStrokeB,
        m_AdjustmentStrokeAlpha;
    Gtk::Button m_ButtonStroke;
    Gtk::Label m_LabelStrokeThickness;
    Gtk::Entry m_EntryStrokeThickness;
    Gtk::Label m_LabelStrokeR, m_LabelStrokeG, m_LabelStrokeB, m_LabelStrokeAlpha;
    Gtk::Scale m_ScaleStrokeR, m_ScaleStrokeG, m_ScaleStrokeB, m_ScaleStrokeAlpha;
    Gtk::Label m_LabelStrokeRGBA;
    Gtk::Entry m_EntryStrokeRGBA;
    Gtk::ColorButton m_ColorButtonStroke;
    Gtk::Box m_BoxPropFill, m_BoxPropFillLabels, m_BoxPropFillControls;
    Gtk::Box m_BoxPropStroke, m_BoxPropStrokeLabels, m_BoxPropStrokeControls;
    Gtk::Box m_BoxPropShape, m_BoxPropShapeLabels, m_BoxPropShapeControls;
    Gtk::Label m_LabelX, m_LabelY, m_LabelWidth, m_LabelHeight;
    Gtk::Entry m_EntryX, m_EntryY, m_EntryWidth, m_EntryHeight;
    Gtk::Box m_BoxPropNodeXY, m_BoxPropNodeXYLabels, m_BoxPropNodeXYControls;
    Gtk::Label m_LabelNodeX, m_LabelNodeY, m_LabelStraighten;
    Gtk::Entry m_EntryNodeX, m_EntryNodeY;
    Gtk::Button m_ButtonStraighten;
    Gtk::Image m_ImageStraighten;
    Gtk::Box m_BoxPropFrameTween, m_BoxPropFrameTweenLabels, m_BoxPropFrameTweenControls;
    Gtk::Label m_LabelTweenX, m_LabelTweenY;
    Gtk::ComboBoxText m_ComboBoxTweenX, m_ComboBoxTweenY;
    Gtk::Label m_LabelToolbar;
    Gtk::ScrolledWindow m_ScrolledWindowStage;
    TovuStage m_TovuStage;
    std::vector<Gtk::ToggleButton*> toolButtons;
    std::vector<Glib::RefPtr<Gdk::Pixbuf>> toolPixbufs;
    std::vector<Gtk::Image> toolImages;
    Gtk::ToggleButton* currentTool;
    Gtk::Scrollbar m_ScrollbarFrames, m_ScrollbarTimeline;
    Gtk::Box m_BoxTimelineRow;
    Gtk::Paned m_PanedMain, m_PanedStage;
    PlainWidget<Gtk::Statusbar> m_Statusbar;
    Gtk::Label m_LabelMouseXY;
    unsigned int statusContextId;
    bool tvdFileOpened;
    std::string tvdPath;
    std::ofstream tvdFile;
    bool exportFileOpened;
    std::string exportPath;
    std::ofstream exportFile;
    Gdk::RGBA scratchRGBA;
    unsigned int playTickId;
    std::int64_t playStartTime;
    std::int64_t playCycleLength;
    unsigned int playTickCount;
    unsigned int playFrame;
    // The frames are paced from playStartTime (frame-clock microseconds), when
    // playStartFrame was shown, at playRate frames per second.
    unsigned int playStartFrame = 0;
    unsigned int playRate = 0;
    std::vector<VectorData> undoBase;
    unsigned int undoBaseLayer;
    unsigned int undoBaseFrame;
    int timelinePaneSaved;
    int propertiesPaneHidden;
    int propertiesPaneShown;
    bool colorWidgetsLive;
    bool isPlaying;
    // The unsaved-work question was asked for Quit or the window's close.
    bool quitAsked = false;
    // refreshUI is setting the tween lists to the current frame's code.
    bool showingFrameTween = false;
    // The tool buttons are being set to show the current tool.
    bool showingTool = false;
    UnRe m_UnRe;
    Glib::RefPtr<Gio::SimpleAction> toolAction;

private:
    void recolourSelection();
    void colourSliderChanged(Gtk::ColorButton& button, ColorData& colour, int channel, double value,
                             void (Tovu::*updateEntry)());
    void rgbaEntered(Gtk::Entry& entry, ColorData& colour, Gtk::ColorButton& button,
                     Gtk::Scale& red, Gtk::Scale& green, Gtk::Scale& blue, Gtk::Scale& alpha,
                     bool isFill);
    void colourButtonChosen(Gtk::ColorButton& button, ColorData& colour, Gtk::Scale& red,
                            Gtk::Scale& green, Gtk::Scale& blue, Gtk::Scale& alpha,
                            void (TovuStage::*store)(Gdk::RGBA), void (Tovu::*updateEntry)());
    std::optional<double> readPanelEntry(Gtk::Entry& entry, const EntryRange& range,
                                         const std::string& previous);
    std::optional<double> readNumberEntry(Gtk::Entry& entry, const EntryRange& range,
                                          double previous);
    void stageSizeEntered(Gtk::Entry& entry, const EntryRange& range, double& size);
    void showMovedNodes();
    // A numeric panel entry, the handler that confirms it and the text the
    // program last showed in it.
    struct PanelEntry {
        Gtk::Entry* entry;
        void (Tovu::*confirm)();
        Glib::ustring shown;
        sigc::connection focusLeft;
    };
    std::vector<PanelEntry> panelEntries;
    void connectPanelEntry(Gtk::Entry& entry, void (Tovu::*confirm)());
    void addPositionEntry(Gtk::Box& column, Gtk::Entry& entry, const EntryRange& range,
                          double value, void (Tovu::*confirm)());
    void commitIfEdited(PanelEntry& panelEntry);
    void installPressCommit();
    // The shape entries and colours follow the selection to the current frame.
    void followSelection();
    // The toolbar and the Tools menu show tool n (1 Select ... 10 Zoom).
    void showCurrentTool(int tool);
    static std::string thicknessText();
    void reorderShapes(
        const char* name,
        std::vector<unsigned int> (TovuFramesetManager::*operation)(std::vector<unsigned int>),
        bool recenter);
    void transformShapes(const char* name,
                         bool (TovuFramesetManager::*operation)(std::vector<unsigned int>));
    void applyUndoRecord(TovuDo record);
    bool recordUndoStep();
    bool beginEdit();
    std::vector<unsigned int> layerOrder();
    void followLayers(const std::vector<unsigned int>& before);
    void followFrames(unsigned int layer, unsigned int at, int shift, bool keepAt);
    bool staysWithinLimits(unsigned long layers, unsigned long frames, const std::string& what);
    void insertKeyFrame(bool (TovuFramesetManager::*insert)(), const std::string& what);
    bool setFrameTween(unsigned int code);
    void paintLayers(unsigned int first, unsigned int end, void (Tovu::*paint)(), bool onWorkArea);
    void renderCurrentLayer();
    void renderLayerWhileDrawing();
    void switchTool(int tool);
    void playPaceFrom(std::int64_t frameTime);
    bool canEditShapes();
    void moveLayer(bool (TovuFramesetManager::*rows)(), bool (TovuLayerManager::*headers)());
    void installEntryKeys();
    void registerActions();
    void buildWidgetTree();
    void buildToolbar();
    void buildTimeline();
    void buildLayerButtons();
    void buildStageArea();
    void buildPropertyPanels();
    void buildStagePanel();
    void buildFillPanels();
    void buildStrokePanels();
    void buildShapePanel();
    void buildNodePanel();
    void buildTweenPanel();
    void loadColorControls();
};
