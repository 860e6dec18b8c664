#pragma once

#include <string>

// How large a document may grow: the project reader opens no file beyond
// these, and no command grows a document past them, so that every file the
// editor saves opens again.
class DocumentLimits {
public:
    static constexpr unsigned long MAX_LAYERS = 10000;
    static constexpr unsigned long MAX_FRAMES = 100000;
    // A timeline cell takes about 110 bytes of the running editor's memory,
    // a layer's header and row about 35 KiB: this many keep the largest
    // document, 10,000 layers of 100 frames, under 1 GB while it is opened
    // and saved (about 560 MB), and also when its saved file, about 21 MB,
    // is opened again.
    static constexpr unsigned long MAX_CELLS = 1000000;

    DocumentLimits() = delete;
    virtual ~DocumentLimits();

    // Whether a document of this many layers and frames stays within every limit.
    static bool fits(unsigned long layers, unsigned long frames);
    // The limit a document of this size goes past, as the status bar tells
    // it ("a document holds at most 100000 frames"); empty when it fits.
    static std::string exceeded(unsigned long layers, unsigned long frames);
};
