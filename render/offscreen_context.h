// An OpenGL context with no window and no display: EGL on Mesa's surfaceless platform, a
// 3.3 compatibility context (display lists and glBitmap text work) and a pbuffer surface of
// width x (height + rowsAbove) pixels (8-bit RGBA, 24-bit depth, 8-bit stencil) current for
// drawing and reading. The GL entry points are loaded through GLEW.
//
// The pbuffer is a window-system drawable like the viewer's window, not a framebuffer object:
// Mesa draws into window-system drawables upside down and into framebuffer objects upright,
// and the two orientations round vertex positions and attribute interpolation differently,
// which changes a few pixels on triangle edges. For the same reason the viewer's menu strip
// is reproduced by `rowsAbove`: the view is the lower part of a window that is taller by the
// strip, and the height of the drawable enters every vertex's window position. With both, a
// frame drawn here matches the viewer's frame pixel for pixel under the same renderer.
//
// create returns null and says why in `why` (one line) when EGL, the surfaceless platform,
// a context or the pbuffer is not available, or when the picture is larger than the renderer
// draws (its pbuffer, viewport and renderbuffer limits); `tooLargeForIt` then becomes true. The
// context stays current until the object is destroyed; every GL object made with it must be
// released before that.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

class offscreenContext {
public:
    static std::unique_ptr<offscreenContext> create(int width, int height, std::string* why,
                                                    int rowsAbove = 0,
                                                    bool* tooLargeForIt = nullptr);
    ~offscreenContext();
    offscreenContext(const offscreenContext&) = delete;
    offscreenContext& operator=(const offscreenContext&) = delete;

    // The picture: the lower width x height pixels of the drawable.
    int width() const { return width_; }
    int height() const { return height_; }
    // The picture as RGB bytes, rows from the top of the picture down (glReadPixels gives
    // them bottom-up).
    std::vector<std::uint8_t> readRgbTopDown() const;

private:
    offscreenContext() = default;
    void release();

    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace velmora
