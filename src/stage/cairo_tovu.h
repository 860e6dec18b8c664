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

    // Open only while writeToPNG writes one file (on its temporary name).
    static std::ofstream pngFile;

    // Replaces the file at path (or the file its links end at) with the
    // surface as PNG, written beside it and renamed over it. Answers true
    // only when every byte of the image reached the disk; on false the file
    // at path is as it was.
    static bool writeToPNG(std::string path, std::shared_ptr<Cairo::ImageSurface> surface);
    // cairo's write callback: the bytes go to pngFile.
    static Cairo::ErrorStatus writeToPNGStream(const unsigned char* data, unsigned int length);
};
