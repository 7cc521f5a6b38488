#include "app/mesh_application.h"

#include "app/about_dialog.h"
#include "app/desktop_resources.h"
#include "app/mesh_frame_window.h"
#include "app/mesh_menu.h"
#include "app/mesh_view_window.h"
#include "app/resource_ids.h"
#include "app/win_main.h"
#include "io/model_loader.h"
#include "platform/dialog_box.h"
#include "platform/open_file_dialog.h"
#include "platform/window_api.h"
#include "view/view_commands.h"

using namespace velmora;

using namespace platform;

void meshApplication::initWindowClass(HINSTANCE module, WNDCLASSEXA* frameClass) {
    registerMeshMenu();
    registerDesktopResources();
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

void meshApplication::initScene() {
    meshViewWindow* view = meshView();
    if (view != nullptr) {
        view->setupScene();
    }
    if (!startupFile.empty()) {
        loadModelFile(startupFile);
    }
}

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
    if (commandId == IDM_ABOUT) {
        showAboutBox();
    } else if (commandId == IDM_EXIT) {
        PostQuitMessage(0);
    } else if (commandId == IDM_LOAD_MODEL) {
        const std::optional<std::string> path = chooseModelFile();
        if (path) {
            loadModelFile(*path);
        }
    } else if (frameWindow != nullptr) {
        ViewWindow* view = frameWindow->createViewWindow();
        if (view != nullptr) {
            view->onCommand(commandId);
        }
    }
    return 1;
}

void meshApplication::loadModelFile(const std::string& path) {
    meshViewWindow* view = meshView();
    // The view must not refer to the old model once it is gone.
    if (view != nullptr) {
        view->model = nullptr;
    }
    model.reset();
    model = loadModel(path);
    if (view == nullptr) {
        return;
    }
    showModel(*view, model.get());
}

std::optional<std::string> meshApplication::chooseModelFile() {
    static char path[1024];
    path[0] = '\0';
    OPENFILENAMEA ofn;
    ofn.lStructSize = sizeof(OPENFILENAMEA);
    ofn.lpstrFilter = "All Files\0*.*\0Obj Files\0*.obj\0NURBS Files\0*.nurbs\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof(path);
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    if (!GetOpenFileNameA(&ofn)) {
        return std::nullopt;
    }
    return std::string(path);
}

void meshApplication::showAboutBox() {
    DialogBoxParamA(g_moduleInstance, MAKEINTRESOURCEA(IDD_ABOUTBOX),
                    frameWindow != nullptr ? frameWindow->hwnd : nullptr, aboutDialogProc, 0);
}
