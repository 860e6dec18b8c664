#pragma once

#include <gtkmm.h>

#include "shape/colordata.h"
#include "shape/pointdata.h"
#include "shape/strokecolordata.h"

class Tovu;

// The values of TovuStage::toolMode.
enum ToolMode {
    MODE_NONE = 0,
    MODE_SELECT = 1,
    MODE_NODE = 2,
    MODE_STROKE = 3,
    MODE_FILL = 4,
    MODE_EYEDROP = 5,
    MODE_ZOOM = 6,
    MODE_HAND = 7,
    MODE_DRAW_RECT = 8,
    MODE_DRAW_POLY = 10,
    MODE_DRAW_OVAL = 11,
    MODE_DRAW_PENCIL = 13
};

// The drawing canvas. It keeps the process-wide current colours and tool.
class TovuStage : public Gtk::DrawingArea {
public:
    explicit TovuStage(Tovu* win);
    virtual ~TovuStage();

    static ColorData stageBG;
    static ColorData fillColor;
    static StrokeColorData stroke;
    static PointData moveStageXY;
    static int toolMode;

    static constexpr unsigned int _NO_SELECTION = 0xFFFFFFFF;

    unsigned int fps = 12;
    double propX = 0;
    double propY = 0;
    double propWidth = 0;
    double propHeight = 0;
    double nodeX = 0;
    double nodeY = 0;
    double stageWidth = 800;
    double stageHeight = 600;
    PointData origin;
    Tovu* win;

    static Gdk::RGBA getStageBG();
    static Gdk::RGBA getFill();
    static Gdk::RGBA getStroke();

    void printVectors();
};
