/*
 * Holds the list of pictures to generate and writes them to disk. Construction only records a
 * path, size, format and paint callback for each picture; no drawing happens until drawInto runs.
 * That call then gives each entry a fresh canvas, lets its callback paint and saves the result.
 * Because the callbacks run long after the loops that made them, they hold copies of what they
 * need.
 */
#include "image_bundle.h"

#include "frame_cell_painter.h"
#include "handle_painter.h"
#include "layer_icon_painter.h"
#include "splash_painter.h"
#include "tool_icon_painter.h"

#include <cmath>
#include <utility>

namespace {
using Glyph = ToolIconPainter::Glyph;
using Corner = HandlePainter::Corner;
} // namespace

ImageBundle::ImageBundle() {
    addFrameCells();
    addToolIcons();
    addHandles();
    addLayerIcons();
    // This picture uses RGB24, which has no alpha channel; the other entries take the default
    // ARGB32.
    add(
        "icons/about.png", 200, 330, [](const Canvas& c) { SplashPainter().about(c); },
        Cairo::Surface::Format::RGB24);
    add("icons/default.png", 48, 48, [](const Canvas& c) { SplashPainter().appIcon(c); });
}

void ImageBundle::add(const std::string& path, int width, int height,
                      std::function<void(const Canvas&)> paint, Cairo::Surface::Format format) {
    // Entries keep the order of the calls, which is also the order of writing. Paths are not
    // checked for duplicates, so a repeated path would overwrite the earlier file.
    entries.push_back({path, width, height, format, std::move(paint)});
}

void ImageBundle::addFrameCells() {
    for (const CellState& state : FrameCellPainter::allStates())
        add("frame/" + state.fileName(), FrameCellPainter::width, FrameCellPainter::height,
            [state](const Canvas& c) { FrameCellPainter().paint(c, state); });
}

void ImageBundle::addToolIcons() {
    // Each row pairs a file name with a glyph, size and style. Sharing the Stroke glyph applies to
    // the classic rows; the tango Eraser and Marquee rows name glyphs of their own.
    struct Icon {
        const char* name;
        Glyph glyph;
        int width, height;
        bool tango;
    };
    // Eraser and Marquee have no tool of their own and share the Stroke picture.
    const Icon icons[] = {
        {"Select", Glyph::Select, 24, 24, false},
        {"Node", Glyph::Node, 24, 24, false},
        {"Poly", Glyph::Poly, 24, 24, false},
        {"Pencil", Glyph::Pencil, 24, 24, false},
        {"Oval", Glyph::Oval, 24, 24, false},
        {"Rectangle", Glyph::Rectangle, 24, 24, false},
        {"Stroke", Glyph::Stroke, 24, 24, false},
        {"Fill", Glyph::Fill, 25, 26, false},
        {"Eyedrop", Glyph::Eyedrop, 24, 24, false},
        {"Zoom", Glyph::Zoom, 24, 24, false},
        {"Eraser", Glyph::Stroke, 24, 24, false},
        {"Marquee", Glyph::Stroke, 24, 24, false},
        {"Text", Glyph::Text, 24, 24, false},
        {"Select_tango", Glyph::Select, 24, 24, true},
        {"Node_tango", Glyph::Node, 22, 22, true},
        {"Poly_tango", Glyph::Poly, 24, 24, true},
        {"Pencil_tango", Glyph::Pencil, 24, 24, true},
        {"Oval_tango", Glyph::Oval, 24, 24, true},
        {"Rectangle_tango", Glyph::Rectangle, 24, 24, true},
        {"Stroke_tango", Glyph::Stroke, 24, 24, true},
        {"Fill_tango", Glyph::Fill, 24, 24, true},
        {"Eyedrop_tango", Glyph::Eyedrop, 24, 24, true},
        {"Zoom_tango", Glyph::Zoom, 22, 22, true},
        {"Eraser_tango", Glyph::Eraser, 24, 24, true},
        {"Marquee_tango", Glyph::Marquee, 24, 24, true},
        {"Text_tango", Glyph::Text, 24, 24, true},
    };
    for (const Icon& icon : icons) {
        // The style is fixed here, and the callback takes a copy of the painter since this one
        // lasts for a single pass of the loop.
        const ToolIconPainter painter(icon.tango ? IconStyle::tango() : IconStyle::classic());
        add(std::string("icons/") + icon.name + ".png", icon.width, icon.height,
            [painter, glyph = icon.glyph](const Canvas& c) { painter.paint(c, glyph); });
    }
}

void ImageBundle::addHandles() {
    // Angles have y pointing down, so -pi / 4 makes the arrow of shape_045 rise to the right, and
    // pi / 4 makes shape_135 fall to the right. The pictures are square, as scaleArrow takes its
    // reach from the width alone.
    const struct {
        const char* name;
        int size;
        double angle;
    } arrows[] = {{"shape_000", 14, 0},
                  {"shape_090", 14, M_PI / 2},
                  {"shape_045", 13, -M_PI / 4},
                  {"shape_135", 13, M_PI / 4}};
    for (const auto& arrow : arrows)
        add(std::string("icons/") + arrow.name + ".png", arrow.size, arrow.size,
            [angle = arrow.angle](const Canvas& c) { HandlePainter().scaleArrow(c, angle); });
    add("icons/shape_move.png", 14, 14, [](const Canvas& c) { HandlePainter().move(c); });
    const std::pair<const char*, Corner> corners[] = {{"shape_ne", Corner::NorthEast},
                                                      {"shape_nw", Corner::NorthWest},
                                                      {"shape_se", Corner::SouthEast},
                                                      {"shape_sw", Corner::SouthWest}};
    for (const auto& [name, corner] : corners)
        add(std::string("icons/") + name + ".png", 15, 15,
            [corner = corner](const Canvas& c) { HandlePainter().rotateCorner(c, corner); });
    add("icons/shape_rotate.png", 13, 13,
        [](const Canvas& c) { HandlePainter().rotationCentre(c); });
    add("icons/straighten.png", 16, 16, [](const Canvas& c) { HandlePainter().straighten(c); });
}

void ImageBundle::addLayerIcons() {
    // One painter serves all the layer pictures; each callback keeps its own copy, as this local
    // ends with the method.
    const LayerIconPainter painter;
    add("layer/visible_true.png", 16, 24, [painter](const Canvas& c) { painter.eye(c, true); });
    add("layer/visible_false.png", 16, 24, [painter](const Canvas& c) { painter.eye(c, false); });
    add("layer/locked_true.png", 16, 24, [painter](const Canvas& c) { painter.padlock(c, true); });
    add("layer/locked_false.png", 16, 24,
        [painter](const Canvas& c) { painter.padlock(c, false); });
    add("layer/layer_add.png", 16, 16, [painter](const Canvas& c) { painter.add(c); });
    add("layer/layer_delete.png", 16, 16, [painter](const Canvas& c) { painter.remove(c); });
    // The flags are passed to moveArrow: down flips the arrow, and toEnd adds the bar it points
    // at. So move_bottom, with both set, points down at a bar along the bottom edge.
    const struct {
        const char* name;
        bool down, toEnd;
    } moves[] = {{"move_top", false, true},
                 {"move_up", false, false},
                 {"move_down", true, false},
                 {"move_bottom", true, true}};
    for (const auto& move : moves)
        add(std::string("layer/") + move.name + ".png", 16, 16,
            [painter, move](const Canvas& c) { painter.moveArrow(c, move.down, move.toEnd); });
    add("layer/onion.png", 16, 16, [painter](const Canvas& c) { painter.onion(c); });
    add("layer/onion_layer.png", 16, 16, [painter](const Canvas& c) { painter.onionLayer(c); });
}

std::size_t ImageBundle::drawInto(const std::string& folder) const {
    for (const Image& image : entries) {
        // A new canvas for each picture keeps line widths, dashes and antialiasing from leaking
        // into the next one.
        const Canvas canvas(image.width, image.height, image.format);
        image.paint(canvas);
        canvas.save(folder + "/" + image.path);
    }
    // Reached only if no picture threw, so the count covers the whole list: 36 + 26 + 11 + 12 + 2
    // = 87. After an exception, files already written stay in the folder.
    return entries.size();
}
