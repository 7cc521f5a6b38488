/*
 * Keeps one application object reachable through a static pointer and creates its frame on first
 * request. The constructor claims the pointer and the destructor gives it up after deleting the
 * frame. The remaining hooks do nothing or return 0 here, so a derived class overrides just those
 * it needs.
 */
#include "app/win_application.h"

#include <cstdlib>

#include "app/frame_window.h"
#include "platform/window_api.h"

namespace velmora {

using namespace platform;

winApplication* winApplication::instance = nullptr;

winApplication::winApplication() {
    // The check comes before the assignment, so the first object stays registered while the second
    // one ends the process.
    if (instance != nullptr) {
        MessageBoxA(nullptr, "Application instance already exists!", "Error", MB_ICONERROR);
        std::exit(1);
    }
    instance = this;
}

winApplication::~winApplication() {
    if (frameWindow != nullptr) {
        delete frameWindow;
        frameWindow = nullptr;
    }
    // Lets a later object take over once this one is gone instead of leaving a dangling
    // pointer behind.
    if (instance == this) {
        instance = nullptr;
    }
}

void winApplication::initWindowClass(HINSTANCE, WNDCLASSEXA*) {}

FrameWindow* winApplication::createFrameWindow(HINSTANCE module) {
    // Later calls return the same frame and ignore their module argument.
    if (frameWindow == nullptr) {
        frameWindow = new FrameWindow(module);
    }
    return frameWindow;
}

ViewWindow* winApplication::getViewWindow() {
    // Null until createFrameWindow has run; after that the request is passed on to the frame,
    // which the application goes on owning.
    return frameWindow != nullptr ? frameWindow->createViewWindow() : nullptr;
}

void winApplication::initScene() {}
void winApplication::onExit() {}
void winApplication::update(float) {}
void winApplication::hook7() {}
void winApplication::hook8() {}
void winApplication::hook9() {}
void winApplication::render() {}
int winApplication::onCommand(int, WPARAM, LPARAM) {
    return 0;
}
void winApplication::hook12() {}
void winApplication::hook13() {}
void winApplication::hook14() {}
void winApplication::hook15() {}
void winApplication::hook16() {}
void winApplication::hook17() {}
void winApplication::hook18() {}
void winApplication::hook19() {}
void winApplication::hook20() {}
void winApplication::hook21() {}
void winApplication::hook22() {}
void winApplication::hook23() {}
void winApplication::hook24() {}
void winApplication::setFlag(bool value) {
    flag = value;
}
void winApplication::clearFlag() {
    flag = false;
}
void winApplication::hook27() {}

}  // namespace velmora
