#pragma once

#include <gtkmm.h>

class Tovu;

// The column of frameset rows, one per layer; holds the current frame.
class TovuFramesetManager : public Gtk::Box {
public:
    explicit TovuFramesetManager(Tovu* win);
    virtual ~TovuFramesetManager();

    // Raised by the project reader while it rebuilds layers and frames.
    static bool LOADING_MODE;

    Tovu* win;
};
