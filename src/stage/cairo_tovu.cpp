/*
 * Encodes an image surface as PNG into the shared stream: writeToPNG opens it, cairo hands the
 * bytes to writeToPNGStream, and the answer joins the encoder's outcome with the stream's state
 * after closing.
 */
#include "stage/cairo_tovu.h"

#include <exception>

std::ofstream CairoTovu::pngFile;

CairoTovu::~CairoTovu() = default;

bool CairoTovu::writeToPNG(std::string path, std::shared_ptr<Cairo::ImageSurface> surface) {
    if (pngFile.is_open()) {
        pngFile.close();
    }
    pngFile.clear();
    pngFile.open(path, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!pngFile.is_open()) {
        return false;
    }
    bool encoded = true;
    try {
        // An error status from the callback comes back here as a C++ exception, so a failed write
        // ends as encoded = false.
        surface->write_to_png_stream(sigc::ptr_fun(&CairoTovu::writeToPNGStream));
    } catch (const std::exception&) {
        encoded = false;
    }
    // The last buffered bytes reach the file only here, so a full disk may
    // show itself only when closing.
    pngFile.close();
    return encoded && !pngFile.fail();
}

Cairo::ErrorStatus CairoTovu::writeToPNGStream(const unsigned char* data, unsigned int length) {
    if (!pngFile.is_open()) {
        return CAIRO_STATUS_WRITE_ERROR;
    }
    pngFile.write(reinterpret_cast<const char*>(data), length);
    return pngFile ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}
