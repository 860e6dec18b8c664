#include "stage/cairo_tovu.h"

#include <exception>

#include "io/replacingfile.h"

std::ofstream CairoTovu::pngFile;

CairoTovu::~CairoTovu() = default;

// The picture is written beside the file it replaces and moved over it only
// once complete, so a full disk or a failed encoding keeps the old picture.
bool CairoTovu::writeToPNG(std::string path, std::shared_ptr<Cairo::ImageSurface> surface) {
    if (pngFile.is_open()) {
        pngFile.close();
    }
    pngFile.clear();
    ReplacingFile file(path);
    pngFile.open(file.getTemporaryPath(), std::ios::binary | std::ios::out | std::ios::trunc);
    if (!pngFile.is_open()) {
        return false;
    }
    bool encoded = true;
    try {
        surface->write_to_png_stream(sigc::ptr_fun(&CairoTovu::writeToPNGStream));
    } catch (const std::exception&) {
        encoded = false;
    }
    if (!encoded) {
        pngFile.close();
        return false;
    }
    return file.commit(pngFile);
}

Cairo::ErrorStatus CairoTovu::writeToPNGStream(const unsigned char* data, unsigned int length) {
    if (!pngFile.is_open()) {
        return CAIRO_STATUS_WRITE_ERROR;
    }
    pngFile.write(reinterpret_cast<const char*>(data), length);
    return pngFile ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}
