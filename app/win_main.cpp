/*
 * Takes the registered application object through window creation, scene set-up, the message loop
 * and exit. The object must exist before WinMain runs, since it is looked up and not created here.
 * Its hooks are called in the order initWindowClass, createFrameWindow, initScene, then update and
 * render for each frame, and finally onExit.
 */
#include "app/win_main.h"

#include "app/c_window.h"
#include "app/frame_timer.h"
#include "app/frame_window.h"
#include "app/win_application.h"
#include "platform/window_api.h"

namespace velmora {

using namespace platform;

HINSTANCE g_moduleInstance = nullptr;

namespace {

int failStart(const char* text) {
    MessageBoxA(nullptr, text, "Error", MB_ICONERROR);
    return 0;
}

}  // namespace

int WinMain(HINSTANCE module, HINSTANCE, const char*, int showCommand) {
    winApplication* app = winApplication::instance;
    // Without an application object the program ends quietly, with no message box.
    if (app == nullptr) {
        return 0;
    }
    g_moduleInstance = module;

    WNDCLASSEXA frameClass;
    frameClass.cbSize = sizeof(WNDCLASSEXA);
    frameClass.style = CS_HREDRAW | CS_VREDRAW;
    frameClass.lpfnWndProc = staticWindowProc;
    frameClass.hInstance = module;
    frameClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW));
    frameClass.hbrBackground = brushFromSystemColour(COLOR_INACTIVEBORDER);
    frameClass.lpszClassName = "FrameWindowClass";
    // Runs after the defaults are filled in and before registration, so an override can still
    // change the class.
    app->initWindowClass(module, &frameClass);
    if (RegisterClassExA(&frameClass) == 0) {
        return failStart("Failed to register window classes");
    }

    WNDCLASSA viewClass;
    viewClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_OWNDC;
    viewClass.lpfnWndProc = staticWindowProc;
    viewClass.hInstance = module;
    viewClass.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(IDI_APPLICATION));
    viewClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW));
    viewClass.hbrBackground = brushFromSystemColour(COLOR_BTNFACE);
    viewClass.lpszClassName = "ViewWindowClass";
    if (RegisterClassA(&viewClass) == 0) {
        return failStart("Failed to register window classes");
    }

    FrameWindow* frame = app->createFrameWindow(module);

    // The menu strip is counted, so the client area is exactly 800 x 600.
    RECT outer{0, 0, 800, 600};
    // Grows the rectangle outwards, so left and top may turn negative: with 8 pixel borders, left
    // is -8 and right 808, which makes the width 816.
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, TRUE, WS_EX_APPWINDOW);
    HWND hwnd = CreateWindowExA(0, "FrameWindowClass", "Velmora", WS_OVERLAPPEDWINDOW,
                                CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                                outer.bottom - outer.top, nullptr, nullptr, module, frame);
    if (hwnd == nullptr) {
        MessageBoxA(nullptr, "Failed to create frame window", "Error", MB_ICONERROR);
        return 0;
    }
    ShowWindow(hwnd, showCommand);
    UpdateWindow(hwnd);

    // Needs the GL context that came with the frame, and must come before initScene, which may
    // already call GL.
    loadGLEntryPoints();
    app->initScene();

    frameTimer& timer = frameTimer::get();
    timer.start();
    timer.reset();

    MSG msg;
    bool running = true;
    while (running) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                running = false;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            // Skips the frame while messages wait: ten queued messages take ten passes before the
            // next update.
            continue;
        }
        const float dt = static_cast<float>(timer.tick());
        app->update(dt);
        app->render();
    }

    app->onExit();
    timer.stop();
    // The loop ends without another PeekMessageA call, so msg still holds WM_QUIT and its exit
    // code.
    return static_cast<int>(msg.wParam);
}

}  // namespace velmora
