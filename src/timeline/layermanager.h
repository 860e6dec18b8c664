#pragma once

#include <gtkmm.h>

class Tovu;

// The column of layer headers; holds the current layer.
class TovuLayerManager : public Gtk::Box {
public:
    explicit TovuLayerManager(Tovu* win);
    virtual ~TovuLayerManager();

    unsigned int layerCount();

    Tovu* win;
};
