/*
 * Shows an entry holding the layer's label; activating it writes the cleaned text back to the
 * layer before hiding, so a hide handler already sees the new label.
 */
#include "timeline/layerrenamedialog.h"

#include <iostream>

#include "timeline/layer.h"

LayerRenameDialog::LayerRenameDialog(Gtk::Window& parent, TovuLayer* layer)
    : Gtk::Dialog("Rename Layer", parent, true, false), m_Box(Gtk::Orientation::HORIZONTAL, 8),
      m_LabelLabel("Label:", true), layer(layer) {
    set_resizable(false);
    // Closing the window hides it as well, so the manager's hide handler runs then too.
    set_hide_on_close(true);
    get_content_area()->append(m_Box);
    m_Box.append(m_LabelLabel);
    m_Box.append(m_EntryLayerLabel);
    m_EntryLayerLabel.set_text(layer->getLabel());
    m_EntryLayerLabel.signal_activate().connect(
        sigc::mem_fun(*this, &LayerRenameDialog::EntryLayerLabel_onEnter));
    show();
}

LayerRenameDialog::~LayerRenameDialog() {}

void LayerRenameDialog::EntryLayerLabel_onEnter() {
    layer->setLabel(cleanLabel(m_EntryLayerLabel.get_text()));
    hide();
}

std::string LayerRenameDialog::cleanLabel(const std::string& text) {
    std::string label;
    for (const char byte : text) {
        // Taken as unsigned, the bytes of a non-ASCII UTF-8 character are 128 or more, so a
        // two-byte letter becomes two underscores.
        const auto value = static_cast<unsigned char>(byte);
        if (value == '"') {
            label += '\'';
        } else if (value >= ' ' && value <= '~') {
            label += byte;
        } else {
            label += '_';
            std::cout << byte << "\t" << static_cast<int>(static_cast<signed char>(byte)) << "\n";
        }
    }
    return label;
}
