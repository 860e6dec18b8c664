#include "app/tovu.h"

// Window commands that do not act yet: each is bound to its action or button
// and does nothing when activated.

void Tovu::Cut_onClick() {}
void Tovu::Copy_onClick() {}
void Tovu::Paste_onClick() {}
void Tovu::Delete_onClick() {}
void Tovu::Duplicate_onClick() {}
void Tovu::SelectAll_onClick() {}
void Tovu::Deselect_onClick() {}
void Tovu::ShapeGroup_onClick() {}
void Tovu::ShapeUngroup_onClick() {}
void Tovu::Raise_onClick() {}
void Tovu::Lower_onClick() {}
void Tovu::RaiseToTop_onClick() {}
void Tovu::LowerToBottom_onClick() {}
void Tovu::FlipHorizontal_onClick() {}
void Tovu::FlipVertical_onClick() {}
void Tovu::RecenterRotationPoint_onClick() {}
void Tovu::CutFrame_onClick() {}
void Tovu::CopyFrame_onClick() {}
void Tovu::PasteFrame_onClick() {}
void Tovu::DeleteFrame_onClick() {}
void Tovu::ExportMR_onClick() {}
void Tovu::ExportHTML5_onClick() {}
void Tovu::ExportSVG_onClick() {}
void Tovu::ExportPNG_onClick() {}
void Tovu::ExportPNGTransparent_onClick() {}
void Tovu::ExportPNGSpritesheet_onClick() {}
void Tovu::ExportPNGSequence_onClick() {}
void Tovu::ExportAVI_onClick() {}

bool Tovu::doDeleteFrame() {
    return false;
}
