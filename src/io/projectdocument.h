#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shape/colordata.h"
#include "shape/vectordata.h"

// A cell's place in a held span, as the project file names it; the values
// are those of TovuFrame::extension.
enum class SpanState : unsigned { None = 0, Start = 1, Mid = 2, End = 3 };

// A held cell reads and writes the shapes of the cell before it.
inline bool isHeld(SpanState span) {
    return span == SpanState::Mid || span == SpanState::End;
}

// One frame cell as a project file describes it. The commands are the ones
// the builders of an empty command list make: only a fill's colour or name
// and a stroke's colour and thickness come from the file.
struct ProjectCell {
    SpanState span = SpanState::None;
    unsigned int tween = 0;
    std::vector<VectorData> commands;
};

// One layer; a missing label keeps the name a new layer gets.
struct ProjectLayer {
    std::optional<std::string> label;
    bool visible = true;
    bool locked = false;
    // The cells the file mentions, by frame number; every other cell of the
    // layer is an empty key frame.
    std::map<unsigned int, ProjectCell> cells;
};

// The stage settings the file gives; a missing one is left as it is.
struct ProjectStage {
    // The range of the stage's width and height: the largest image side
    // cairo can make is 32,767 pixels.
    static constexpr unsigned int MIN_VALUE = 1;
    static constexpr unsigned int MAX_VALUE = 32767;
    // The largest frame rate. A file may also say 0, a document that does
    // not play until its rate is set; the FPS entry takes 1 up.
    static constexpr unsigned int MAX_FRAME_RATE = 999;

    std::optional<unsigned int> width;
    std::optional<unsigned int> height;
    std::optional<unsigned int> fps;
    std::optional<ColorData> background;
};

// A whole document as read from a project file, starting from a new
// document: one layer of one frame.
struct ProjectDocument {
    ProjectStage stage;
    std::vector<ProjectLayer> layers = std::vector<ProjectLayer>(1);
    unsigned int frameCount = 1;
    // The layer and frame the file made current last, from 1.
    unsigned int currentLayer = 1;
    unsigned int currentFrame = 1;
};
