// The defaults of a backend's optional operations.
#include "platform/backend.h"

#include <chrono>

namespace platform {

void WindowBackend::setNativeIcon(HWND, const std::vector<IconImage>&) {}

// False makes DialogBoxParamA return -1 without entering its frame loop.
bool ModalBackend::beginDialog(HWND, const DialogTemplate&) {
    return false;
}
// A nonzero answer, so a caller looping until the user acts gets a cancel instead of waiting
// forever.
int ModalBackend::dialogFrame(HWND, const DialogTemplate&) {
    return IDCANCEL;
}
void ModalBackend::endDialog(HWND) {}
OpenFileAnswer ModalBackend::openFileDialog(const OpenFileRequest&) {
    return OpenFileAnswer{OpenFileOutcome::failed, {}};
}
bool ModalBackend::beginProgress(HWND, const std::function<void()>&) {
    return false;
}
// 0 means neither Escape nor the close box was used, so the work goes on.
int ModalBackend::progressFrame(HWND, const std::function<void()>&) {
    return 0;
}
void ModalBackend::endProgress(HWND) {}

// The monotonic clock stands in for the performance counter.
bool ClockBackend::queryFrequency(std::int64_t* frequency) {
    *frequency = std::chrono::steady_clock::period::den / std::chrono::steady_clock::period::num;
    return true;
}
// Uses the ticks queryFrequency describes: with 1000000000 per second, a difference of 500000000
// is half a second.
bool ClockBackend::queryCounter(std::int64_t* counter) {
    *counter = std::chrono::steady_clock::now().time_since_epoch().count();
    return true;
}

}  // namespace platform
