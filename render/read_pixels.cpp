/*
 * Reads the rows in GL's bottom-up order and, for top-down, copies them reversed into a second
 * buffer.
 */
#include "render/read_pixels.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>

namespace velmora {

std::vector<std::uint8_t> readPixels(int x, int y, int width, int height, pixelRows rows,
                                     bool backBuffer) {
    if (width <= 0 || height <= 0)
        return {};
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glFinish();
    // The buffer holds exactly 3 bytes a pixel. GL's default alignment of 4 would pad a row of 5
    // pixels from 15 to 16 bytes and write past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (backBuffer)
        glReadBuffer(GL_BACK);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    if (rows == pixelRows::bottomUp)
        return bottomUp;
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // With height 3, rows 0, 1 and 2 are copied from rows 2, 1 and 0.
    for (std::size_t r = 0; r < static_cast<std::size_t>(height); ++r)
        std::copy_n(bottomUp.data() + (static_cast<std::size_t>(height) - 1 - r) * row, row,
                    topDown.data() + r * row);
    return topDown;
}

}  // namespace velmora
