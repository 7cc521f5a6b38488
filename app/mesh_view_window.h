// The tool's OpenGL view: the shown model, the scene and the seven display flags
// (meshViewState), the mouse navigation, the view's menu commands and the frame.
//
// Until the scene is set up a frame is the clear colour (0.25 grey) and a swap, and view
// commands are ignored; without a model they are ignored too. The scene's GL objects are
// released with the view's context current, before the context itself goes: when the object
// is deleted (the frame deletes it first on close) or when its window is destroyed.
// The view's size is kept for the viewport: the view fills the frame's client area below the
// menu strip, so its viewport (0, 0, width, height) is the lower part of the native window.
#pragma once

#include <cstdint>
#include <vector>

#include "app/gl_view_window.h"
#include "panels/viewer_overlay.h"
#include "view/mesh_view_state.h"

namespace velmora {

class meshViewWindow : public glViewWindow, public meshViewState {
public:
    meshViewWindow() = default;
    ~meshViewWindow() override;

    platform::LRESULT onPaint(platform::UINT message, platform::WPARAM wParam,
                              platform::LPARAM lParam) override;
    platform::LRESULT onDestroy(platform::UINT message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    // Trackball, main viewport and aspect follow the size; the axes keep their 150 x 150.
    platform::LRESULT onSize(int width, int height) override;
    // Flip Mesh, Mesh Curvatures and the seven View toggles (view/view_commands.h); from the
    // Tools pop-up the continuous maps, the colour bar and the analysis panel. Returns 0.
    platform::LRESULT onCommand(int commandId) override;
    void renderFrame() override;
    // The frame without the swap (the picture behind a progress box).
    void drawFrameOnly();
    // The frame as velmora-cli render would write it: width x height x 3 bytes, rows from the
    // top down; empty without a context or a size.
    std::vector<std::uint8_t> readFramePixels();

    // Left button turns the model (with Ctrl it picks a vertex), right button pans, the wheel
    // dollies.
    void onMouseMove(int x, int y, platform::UINT keyState) override;
    void onLButtonDown(int x, int y, platform::UINT keyState) override;
    void onLButtonUp(int x, int y, platform::UINT keyState) override;
    void onRButtonDown(int x, int y, platform::UINT keyState) override;
    void onRButtonUp(int x, int y, platform::UINT keyState) override;
    void onMouseWheel(short delta, platform::UINT keyState, platform::LPARAM lParam) override;

    // The scene operations, on this view's state.
    void setupScene();
    void buildMeshPrimitives();
    bool buildFaceNormalOverlays();
    bool buildVertexNormalOverlays();
    bool buildDirectionOverlays();
    bool toggleColorMap(velmora::colorMode map);

    int viewWidth = 0;
    int viewHeight = 0;
    // The notice line and the load report over the view; a click in the view ends the notice.
    viewerOverlay overlay;
    bool analysisPanelOpen = false;
    // Set by the panel from its title-bar arrow; a collapsed panel leaves the whole view.
    bool analysisPanelCollapsed = false;
    // Tools > Mouse and Keys.
    bool mouseKeysOpen = false;

private:
    // The picture and the axes glyph move into what the expanded panel (and the colour bar,
    // when it shows) leaves of the view.
    void fitBesidePanel();
};

}  // namespace velmora
