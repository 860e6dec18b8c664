#include "app/tovu.h"

// Every window action, in registration order.
void Tovu::registerActions() {
    struct Action {
        const char* name;
        void (Tovu::*handler)();
    };
    const Action beforeTool[] = {
        {"New", &Tovu::New_onClick},
        {"OpenTVD", &Tovu::OpenTVD_onClick},
        {"Save", &Tovu::Save_onClick},
        {"SaveAs", &Tovu::SaveAs_onClick},
        {"ExportMR", &Tovu::ExportMR_onClick},
        {"ExportHTML5", &Tovu::ExportHTML5_onClick},
        {"ExportSVG", &Tovu::ExportSVG_onClick},
        {"ExportPNG", &Tovu::ExportPNG_onClick},
        {"ExportPNGTransparent", &Tovu::ExportPNGTransparent_onClick},
        {"ExportPNGSpritesheet", &Tovu::ExportPNGSpritesheet_onClick},
        {"ExportPNGSequence", &Tovu::ExportPNGSequence_onClick},
        {"ExportAVI", &Tovu::ExportAVI_onClick},
        {"Close", &Tovu::New_onClick},
        {"Quit", &Tovu::Quit_onClick},
        {"Undo", &Tovu::Undo_onClick},
        {"Redo", &Tovu::Redo_onClick},
        {"Cut", &Tovu::Cut_onClick},
        {"Copy", &Tovu::Copy_onClick},
        {"Paste", &Tovu::Paste_onClick},
        {"Delete", &Tovu::Delete_onClick},
        {"Duplicate", &Tovu::Duplicate_onClick},
        {"SelectAll", &Tovu::SelectAll_onClick},
        {"Deselect", &Tovu::Deselect_onClick},
        {"ToggleTimeline", &Tovu::ToggleTimeline_onClick},
        {"ToggleProperties", &Tovu::ToggleProperties_onClick},
        {"TogglePropertiesFill", &Tovu::TogglePropertiesFill_onClick},
        {"TogglePropertiesStroke", &Tovu::TogglePropertiesStroke_onClick},
        {"LayerAdd", &Tovu::LayerAdd_onClick},
        {"LayerRename", &Tovu::LayerRename_onClick},
        {"LayerDelete", &Tovu::LayerDel_onClick},
        {"ShowHideLayer", &Tovu::ShowHideLayer_onClick},
        {"LockUnlockLayer", &Tovu::LockUnlockLayer_onClick},
        {"RaiseLayer", &Tovu::LayerMoveUp_onClick},
        {"LowerLayer", &Tovu::LayerMoveDown_onClick},
        {"RaiseToTopLayer", &Tovu::LayerMoveTop_onClick},
        {"LowerToBottomLayer", &Tovu::LayerMoveBottom_onClick},
        {"ShapeGroup", &Tovu::ShapeGroup_onClick},
        {"ShapeUngroup", &Tovu::ShapeUngroup_onClick},
        {"Raise", &Tovu::Raise_onClick},
        {"Lower", &Tovu::Lower_onClick},
        {"RaiseToTop", &Tovu::RaiseToTop_onClick},
        {"LowerToBottom", &Tovu::LowerToBottom_onClick},
        {"FlipHorizontal", &Tovu::FlipHorizontal_onClick},
        {"FlipVertical", &Tovu::FlipVertical_onClick},
        {"RecenterRotationPoint", &Tovu::RecenterRotationPoint_onClick},
        {"Play", &Tovu::Play_onClick},
        {"PlayFrame", &Tovu::PlayFrame_onClick},
        {"Stop", &Tovu::Stop_onClick},
        {"PreviousFrame", &Tovu::switchToPreviousFrame},
        {"NextFrame", &Tovu::switchToNextFrame},
        {"AddFrame", &Tovu::AddFrame_onClick},
        {"ExtendFrame", &Tovu::ExtendFrame_onClick},
        {"DuplicateFrame", &Tovu::DuplicateFrame_onClick},
        {"RemoveFrame", &Tovu::RemoveFrame_onClick},
        {"CutFrame", &Tovu::CutFrame_onClick},
        {"CopyFrame", &Tovu::CopyFrame_onClick},
        {"PasteFrame", &Tovu::PasteFrame_onClick},
        {"DeleteFrame", &Tovu::DeleteFrame_onClick},
        {"TweenFrame", &Tovu::TweenFrame_onClick},
        {"RemoveTweenFrame", &Tovu::RemoveTweenFrame_onClick},
    };
    const Action afterTool[] = {
        {"ToolZoom", &Tovu::ToolZoom_onClick}, {"HelpTopic", &Tovu::onActionActivate},
        {"Website", &Tovu::Website_onClick},   {"CheckUpdate", &Tovu::CheckUpdate_onClick},
        {"Debug", &Tovu::btnDebug_onClick},    {"About", &Tovu::btnAbout_onClick},
    };
    // A command takes the value typed into a panel entry first, as leaving
    // the entry would: a key or a menu item leaves the entry's edit behind.
    // And no menu stays open once a command runs (see closeMenus).
    const auto addCommand = [this](const Action& action) {
        add_action(action.name, [this, handler = action.handler] {
            closeMenus();
            commitEditedEntries();
            (this->*handler)();
        });
    };
    for (const auto& action : beforeTool) {
        addCommand(action);
    }
    toolAction = add_action_radio_integer(
        "Tool",
        [this](int tool) {
            closeMenus();
            commitEditedEntries();
            Tool_onClick(tool);
        },
        0);
    for (const auto& action : afterTool) {
        addCommand(action);
    }
}

// The toolkit can open a menu of the menu bar by itself: when a submenu
// closes after one of its items was chosen, the toolkit takes the pointer's
// place in the submenu for a place in the window, and when that falls on an
// item of the menu bar it opens that item's menu while the menu that held
// the submenu is still open (File > Export... > Export AVI opens the Edit
// menu). That menu would stay open over the dialog the command shows and
// take the next click, so every command first closes whatever menu is open.
void Tovu::closeMenus() {
    for (GtkWidget* child = gtk_widget_get_first_child(GTK_WIDGET(gobj())); child != nullptr;
         child = gtk_widget_get_next_sibling(child)) {
        if (!GTK_IS_POPOVER_MENU_BAR(child)) {
            continue;
        }
        for (GtkWidget* item = gtk_widget_get_first_child(child); item != nullptr;
             item = gtk_widget_get_next_sibling(item)) {
            for (GtkWidget* part = gtk_widget_get_first_child(item); part != nullptr;
                 part = gtk_widget_get_next_sibling(part)) {
                if (GTK_IS_POPOVER(part) && gtk_widget_get_visible(part)) {
                    gtk_popover_popdown(GTK_POPOVER(part));
                }
            }
        }
    }
}
