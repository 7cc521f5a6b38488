// Pixel formats: every one is double-buffered RGBA 8-8-8-8; they differ in depth and stencil.
#include "platform/glfw_pixel_formats.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/glfw_backend.h"

namespace platform {

namespace {

// The framebuffer configurations on offer, from the richest down.
constexpr std::array<FramebufferBits, 4> kFormats{{{24, 8}, {24, 0}, {16, 0}, {0, 0}}};

// Formats are numbered from 1, which leaves 0 free as the answer for no format. Number n stands
// for kFormats[n - 1], so changing the order of the table renumbers the formats.
bool offered(int format) {
    return format >= 1 && format <= static_cast<int>(kFormats.size());
}

}  // namespace

FramebufferBits framebufferBitsOf(int format) {
    return offered(format) ? kFormats[static_cast<std::size_t>(format - 1)] : FramebufferBits{0, 0};
}

// A request without OpenGL support or without RGBA pixels gets 0. Colour depth and the other flags
// play no part in the choice.
int GlfwBackend::choosePixelFormat(const PIXELFORMATDESCRIPTOR& request) {
    if ((request.dwFlags & PFD_SUPPORT_OPENGL) == 0 || request.iPixelType != PFD_TYPE_RGBA) {
        return 0;
    }
    // Closest offer: the smallest depth and stencil that meet the request, else the largest.
    int best = 0;
    // Higher than any score the byte-sized request fields can produce, so the first format already
    // replaces it and best ends between 1 and 4.
    int bestScore = 1 << 30;
    for (std::size_t i = 0; i < kFormats.size(); ++i) {
        const int depthShort = std::max(0, request.cDepthBits - kFormats[i].depth);
        const int stencilShort = std::max(0, request.cStencilBits - kFormats[i].stencil);
        const int depthExtra = std::max(0, kFormats[i].depth - request.cDepthBits);
        const int stencilExtra = std::max(0, kFormats[i].stencil - request.cStencilBits);
        // A missing bit costs 1000, while the extras add up to at most 32, so meeting the request
        // outweighs avoiding waste. A request for depth 16 without stencil scores 16, 8, 0 and
        // 16000, which picks format 3.
        const int score = (depthShort + stencilShort) * 1000 + depthExtra + stencilExtra;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

bool GlfwBackend::describePixelFormat(int format, PIXELFORMATDESCRIPTOR* out) {
    if (!offered(format)) {
        return false;
    }
    PIXELFORMATDESCRIPTOR p;
    p.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    p.nVersion = 1;
    p.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    p.iPixelType = PFD_TYPE_RGBA;
    p.cColorBits = 32;
    p.cRedBits = p.cGreenBits = p.cBlueBits = p.cAlphaBits = 8;
    p.cDepthBits = static_cast<BYTE>(framebufferBitsOf(format).depth);
    p.cStencilBits = static_cast<BYTE>(framebufferBitsOf(format).stencil);
    *out = p;
    return true;
}

}  // namespace platform
