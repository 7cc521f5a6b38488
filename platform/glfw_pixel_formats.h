// The framebuffer configurations the GLFW backend offers as pixel formats. Internal to the
// backend.
#pragma once

namespace platform {

struct FramebufferBits {
    int depth;
    int stencil;
};

// Depth and stencil bits of pixel format `format` (from 1); no depth or stencil for 0 or an
// index out of range.
FramebufferBits framebufferBitsOf(int format);

}  // namespace platform
