/*
 * Names, lists and paints the small pictures of timeline cells. A state passes through pictureOf
 * once, and the adjusted copy then drives the background, tween, border and content steps in that
 * order. Later steps paint over earlier ones, so the order decides what stays visible.
 */
#include "frame_cell_painter.h"

#include <cmath>

namespace {

const Colour kPlain{0.965, 0.965, 0.965};
const Colour kHeld{0.87, 0.87, 0.87};
const Colour kNull{0.72, 0.72, 0.72};
const Colour kSelected{0.58, 0.75, 0.95};
const Colour kBorder{0.55, 0.55, 0.55};
const Colour kCurrent{0.93, 0.33, 0.13};
const Colour kTweenBand{0.76, 0.62, 0.92};
const Colour kTweenLine{0.42, 0.22, 0.64};
const Colour kDot{0.10, 0.10, 0.10};
const Colour kNullDot{0.52, 0.52, 0.52};

const char* contentName(CellState::Content content) {
    switch (content) {
    case CellState::Content::Drawn:
        return "drawn";
    case CellState::Content::Null:
        return "null";
    case CellState::Content::Blank:
        break;
    }
    return "blank";
}

} // namespace

// The suffixes have a fixed order, so each combination has one name: a blank cell that is current
// and tweened is "blank_cur_twn.png".
std::string CellState::fileName() const {
    std::string name = contentName(content);
    if (held)
        name += "_x";
    if (current)
        name += "_cur";
    if (selected)
        name += "_sel";
    if (tweened)
        name += "_twn";
    return name + ".png";
}

std::vector<CellState> FrameCellPainter::allStates() {
    std::vector<CellState> states;
    // Null cells vary only in held and current, giving 4 states; the loops below add 2 x 2 x 8 =
    // 32 more.
    for (bool held : {false, true})
        for (bool current : {false, true})
            states.push_back({CellState::Content::Null, held, current, false, false});
    for (auto content : {CellState::Content::Blank, CellState::Content::Drawn})
        for (bool held : {false, true})
            for (int marks = 0; marks < 8; ++marks)
                states.push_back(
                    {content, held, (marks & 1) != 0, (marks & 2) != 0, (marks & 4) != 0});
    return states;
}

// A drawn, selected and tweened cell has one picture whether or not it is current, so
// the cell keeps its selection tint and tween band and shows no current marker.
CellState FrameCellPainter::pictureOf(CellState state) {
    if (state.content == CellState::Content::Drawn && state.selected && state.tweened)
        state.current = false;
    return state;
}

void FrameCellPainter::paint(const Canvas& canvas, const CellState& state) const {
    const CellState shown = pictureOf(state);
    // Without antialiasing the bands, borders and arrow head get hard pixel edges; the default
    // returns below for the round dot.
    canvas.context()->set_antialias(Cairo::ANTIALIAS_NONE);
    paintBackground(canvas, shown);
    paintTween(canvas, shown);
    paintBorders(canvas, shown);
    canvas.context()->set_antialias(Cairo::ANTIALIAS_DEFAULT);
    paintContent(canvas, shown);
}

void FrameCellPainter::paintBackground(const Canvas& canvas, const CellState& state) const {
    Colour background = state.held ? kHeld : kPlain;
    if (state.content == CellState::Content::Null)
        background = kNull;
    else if (state.selected)
        background = state.held ? kSelected.mixedWith(kHeld, 0.25) : kSelected;
    canvas.fillRect(0, 1, width, height - 1, background);
    if (state.current)
        canvas.fillRect(0, 1, width, 3, kCurrent);
}

// A held cell has no right border, so the span runs on into the next cell.
void FrameCellPainter::paintBorders(const Canvas& canvas, const CellState& state) const {
    canvas.fillRect(0, height - 1, width, 1, kBorder);
    if (!state.held)
        canvas.fillRect(width - 1, 1, 1, height - 1, kBorder);
}

void FrameCellPainter::paintTween(const Canvas& canvas, const CellState& state) const {
    if (!state.tweened)
        return;
    canvas.fillRect(0, 16, width, 4, kTweenBand);
    if (state.held) {
        // The line spans the full width, so it continues into the next cell, just as the missing
        // right border does.
        canvas.fillRect(0, 17, width, 2, kTweenLine);
        return;
    }
    canvas.fillRect(0, 17, 3, 2, kTweenLine);
    const auto& cr = canvas.context();
    // The head is the end of the tween: its tip stops at x = 7, where the right border column
    // begins.
    cr->move_to(3, 15);
    cr->line_to(7, 18);
    cr->line_to(3, 21);
    cr->close_path();
    canvas.setColour(kTweenLine);
    cr->fill();
}

void FrameCellPainter::paintContent(const Canvas& canvas, const CellState& state) const {
    if (state.content == CellState::Content::Blank)
        return;
    const auto& cr = canvas.context();
    // Columns 0 to 6 lie left of the border, so x = 3.5 centres the dot in them. Its lower edge,
    // about y = 13.1, stays clear of the tween band at 16.
    cr->arc(3.5, 10.5, 2.6, 0, 2 * M_PI);
    canvas.setColour(state.content == CellState::Content::Null ? kNullDot : kDot);
    cr->fill();
}
