/*
 * Stands in for a window system by noting calls in public members that a test reads afterwards,
 * and by taking its answers from members the test sets beforehand. Constructing the object makes
 * it the current backend, and destroying it withdraws it. Window calls share one map of records
 * keyed by handle, while pollEvents and dialogFrame each use up one scripted entry per call as
 * long as any are left.
 */
#include "platform/fake_backend.h"

#include <utility>

namespace platform {

FakeBackend::FakeBackend() {
    setBackend(this);
}

FakeBackend::~FakeBackend() {
    // Another backend may have been installed since, and that one has to stay in place.
    if (currentBackend() == this) {
        setBackend(nullptr);
    }
}

bool FakeBackend::createNative(HWND top, int width, int height, const std::string& title,
                               int format) {
    natives[top] = NativeWindow{width, height, title, format, -1, 0};
    return true;
}

void FakeBackend::destroyNative(HWND top) {
    natives.erase(top);
    destroyed.push_back(top);
    if (current == top) {
        current = nullptr;
    }
}

void FakeBackend::showNative(HWND top, int command) {
    natives[top].lastShow = command;
}

void FakeBackend::resizeNative(HWND top, int width, int height) {
    natives[top].width = width;
    natives[top].height = height;
}

void FakeBackend::setNativeTitle(HWND top, const std::string& title) {
    natives[top].title = title;
}

void FakeBackend::pollEvents() {
    ++polls;
    if (steps_.empty()) {
        return;
    }
    // The step leaves the queue before it runs, so it can queue further steps or poll again
    // without disturbing the vector or running twice.
    auto step = std::move(steps_.front());
    steps_.erase(steps_.begin());
    step();
}

int FakeBackend::choosePixelFormat(const PIXELFORMATDESCRIPTOR&) {
    // 1 is the one format describePixelFormat accepts, and 0 reports failure.
    return failPixelFormat ? 0 : 1;
}

bool FakeBackend::describePixelFormat(int format, PIXELFORMATDESCRIPTOR* out) {
    if (format != 1) {
        return false;
    }
    PIXELFORMATDESCRIPTOR p;
    p.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    p.nVersion = 1;
    p.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    p.cColorBits = 32;
    p.cDepthBits = 24;
    p.cStencilBits = 8;
    *out = p;
    return true;
}

bool FakeBackend::makeCurrent(HWND top) {
    current = top;
    return true;
}

void FakeBackend::swapBuffers(HWND top) {
    // The window's own count goes with its record, while the total outlives destroyNative.
    ++natives[top].swaps;
    ++swaps;
}

int FakeBackend::loadGLEntryPoints() {
    return 0;
}

int FakeBackend::messageBox(HWND ownerTop, const std::string& text, const std::string& caption,
                            UINT type) {
    boxes.push_back(Box{ownerTop, text, caption, type});
    return IDOK;
}

void FakeBackend::setNativeIcon(HWND top, const std::vector<IconImage>& images) {
    std::vector<int> sizes;
    for (const IconImage& i : images) {
        sizes.push_back(i.size);
    }
    iconSizes[top] = sizes;
}

bool FakeBackend::beginDialog(HWND ownerTop, const DialogTemplate& dialog) {
    dialogs.push_back(ShownDialog{ownerTop, dialog.caption, 0, false});
    return true;
}

int FakeBackend::dialogFrame(HWND, const DialogTemplate&) {
    // beginDialog must have added an entry first, since back() needs one. With a script of 0 then
    // IDOK, the frames return 0, IDOK and from then on IDCANCEL.
    ++dialogs.back().frames;
    if (dialogScript.empty()) {
        return IDCANCEL;
    }
    const int command = dialogScript.front();
    dialogScript.erase(dialogScript.begin());
    return command;
}

void FakeBackend::endDialog(HWND) {
    dialogs.back().ended = true;
}

OpenFileAnswer FakeBackend::openFileDialog(const OpenFileRequest& request) {
    return fileDialog.choose(request);
}

bool FakeBackend::queryFrequency(std::int64_t* f) {
    if (!counterAvailable) {
        return false;
    }
    *f = frequency;
    return true;
}

bool FakeBackend::queryCounter(std::int64_t* c) {
    if (!counterAvailable) {
        return false;
    }
    *c = counter;
    return true;
}

}  // namespace platform
