// The stroke, fill and eyedrop tools. Each picks the shape nearest the
// pointer with the nearest-node pick, which also makes that shape's colours
// current; the stroke and fill tools then give it the panel's stroke or
// fill, the eyedrop shows its colours in the panel.
#include <iostream>

#include "app/tovu.h"
#include "stage/stage.h"

// The stroke tool's drag update leaves draw1 at the press point, so the
// pick repeats there.
void TovuStage::handleStrokeMouseMove() {
    handleNodesMouseUp();
}

void TovuStage::handleStrokeMouseUp() {
    handleNodesMouseUp();
    win->updateSelectedShapeColor(false, true);
    initNodeTool();
}

void TovuStage::handleFillMouseUp() {
    handleNodesMouseUp();
    win->updateSelectedShapeColor(true, false);
    initNodeTool();
}

// The drag update itself moves draw1 and redraws; the eyedrop adds nothing.
void TovuStage::handleEyedropMouseMove() {}

// The picked shape stays selected until the next pick or tool switch.
void TovuStage::handleEyedropMouseUp() {
    handleNodesMouseUp();
    win->updateColors();
}

// The fill tool has no overlay.
void TovuStage::handleFill() {}

// The dashed box around the picked shape's segments; its start point counts
// only where a segment's point lies.
void TovuStage::handleEyedrop() {
    if (nearestShape == _NO_SELECTION) {
        return;
    }
    std::cout << " TovuStage::handleEyedrop " << nearestShape << "\n";
    bboxUL = AnchorData(100000, 100000);
    bboxLR = AnchorData(-100000, -100000);
    const std::vector<VectorData> v = win->getFrameData(false).vectorData;
    for (std::size_t i = nearestShape; i < shapeEnd(v, nearestShape); ++i) {
        std::size_t count = 0;
        switch (v[i].vectorType) {
        case VectorData::TYPE_LINE:
            count = 1;
            break;
        case VectorData::TYPE_CURVE_QUADRATIC:
        case VectorData::TYPE_CURVE_CUBIC:
            count = 3;
            break;
        default:
            break;
        }
        for (std::size_t k = 0; k < count && k < v[i].points.size(); ++k) {
            handleShapes_updateAnchors(v[i].points[k].x + origin.x, v[i].points[k].y + origin.y);
        }
    }
    pivot.x = (bboxUL.x + bboxLR.x) / 2;
    pivot.y = (bboxUL.y + bboxLR.y) / 2;
    drawDashedBox(bboxUL, bboxLR);
}
