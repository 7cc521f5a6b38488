// The window layer's one state (classes, windows, GL context records, the message queue, the
// installed backend) and the steps the operations share. Internal to the layer: the operations
// themselves are in window_api.h.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/window_registry.h"

namespace platform {

struct ContextRecord {
    HWND top = nullptr;
};

struct WindowState {
    Backend* backend = nullptr;
    std::map<std::string, WindowClassRecord> classes;
    std::map<HWND, std::unique_ptr<WindowRecord>> windows;
    std::map<HGLRC, ContextRecord> contexts;
    HGLRC current = nullptr;
    std::deque<MSG> queue;
    bool quitPending = false;
    int quitCode = 0;
    std::uintptr_t nextHandle = 0x1000;
};

WindowState& windowState();

template <typename H>
H newHandle() {
    // Handles count up and are never reused, so a stale one matches nothing.
    return reinterpret_cast<H>(newHandleValue());
}

// The installed backend in one of its roles; null without a backend.
WindowBackend* windowBackend();
GraphicsBackend* graphicsBackend();
ModalBackend* modalBackend();
ClockBackend* clockBackend();

// Calls the window procedure of the window's class; 0 when the window does not exist.
LRESULT callProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Sends WM_SIZE of `kind` with the client size (0 x 0 when minimised).
void sendSize(HWND hwnd, WPARAM kind);
// Marks the window and its descendants for painting.
void invalidateTree(HWND hwnd);
// The depth-first order of a window and its descendants, parents first.
void collectTree(HWND hwnd, std::vector<HWND>* out);
// Creates the native window of a top-level window with pixel format `format` (once; later
// calls succeed only with the same format) and gives it its class icons.
bool realise(HWND top, int format);
// Drops the record of one window, its place among its parent's children and its queued
// messages.
void eraseWindowRecord(HWND hwnd);

}  // namespace platform
