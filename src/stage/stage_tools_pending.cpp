// Tool steps the gestures and the draw function already call; each tool
// fills in its own.
#include "stage/stage.h"

void TovuStage::handleNodes() {}
void TovuStage::updateNodeXY() {}
void TovuStage::updateNodeX(double, bool) {}
void TovuStage::updateNodeY(double, bool) {}
bool TovuStage::deselectSelectedNodes() {
    return false;
}
bool TovuStage::deleteSelectedNodes() {
    return false;
}

void TovuStage::handleStrokeMouseMove() {}
void TovuStage::handleStrokeMouseUp() {}
void TovuStage::handleFillMouseUp() {}
void TovuStage::handleEyedropMouseMove() {}
void TovuStage::handleEyedropMouseUp() {}
void TovuStage::handleFill() {}
void TovuStage::handleEyedrop() {}
