// Redraws every picture of the built-in image bundle into a folder (default: resources).
#include "image_bundle.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "resources";
    try {
        const std::size_t written = ImageBundle().drawInto(folder);
        std::cout << "draw_images: wrote " << written << " pictures into " << folder << "\n";
    } catch (const std::exception& error) {
        std::cerr << "draw_images: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
