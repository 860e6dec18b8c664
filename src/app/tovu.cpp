/*
 * Assembles the window: the constructor prepares actions and key handling, nests the containers,
 * starts a document and then opens a given file. The containers are mostly members, attached by
 * reference, so they live as long as the window; the tool buttons are managed by their parent box
 * instead. Buttons are connected to the window's handlers as they are built. Scrollers that must
 * move together share one adjustment rather than passing positions to each other.
 */
#include "app/tovu.h"

#include <iostream>

#include "app/about.h"
#include "shape/stringhelper.h"
#include "timeline/frame.h"

namespace {

// Starts the undo base off as belonging to no layer and no frame.
constexpr unsigned int kNoCell = 0xFFFFFFFF;

// The order is the toolbar's order from top to bottom. Each name is also the base name of the
// button's icon resource and the start of its tooltip, so renaming one needs a matching icon.
const char* const kToolNames[] = {"Select",    "Node",   "Poly", "Pencil",  "Oval",
                                  "Rectangle", "Stroke", "Fill", "Eyedrop", "Zoom"};

} // namespace

// Members are built in the header's declaration order, not in the order of this list; the
// adjustments are declared before the scales that take them. The managers and the stage receive
// `this` while later members do not exist yet. An adjustment's last argument is its page size,
// which is taken off the reachable maximum: 256 - 1 lets a colour slider reach 255, and 101 - 1
// lets an alpha slider reach 100.
Tovu::Tovu(std::string path)
    : m_TovuLayerManager(this), m_TovuFramesetManager(this),
      m_MessageDialogUnsaved("File is not saved!", false, Gtk::MessageType::QUESTION,
                             Gtk::ButtonsType::YES_NO, true),
      m_LabelTimeline("  Timeline  "), m_LabelFrame("L 1 F 1"), m_LabelProperties("Properties"),
      m_LabelStageWid("Width"), m_LabelStageHgt("Height"), m_LabelStageBG("Background"),
      m_LabelStageFPS("FPS"), propFillExpanded(false), m_ButtonFill("Fill"), m_LabelFillR("Red"),
      m_LabelFillG("Green"), m_LabelFillB("Blue"), m_LabelFillAlpha("Alpha"),
      m_AdjustmentFillR(Gtk::Adjustment::create(0, 0, 256, 0.1, 1, 1)),
      m_AdjustmentFillG(Gtk::Adjustment::create(0, 0, 256, 0.1, 1, 1)),
      m_AdjustmentFillB(Gtk::Adjustment::create(0, 0, 256, 0.1, 1, 1)),
      m_AdjustmentFillAlpha(Gtk::Adjustment::create(0, 0, 101, 0.1, 1, 1)),
      m_ScaleFillR(m_AdjustmentFillR), m_ScaleFillG(m_AdjustmentFillG),
      m_ScaleFillB(m_AdjustmentFillB), m_ScaleFillAlpha(m_AdjustmentFillAlpha),
      m_LabelFillRGBA("RGBA"), propStrokeExpanded(false),
      m_AdjustmentStrokeR(Gtk::Adjustment::create(0, 0, 256, 0.1, 1, 1)),
      m_AdjustmentStrokeG(Gtk::Adjustment::create(0, 0, 256, 0.1, 1, 1)),
      m_AdjustmentStrokeB(Gtk::Adjustment::create(0, 0, 256, 0.1, 1, 1)),
      m_AdjustmentStrokeAlpha(Gtk::Adjustment::create(0, 0, 101, 0.1, 1, 1)),
      m_ButtonStroke("Stroke"), m_LabelStrokeThickness("Thickness"), m_LabelStrokeR("Red"),
      m_LabelStrokeG("Green"), m_LabelStrokeB("Blue"), m_LabelStrokeAlpha("Alpha"),
      m_ScaleStrokeR(m_AdjustmentStrokeR), m_ScaleStrokeG(m_AdjustmentStrokeG),
      m_ScaleStrokeB(m_AdjustmentStrokeB), m_ScaleStrokeAlpha(m_AdjustmentStrokeAlpha),
      m_LabelStrokeRGBA("RGBA"), m_LabelX("X"), m_LabelY("Y"), m_LabelWidth("Width"),
      m_LabelHeight("Height"), m_LabelNodeX("X"), m_LabelNodeY("Y"),
      m_LabelStraighten("Straighten"), m_LabelTweenX("Tween X"), m_LabelTweenY("Tween Y"),
      m_LabelToolbar("Toolbar"), m_TovuStage(this), currentTool(nullptr),
      m_ScrollbarFrames(Glib::RefPtr<Gtk::Adjustment>(), Gtk::Orientation::HORIZONTAL),
      m_ScrollbarTimeline(Glib::RefPtr<Gtk::Adjustment>(), Gtk::Orientation::VERTICAL),
      m_Statusbar(GTK_STATUSBAR(gtk_statusbar_new())), statusContextId(0), tvdFileOpened(false),
      exportFileOpened(false), playTickId(0), playStartTime(0), playCycleLength(3000000),
      playTickCount(0), playFrame(0), undoBaseLayer(kNoCell), undoBaseFrame(kNoCell),
      timelinePaneSaved(0), propertiesPaneHidden(0), propertiesPaneShown(0),
      colorWidgetsLive(false), isPlaying(false) {
    m_MessageDialogUnsaved.set_secondary_text("Do you want to discard unsaved content?");
    // Escape and the title bar's close hide the question (it is asked again
    // later), and answer it as No.
    m_MessageDialogUnsaved.set_hide_on_close(true);
    statusContextId = m_Statusbar.get_context_id(TovuAbout::app_title);
    // A static shared by the frames of every window, so it is reset here rather than by a member
    // initializer.
    TovuFrame::_gotFocus = false;
    set_title(TovuAbout::app_title);
    std::cout << "gtkmm4 icon name: " << Gtk::Window::get_default_icon_name() << "\n";
    // Takes effect as the size to return to once the window is no longer maximized.
    set_default_size(1920, 1080);
    maximize();
    registerActions();
    installEntryKeys();
    installPressCommit();
    buildWidgetTree();
    buildPropertyPanels();
    std::cout << "m_EntryStageWid.get_allocated_width() " << m_EntryStageWid.get_allocated_width()
              << "\n";
    std::cout << "m_EntryStageWid.get_width() " << m_EntryStageWid.get_width() << "\n";
    registerPropertiesPane();
    // GTK reads a position of -1 as not set, so a negative value is passed over.
    if (propertiesPaneShown >= 0) {
        m_PanedStage.set_position(propertiesPaneShown);
    }
    // New comes before the open, so a file given at start is loaded last, and an empty path leaves
    // the window with what New set up.
    New_onClick();
    if (!path.empty()) {
        // doOpen takes no argument, so the path has to be stored first.
        tvdPath = path;
        doOpen();
    }
    loadColorControls();
    m_MessageDialogUnsaved.signal_response().connect(
        sigc::mem_fun(*this, &Tovu::onDisregardUnsavedWorkResponse));
    // The false connects the handler ahead of GTK's default one, so that by returning true it can
    // keep the window open.
    signal_close_request().connect(sigc::mem_fun(*this, &Tovu::onCloseRequest), false);
}

// The entries lose the focus while the window is taken apart; no edit is
// confirmed then.
Tovu::~Tovu() {
    // This body runs before the members are destroyed, so the connections are gone by the time the
    // entries are.
    for (auto& panelEntry : panelEntries) {
        panelEntry.focusLeft.disconnect();
    }
}

// Appending fills a box from its start, so the order of calls is the layout: the main row stands
// above the status bar, and the toolbar stands left of the pane that buildTimeline adds.
// buildStageArea then fills the lower half of that same pane.
void Tovu::buildWidgetTree() {
    m_BoxRoot.set_orientation(Gtk::Orientation::VERTICAL);
    set_child(m_BoxRoot);
    m_BoxRoot.append(m_BoxMainRow);
    m_BoxRoot.append(m_Statusbar);
    std::cout << "gtkmm4 display mouse XY on status bar"
              << "\n";
    buildToolbar();
    buildTimeline();
    buildStageArea();
}

void Tovu::buildToolbar() {
    m_BoxToolbar.set_orientation(Gtk::Orientation::VERTICAL);
    m_BoxMainRow.append(m_BoxToolbar);
    m_BoxToolbar.append(m_LabelToolbar);
    m_BoxToolbar.append(m_SeparatorToolbar1);
    toolImages.reserve(10); // the buttons show these images, so they must not move
    // The three separators divide the selection, drawing and colour tools.
    for (int i = 0; i < 10; ++i) {
        // A separator goes in before the button of its index: Select and Node stand above the one
        // at 2, Poly to Rectangle between the two, and Stroke to Zoom below the one at 6.
        if (i == 2) {
            m_BoxToolbar.append(m_SeparatorToolbar2);
        } else if (i == 6) {
            m_BoxToolbar.append(m_SeparatorToolbar3);
        }
        addToolButton(kToolNames[i]);
    }
}

// Each call adds one element to toolButtons, toolPixbufs and toolImages, so an index means the
// same tool in the three lists. buildToolbar reserves room for ten images; a further tool needs a
// larger reserve, or the images would move while buttons show them.
void Tovu::addToolButton(const Glib::ustring& name) {
    // A managed button is owned by the box it is appended to; toolButtons only points to it.
    auto button = Gtk::make_managed<Gtk::ToggleButton>();
    toolButtons.push_back(button);
    m_BoxToolbar.append(*button);
    // Throws a Glib::Error when the resource is missing, which would end the window's
    // construction.
    auto pixbuf = Gdk::Pixbuf::create_from_resource("/tovu/share/icons/" + name + ".png");
    toolPixbufs.push_back(pixbuf);
    toolImages.emplace_back(pixbuf);
    // The button must get the element inside the vector, not a local image that would be destroyed
    // on return.
    button->set_child(toolImages.back());
    toolImages.back().show();
    button->show();
    // A click leaves the keyboard focus where it was.
    button->set_focus_on_click(false);
    button->set_tooltip_text(name + " Tool");
    // Binding the button lets one handler serve the ten tools. The signal also fires when code
    // changes a button's state, not only on a click.
    button->signal_toggled().connect(
        sigc::bind(sigc::mem_fun(*this, &Tovu::ToolButtons_onClick), button));
}

// Lays out two columns in a pane, layer headers on the left and frame rows on the right, each a
// scroller above a foot. The vertical scrollbar stands beside the pane, outside both columns.
void Tovu::buildTimeline() {
    m_PanedMain.set_orientation(Gtk::Orientation::VERTICAL);
    m_BoxMainRow.append(m_PanedMain);
    m_PanedMain.set_start_child(m_BoxTimelineRow);
    m_BoxTimelineRow.append(m_PanedTimeline);
    m_PanedTimeline.set_size_request(100, 100);
    // A wide handle takes presses on itself only; a thin one reaches over
    // frame 1 of every row.
    m_PanedTimeline.set_wide_handle(true);

    m_BoxLayers.set_orientation(Gtk::Orientation::VERTICAL);
    m_PanedTimeline.set_start_child(m_BoxLayers);
    m_BoxLayers.append(m_ScrolledWindowLayers);
    m_ScrolledWindowLayers.set_min_content_width(330);
    m_ScrolledWindowLayers.set_max_content_width(330);
    m_ScrolledWindowLayers.set_max_content_height(330);
    m_ScrolledWindowLayers.set_vexpand(true);
    // EXTERNAL lets the view scroll without a scrollbar of its own; m_ScrollbarTimeline moves it.
    // NEVER makes the column as wide as its headers need.
    m_ScrolledWindowLayers.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::EXTERNAL);
    m_ScrolledWindowLayers.set_child(m_TovuLayerManager);
    m_TovuLayerManager.set_orientation(Gtk::Orientation::VERTICAL);
    std::cout << "layer count " << m_TovuLayerManager.layerCount() << "\n";
    buildLayerButtons();

    m_BoxFrames.set_orientation(Gtk::Orientation::VERTICAL);
    m_PanedTimeline.set_end_child(m_BoxFrames);
    m_BoxFrames.append(m_ScrolledWindowFrames);
    m_ScrolledWindowFrames.set_max_content_height(330);
    m_ScrolledWindowFrames.set_expand(true);
    // Scrolled sideways by m_ScrollbarFrames: with no horizontal scrolling at
    // all the scroller would grow to the rows' full width and frames past the
    // window's edge could not be reached.
    m_ScrolledWindowFrames.set_policy(Gtk::PolicyType::EXTERNAL, Gtk::PolicyType::EXTERNAL);
    m_ScrolledWindowFrames.set_kinetic_scrolling(true);
    m_ScrolledWindowFrames.set_child(m_TovuFramesetManager);
    m_TovuFramesetManager.set_orientation(Gtk::Orientation::VERTICAL);
    // Sharing the scroller's own adjustment is the whole link: dragging the bar scrolls the rows,
    // and scrolling the rows moves the bar.
    m_ScrollbarFrames.set_adjustment(m_ScrolledWindowFrames.get_hadjustment());
    m_BoxFramesFoot.set_orientation(Gtk::Orientation::VERTICAL);
    m_BoxFrames.append(m_BoxFramesFoot);
    m_BoxFramesFoot.append(m_ScrollbarFrames);
    m_LabelFrame.set_size_request(22, 22);
    m_BoxFramesFoot.append(m_LabelFrame);
    // The views share one vertical adjustment: were one shorter, the page
    // would change with the view that was laid out last, and a view at the
    // bottom row would jump by the difference at every step.
    m_SizeGroupTimelineFeet = Gtk::SizeGroup::create(Gtk::SizeGroup::Mode::VERTICAL);
    m_SizeGroupTimelineFeet->add_widget(m_BoxLayerButtons);
    m_SizeGroupTimelineFeet->add_widget(m_BoxFramesFoot);
    // Leaves the left column 30 pixels more than the 330 its header list asks for.
    m_PanedTimeline.set_position(360);

    // The frame rows, the layer headers and the timeline scrollbar share one
    // vertical adjustment, so they scroll together.
    auto vertical = m_ScrolledWindowFrames.get_vadjustment();
    m_ScrollbarTimeline.set_adjustment(vertical);
    // Replaces the headers' own adjustment with that of the frame rows. Without it the headers
    // would stay in place while the rows scroll.
    m_ScrolledWindowLayers.set_vadjustment(vertical);
    m_BoxTimelineRow.append(m_ScrollbarTimeline);
}

// A table drives the loop below, so a new button needs a row here and its two members. The onion
// toggles fit in because a ToggleButton is a Button; they share one handler, which is not told
// which of them was clicked.
void Tovu::buildLayerButtons() {
    struct LayerButton {
        Gtk::Button& button;
        Gtk::Image& image;
        const char* file;
        const char* tooltip;
        bool focusOnClick;
        void (Tovu::*handler)();
    };
    const LayerButton buttons[] = {
        {m_ButtonLayerAdd, m_ImageLayerAdd, "layer_add", nullptr, true, &Tovu::LayerAdd_onClick},
        {m_ButtonLayerDelete, m_ImageLayerDelete, "layer_delete", nullptr, true,
         &Tovu::LayerDel_onClick},
        {m_ButtonLayerMoveTop, m_ImageLayerMoveTop, "move_top", "Move Layer to Top", true,
         &Tovu::LayerMoveTop_onClick},
        {m_ButtonLayerMoveUp, m_ImageLayerMoveUp, "move_up", "Move Layer Up", false,
         &Tovu::LayerMoveUp_onClick},
        {m_ButtonLayerMoveDown, m_ImageLayerMoveDown, "move_down", "Move Layer Down", false,
         &Tovu::LayerMoveDown_onClick},
        {m_ButtonLayerMoveBottom, m_ImageLayerMoveBottom, "move_bottom", "Move Layer to Bottom",
         false, &Tovu::LayerMoveBottom_onClick},
        {m_ToggleButtonOnion, m_ImageOnion, "onion", "Toggle Onion Skin", false,
         &Tovu::ToggleOnion_onClick},
        {m_ToggleButtonOnionLayer, m_ImageOnionLayer, "onion_layer", "Toggle Onion Layer", false,
         &Tovu::ToggleOnion_onClick},
    };
    m_BoxLayers.append(m_BoxLayerButtons);
    m_BoxLayerButtons.append(m_LabelTimeline);
    for (const auto& b : buttons) {
        // "layer_add" becomes "/tovu/share/layer/layer_add.png".
        b.image.set_from_resource(std::string("/tovu/share/layer/") + b.file + ".png");
        b.button.set_child(b.image);
        b.button.set_size_request(20, 20);
        // The row may be taller than the buttons (m_SizeGroupTimelineFeet).
        b.button.set_valign(Gtk::Align::CENTER);
        // Add and Delete have no tooltip; a null pointer must not be made into the string this
        // call takes.
        if (b.tooltip != nullptr) {
            b.button.set_tooltip_text(b.tooltip);
        }
        b.button.set_focus_on_click(b.focusOnClick);
        b.button.show();
        b.button.signal_clicked().connect(sigc::mem_fun(*this, b.handler));
        // The buttons stand in table order, to the right of the timeline label.
        m_BoxLayerButtons.append(b.button);
    }
}

// Fills the lower half of the main pane: the scrolled stage on the left, the property panels with
// their own scrollbar on the right.
void Tovu::buildStageArea() {
    m_PanedMain.set_end_child(m_PanedStage);
    m_PanedStage.set_orientation(Gtk::Orientation::HORIZONTAL);
    m_PanedStage.set_start_child(m_ScrolledWindowStage);
    m_ScrolledWindowStage.set_propagate_natural_width(true);
    m_ScrolledWindowStage.set_propagate_natural_height(true);
    m_ScrolledWindowStage.set_expand(true);
    m_ScrolledWindowStage.set_child(m_TovuStage);
    // A size request is a minimum, so in a smaller viewport the stage scrolls instead of
    // shrinking.
    m_TovuStage.set_size_request(1280, 700);
    m_TovuStage.show();
    // Gives the timeline the top 200 pixels at first; the user can drag the divider.
    m_PanedMain.set_position(200);

    m_PanedStage.set_end_child(m_BoxProperties);
    m_BoxProperties.append(m_ScrolledWindowProperties);
    m_ScrolledWindowProperties.set_expand(true);
    // The panels are never scrolled sideways, so the scroller asks for their full width; vertical
    // scrolling is left to m_ScrollbarProperties, which shares the adjustment.
    m_ScrolledWindowProperties.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::EXTERNAL);
    m_ScrolledWindowProperties.set_child(m_BoxPropertiesPanels);
    m_ScrollbarProperties.set_orientation(Gtk::Orientation::VERTICAL);
    m_ScrollbarProperties.set_adjustment(m_ScrolledWindowProperties.get_vadjustment());
    m_BoxProperties.append(m_ScrollbarProperties);

    // Extra window width goes to the stage. The divider cannot squeeze the stage below its
    // minimum, but it can cover the property panel.
    m_PanedStage.set_resize_start_child(true);
    m_PanedStage.set_shrink_start_child(false);
    m_PanedStage.set_shrink_end_child(true);
    // Matches the 1280 pixels of width requested for the stage; the constructor may move the
    // divider again after the panels are built.
    m_PanedStage.set_position(1280);
}
