#pragma once

#include "app/entryrange.h"
#include "io/projectdocument.h"

// The numbers each numeric entry of the property panel takes.
namespace PanelRange {

// A stored point keeps hundredths in a 32-bit integer, so every position a
// point can have, on the stage, around it or in a project file, lies within
// this distance of 0.
constexpr double kLargestPosition = 21474836;

inline const EntryRange stageWidth{"Width", ProjectStage::MIN_VALUE, ProjectStage::MAX_VALUE, true};
inline const EntryRange stageHeight{"Height", ProjectStage::MIN_VALUE, ProjectStage::MAX_VALUE,
                                    true};
inline const EntryRange frameRate{"FPS", 1, ProjectStage::MAX_FRAME_RATE, true};
inline const EntryRange thickness{"Thickness", 0, 99, true};
inline const EntryRange shapeX{"X", -kLargestPosition, kLargestPosition, false};
inline const EntryRange shapeY{"Y", -kLargestPosition, kLargestPosition, false};
inline const EntryRange shapeWidth{"Width", 1, ProjectStage::MAX_VALUE, false};
inline const EntryRange shapeHeight{"Height", 1, ProjectStage::MAX_VALUE, false};
inline const EntryRange nodeX{"Node X", -kLargestPosition, kLargestPosition, false};
inline const EntryRange nodeY{"Node Y", -kLargestPosition, kLargestPosition, false};

} // namespace PanelRange
