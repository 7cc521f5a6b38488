/*
 * Carries out the menu commands and joins the frame, the view, the model and the menu. A command
 * enters through onCommand, which clears the old notice, lets runCommand do it here or pass it to
 * the view, and turns a lack of memory into a notice. Work off the GUI thread goes through
 * runTask, while builds that need the GL context run in place after a busy frame. Outcomes are
 * reported in the view's overlay, which the panel callback set up by initScene draws. Many methods
 * reach the view through meshView and return quietly when it is null.
 */
#include "app/mesh_application.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <vector>

#include "app/about_dialog.h"
#include "app/desktop_resources.h"
#include "app/menu_checks.h"
#include "app/mesh_frame_window.h"
#include "app/mesh_menu.h"
#include "app/mesh_view_window.h"
#include "app/model_contents.h"
#include "app/out_of_memory.h"
#include "app/resource_ids.h"
#include "app/status_line.h"
#include "app/win_main.h"
#include "export/png_file.h"
#include "io/model_loader.h"
#include "mesh/curvature.h"
#include "panels/analysis_panel.h"
#include "panels/mouse_and_keys.h"
#include "panels/mouse_keys_window.h"
#include "panels/viewer_overlay.h"
#include "platform/dialog_box.h"
#include "platform/open_file_dialog.h"
#include "platform/overlay_panel.h"
#include "platform/window_api.h"
#include "text/menu_strip.h"
#include "view/vertex_picking.h"
#include "view/view_commands.h"

namespace velmora {

using namespace platform;

namespace {

// Pairs a command with the title used for both its busy frame and its out-of-memory notice.
struct build {
    int id;
    const char* title;
};

// The commands that build part of the picture on the GUI thread.
constexpr build kBuilds[] = {
    {IDM_FLIP_MESH, "Flip Mesh"},
    {IDM_FACE_NORMALS, "Face Normals"},
    {IDM_VERTEX_NORMALS, "Vertex Normals"},
    {IDM_PRINCIPAL_CURVATURES, "Principal Curvatures"},
    {IDM_GAUSS_CURVATURE, "Gauss Curvature"},
    {IDM_MEAN_CURVATURE, "Mean Curvature"},
    {IDM_K1K2_COMBINATION, "k1_k2 combination"},
};

// The menu's name of a command, for the notice; empty for one without a fixed name.
std::string commandTitle(int commandId) {
    for (const build& b : kBuilds) {
        if (b.id == commandId) {
            return b.title;
        }
    }
    // The continuous maps share one general name, as they are a range of identifiers and not
    // entries of the table.
    if (commandId >= IDM_SCALAR_FIRST && commandId <= IDM_SCALAR_LAST) {
        return "the continuous map";
    }
    switch (commandId) {
        case IDM_MESH_CURVATURES:
            return "Mesh Curvatures";
        case IDM_RELOAD:
            return "Reload";
        default:
            return "";
    }
}

}  // namespace

void meshApplication::initWindowClass(HINSTANCE module, WNDCLASSEXA* frameClass) {
    // The menu and the icons are registered first, since the class refers to them by number. The
    // recent files are not loaded yet, so the menu starts without them; showRecentFiles registers
    // it again with the list.
    registerMeshMenu();
    registerDesktopResources();
    frameClass->hIcon = LoadIconA(module, MAKEINTRESOURCEA(IDI_VELMORA));
    frameClass->hIconSm = LoadIconA(module, MAKEINTRESOURCEA(IDI_SMALL));
    frameClass->lpszMenuName = MAKEINTRESOURCEA(IDC_VELMORA);
}

FrameWindow* meshApplication::createFrameWindow(HINSTANCE module) {
    // Made once: later calls return the same frame and ignore `module`.
    if (frameWindow == nullptr) {
        frameWindow = new meshFrameWindow(module);
    }
    return frameWindow;
}

meshViewWindow* meshApplication::meshView() {
    if (frameWindow == nullptr) {
        return nullptr;
    }
    // createViewWindow makes the view object if there is none yet, so this can return a view whose
    // window or scene does not exist. Callers that draw or build therefore test sceneReady too. A
    // view of another type gives null.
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
    recent.load();
    showRecentFiles();
    if (frameWindow != nullptr) {
        // The callback asks for the view each time instead of capturing the pointer, because the
        // frame deletes the view in its WM_DESTROY. The status line is refreshed before the
        // overlay that shows it, and the analysis panel is handed linesBottom after the overlay is
        // drawn.
        setOverlayPanel(frameWindow->hwnd, [this] {
            if (meshViewWindow* v = meshView()) {
                v->overlay.status = statusLineParts(*v);
                drawViewerOverlay(v->overlay, static_cast<float>(kMenuStripHeight));
                drawAnalysisPanel(*v, v->analysisPanelOpen, v->analysisPanelCollapsed,
                                  v->overlay.linesBottom);
                drawMouseKeysWindow(mouseAndKeysRows(), v->mouseKeysOpen,
                                    static_cast<float>(kMenuStripHeight));
            }
        });
    }
    // Last, when the scene, the recent files and the overlay are in place, so that loading can
    // draw frames and leave its notice.
    if (!startupFile.empty()) {
        loadModelFile(startupFile);
    }
}

void meshApplication::update(float) {
    // The panel only asks; the work and its progress frames run here, outside its frame.
    meshViewWindow* view = meshView();
    if (view != nullptr && view->requestedScale) {
        // The request is copied and cleared before the work starts, so that it runs once even if
        // the work throws.
        const curvatureScale scale = *view->requestedScale;
        view->requestedScale.reset();
        changeCurvatureScale(scale);
    }
    showChecks();
}

void meshApplication::showChecks() {
    meshViewWindow* view = meshView();
    if (view == nullptr || frameWindow == nullptr) {
        return;
    }
    // Two of the toggles belong to the view; welding belongs to the application, as it applies to
    // loading.
    showMenuChecks(GetMenu(frameWindow->hwnd), *view,
                   {view->analysisPanelOpen, view->mouseKeysOpen, weldVertices});
}

void meshApplication::render() {
    meshViewWindow* view = meshView();
    if (view != nullptr) {
        view->renderFrame();
    }
}

int meshApplication::onCommand(int commandId, WPARAM, LPARAM) {
    if (meshViewWindow* view = meshView()) {
        // Cleared before the command runs, so that a notice seen afterwards comes from this
        // command.
        view->overlay.clearNotice();
    }
    try {
        runCommand(commandId);
    } catch (const std::bad_alloc&) {
        // These flags tell outOfMemory which results may be half built. Mean Curvature gives maps
        // only, Mesh Curvatures gives curvatures only, Reload gives both, and Face Normals gives
        // neither.
        const bool maps = commandId == IDM_GAUSS_CURVATURE || commandId == IDM_MEAN_CURVATURE ||
                          commandId == IDM_K1K2_COMBINATION ||
                          (commandId >= IDM_SCALAR_FIRST && commandId <= IDM_SCALAR_LAST);
        // A load's Reload may compute curvatures and maps again for the new model.
        const bool loads =
            commandId == IDM_RELOAD || commandId == IDM_LOAD_MODEL ||
            commandId == IDM_WELD_VERTICES ||
            (commandId >= IDM_RECENT_FILE && commandId < IDM_RECENT_FILE + kRecentFileCount);
        outOfMemory(commandTitle(commandId), commandId == IDM_MESH_CURVATURES || loads,
                    maps || loads);
    }
    // Reached after a lack of memory as well, so the marks also follow what was dropped. Other
    // exceptions are not caught here.
    showChecks();
    return 1;
}

// Handles what concerns the application, its files or its camera; an identifier that matches no
// branch goes to the view. The choosers return nothing when the user cancels, and the command then
// ends without a change.
void meshApplication::runCommand(int commandId) {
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
    } else if (commandId == IDM_FIT_MODEL) {
        fitModel();
    } else if (commandId == IDM_RESET_VIEW) {
        resetCamera();
    } else if (commandId == IDM_SAVE_IMAGE) {
        const std::optional<std::string> path = chooseImageFile();
        if (path) {
            saveImage(*path);
        }
    } else if (commandId == IDM_RELOAD) {
        reload();
    } else if (commandId >= IDM_RECENT_FILE && commandId < IDM_RECENT_FILE + kRecentFileCount) {
        const auto index = static_cast<std::size_t>(commandId - IDM_RECENT_FILE);
        // A slot beyond the end of the list is ignored: with three recent files, the fourth
        // identifier does nothing.
        if (index < recent.files().size()) {
            // A copy, so that the path stays valid if the load changes the list.
            const std::string path = recent.files()[index];
            loadModelFile(path);
        }
    } else if (commandId == IDM_MESH_CURVATURES) {
        meshCurvatures();
    } else if (frameWindow != nullptr) {
        ViewWindow* view = frameWindow->createViewWindow();
        if (view != nullptr) {
            // The busy frame has to come first, because the view's work then holds the GUI thread
            // until it is done.
            announceLongBuild(commandId);
            view->onCommand(commandId);
        }
    }
}

// Frees what the failed command left half built and tells the user. The flags say whether
// curvatures and maps are among it. The model is kept if dropping the builds was enough, otherwise
// it is unloaded. A failed Mean Curvature may read "out of memory in Mean Curvature: what it was
// building was dropped".
void meshApplication::outOfMemory(const std::string& what, bool curvatures, bool maps) {
    std::string notice = "out of memory";
    if (!what.empty()) {
        notice += " in " + what;
    }
    meshViewWindow* view = meshView();
    if (view != nullptr && view->model != nullptr) {
        if (dropUnfinishedBuilds(*view, curvatures, maps)) {
            notice += ": what it was building was dropped";
        } else {
            unloadModel();
            notice += ": the model could not be drawn and was unloaded";
        }
    }
    std::fprintf(stderr, "velmora: %s\n", notice.c_str());
    std::fflush(stderr);
    if (view != nullptr) {
        view->overlay.notice = notice;
        // The report of an earlier load does not belong to this notice.
        view->overlay.report.clear();
    }
}

longTaskOutcome meshApplication::runTask(const std::string& title, bool cancellable,
                                         const std::function<void()>& work) {
    meshViewWindow* view = meshView();
    // Blocks until the work has ended, drawing the current scene behind the progress. Cancelled
    // work does not throw from here; callers look at `cancelled` in the result.
    lastTask = runLongTask(
        frameWindow != nullptr ? frameWindow->hwnd : nullptr, title, cancellable, work,
        [view] {
            if (view != nullptr) {
                view->drawFrameOnly();
            }
        },
        progressFrameHook);
    // Posted before the rethrow below, so that the window closes even when the work failed.
    if (lastTask.closeRequested && frameWindow != nullptr) {
        // The close box was pressed while the work ran: honoured now that it has ended.
        PostMessageA(frameWindow->hwnd, WM_CLOSE, 0, 0);
    }
    if (lastTask.failure) {
        // Thrown again on the calling thread, so that std::bad_alloc from a command's work reaches
        // the handler in onCommand.
        std::rethrow_exception(lastTask.failure);
    }
    return lastTask;
}

void meshApplication::announceLongBuild(int commandId) {
    // Maps and overlays are built on the GUI thread (their GL objects belong to its context);
    // on a large model that takes a second: the user is told what the window is doing.
    constexpr std::size_t kLargeModelFaces = 500000;
    meshViewWindow* view = meshView();
    if (view == nullptr || view->model == nullptr || !view->sceneReady) {
        return;
    }
    std::size_t faces = 0;
    for (const auto& mesh : view->model->meshObjects) {
        // The limit is for the model as a whole: two meshes of 300,000 and 250,000 faces are
        // announced together, though neither would be alone.
        faces += mesh->faces.size();
    }
    if (faces < kLargeModelFaces) {
        return;
    }
    // Only commands in the table get a busy frame. The frame window is not null here, since
    // meshView would have returned null without it.
    for (const build& b : kBuilds) {
        if (b.id == commandId) {
            showBusyFrame(frameWindow->hwnd, b.title, [view] { view->drawFrameOnly(); });
        }
    }
}

void meshApplication::meshCurvatures() {
    meshViewWindow* view = meshView();
    if (view == nullptr || !view->sceneReady || view->model == nullptr) {
        return;
    }
    if (pointCloudSize(*view->model) > 0) {
        view->overlay.notice = "Mesh Curvatures: a point cloud has no faces, nothing to compute";
        return;
    }
    // False means there is no finished result, so neither the view nor the pick index is touched.
    if (!computeCurvaturesAtChosenScale(*view->model, true)) {
        return;
    }
    finishMeshCurvatures(*view);
    // Made now, with the curvatures, so that even the first Ctrl+click answers at once; without
    // the memory for it, the first pick tries again and says so.
    try {
        ensurePickIndex(*view);
    } catch (const std::bad_alloc&) {
        // Handled here and not in onCommand, whose handler would drop the curvatures that have
        // just been computed. The reset discards an index that was only partly made.
        view->pickIndex.reset();
    }
}

void meshApplication::fitModel() {
    if (meshViewWindow* view = meshView()) {
        fitModelView(*view);
    }
}

void meshApplication::resetCamera() {
    meshViewWindow* view = meshView();
    if (view != nullptr && view->sceneReady && view->model != nullptr) {
        resetView(*view);
    }
}

void meshApplication::saveImage(const std::string& path) {
    meshViewWindow* view = meshView();
    if (view == nullptr || !view->sceneReady) {
        return;
    }
    const std::vector<std::uint8_t> rgb = view->readFramePixels();
    // `why` stays empty as long as all goes well. An empty pixel buffer counts as a failure and
    // skips the writing, so no file is made from it.
    std::string why = rgb.empty() ? std::string("the view has no picture") : std::string();
    if (why.empty()) {
        why = writePngFile(path, view->viewWidth, view->viewHeight, rgb);
    }
    // The notice is about the picture now: the load report is not behind its Details.
    view->overlay.report.clear();
    view->overlay.reportOpen = false;
    if (why.empty()) {
        view->overlay.notice = "saved " + path;
    } else {
        view->overlay.notice = path + ": " + why;
        std::fprintf(stderr, "velmora: %s: %s\n", path.c_str(), why.c_str());
    }
}

void meshApplication::reload() {
    if (model == nullptr || model->sourcePath.empty()) {
        if (meshViewWindow* view = meshView()) {
            view->overlay.notice = "no model to reload";
        }
        return;
    }
    // A copy, because the path belongs to the model that the load may replace.
    const std::string path = model->sourcePath;
    loadModelFile(path, true);
}

void meshApplication::showRecentFiles() {
    // The marks are set again afterwards, as the menu has been registered anew with the current
    // list.
    registerMeshMenu(recent.files());
    showChecks();
}

std::optional<std::string> meshApplication::chooseModelFile() {
    static char path[1024];
    // The buffer is static and would otherwise offer the previous choice again.
    path[0] = '\0';
    // The filter is a list of label and pattern pairs, each string ended by a zero byte, and the
    // literal's own terminator closes the list. The index counts pairs from 1, so 7 picks the last
    // one, Mesh Files.
    OPENFILENAMEA ofn;
    ofn.lStructSize = sizeof(OPENFILENAMEA);
    // The platform's patterns match letter case exactly; the loader takes PLY, STL and OFF
    // extensions in any case, and CAD tools often write them in capitals.
    ofn.lpstrFilter =
        "All Files\0*.*\0Obj Files\0*.obj\0NURBS Files\0*.nurbs\0"
        "PLY Files\0*.ply;*.PLY\0STL Files\0*.stl;*.STL\0OFF Files\0*.off;*.OFF\0"
        "Mesh Files\0*.obj;*.nurbs;*.ply;*.PLY;*.stl;*.STL;*.off;*.OFF\0";
    // Every mesh file the loader reads, rather than every file.
    ofn.nFilterIndex = 7;
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof(path);
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    // The dialog starts where the last model came from.
    const std::string folder = recent.lastFolder();
    // `folder` is a named local so that this pointer stays valid until the dialog returns.
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    if (!GetOpenFileNameA(&ofn)) {
        return std::nullopt;
    }
    return std::string(path);
}

std::optional<std::string> meshApplication::chooseImageFile() {
    // The model's name with .png, in the last model's folder.
    std::string name = "velmora.png";
    if (model != nullptr && !model->sourcePath.empty()) {
        // For a model /models/part.obj the suggestion is part.png.
        name = std::filesystem::path(model->sourcePath).stem().string() + ".png";
    }
    std::vector<char> path(4096, '\0');
    const std::string folder = recent.lastFolder();
    const std::string initial = folder.empty() ? name : folder + "/" + name;
    // Leaves room for the terminating zero, which the zero-filled buffer supplies. A suggestion of
    // more than 4094 characters is left out and the dialog starts with an empty name.
    if (initial.size() + 1 < path.size()) {
        std::copy(initial.begin(), initial.end(), path.begin());
    }
    OPENFILENAMEA ofn;
    ofn.lStructSize = sizeof(OPENFILENAMEA);
    ofn.hwndOwner = frameWindow != nullptr ? frameWindow->hwnd : nullptr;
    ofn.lpstrFilter = "PNG Images\0*.png\0All Files\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path.data();
    ofn.nMaxFile = static_cast<DWORD>(path.size());
    ofn.lpstrTitle = "Save Image";
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
    if (!GetSaveFileNameA(&ofn)) {
        return std::nullopt;
    }
    std::string chosen(path.data());
    // A name typed without the extension still makes a file that image viewers recognise.
    if (std::filesystem::path(chosen).extension().empty()) {
        // Thus "part" becomes "part.png", while "part.img" keeps its name and still receives PNG
        // data.
        chosen += ".png";
    }
    return chosen;
}

void meshApplication::toggleWelding() {
    // Changed before the load, so that the model is read again with the new setting. Without a
    // model from a file, only the flag and its mark change.
    weldVertices = !weldVertices;
    showChecks();
    if (model != nullptr && !model->sourcePath.empty()) {
        const std::string path = model->sourcePath;
        loadModelFile(path);
    }
}

void meshApplication::showAboutBox() {
    // Modal: the call returns once aboutDialogProc has ended the dialog. The template was
    // registered in initWindowClass.
    DialogBoxParamA(g_moduleInstance, MAKEINTRESOURCEA(IDD_ABOUTBOX),
                    frameWindow != nullptr ? frameWindow->hwnd : nullptr, aboutDialogProc, 0);
}

}  // namespace velmora
