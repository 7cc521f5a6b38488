#include "app/mesh_view_window.h"

#include "app/resource_ids.h"
#include "mesh/curvature.h"
#include "mesh/model_geometry.h"
#include "platform/window_api.h"
#include "render/color_map.h"
#include "render/direction_overlays.h"
#include "render/draw_scene.h"
#include "render/face_normal_overlays.h"
#include "render/mesh_primitives.h"
#include "render/setup_scene.h"
#include "render/vertex_normal_overlays.h"
#include "render/view_navigation.h"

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
    if (!sceneReady || model == nullptr) {
        return 0;
    }
    switch (commandId) {
        case IDM_FLIP_MESH:
            for (const auto& mesh : model->meshObjects) {
                flipFaces(*mesh);
            }
            model->curvaturesComputed = false;
            clearViewFlags();
            scene->faceNormalsBuilt = scene->vertexNormalsBuilt = scene->directionsBuilt = false;
            buildMeshPrimitives();
            break;
        case IDM_MESH_CURVATURES:
            computeModelCurvatures(*model);
            clearViewFlags();
            scene->faceNormalsBuilt = scene->vertexNormalsBuilt = scene->directionsBuilt = false;
            break;
        case IDM_VIEW_MESH:
            showMesh = !showMesh;
            break;
        case IDM_FACE_NORMALS:
            buildFaceNormalOverlays();
            showFaceNormals = !showFaceNormals;
            break;
        case IDM_VERTEX_NORMALS:
            if (buildVertexNormalOverlays()) {
                showVertexNormals = !showVertexNormals;
            }
            break;
        case IDM_PRINCIPAL_CURVATURES:
            if (buildDirectionOverlays()) {
                showPrincipalDirections = !showPrincipalDirections;
            }
            break;
        case IDM_GAUSS_CURVATURE:
            toggleColorMap(1);
            break;
        case IDM_MEAN_CURVATURE:
            toggleColorMap(2);
            break;
        case IDM_K1K2_COMBINATION:
            toggleColorMap(3);
            break;
        default:
            break;
    }
    return 0;
}

void meshViewWindow::renderFrame() {
    if (hwnd == nullptr || deviceContext == nullptr || renderContext == nullptr) {
        return;
    }
    wglMakeCurrent(deviceContext, renderContext);
    drawFrame(*this);
    SwapBuffers(deviceContext);
}

void meshViewWindow::onMouseMove(int x, int y, UINT) {
    navigationMouseMove(*scene->trackball, *scene->camera, panning, lastMouseX, lastMouseY, x, y);
}

void meshViewWindow::onLButtonDown(int x, int y, UINT) {
    navigationLButtonDown(*scene->trackball, x, y);
}

void meshViewWindow::onLButtonUp(int, int, UINT) {
    navigationLButtonUp(*scene->trackball);
}

void meshViewWindow::onRButtonDown(int x, int y, UINT) {
    navigationRButtonDown(panning, lastMouseX, lastMouseY, x, y);
}

void meshViewWindow::onRButtonUp(int, int, UINT) {
    navigationRButtonUp(panning);
}

void meshViewWindow::onMouseWheel(short delta, UINT, LPARAM) {
    navigationMouseWheel(*scene->camera, delta);
}

void meshViewWindow::setupScene() {
    ::setupScene(*this);
}

void meshViewWindow::buildMeshPrimitives() {
    ::buildMeshPrimitives(*this);
}

bool meshViewWindow::buildFaceNormalOverlays() {
    return ::buildFaceNormalOverlays(*this);
}

bool meshViewWindow::buildVertexNormalOverlays() {
    return ::buildVertexNormalOverlays(*this);
}

bool meshViewWindow::buildDirectionOverlays() {
    return ::buildDirectionOverlays(*this);
}

bool meshViewWindow::toggleColorMap(int kind) {
    return ::toggleColorMap(*this, kind);
}
