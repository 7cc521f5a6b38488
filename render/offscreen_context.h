// An OpenGL context with no window and no display: EGL on Mesa's surfaceless platform, a
// 3.3 compatibility context (display lists and glBitmap text work) and a framebuffer object
// of width x height pixels (RGBA8 colour, 24-bit depth with 8-bit stencil) bound for drawing
// and reading. The GL entry points are loaded through GLEW.
//
// create returns null and says why in `why` (one line) when EGL, the surfaceless platform,
// a context or the framebuffer is not available. The context stays current until the object
// is destroyed; every GL object made with it must be released before that.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class offscreenContext {
public:
    static std::unique_ptr<offscreenContext> create(int width, int height, std::string* why);
    ~offscreenContext();
    offscreenContext(const offscreenContext&) = delete;
    offscreenContext& operator=(const offscreenContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The framebuffer as RGB bytes, rows from the top of the picture down (glReadPixels
    // gives them bottom-up).
    std::vector<std::uint8_t> readRgbTopDown() const;

private:
    offscreenContext() = default;
    void release();

    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
    unsigned depthBuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
};
