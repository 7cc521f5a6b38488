// The window operations the application shell is written against, with Win32 names and
// behaviour: classes registered by name, windows whose creation delivers WM_NCCREATE and
// WM_CREATE synchronously, one user-data slot per window, child windows as rectangles inside the
// top-level window's client area, and one message queue for the GUI thread.
// Native windows, GL contexts, dialogs and clocks come from the installed backend (backend.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/win_types.h"
#include "text/menu_strip.h"

namespace platform {

// --- classes and windows ---
ATOM RegisterClassExA(const WNDCLASSEXA* cls);
ATOM RegisterClassA(const WNDCLASSA* cls);
BOOL UnregisterClassA(const char* className, HINSTANCE instance);
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL GetClientRect(HWND hwnd, RECT* rect);
// The window's rectangle: for a top-level window the outer size at its position, for a child
// its place in the parent's client area.
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL UpdateWindow(HWND hwnd);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL SetWindowTextA(HWND hwnd, const char* text);
int GetWindowTextA(HWND hwnd, char* buffer, int size);
// Outer size for a wanted client rectangle: the menu strip is the only non-client part the
// layer itself draws; the window manager's frame lies outside the window.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);

// --- messages ---
BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMessage);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// The state of Shift (VK_SHIFT), Control (VK_CONTROL) or Alt (VK_MENU) when the key message
// last dispatched was posted, however many keys went down and up since: the high bit
// (negative) while it was held; 0 for other keys.
short GetKeyState(int virtualKey);

// --- painting ---
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
int DrawTextA(HDC dc, const char* text, int length, RECT* rect, UINT format);

// --- device context, pixel format, GL context ---
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
HWND WindowFromDC(HDC dc);
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request);
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* request);
int GetPixelFormat(HDC dc);
int DescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* out);
HGLRC wglCreateContext(HDC dc);
BOOL wglMakeCurrent(HDC dc, HGLRC context);
BOOL wglDeleteContext(HGLRC context);
HGLRC wglGetCurrentContext();
BOOL SwapBuffers(HDC dc);
// Loads the GL entry points of the current context (GLEW); the result is informational.
int loadGLEntryPoints();

// --- resources, message boxes, debug output, counters ---
HICON LoadIconA(HINSTANCE instance, const char* name);
HCURSOR LoadCursorA(HINSTANCE instance, const char* name);
// Writes "caption: text" to stderr, then shows the box through the backend (modal over the
// owner's top-level window, or standalone). Returns the button pressed (IDOK).
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
void OutputDebugStringA(const char* text);
BOOL QueryPerformanceFrequency(std::int64_t* frequency);
BOOL QueryPerformanceCounter(std::int64_t* counter);

// Destroys every top-level window that still exists, with the usual WM_DESTROY sequence.
void destroyAllWindows();

// The handle the entry point receives for the running program.
HINSTANCE currentModule();

}  // namespace platform
