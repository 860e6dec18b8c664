#include "stage/layerrun.h"

#include <cairo.h>

#include <utility>

bool LayerRun::Look::operator==(const Look& other) const {
    return width == other.width && height == other.height && scale == other.scale &&
           originX == other.originX && originY == other.originY && stageWidth == other.stageWidth &&
           stageHeight == other.stageHeight && lineScale == other.lineScale &&
           background == other.background && onWorkArea == other.onWorkArea;
}

void LayerRun::add(const ShownShapes& shapes, std::vector<VectorData>& scratch, double alpha) {
    Entry entry{&shapes.commands, {}, shapes.name, alpha};
    if (&shapes.commands == &scratch) {
        entry.commands = nullptr;
        entry.owned = std::move(scratch);
    }
    commandCount += entry.list().size();
    entries.push_back(std::move(entry));
}

void LayerRun::addUnnamed(const std::vector<VectorData>& commands, double alpha) {
    entries.push_back(Entry{&commands, {}, {}, alpha});
    commandCount += commands.size();
    named = false;
}

void LayerRun::paint(const Cairo::RefPtr<Cairo::Context>& cr, const Look& look,
                     const PaintList& paintList, const PaintWorkArea& paintWorkArea) {
    if (named && commandCount >= KEPT_FROM_COMMANDS && look.width > 0 && look.height > 0) {
        if (!matchesKept(look)) {
            keep(look, paintList, paintWorkArea);
        }
        if (kept) {
            paintKept(cr);
            ++keptCount;
        } else {
            paintEach(cr, paintList);
        }
    } else {
        paintEach(cr, paintList);
    }
    entries.clear();
    commandCount = 0;
    named = true;
}

// A list stands alone when its first path or painting command is a fill
// (TYPE_FILL starts a new path): what it draws does not depend on what was
// drawn before it. Every list starts with the renderer's fresh state.
LayerRun::Traits LayerRun::traitsOf(const std::vector<Entry>& entries) {
    Traits traits;
    for (const Entry& entry : entries) {
        bool filled = false;
        unsigned int fills = 0;
        double thickness = 0;
        for (const VectorData& command : entry.list()) {
            switch (command.vectorType) {
            case VectorData::TYPE_FILL:
                filled = traits.fills = true;
                ++fills;
                break;
            case VectorData::TYPE_STROKE:
                thickness = command.stroke.getThickness();
                break;
            case VectorData::TYPE_ENDFILL:
                traits.standsAlone = traits.standsAlone && filled;
                if (fills > 0) {
                    --fills;
                    traits.setsSource = true;
                }
                if (thickness > 0) {
                    traits.setsSource = traits.setsPen = true;
                }
                break;
            case VectorData::TYPE_MOVE:
            case VectorData::TYPE_LINE:
            case VectorData::TYPE_CURVE_QUADRATIC:
            case VectorData::TYPE_CURVE_CUBIC:
            case VectorData::TYPE_CLOSE_PATH:
                traits.standsAlone = traits.standsAlone && filled;
                break;
            case VectorData::TYPE_TEXT:
                // Drawn at the current point in the current source.
                traits.standsAlone = false;
                break;
            default:
                break;
            }
        }
    }
    return traits;
}

bool LayerRun::matchesKept(const Look& look) const {
    if (!kept || !(kept->look == look) || kept->names.size() != entries.size()) {
        return false;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!(kept->names[i] == entries[i].name) || kept->alphas[i] != entries[i].alpha) {
            return false;
        }
    }
    return true;
}

// Paints the run onto a picture of its own and keeps it with what the run
// leaves on the context: the path of a shape without an outline stays open,
// and the source and pen are those of the last fill or outline. A run that
// does not stand alone or leaves no path of its own is not kept.
void LayerRun::keep(const Look& look, const PaintList& paintList,
                    const PaintWorkArea& paintWorkArea) {
    kept.reset();
    const Traits traits = traitsOf(entries);
    if (!traits.standsAlone || !traits.fills) {
        return;
    }
    auto picture = std::make_unique<Kept>();
    picture->look = look;
    picture->traits = traits;
    for (const Entry& entry : entries) {
        picture->names.push_back(entry.name);
        picture->alphas.push_back(entry.alpha);
    }
    picture->image = Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32,
                                                 look.width * look.scale, look.height * look.scale);
    cairo_surface_set_device_scale(picture->image->cobj(), look.scale, look.scale);
    auto context = Cairo::Context::create(picture->image);
    if (look.onWorkArea) {
        paintWorkArea(context);
    }
    paintEach(context, paintList);
    picture->image->flush();
    picture->source = context->get_source();
    picture->lineWidth = context->get_line_width();
    picture->lineCap = context->get_line_cap();
    picture->path.reset(context->copy_path());
    kept = std::move(picture);
}

void LayerRun::paintKept(const Cairo::RefPtr<Cairo::Context>& cr) const {
    const Cairo::RefPtr<Cairo::Pattern> before = cr->get_source();
    cr->set_source(kept->image, 0, 0);
    cr->paint();
    cr->set_source(kept->traits.setsSource ? kept->source : before);
    if (kept->traits.setsPen) {
        cr->set_line_width(kept->lineWidth);
        cr->set_line_cap(kept->lineCap);
    }
    cr->begin_new_path();
    cr->append_path(*kept->path);
}

void LayerRun::paintEach(const Cairo::RefPtr<Cairo::Context>& cr,
                         const PaintList& paintList) const {
    for (const Entry& entry : entries) {
        paintList(cr, entry.list(), entry.alpha);
    }
}
