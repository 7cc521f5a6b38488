// The windowing system's GL side: pixel formats on offer, the GL context of each top-level
// window, presenting frames and loading the GL entry points.
#pragma once

#include "platform/win_types.h"

namespace platform {

class GraphicsBackend {
public:
    virtual ~GraphicsBackend() = default;

    // Index (from 1) of the closest format the system offers for the request; 0 if none.
    virtual int choosePixelFormat(const PIXELFORMATDESCRIPTOR& request) = 0;
    virtual bool describePixelFormat(int format, PIXELFORMATDESCRIPTOR* out) = 0;
    // Makes the GL context of `top` current on this thread; null releases the current one.
    virtual bool makeCurrent(HWND top) = 0;
    // Draws the layer's overlay (menu strip, open modal boxes) and presents the back buffer.
    virtual void swapBuffers(HWND top) = 0;
    virtual int loadGLEntryPoints() = 0;
};

}  // namespace platform
