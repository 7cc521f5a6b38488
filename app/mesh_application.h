// The tool's application object: a meshFrameWindow with a meshViewWindow, the window class's
// icons and menu 109, the loaded model (owned here; the view only refers to it) and the
// commands that concern the whole program: Load model, Exit and About.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/win_application.h"
#include "mesh/mesh_model.h"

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
    // asks for a file and loads it; other identifiers go to the view. Always returns 1.
    int onCommand(int commandId, platform::WPARAM wParam, platform::LPARAM lParam) override;

    // Load model after the file has been chosen: the held model is destroyed first, then the
    // file is read. With a model the view shows it from the start position (camera at
    // (0, 0, 50), trackball unrotated) with every display flag and cached line list cleared.
    // When the loader returns null (an extension other than obj or nurbs) no model is held
    // and the view shows none ("No model loaded"), with its flags and lines cleared as well.
    void loadModelFile(const std::string& path);

    std::unique_ptr<velmora::meshModel> model;
    // A file to open once the scene is set up; empty for none.
    std::string startupFile;

protected:
    meshViewWindow* meshView();
    // The path the user picks in the open-file dialog; nullopt when cancelled.
    virtual std::optional<std::string> chooseModelFile();
    virtual void showAboutBox();
};
