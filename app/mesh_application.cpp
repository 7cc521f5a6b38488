#include "app/mesh_application.h"

#include <cstdio>

#include "app/about_dialog.h"
#include "app/desktop_resources.h"
#include "app/mesh_frame_window.h"
#include "app/mesh_menu.h"
#include "app/mesh_view_window.h"
#include "app/resource_ids.h"
#include "app/win_main.h"
#include "io/load_failure.h"
#include "io/model_loader.h"
#include "panels/analysis_panel.h"
#include "platform/dialog_box.h"
#include "platform/open_file_dialog.h"
#include "platform/overlay_panel.h"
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
    if (frameWindow != nullptr) {
        setOverlayPanel(frameWindow->hwnd, [this] {
            if (meshViewWindow* v = meshView()) {
                drawAnalysisPanel(*v, v->analysisPanelOpen);
            }
        });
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
    } else if (commandId == IDM_WELD_VERTICES) {
        toggleWelding();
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
    loadReport report;
    loadOptions options;
    options.weld = weldVertices;
    model = loadModel(path, &report, options);
    // The window has no place for it yet: say it where velmora-cli says it, in its words.
    lastLoadError = velmora::loadFailure(path, model.get(), report, true);
    if (!lastLoadError.empty()) {
        std::fprintf(stderr, "velmora: %s\n", lastLoadError.c_str());
        std::fflush(stderr);
    }
    // A file that could not be read at all leaves no model: the view says "No model loaded".
    if (model != nullptr && (!report.opened || report.outOfMemory || !report.formatError.empty())) {
        model.reset();
    }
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
    // The platform's patterns match letter case exactly; the loader takes PLY, STL and OFF
    // extensions in any case, and CAD tools often write them in capitals.
    ofn.lpstrFilter =
        "All Files\0*.*\0Obj Files\0*.obj\0NURBS Files\0*.nurbs\0"
        "PLY Files\0*.ply;*.PLY\0STL Files\0*.stl;*.STL\0OFF Files\0*.off;*.OFF\0"
        "Mesh Files\0*.obj;*.nurbs;*.ply;*.PLY;*.stl;*.STL;*.off;*.OFF\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof(path);
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    if (!GetOpenFileNameA(&ofn)) {
        return std::nullopt;
    }
    return std::string(path);
}

void meshApplication::toggleWelding() {
    weldVertices = !weldVertices;
    if (frameWindow != nullptr) {
        CheckMenuItem(GetMenu(frameWindow->hwnd), IDM_WELD_VERTICES,
                      MF_BYCOMMAND | (weldVertices ? MF_CHECKED : MF_UNCHECKED));
    }
    if (model != nullptr && !model->sourcePath.empty()) {
        const std::string path = model->sourcePath;
        loadModelFile(path);
    }
}

void meshApplication::showAboutBox() {
    DialogBoxParamA(g_moduleInstance, MAKEINTRESOURCEA(IDD_ABOUTBOX),
                    frameWindow != nullptr ? frameWindow->hwnd : nullptr, aboutDialogProc, 0);
}
