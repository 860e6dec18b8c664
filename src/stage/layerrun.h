#pragma once

#include <cairomm/context.h>
#include <cairomm/surface.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "shape/vectordata.h"
#include "timeline/frame.h"

// The layers that one compositing pass of the stage paints one after another
// below or above the current layer. Their lists are gathered as the pass
// reads them and painted together when the run ends: from a picture kept of
// them while they show the lists it was made from, else list by list. A step
// to another frame, or an edit on the current layer, mostly leaves the other
// layers showing what they showed, and repainting thousands of them would be
// most of the step.
class LayerRun {
public:
    // What the run's picture depends on besides its lists.
    struct Look {
        int width = 0, height = 0, scale = 1;
        double originX = 0, originY = 0;
        double stageWidth = 0, stageHeight = 0;
        double lineScale = 1;
        unsigned int background = 0;
        // The run is the first thing painted on the bare work area, which
        // its picture then holds too.
        bool onWorkArea = false;
        bool operator==(const Look& other) const;
    };
    // Paints one list as the stage renders it, without testing the pointer.
    using PaintList = std::function<void(const Cairo::RefPtr<Cairo::Context>&,
                                         const std::vector<VectorData>&, double alpha)>;
    using PaintWorkArea = std::function<void(const Cairo::RefPtr<Cairo::Context>&)>;

    // Runs of fewer commands are painted list by list: their picture would
    // cost about what painting them does.
    static constexpr std::size_t KEPT_FROM_COMMANDS = 1000;

    // A layer's list; one that lives in `scratch` (an in-between worked out
    // for this read) is moved into the run.
    void add(const ShownShapes& shapes, std::vector<VectorData>& scratch, double alpha);
    // A list that is drawn with every layer and has no name (the shape in
    // progress): the run is then painted list by list.
    void addUnnamed(const std::vector<VectorData>& commands, double alpha);
    bool empty() const { return entries.empty(); }
    // Paints the run onto `cr` and empties it.
    void paint(const Cairo::RefPtr<Cairo::Context>& cr, const Look& look,
               const PaintList& paintList, const PaintWorkArea& paintWorkArea);
    // How many times the run was painted from its kept picture.
    unsigned int keptPaints() const { return keptCount; }

private:
    struct Entry {
        const std::vector<VectorData>* commands;
        std::vector<VectorData> owned;
        ShownListName name;
        double alpha;
        const std::vector<VectorData>& list() const { return commands ? *commands : owned; }
    };
    // What the lists leave on the context for what is painted after them,
    // and whether that is theirs alone.
    struct Traits {
        bool standsAlone = true;
        bool fills = false;
        bool setsSource = false;
        bool setsPen = false;
    };
    struct Kept {
        Look look;
        std::vector<ShownListName> names;
        std::vector<double> alphas;
        Traits traits;
        Cairo::RefPtr<Cairo::ImageSurface> image;
        Cairo::RefPtr<Cairo::Pattern> source;
        double lineWidth = 0;
        Cairo::Context::LineCap lineCap = Cairo::Context::LineCap::BUTT;
        std::unique_ptr<Cairo::Path> path;
    };

    static Traits traitsOf(const std::vector<Entry>& entries);
    bool matchesKept(const Look& look) const;
    void keep(const Look& look, const PaintList& paintList, const PaintWorkArea& paintWorkArea);
    void paintKept(const Cairo::RefPtr<Cairo::Context>& cr) const;
    void paintEach(const Cairo::RefPtr<Cairo::Context>& cr, const PaintList& paintList) const;

    std::vector<Entry> entries;
    std::size_t commandCount = 0;
    bool named = true;
    std::unique_ptr<Kept> kept;
    unsigned int keptCount = 0;
};
