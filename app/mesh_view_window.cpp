#include "app/mesh_view_window.h"

#include <algorithm>
#include <new>

#include "app/resource_ids.h"
#include "camera/view_navigation.h"
#include "panels/analysis_panel.h"
#include "platform/window_api.h"
#include "render/color_bar.h"
#include "render/color_map.h"
#include "render/direction_overlays.h"
#include "render/draw_scene.h"
#include "render/face_normal_overlays.h"
#include "render/mesh_primitives.h"
#include "render/read_pixels.h"
#include "render/scalar_color_map.h"
#include "render/setup_scene.h"
#include "render/vertex_normal_overlays.h"
#include "view/vertex_picking.h"
#include "view/view_commands.h"

namespace velmora {

using namespace platform;

meshViewWindow::~meshViewWindow() {
    makeContextCurrent();
    scene.reset();
}

LRESULT meshViewWindow::onPaint(UINT, WPARAM, LPARAM) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT meshViewWindow::onDestroy(UINT message, WPARAM wParam, LPARAM lParam) {
    // The context goes with the window: release the scene's GL objects first and keep an
    // empty scene, so that any later call finds the records it expects.
    makeContextCurrent();
    sceneReady = false;
    scene = std::make_unique<meshScene>();
    return glViewWindow::onDestroy(message, wParam, lParam);
}

LRESULT meshViewWindow::onSize(int width, int height) {
    viewWidth = width;
    viewHeight = height;
    navigationResize(*scene->trackball, *scene->camera,
                     scene->axes ? scene->axes->camera.get() : nullptr, width, height);
    return 0;
}

LRESULT meshViewWindow::onCommand(int commandId) {
    struct menuCommand {
        int id;
        viewCommand command;
    };
    static constexpr menuCommand kCommands[] = {
        {IDM_FLIP_MESH, viewCommand::flipMesh},
        {IDM_MESH_CURVATURES, viewCommand::meshCurvatures},
        {IDM_VIEW_MESH, viewCommand::viewMesh},
        {IDM_FACE_NORMALS, viewCommand::faceNormals},
        {IDM_VERTEX_NORMALS, viewCommand::vertexNormals},
        {IDM_PRINCIPAL_CURVATURES, viewCommand::principalCurvatures},
        {IDM_GAUSS_CURVATURE, viewCommand::gaussMap},
        {IDM_MEAN_CURVATURE, viewCommand::meanMap},
        {IDM_K1K2_COMBINATION, viewCommand::k1k2Map},
    };
    for (const menuCommand& c : kCommands) {
        if (c.id == commandId) {
            runViewCommand(*this, c.command);
        }
    }
    if (commandId == IDM_MESH_CURVATURES) {
        ensurePickIndex(*this);
    }
    if (commandId >= IDM_SCALAR_FIRST && commandId <= IDM_SCALAR_LAST && sceneReady) {
        toggleScalarMap(*this, velmora::kAllVertexQuantities[commandId - IDM_SCALAR_FIRST]);
    } else if (commandId == IDM_COLOR_BAR) {
        showColorBar = !showColorBar;
    } else if (commandId == IDM_ANALYSIS_PANEL) {
        analysisPanelOpen = !analysisPanelOpen;
    } else if (commandId == IDM_MOUSE_AND_KEYS) {
        mouseKeysOpen = !mouseKeysOpen;
    }
    return 0;
}

void meshViewWindow::renderFrame() {
    if (hwnd == nullptr || deviceContext == nullptr || renderContext == nullptr) {
        return;
    }
    wglMakeCurrent(deviceContext, renderContext);
    fitBesidePanel();
    drawFrame(*this);
    SwapBuffers(deviceContext);
}

void meshViewWindow::drawFrameOnly() {
    if (!makeContextCurrent())
        return;
    fitBesidePanel();
    drawFrame(*this);
}

std::vector<std::uint8_t> meshViewWindow::readFramePixels() {
    if (!makeContextCurrent() || viewWidth <= 0 || viewHeight <= 0)
        return {};
    fitBesidePanel();
    drawFrame(*this);
    return velmora::readPixels(0, 0, viewWidth, viewHeight, velmora::pixelRows::topDown, true);
}

namespace {

// Pixels of width the model keeps beside the panel before it may run under the colour bar.
constexpr int kMinModelWidth = 150;

}  // namespace

void meshViewWindow::fitBesidePanel() {
    const int inset =
        analysisPanelOpen && !analysisPanelCollapsed ? analysisPanelWidth(viewWidth) : 0;
    // Beside the panel the model has room to spare no longer: the colour bar keeps its own.
    const colorBarLayout bar = colorBarLayoutFor(viewWidth, viewHeight);
    const bool barShown = showScalarMap() && showColorBar && bar.visible;
    // In a narrow window the model rather runs under the bar than shrinks to a dot.
    const int barRoom = viewWidth - bar.left + 4;
    const bool barKept = inset > 0 && barShown && viewWidth - inset - barRoom >= kMinModelWidth;
    scene->camera->inset_left = inset;
    scene->camera->inset_right = barKept ? barRoom : 0;
    // The axes glyph goes beside the panel where it has room left of the bar; else it stays in
    // its corner, under the panel, rather than over the bar.
    if (scene->axes) {
        gl_camera& axes = *scene->axes->camera;
        axes.viewport_x =
            inset + axes.viewport_width <= (barShown ? bar.left - 4 : viewWidth) ? inset : 0;
    }
}

void meshViewWindow::onMouseMove(int x, int y, UINT) {
    navigationMouseMove(*scene->trackball, *scene->camera, panning, lastMouseX, lastMouseY, x, y);
}

void meshViewWindow::onLButtonDown(int x, int y, UINT keyState) {
    overlay.clearNotice();
    // Ctrl+click picks (a miss clears the pick); a plain press starts a trackball drag.
    if ((keyState & MK_CONTROL) != 0) {
        try {
            pickVertexAt(*this, x, y);
        } catch (const std::bad_alloc&) {
            // The face index picks need could not be made: no pick, and the viewer runs on.
            picked = {};
            pickIndex.reset();
            overlay.notice = "out of memory making the index for picking";
        }
        return;
    }
    navigationLButtonDown(*scene->trackball, x, y);
}

void meshViewWindow::onLButtonUp(int, int, UINT) {
    navigationLButtonUp(*scene->trackball);
}

void meshViewWindow::onRButtonDown(int x, int y, UINT) {
    overlay.clearNotice();
    navigationRButtonDown(panning, lastMouseX, lastMouseY, x, y);
}

void meshViewWindow::onRButtonUp(int, int, UINT) {
    navigationRButtonUp(panning);
}

void meshViewWindow::onMouseWheel(short delta, UINT, LPARAM) {
    navigationMouseWheel(*scene->camera, delta);
}

void meshViewWindow::setupScene() {
    velmora::setupScene(*this);
}

void meshViewWindow::buildMeshPrimitives() {
    velmora::buildMeshPrimitives(*this);
}

bool meshViewWindow::buildFaceNormalOverlays() {
    return velmora::buildFaceNormalOverlays(*this);
}

bool meshViewWindow::buildVertexNormalOverlays() {
    return velmora::buildVertexNormalOverlays(*this);
}

bool meshViewWindow::buildDirectionOverlays() {
    return velmora::buildDirectionOverlays(*this);
}

bool meshViewWindow::toggleColorMap(velmora::colorMode map) {
    return velmora::toggleColorMap(*this, map);
}

}  // namespace velmora
