// The tool's application object: a meshFrameWindow with a meshViewWindow, the window class's
// icons and menu, and the loaded model (owned here; the view only refers to it).
#pragma once

#include "app/win_application.h"

struct meshModel;
class meshViewWindow;

class meshApplication : public winApplication {
public:
    meshApplication() = default;

    void initWindowClass(platform::HINSTANCE module, platform::WNDCLASSEXA* frameClass) override;
    FrameWindow* createFrameWindow(platform::HINSTANCE module) override;
    // The frame's view if it is a meshViewWindow, else null.
    ViewWindow* getViewWindow() override;
    void initScene() override;
    void update(float dt) override;
    void render() override;
    // Exit (105) posts the quit message; other identifiers go to the view. Always returns 1.
    int onCommand(int commandId, platform::WPARAM wParam, platform::LPARAM lParam) override;

    meshModel* model = nullptr;

protected:
    meshViewWindow* meshView();
};
