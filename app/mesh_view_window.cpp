#include "app/mesh_view_window.h"

#include <GL/gl.h>

#include "platform/window_api.h"

using namespace platform;

LRESULT meshViewWindow::onPaint(UINT, WPARAM, LPARAM) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT meshViewWindow::onSize(int width, int height) {
    viewWidth = width;
    viewHeight = height;
    return 0;
}

LRESULT meshViewWindow::onCommand(int) {
    return 0;
}

void meshViewWindow::renderFrame() {
    if (hwnd == nullptr || deviceContext == nullptr || renderContext == nullptr) {
        return;
    }
    wglMakeCurrent(deviceContext, renderContext);
    glViewport(0, 0, viewWidth, viewHeight);
    glClearColor(0.25F, 0.25F, 0.25F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SwapBuffers(deviceContext);
}
