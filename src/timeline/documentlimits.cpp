/*
 * Measures a document's size against the layer, frame and cell limits in that order; the first
 * limit passed gives the message, and an empty message means the size fits.
 */
#include "timeline/documentlimits.h"

DocumentLimits::~DocumentLimits() = default;

bool DocumentLimits::fits(unsigned long layers, unsigned long frames) {
    return exceeded(layers, frames).empty();
}

std::string DocumentLimits::exceeded(unsigned long layers, unsigned long frames) {
    if (layers > MAX_LAYERS) {
        return "a document holds at most " + std::to_string(MAX_LAYERS) + " layers";
    }
    if (frames > MAX_FRAMES) {
        return "a document holds at most " + std::to_string(MAX_FRAMES) + " frames";
    }
    // Both factors are within their limits here, so the product is at most 1,000,000,000 and fits
    // even a 32-bit unsigned long.
    if (layers * frames > MAX_CELLS) {
        return "a document holds at most " + std::to_string(MAX_CELLS) +
               " cells (layers times frames)";
    }
    return "";
}
