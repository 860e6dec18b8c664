#pragma once

#include <cairomm/cairomm.h>

#include <fstream>
#include <memory>
#include <string>

// Writes cairo image surfaces as PNG files through one process-wide stream,
// so PNG writes must not overlap.
class CairoTovu {
public:
    CairoTovu() = delete;
    virtual ~CairoTovu();

    // Open only while writeToPNG writes one file.
    static std::ofstream pngFile;

    // Replaces the file at path with the surface as PNG. Answers true only
    // when the file opened and every byte of the image reached it.
    static bool writeToPNG(std::string path, std::shared_ptr<Cairo::ImageSurface> surface);
    // cairo's write callback: the bytes go to pngFile.
    static Cairo::ErrorStatus writeToPNGStream(const unsigned char* data, unsigned int length);
};
