// The stage's PNG rendering: every layer's current cell drawn into a
// stage-sized image at origin (0, 0) and written as a PNG file.
#include <algorithm>
#include <cmath>

#include "app/tovu.h"
#include "stage/cairo_tovu.h"
#include "stage/stage.h"

bool TovuStage::renderToPNG(std::string path, bool transparent) {
    return renderToPNGOffset(path, transparent, 0, 0);
}

void TovuStage::renderFrameToPNG(std::shared_ptr<Cairo::Context> cr) {
    renderFrame(cr, true);
}

// The origin member is swapped for (0, 0) while the image is drawn, then restored.
// paintStageBackground and renderList read that member instead of taking an origin as a parameter,
// so without the swap the stage would land in the image shifted by its place in the widget.
bool TovuStage::renderToPNGOffset(std::string path, bool transparent, double ox, double oy) {
    const auto surface = createStageImage(1);
    const auto context = Cairo::Context::create(surface);
    const PointData savedOrigin = origin;
    origin = PointData(0, 0);
    if (!transparent) {
        paintStageBackground(context);
    }
    // renderLayers steps the current layer up to the topmost one, so the layer in use is noted
    // here and set again afterwards.
    const unsigned int savedLayer = win->getCurrentLayer();
    renderLayers(context, true, ox, oy);
    win->setCurrentLayer(savedLayer);
    const bool written = CairoTovu::writeToPNG(path, surface);
    origin = savedOrigin;
    return written;
}

void TovuStage::renderFrameToPNGOffset(std::shared_ptr<Cairo::Context> cr, double ox, double oy) {
    renderFrameOffset(cr, true, ox, oy);
}

// Tests the size before imageSide clamps it, since createStageImage quietly cuts a larger side
// down to the limit.
bool TovuStage::ImageSize::fits() const {
    return width <= MAX_IMAGE_SIZE && height <= MAX_IMAGE_SIZE;
}

// Four bytes per ARGB32 pixel, so 640 by 480 gives 1,228,800. A negative side counts as zero
// because converting a negative double to an unsigned type is undefined, and the product is taken
// in 64 bits.
std::uint64_t TovuStage::ImageSize::bytes() const {
    return static_cast<std::uint64_t>(std::max(width, 0.0)) *
           static_cast<std::uint64_t>(std::max(height, 0.0)) * 4;
}

TovuStage::ImageSize TovuStage::stageImageSize(unsigned int columns) const {
    return {std::trunc(stageWidth * columns), std::trunc(stageHeight)};
}

namespace {

// A side in whole pixels: a negative one would make cairo refuse the image,
// a larger one than it makes would throw.
int imageSide(double pixels) {
    return static_cast<int>(std::clamp(pixels, 0.0, double(TovuStage::MAX_IMAGE_SIZE)));
}

} // namespace

std::shared_ptr<Cairo::ImageSurface> TovuStage::createStageImage(unsigned int columns) {
    const ImageSize size = stageImageSize(columns);
    return Cairo::ImageSurface::create(Cairo::Surface::Format::ARGB32, imageSide(size.width),
                                       imageSide(size.height));
}

void TovuStage::renderLayers(const std::shared_ptr<Cairo::Context>& context, bool p_force,
                             double ox, double oy) {
    const unsigned int layers = win->m_TovuLayerManager.layerCount();
    for (unsigned int layer = 1; layer <= layers; ++layer) {
        // renderFrameOffset takes no layer number and draws whichever layer is current. Going up
        // from 1 puts higher layers over lower ones.
        win->m_TovuFramesetManager.setCurrentLayer(layer);
        renderFrameOffset(context, p_force, ox, oy);
    }
}
