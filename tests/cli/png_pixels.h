// Reads a PNG file into 8-bit RGB rows (top-down) for the picture checks.
#pragma once

#include <png.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct rgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // empty when the file could not be read

    // Pixel (x, y) with y counted from the top.
    const std::uint8_t* at(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                    3];
    }
};

inline rgbPicture readPng(const std::string& path) {
    rgbPicture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return picture;
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return picture;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb = std::move(rgb);
    return picture;
}

// Pixels that differ between two RGB pictures of one size; every pixel of the larger when the
// sizes differ.
inline std::size_t differingPixels(const std::vector<std::uint8_t>& a,
                                   const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size())
        return std::max(a.size(), b.size()) / 3;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.size(); i += 3)
        differing += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return differing;
}
