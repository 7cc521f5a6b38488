// Painting: which windows need it, BeginPaint/EndPaint validating them, and the texts DrawTextA
// records for the overlay to draw.
#include <string>
#include <vector>

#include "platform/window_api.h"
#include "platform/window_state.h"

namespace platform {

// Works on a list of handles collected before the first WM_PAINT, parents first, so handlers may
// create or destroy windows during the walk. The result is FALSE only for an unknown window, not
// when nothing needed painting.
BOOL UpdateWindow(HWND hwnd) {
    std::vector<HWND> tree;
    collectTree(hwnd, &tree);
    if (tree.empty()) {
        return FALSE;
    }
    for (HWND h : tree) {
        WindowRecord* w = findWindow(h);
        // A window destroyed by an earlier handler in this loop is no longer found and is skipped.
        if (w != nullptr && w->invalid) {
            callProc(h, WM_PAINT, 0, 0);
        }
    }
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr) {
        return FALSE;
    }
    w->invalid = true;
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    WindowRecord* w = findWindow(hwnd);
    if (w == nullptr) {
        return nullptr;
    }
    w->invalid = false;
    // DrawTextA only appends, so without this the texts of earlier paints would pile up.
    w->texts.clear();
    if (paint != nullptr) {
        paint->hdc = w->dc;
        paint->fErase = TRUE;
        GetClientRect(hwnd, &paint->rcPaint);
    }
    return w->dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT*) {
    return findWindow(hwnd) != nullptr ? TRUE : FALSE;
}

int DrawTextA(HDC dc, const char* text, int length, RECT* rect, UINT format) {
    WindowRecord* w = findWindow(WindowFromDC(dc));
    if (w == nullptr || text == nullptr || rect == nullptr) {
        return 0;
    }
    // A negative length means the text ends at its null; otherwise exactly `length` characters are
    // copied.
    std::string s = length < 0 ? std::string(text) : std::string(text, std::size_t(length));
    w->texts.push_back(PaintedText{s, *rect, format});
    return 1;
}

}  // namespace platform
