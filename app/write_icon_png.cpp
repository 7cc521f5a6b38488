// velmora-icon-png: writes the tool's icon as PNG files for the desktop's icon theme, one per
// size: <directory>/<size>x<size>/apps/velmora.png. Run at build time.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/velmora_icon.h"

using namespace velmora;

// Returns 2 for a wrong argument count, 1 at the first image that cannot be written, leaving the
// earlier ones in place, and 0 once all sizes are done.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    for (int size : kVelmoraIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / name / "apps";
        // With an error code the call does not throw; a directory that could not be made shows up
        // as a failed write below.
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string file = (dir / "velmora.png").string();
        const std::vector<std::uint8_t> pixels = drawVelmoraIcon(size, false);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(size);
        image.height = static_cast<png_uint_32>(size);
        image.format = PNG_FORMAT_RGBA;
        // The zero row stride means tightly packed rows, as drawVelmoraIcon lays them out.
        if (png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr) == 0) {
            std::fprintf(stderr, "velmora-icon-png: %s: %s\n", file.c_str(), image.message);
            return 1;
        }
    }
    return 0;
}
