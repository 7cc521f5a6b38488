// Icon resources: square RGBA images (8 bits per channel, rows top to bottom, straight alpha)
// registered under a resource number, the way a resource script lists an icon's images.
// LoadIconA hands out the resource number as the icon handle; a backend shows the images of a
// window class's icons as the native window icon.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win_types.h"

namespace platform {

struct IconImage {
    int size = 0;                    // width = height in pixels
    std::vector<std::uint8_t> rgba;  // size * size * 4 bytes
};

// Makes the images loadable as icon `id`; images of the wrong byte count are dropped.
void registerIconResource(int id, std::vector<IconImage> images);
// The images of an icon handle (LoadIconA of a registered number); null when none.
const std::vector<IconImage>* iconImages(HICON icon);
// The image of `icon` closest in size to `pixels` (the smallest one at least that big, else
// the largest); null when the icon has no images.
const IconImage* iconImageForSize(HICON icon, int pixels);

}  // namespace platform
