// The root of the window framework: binds one window handle to one object and turns window
// messages into calls of virtual functions with decoded arguments. Mouse positions are the
// unsigned 16-bit words of the long parameter, relative to the window; the key state is the
// word parameter masked with 0x7f.
#pragma once

#include "platform/win_types.h"

namespace velmora {

class cWindow {
public:
    cWindow() = default;
    cWindow(const cWindow&) = delete;
    cWindow& operator=(const cWindow&) = delete;

    // Unbinds the window from this object if it is still bound, so that no later message can
    // reach a deleted object.
    virtual ~cWindow();
    virtual platform::LRESULT windowProc(platform::UINT message, platform::WPARAM wParam,
                                         platform::LPARAM lParam);
    virtual platform::LRESULT onPaint(platform::UINT message, platform::WPARAM wParam,
                                      platform::LPARAM lParam);
    virtual platform::LRESULT onSize(int width, int height);
    virtual platform::LRESULT onCreate(platform::UINT message, platform::WPARAM wParam,
                                       platform::LPARAM lParam);
    virtual platform::LRESULT onDestroy(platform::UINT message, platform::WPARAM wParam,
                                        platform::LPARAM lParam);
    virtual platform::LRESULT onMinimize(int width, int height);
    virtual platform::LRESULT onMaximize(int width, int height);
    virtual platform::LRESULT onRestore(int width, int height);
    virtual platform::LRESULT onCommand(int commandId);
    virtual void renderFrame();
    virtual void onMouseMove(int x, int y, platform::UINT keyState);
    virtual void onLButtonDown(int x, int y, platform::UINT keyState);
    virtual void onLButtonUp(int x, int y, platform::UINT keyState);
    virtual void onLButtonDblClk(int x, int y, platform::UINT keyState);
    virtual void onRButtonDown(int x, int y, platform::UINT keyState);
    virtual void onRButtonUp(int x, int y, platform::UINT keyState);
    virtual void onRButtonDblClk(int x, int y, platform::UINT keyState);
    virtual void onMButtonDown(int x, int y, platform::UINT keyState);
    virtual void onMButtonUp(int x, int y, platform::UINT keyState);
    virtual void onMButtonDblClk(int x, int y, platform::UINT keyState);
    // `delta` is signed: +120 per notch turned away from the user.
    virtual void onMouseWheel(short delta, platform::UINT keyState, platform::LPARAM lParam);
    virtual void onKeyDown(platform::UINT keyCode, platform::WPARAM wParam,
                           platform::LPARAM lParam);
    virtual void onKeyUp(platform::UINT keyCode, platform::WPARAM wParam, platform::LPARAM lParam);

    // The bound window; null until the window's WM_NCCREATE.
    platform::HWND hwnd = nullptr;
};

// The window procedure of every framework class. WM_NCCREATE binds the creation parameter (a
// cWindow) to the window; later messages go to the bound object while its `hwnd` matches the
// window, everything else to the default procedure.
platform::LRESULT staticWindowProc(platform::HWND hwnd, platform::UINT message,
                                   platform::WPARAM wParam, platform::LPARAM lParam);

}  // namespace velmora
