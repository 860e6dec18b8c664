// Zoom operations. The zoom tool only prints its trace line, so nothing in
// the program calls these.
#include <algorithm>

#include "app/tovu.h"
#include "stage/stage.h"

// v moved about c by the factor: away from c for a factor above 1.
double TovuStage::zoomAbout(double v, double c, double factor) const {
    if (v < c) {
        return c - (c - v) * factor;
    }
    if (v > c) {
        return c + (v - c) * factor;
    }
    return v;
}

PointData TovuStage::applyZoomRatio(PointData p) {
    if (zoomRatio == 0) {
        return p;
    }
    return PointData(zoomAbout(p.x, zoomReference.x, zoomRatio),
                     zoomAbout(p.y, zoomReference.y, zoomRatio));
}

double TovuStage::applyZoomRatioX(double x) {
    return zoomRatio == 0 ? x : zoomAbout(x, zoomReference.x, zoomRatio);
}

double TovuStage::applyZoomRatioY(double y) {
    return zoomRatio == 0 ? y : zoomAbout(y, zoomReference.y, zoomRatio);
}

double TovuStage::getZoomRatioX(double x) {
    return zoomRatio == 0 ? x : zoomAbout(x, zoomReference.x, zoomValue);
}

double TovuStage::getZoomRatioY(double y) {
    return zoomRatio == 0 ? y : zoomAbout(y, zoomReference.y, zoomValue);
}

std::vector<VectorData> TovuStage::applyZoom(std::vector<VectorData> list) {
    return list;
}

// The outline points of one command, zoomed in widget coordinates and taken
// back to the zoomed stage; pivots stay.
void TovuStage::zoomCommand(VectorData& command) {
    std::size_t n = 0;
    if (command.vectorType == VectorData::TYPE_MOVE ||
        command.vectorType == VectorData::TYPE_LINE) {
        n = 1;
    } else if (command.vectorType == VectorData::TYPE_CURVE_QUADRATIC ||
               command.vectorType == VectorData::TYPE_CURVE_CUBIC) {
        n = 3;
    }
    n = std::min(n, command.points.size());
    for (std::size_t i = 0; i < n; ++i) {
        PointData& p = command.points[i];
        const PointData zoomed = applyZoomRatio(PointData(p.x + origin.x, p.y + origin.y));
        p.x = zoomed.x - zoomedOrigin.x;
        p.y = zoomed.y - zoomedOrigin.y;
    }
}

// Rescales the undo history and the drawn points about zoomReference, then
// moves and resizes the stage to match. Tweened frames are left to their
// interpolation.
void TovuStage::applyZoom() {
    const PointData far = applyZoomRatio(PointData(origin.x + stageWidth, origin.y + stageHeight));
    zoomedOrigin = applyZoomRatio(origin);
    win->stackDoZoom(origin, zoomedOrigin, zoomReference, zoomRatio);
    const unsigned int savedLayer = win->getCurrentLayer();
    const unsigned int savedFrame = win->getCurrentFrame();
    const unsigned int frames = win->m_TovuFramesetManager.frameCount();
    const unsigned int layers = win->m_TovuLayerManager.layerCount();
    for (unsigned int frame = 1; frame <= frames; ++frame) {
        win->setCurrentFrame(frame);
        for (unsigned int layer = 1; layer <= layers; ++layer) {
            win->setCurrentLayer(layer);
            if (win->getTween() == 0) {
                zoomCurrentCell();
            }
        }
    }
    win->setCurrentLayer(savedLayer);
    win->setCurrentFrame(savedFrame);
    origin = zoomedOrigin;
    stageWidth = far.x - zoomedOrigin.x;
    stageHeight = far.y - zoomedOrigin.y;
}

void TovuStage::zoomCurrentCell() {
    VectorDataManager cell = win->getFrameData(true);
    for (VectorData& command : cell.vectorData) {
        zoomCommand(command);
    }
    win->setFrameData(cell, true);
}
