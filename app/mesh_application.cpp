#include "app/mesh_application.h"

#include "app/mesh_frame_window.h"
#include "app/mesh_view_window.h"
#include "app/resource_ids.h"
#include "platform/window_api.h"

using namespace platform;

void meshApplication::initWindowClass(HINSTANCE module, WNDCLASSEXA* frameClass) {
    frameClass->hIcon = LoadIconA(module, MAKEINTRESOURCEA(IDI_VELMORA));
    frameClass->hIconSm = LoadIconA(module, MAKEINTRESOURCEA(IDI_SMALL));
    frameClass->lpszMenuName = MAKEINTRESOURCEA(IDC_VELMORA);
}

FrameWindow* meshApplication::createFrameWindow(HINSTANCE module) {
    if (frameWindow == nullptr) {
        frameWindow = new meshFrameWindow(module);
    }
    return frameWindow;
}

meshViewWindow* meshApplication::meshView() {
    if (frameWindow == nullptr) {
        return nullptr;
    }
    return dynamic_cast<meshViewWindow*>(frameWindow->createViewWindow());
}

ViewWindow* meshApplication::getViewWindow() {
    return meshView();
}

void meshApplication::initScene() {}

void meshApplication::update(float) {
    meshView();
}

void meshApplication::render() {
    meshViewWindow* view = meshView();
    if (view != nullptr) {
        view->renderFrame();
    }
}

int meshApplication::onCommand(int commandId, WPARAM, LPARAM) {
    if (commandId == IDM_EXIT) {
        PostQuitMessage(0);
    } else if (frameWindow != nullptr) {
        ViewWindow* view = frameWindow->createViewWindow();
        if (view != nullptr) {
            view->onCommand(commandId);
        }
    }
    return 1;
}
