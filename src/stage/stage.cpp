#include "stage/stage.h"

ColorData TovuStage::stageBG(255, 255, 255, 255);
ColorData TovuStage::fillColor(239, 41, 41, 255);
StrokeColorData TovuStage::stroke(164, 0, 0, 255);
PointData TovuStage::moveStageXY(0, 0);
int TovuStage::toolMode = MODE_NONE;

TovuStage::TovuStage(Tovu* win) : win(win) {}

TovuStage::~TovuStage() {}

static Gdk::RGBA toRGBA(const ColorData& c) {
    Gdk::RGBA rgba;
    rgba.set_rgba(c.getR() / 255.0, c.getG() / 255.0, c.getB() / 255.0, c.getA() / 255.0);
    return rgba;
}

Gdk::RGBA TovuStage::getStageBG() {
    return toRGBA(stageBG);
}
Gdk::RGBA TovuStage::getFill() {
    return toRGBA(fillColor);
}
Gdk::RGBA TovuStage::getStroke() {
    return toRGBA(stroke);
}

void TovuStage::printVectors() {}
