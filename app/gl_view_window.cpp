/*
 * Ties an OpenGL context to the life of a view window: onCreate takes the device context, sets its
 * pixel format and creates the rendering context, and releaseContexts undoes this in reverse. The
 * order matters, since a rendering context can only be created once the pixel format is set.
 */
#include "app/gl_view_window.h"

#include "platform/window_api.h"

namespace velmora {

using namespace platform;

glViewWindow::~glViewWindow() {
    releaseContexts();
}

LRESULT glViewWindow::onPaint(UINT message, WPARAM wParam, LPARAM lParam) {
    return cWindow::onPaint(message, wParam, lParam);
}

LRESULT glViewWindow::onCreate(UINT, WPARAM, LPARAM) {
    deviceContext = GetDC(hwnd);
    PIXELFORMATDESCRIPTOR pfd;
    // The size in bytes of the Win32 structure.
    pfd.nSize = 40;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cDepthBits = 32;
    pfd.cStencilBits = 32;
    pfd.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(deviceContext, &pfd);
    if (format == 0) {
        return -1;
    }
    if (!SetPixelFormat(deviceContext, format, &pfd)) {
        return -1;
    }
    renderContext = wglCreateContext(deviceContext);
    wglMakeCurrent(deviceContext, renderContext);
    return 0;
}

LRESULT glViewWindow::onDestroy(UINT, WPARAM, LPARAM) {
    // The base handler is not called: it would clear `hwnd`, which the destructor may still need
    // to unbind the window.
    releaseContexts();
    return 0;
}

bool glViewWindow::makeContextCurrent() {
    if (deviceContext == nullptr || renderContext == nullptr) {
        return false;
    }
    return wglMakeCurrent(deviceContext, renderContext) != FALSE;
}

void glViewWindow::releaseContexts() {
    // Both onDestroy and the destructor come here; the nulled handles make the second call do
    // nothing.
    if (renderContext != nullptr) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(renderContext);
        renderContext = nullptr;
    }
    if (deviceContext != nullptr) {
        ReleaseDC(hwnd, deviceContext);
        deviceContext = nullptr;
    }
}

}  // namespace velmora
