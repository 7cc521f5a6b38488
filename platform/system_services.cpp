// What a Win32 program asks of the system besides windows: resource handles, message boxes,
// debug output, the performance counter and the module handle.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/window_api.h"
#include "platform/window_state.h"

namespace platform {

HICON LoadIconA(HINSTANCE, const char* name) {
    // Icons are identified by their resource number; the backend maps them to images.
    return reinterpret_cast<HICON>(reinterpret_cast<std::uintptr_t>(name));
}

HCURSOR LoadCursorA(HINSTANCE, const char* name) {
    return reinterpret_cast<HCURSOR>(reinterpret_cast<std::uintptr_t>(name));
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    const std::string t = text != nullptr ? text : "";
    const std::string c = caption != nullptr ? caption : "Error";
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
    std::fflush(stderr);
    ModalBackend* modal = modalBackend();
    if (modal == nullptr) {
        return IDOK;
    }
    return modal->messageBox(topLevelOf(owner), t, c, type);
}

void OutputDebugStringA(const char* text) {
    if (text != nullptr) {
        std::fputs(text, stderr);
        std::fflush(stderr);
    }
}

namespace {

// The backend's clock, or the default one without a backend.
ClockBackend& performanceClock() {
    static ClockBackend steady;
    ClockBackend* installed = clockBackend();
    return installed != nullptr ? *installed : steady;
}

}  // namespace

BOOL QueryPerformanceFrequency(std::int64_t* frequency) {
    if (frequency == nullptr) {
        return FALSE;
    }
    return performanceClock().queryFrequency(frequency) ? TRUE : FALSE;
}

BOOL QueryPerformanceCounter(std::int64_t* counter) {
    if (counter == nullptr) {
        return FALSE;
    }
    return performanceClock().queryCounter(counter) ? TRUE : FALSE;
}

HINSTANCE currentModule() {
    static int module = 0;
    return reinterpret_cast<HINSTANCE>(&module);
}

}  // namespace platform
