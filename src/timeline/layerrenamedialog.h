#pragma once

#include <gtkmm.h>

#include <string>

class TovuLayer;

// Modal dialog that edits one layer's label; confirming the entry stores the
// label and hides the dialog.
class LayerRenameDialog : public Gtk::Dialog {
public:
    LayerRenameDialog(Gtk::Window& parent, TovuLayer* layer);
    virtual ~LayerRenameDialog();

    void EntryLayerLabel_onEnter();

    // The label as stored: printable ASCII passes, a double quote becomes a
    // single quote and every other byte becomes "_" with a trace line.
    static std::string cleanLabel(const std::string& text);

    Gtk::Box m_Box;
    Gtk::Label m_LabelLabel;
    Gtk::Entry m_EntryLayerLabel;

private:
    TovuLayer* layer;
};
