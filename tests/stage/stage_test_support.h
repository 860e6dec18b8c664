#pragma once

#include <cairomm/cairomm.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "shape/colordata.h"
#include "shape/pointdata.h"
#include "shape/strokecolordata.h"
#include "shape/vectordata.h"
#include "shape/vectordatamanager.h"

#include "stage/stage.h"

namespace stagetest {

// One pixel of an ARGB32 image surface, premultiplied as cairo stores it.
struct Pixel {
    int a, r, g, b;
};

inline Pixel pixelAt(const Cairo::RefPtr<Cairo::ImageSurface>& surface, int x, int y) {
    surface->flush();
    const unsigned char* row = surface->get_data() + y * surface->get_stride();
    const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 255),
            static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
}

inline void expectPixel(const Pixel& p, int a, int r, int g, int b, int tolerance = 0) {
    EXPECT_NEAR(p.a, a, tolerance);
    EXPECT_NEAR(p.r, r, tolerance);
    EXPECT_NEAR(p.g, g, tolerance);
    EXPECT_NEAR(p.b, b, tolerance);
}

// One line per list: each command's kind and points, "|" between commands.
inline std::string describe(const std::vector<VectorData>& list) {
    static const char* const names[] = {"INIT", "FILL", "CLOSE", "ENDFILL", "STROKE", "MOVE",
                                        "LINE", "QUAD", "CUBIC", "TEXT",    "IMAGE"};
    std::ostringstream out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        out << (i ? " | " : "") << names[list[i].vectorType];
        for (const PointData& p : list[i].points) {
            out << " " << p.x << "," << p.y;
        }
    }
    return out.str();
}

inline StrokeColorData strokeOf(unsigned int r, unsigned int g, unsigned int b, unsigned int a,
                                double thickness) {
    StrokeColorData s(r, g, b, a);
    s.setThickness(thickness);
    return s;
}

// A rectangle as the rectangle tool writes it: straight cubic edges from
// (x, y) to (x + w, y + h), closed, one fill and one stroke.
inline std::vector<VectorData> rectangleShape(double x, double y, double w, double h,
                                              ColorData fill, StrokeColorData line) {
    VectorDataManager m;
    m.addInit(PointData(x + w / 2, y + h / 2));
    m.addFill(fill);
    m.addLineStyle(line);
    m.addMove(PointData(x, y));
    m.addLine(PointData(x + w, y));
    m.addLine(PointData(x + w, y + h));
    m.addLine(PointData(x, y + h));
    m.addLine(PointData(x, y));
    m.addClosePath();
    m.addEndFill();
    return m.vectorData;
}

inline void append(std::vector<VectorData>& to, const std::vector<VectorData>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The stage's process-wide colours and tool, put back when the guard goes, so
// that a test which changes them leaves the next one the defaults.
struct SavedStageState {
    ColorData fill = TovuStage::fillColor;
    StrokeColorData stroke = TovuStage::stroke;
    int toolMode = TovuStage::toolMode;
    ~SavedStageState() {
        TovuStage::fillColor = fill;
        TovuStage::stroke = stroke;
        TovuStage::toolMode = toolMode;
    }
};

} // namespace stagetest
