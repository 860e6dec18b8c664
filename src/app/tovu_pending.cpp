#include "app/tovu.h"

// Window commands that do not act yet: each is bound to its action or button
// and does nothing when activated.

void Tovu::ToolButtons_onClick(Gtk::ToggleButton*) {}
void Tovu::ToolZoom_onClick() {}
void Tovu::Tool_onClick(int) {}
void Tovu::ToggleTimeline_onClick() {}
void Tovu::ToggleProperties_onClick() {}
void Tovu::TogglePropertiesFill_onClick() {}
void Tovu::TogglePropertiesStroke_onClick() {}
void Tovu::registerPropertiesPane() {}
void Tovu::Play_onClick() {}
void Tovu::PlayFrame_onClick() {}
void Tovu::Stop_onClick() {}
void Tovu::switchToPreviousFrame() {}
void Tovu::switchToNextFrame() {}
void Tovu::New_onClick() {}
void Tovu::onDisregardUnsavedWorkResponse(int) {}
void Tovu::Undo_onClick() {}
void Tovu::Redo_onClick() {}
void Tovu::ToggleOnion_onClick() {}
void Tovu::Cut_onClick() {}
void Tovu::Copy_onClick() {}
void Tovu::Paste_onClick() {}
void Tovu::Delete_onClick() {}
void Tovu::Duplicate_onClick() {}
void Tovu::SelectAll_onClick() {}
void Tovu::Deselect_onClick() {}
void Tovu::LayerAdd_onClick() {}
void Tovu::LayerRename_onClick() {}
void Tovu::LayerDel_onClick() {}
void Tovu::ShowHideLayer_onClick() {}
void Tovu::LockUnlockLayer_onClick() {}
void Tovu::LayerMoveUp_onClick() {}
void Tovu::LayerMoveDown_onClick() {}
void Tovu::LayerMoveTop_onClick() {}
void Tovu::LayerMoveBottom_onClick() {}
void Tovu::ShapeGroup_onClick() {}
void Tovu::ShapeUngroup_onClick() {}
void Tovu::Raise_onClick() {}
void Tovu::Lower_onClick() {}
void Tovu::RaiseToTop_onClick() {}
void Tovu::LowerToBottom_onClick() {}
void Tovu::FlipHorizontal_onClick() {}
void Tovu::FlipVertical_onClick() {}
void Tovu::RecenterRotationPoint_onClick() {}
void Tovu::AddFrame_onClick() {}
void Tovu::ExtendFrame_onClick() {}
void Tovu::DuplicateFrame_onClick() {}
void Tovu::RemoveFrame_onClick() {}
void Tovu::CutFrame_onClick() {}
void Tovu::CopyFrame_onClick() {}
void Tovu::PasteFrame_onClick() {}
void Tovu::DeleteFrame_onClick() {}
void Tovu::TweenFrame_onClick() {}
void Tovu::RemoveTweenFrame_onClick() {}
void Tovu::OpenTVD_onClick() {}
void Tovu::doOpen() {}
void Tovu::Save_onClick() {}
void Tovu::SaveAs_onClick() {}
void Tovu::ExportMR_onClick() {}
void Tovu::ExportHTML5_onClick() {}
void Tovu::ExportSVG_onClick() {}
void Tovu::ExportPNG_onClick() {}
void Tovu::ExportPNGTransparent_onClick() {}
void Tovu::ExportPNGSpritesheet_onClick() {}
void Tovu::ExportPNGSequence_onClick() {}
void Tovu::ExportAVI_onClick() {}

VectorDataManager Tovu::getFrameData(bool) {
    return VectorDataManager();
}
VectorDataManager Tovu::getFrameDataAt(unsigned int) {
    return VectorDataManager();
}
void Tovu::setFrameData(VectorDataManager, bool) {}
void Tovu::setFrameData(VectorDataManager) {}
void Tovu::addDataToFrame(VectorDataManager, bool) {}
bool Tovu::isLayerLocked() {
    return true;
}
unsigned int Tovu::getCurrentLayer() {
    return 0;
}
unsigned int Tovu::getCurrentFrame() {
    return 0;
}
void Tovu::setCurrentLayer(unsigned int) {}
void Tovu::setCurrentLayerByID(unsigned int) {}
void Tovu::setCurrentFrame(unsigned int) {}
void Tovu::stackDo() {}
bool Tovu::doDeleteFrame() {
    return false;
}
void Tovu::stackDoZoom(PointData, PointData, PointData, double) {}
void Tovu::renderFrames() {}
void Tovu::renderFramesBelowCurrentLayer() {}
void Tovu::renderFramesAboveCurrentLayer() {}
void Tovu::forceRenderFrames() {}
void Tovu::toolsButtonToggle(std::string) {}
void Tovu::ToolSelect_onClick() {}
void Tovu::ToolNode_onClick() {}
void Tovu::ToolPoly_onClick() {}
void Tovu::ToolPencil_onClick() {}
void Tovu::ToolOval_onClick() {}
void Tovu::ToolRectangle_onClick() {}
void Tovu::ToolStroke_onClick() {}
void Tovu::ToolFill_onClick() {}
void Tovu::ToolEyedrop_onClick() {}
void Tovu::propStageSetVisible(bool) {}
void Tovu::propFillStrokeSetVisible(bool) {}
void Tovu::propShapePropertiesSetVisible(bool) {}
void Tovu::propNodeXYSetVisible(bool) {}
void Tovu::propFrameTweenSetVisible(bool) {}
unsigned int Tovu::getTween() {
    return 0;
}
void Tovu::refreshUI() {}
void Tovu::updateFrameLabel() {}
