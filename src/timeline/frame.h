#pragma once

#include <gtkmm.h>

// One cell of the timeline: the frame of one layer at one position of its row.
class TovuFrame : public Gtk::DrawingArea {
public:
    TovuFrame();
    virtual ~TovuFrame();

    static bool _gotFocus;
};
