// The tool's application object: a meshFrameWindow with a meshViewWindow, the window class's
// icons and menu 109, the loaded model (owned here; the view only refers to it) and the
// commands that concern the whole program: Load model, Exit and About.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/long_task.h"
#include "app/recent_files.h"
#include "app/win_application.h"
#include "io/model_loader.h"
#include "mesh/curvature_scale.h"
#include "mesh/mesh_model.h"

namespace velmora {

class meshViewWindow;

class meshApplication : public winApplication {
public:
    meshApplication() = default;

    void initWindowClass(platform::HINSTANCE module, platform::WNDCLASSEXA* frameClass) override;
    FrameWindow* createFrameWindow(platform::HINSTANCE module) override;
    // The frame's view if it is a meshViewWindow, else null.
    ViewWindow* getViewWindow() override;
    // Sets up the view's scene, then loads `startupFile` if one is named.
    void initScene() override;
    void update(float dt) override;
    void render() override;
    // About (104) shows the About box, Exit (105) posts the quit message, Load model (32771)
    // asks for a file and loads it, Weld Vertices (32790) toggles welding, and the other Tools
    // commands (Fit Model, Reset View, Save Image, Reload, a recent file) do what they say;
    // Mesh Curvatures runs off the GUI thread (app/long_task.h), then goes to the view like
    // every other identifier; on a point cloud it only says there is nothing to compute. Every
    // command ends the notice line first. A command that runs out of memory drops what it was
    // building and says so in the notice. Always returns 1.
    int onCommand(int commandId, platform::WPARAM wParam, platform::LPARAM lParam) override;

    // Load model after the file has been chosen. The file is read off the GUI thread
    // (app/long_task.h) into a new model while the held one stays on screen; a long load shows
    // its progress and Escape cancels it. Only a complete model takes the old one's place: the
    // view then shows it from the start position (camera at (0, 0, 50), trackball unrotated)
    // with every display flag and cached line list cleared. When the loader returns null (an
    // extension other than obj, nurbs, ply, stl or off), the file cannot be read at all
    // (missing, unreadable, not a regular file, a broken header, memory ran out) or the load is
    // cancelled, the model shown before stays with its view, curvatures and maps, and the
    // notice says why ("loading cancelled" for Escape) and that it is still shown; without one
    // the view shows "No model loaded". When memory for both models runs out, the held model
    // is unloaded and the file read once more, and the notice says so. Every failure, and a
    // model without faces, is told on stderr in one line "velmora: <the reason velmora-cli
    // gives>"; the viewer carries on. A file of vertices without faces is shown as its points
    // with the notice "point cloud: N points, no curvature"; one without even a vertex fails
    // like an unreadable one. Memory running out while the new model's primitives are
    // built unloads it with the notice "out of memory".
    //
    // The notice line tells any failure, or what the reader skipped (the report one click
    // away). A model that the default camera would show smaller than 5 % or larger than 150 %
    // of the view's height is fitted at once, and the notice says so; with `fitOnLoad` every
    // model is fitted. A model that loaded goes to the front of the recent files. With
    // `keepView` (Reload) the camera, the trackball, the display flags and the computed
    // curvatures of the model shown before are kept, recomputed for the new one.
    void loadModelFile(const std::string& path, bool keepView = false);
    // Tools > Weld Vertices: turns welding by position on or off for this and later loads,
    // shows the state as the item's check mark and reloads the model's file, if any.
    void toggleWelding();

    std::unique_ptr<velmora::meshModel> model;
    // The reason the last load printed, empty when it had none.
    std::string lastLoadError;
    // A file to open once the scene is set up; empty for none.
    std::string startupFile;
    // Load with vertices at the same position merged (Tools > Weld Vertices).
    bool weldVertices = false;
    // Fit every loaded model to the view (velmora --fit).
    bool fitOnLoad = false;
    // The recent files and last folder; the store's path can be changed before initScene.
    recentFiles recent{recentFiles::defaultPath()};
    // Hears every progress frame of long work (tests stand in for a user with it).
    std::function<void(int, velmora::workProgress&)> progressFrameHook;
    // The outcome of the last long work that ran (a load or the curvature pass).
    longTaskOutcome lastTask;

    // Tools > Fit Model, Reset View, Save Image (to `path`), Reload.
    void fitModel();
    void resetCamera();
    void saveImage(const std::string& path);
    void reload();

    // The Analysis panel's scale row (app/mesh_application_scale.cpp): `scale` becomes the
    // view's, and curvatures already computed are computed again at it off the GUI thread,
    // the maps, lines and picked numbers following. Escape stops a fit; a fit that is stopped
    // or fails leaves the one-ring curvatures, the one-ring scale and a notice.
    void changeCurvatureScale(const velmora::curvatureScale& scale);

protected:
    meshViewWindow* meshView();
    // The path the user picks in the open-file dialog; nullopt when cancelled.
    virtual std::optional<std::string> chooseModelFile();
    // The path the user picks in the save dialog for Save Image; nullopt when cancelled.
    virtual std::optional<std::string> chooseImageFile();
    virtual void showAboutBox();
    // Reads a model file; runs on the load's worker thread (tests stand in for the reader).
    // The one-ring curvature pass of Mesh Curvatures (on the pass's worker thread).
    virtual void computeOneRing(velmora::meshModel& model);
    virtual std::unique_ptr<velmora::meshModel> readModelFile(const std::string& path,
                                                              velmora::loadReport* report,
                                                              const velmora::loadOptions& options);

private:
    longTaskOutcome runTask(const std::string& title, bool cancellable,
                            const std::function<void()>& work);
    void runCommand(int commandId);
    // Memory ran out in `what` (a menu command's name; may be empty): what was half built is
    // dropped (app/out_of_memory.h), or the model unloaded when it cannot be drawn, and the
    // notice and stderr say "out of memory".
    void outOfMemory(const std::string& what, bool curvatures, bool maps);
    void meshCurvatures();
    // Mesh Curvatures of `shown` at the view's chosen scale, as changeCurvatureScale runs it.
    // Escape may stop a `cancellable` first one-ring pass: then the model is left without
    // curvatures, the notice says so, and false is returned.
    bool computeCurvaturesAtChosenScale(velmora::meshModel& shown, bool cancellable = false);
    void announceLongBuild(int commandId);
    void showRecentFiles();
    // The menu's check marks as the view and the settings stand (app/menu_checks.h).
    void showChecks();
    // Reads `path` on the worker thread into `loaded`; when memory for it and the held model
    // runs out, unloads the held model and reads once more. Returns whether it had to.
    bool readNewModel(const std::string& path, std::unique_ptr<velmora::meshModel>& loaded,
                      velmora::loadReport& report);
    // The view shows no model and the held one is destroyed.
    void unloadModel();
    // Adds a file read completely to the recent files, or drops one that could not be opened.
    void noteInRecentFiles(const std::string& path, const velmora::loadReport& report, bool added);
    // Builds the view of the model just read; without the memory for it the model is
    // unloaded and the reason returned.
    std::string showLoadedModel(meshViewWindow& view, const std::string& path);
};

}  // namespace velmora
