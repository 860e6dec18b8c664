#pragma once

#include "canvas.h"

#include <string>
#include <vector>

// What a timeline cell shows: its content and the four marks that can lie on it.
struct CellState {
    enum class Content { Blank, Drawn, Null };

    Content content = Content::Blank;
    bool held = false;
    bool current = false;
    bool selected = false;
    bool tweened = false;

    // The file name of the picture, e.g. "drawn_x_cur_sel_twn.png".
    std::string fileName() const;
};

// Draws the 8 x 24 pictures of the timeline cells. The cell widget paints them one pixel
// up, so the top row is never seen and stays transparent (which also keeps the files RGBA).
class FrameCellPainter {
public:
    static constexpr int width = 8;
    static constexpr int height = 24;

    // Every cell state that has a picture of its own: 36 in all.
    static std::vector<CellState> allStates();
    // The state whose pixels a state's picture shares.
    static CellState pictureOf(CellState state);

    void paint(const Canvas& canvas, const CellState& state) const;

private:
    void paintBackground(const Canvas& canvas, const CellState& state) const;
    void paintBorders(const Canvas& canvas, const CellState& state) const;
    void paintTween(const Canvas& canvas, const CellState& state) const;
    void paintContent(const Canvas& canvas, const CellState& state) const;
};
