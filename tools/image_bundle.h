#pragma once

#include "canvas.h"

#include <functional>
#include <string>
#include <vector>

// Every picture of the program's built-in image bundle, with its path, size and painter.
class ImageBundle {
public:
    struct Image {
        std::string path; // relative to the bundle folder, e.g. "icons/Select.png"
        int width;
        int height;
        Cairo::Surface::Format format;
        std::function<void(const Canvas&)> paint;
    };

    ImageBundle();

    const std::vector<Image>& images() const { return entries; }
    // Draws every picture into the folder; answers the number of files written.
    std::size_t drawInto(const std::string& folder) const;

private:
    void addFrameCells();
    void addToolIcons();
    void addHandles();
    void addLayerIcons();
    void add(const std::string& path, int width, int height,
             std::function<void(const Canvas&)> paint,
             Cairo::Surface::Format format = Cairo::Surface::Format::ARGB32);

    std::vector<Image> entries;
};
