// The mesh view: its state when new, the menu commands it handles (built-once line lists,
// Flip Mesh and Mesh Curvatures invalidating what depends on them), mouse navigation through
// its window procedure, picking with Ctrl+click, the continuous maps of the Tools pop-up, and
// what a frame shows.
#include "app/mesh_view_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/resource_ids.h"
#include "scripted_viewer.h"
#include "shapes/generated_mesh.h"
#include "tests/support/test_temp_dir.h"
#include "view/vertex_picking.h"

namespace velmora {

using namespace platform;

namespace {

const std::string kTorus = VELMORA_SAMPLES_DIR "/torus_quads.obj";

bool allViewFlagsClear(const meshViewWindow& v) {
    return !v.showMesh && !v.showFaceNormals && !v.showVertexNormals &&
           !v.showPrincipalDirections && !v.showGaussMap() && !v.showMeanMap() && !v.showK1K2Map();
}

TEST(MeshViewWindow, NewViewHasNoModelNoFlagsAndTheDefaultCamerasAndLeavesTheModelAlive) {
    auto view = std::make_unique<meshViewWindow>();
    EXPECT_EQ(view->model, nullptr);
    EXPECT_FALSE(view->sceneReady);
    EXPECT_FALSE(view->panning);
    EXPECT_TRUE(allViewFlagsClear(*view));
    ASSERT_NE(view->scene, nullptr);
    const meshScene& scene = *view->scene;
    EXPECT_EQ(scene.camera->eye[3], 50.f);
    EXPECT_EQ(scene.camera->target[3], 0.f);
    EXPECT_EQ(scene.axes->camera->eye[3], 30.f);
    EXPECT_EQ(scene.trackball->orientation[4], 1.f);
    EXPECT_EQ(scene.program, nullptr);
    EXPECT_EQ(scene.font, nullptr);
    EXPECT_TRUE(scene.meshes.empty() && scene.faceNormals.empty() && scene.k1Directions.empty());
    // Commands before the scene is set up do nothing.
    meshModel model;
    model.meshObjects.push_back(std::make_unique<meshObject>());
    view->model = &model;
    EXPECT_EQ(view->onCommand(IDM_VIEW_MESH), 0);
    EXPECT_FALSE(view->showMesh);
    view.reset();
    EXPECT_EQ(model.meshObjects.size(), 1U);  // the view never owns the model
}

TEST(MeshViewWindow, LineListsAreBuiltOnceAndFlipAndCurvaturesInvalidateThem) {
    RUN_VIEWER([](scriptedViewer& app) {
        meshViewWindow& v = *app.view();
        ASSERT_TRUE(v.sceneReady);
        // Without a model every view command is ignored.
        app.command(IDM_VIEW_MESH);
        app.command(IDM_FACE_NORMALS);
        EXPECT_TRUE(allViewFlagsClear(v));
        EXPECT_TRUE(v.scene->faceNormals.empty());

        app.loadModelFile(kTorus);
        ASSERT_NE(v.model, nullptr);
        meshScene& scene = *v.scene;

        // Face Normals twice: built once, shown, then hidden.
        app.command(IDM_FACE_NORMALS);
        EXPECT_TRUE(v.showFaceNormals);
        ASSERT_EQ(scene.faceNormals.size(), 1U);
        scene.faceNormals[0]->prim->color[2] = 0.5f;  // a rebuild would not keep this mark
        const auto& before = scene.faceNormals[0]->lines->points;
        const auto firstNormal = before[1] - before[0];
        app.command(IDM_FACE_NORMALS);
        EXPECT_FALSE(v.showFaceNormals);
        EXPECT_EQ(scene.faceNormals[0]->prim->color[2], 0.5f);

        // Vertex Normals need no curvatures; Principal Curvatures and the maps do.
        app.command(IDM_VERTEX_NORMALS);
        EXPECT_TRUE(v.showVertexNormals);
        app.command(IDM_PRINCIPAL_CURVATURES);
        app.command(IDM_GAUSS_CURVATURE);
        EXPECT_FALSE(v.showPrincipalDirections);
        EXPECT_FALSE(v.showGaussMap());
        EXPECT_TRUE(scene.k1Directions.empty());

        app.command(IDM_MESH_CURVATURES);
        EXPECT_TRUE(v.model->curvaturesComputed);
        EXPECT_TRUE(allViewFlagsClear(v));
        EXPECT_FALSE(scene.faceNormalsBuilt || scene.vertexNormalsBuilt || scene.directionsBuilt);
        app.command(IDM_PRINCIPAL_CURVATURES);
        app.command(IDM_MEAN_CURVATURE);
        app.command(IDM_VIEW_MESH);
        EXPECT_TRUE(v.showPrincipalDirections && v.showMeanMap() && v.showMesh);
        EXPECT_EQ(scene.k1Directions.size(), 1U);
        app.command(IDM_GAUSS_CURVATURE);  // switches from the mean map
        EXPECT_TRUE(v.showGaussMap());
        EXPECT_FALSE(v.showMeanMap());

        // Flip Mesh: every flag off, the curvature commands dead until computed again.
        app.command(IDM_FLIP_MESH);
        EXPECT_FALSE(v.model->curvaturesComputed);
        EXPECT_TRUE(allViewFlagsClear(v));
        EXPECT_FALSE(scene.faceNormalsBuilt || scene.vertexNormalsBuilt || scene.directionsBuilt);
        for (int id : {IDM_PRINCIPAL_CURVATURES, IDM_GAUSS_CURVATURE, IDM_MEAN_CURVATURE,
                       IDM_K1K2_COMBINATION}) {
            app.command(id);
        }
        EXPECT_TRUE(allViewFlagsClear(v));
        // The next Face Normals rebuilds from the flipped faces.
        app.command(IDM_FACE_NORMALS);
        ASSERT_EQ(scene.faceNormals.size(), 1U);
        EXPECT_EQ(scene.faceNormals[0]->prim->color[2], 0.f);  // rebuilt: mark gone
        const auto& after = scene.faceNormals[0]->lines->points;
        const auto flipped = after[1] - after[0];
        for (std::size_t i = 1; i <= 3; ++i) {
            EXPECT_NEAR(flipped[i], -firstNormal[i], 1e-5) << i;
        }
        app.command(IDM_K1K2_COMBINATION);
        EXPECT_FALSE(v.showK1K2Map());
        app.command(IDM_MESH_CURVATURES);
        app.command(IDM_K1K2_COMBINATION);
        EXPECT_TRUE(v.showK1K2Map());
    });
}

TEST(MeshViewWindow, MouseTurnsPansAndDolliesThroughTheWindowProcedure) {
    RUN_VIEWER([](scriptedViewer& app) {
        meshViewWindow& v = *app.view();
        const meshScene& scene = *v.scene;
        EXPECT_EQ(scene.camera->viewport_width, 800);
        EXPECT_EQ(scene.camera->viewport_height, 600);
        EXPECT_EQ(scene.axes->camera->viewport_width, 150);
        EXPECT_EQ(scene.trackball->width, 800.f);

        // Left drag from the centre 200 px to the right: a turn about y (pi / 6).
        SendMessageA(v.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 300));
        SendMessageA(v.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(600, 300));
        SendMessageA(v.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(600, 300));
        EXPECT_NEAR(scene.trackball->orientation[2], 0.2588190f, 1e-6);
        SendMessageA(v.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(700, 300));
        EXPECT_NEAR(scene.trackball->orientation[2], 0.2588190f, 1e-6);

        // Right drag 10 px to the right: eye and target move left together.
        SendMessageA(v.hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(100, 100));
        SendMessageA(v.hwnd, WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(110, 100));
        SendMessageA(v.hwnd, WM_RBUTTONUP, 0, MAKELPARAM(110, 100));
        EXPECT_NEAR(scene.camera->eye[1], -0.44658199f, 1e-5);
        EXPECT_EQ(scene.camera->target[1], scene.camera->eye[1]);
        EXPECT_FALSE(v.panning);

        // One notch forward: 12 % closer.
        SendMessageA(v.hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(400, 300));
        EXPECT_NEAR(scene.camera->eye[3], 44.f, 1e-4);
    });
}

TEST(MeshViewWindow, CtrlClickPicksTheVertexNearestTheEyeAndABackgroundClickClearsIt) {
    testTempDir dir;
    const std::string sphere = dir.write("sphere.obj", objText(scaledMesh(makeIcosphere(3), 5.0)));
    RUN_VIEWER([&](scriptedViewer& app) {
        app.loadModelFile(sphere);
        meshViewWindow& v = *app.view();
        app.command(IDM_MESH_CURVATURES);
        EXPECT_TRUE(v.pickIndex);  // made with the curvatures, before the first click
        double nearestZ = -1e300;
        for (const auto& [id, vertex] : v.model->meshObjects[0]->vertices)
            nearestZ = std::max(nearestZ, vertex->position[3]);

        SendMessageA(v.hwnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(400, 300));
        SendMessageA(v.hwnd, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(450, 300));
        SendMessageA(v.hwnd, WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(450, 300));
        const meshVertex* picked = pickedVertexRecord(v);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->position[3], nearestZ);
        // A Ctrl+click is no drag: the model has not turned.
        EXPECT_EQ(v.scene->trackball->orientation[4], 1.f);

        SendMessageA(v.hwnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(5, 5));
        SendMessageA(v.hwnd, WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(5, 5));
        EXPECT_EQ(pickedVertexRecord(v), nullptr);

        // The Tools items: a quantity on and off again, the bar and the panel toggled.
        app.command(IDM_SCALAR_SHAPE_INDEX);
        EXPECT_TRUE(v.showScalarMap());
        EXPECT_EQ(v.scalarMap.quantity, vertexQuantity::shapeIndex);
        app.command(IDM_GAUSS_CURVATURE);
        EXPECT_FALSE(v.showScalarMap());
        app.command(IDM_SCALAR_CURVEDNESS);
        EXPECT_FALSE(v.showGaussMap());
        app.command(IDM_SCALAR_CURVEDNESS);
        EXPECT_FALSE(v.showScalarMap());
        EXPECT_TRUE(v.showColorBar);
        app.command(IDM_COLOR_BAR);
        EXPECT_FALSE(v.showColorBar);
        EXPECT_FALSE(v.analysisPanelOpen);
        app.command(IDM_ANALYSIS_PANEL);
        EXPECT_TRUE(v.analysisPanelOpen);
        // A frame with the panel open draws (the panel goes through the overlay hook).
        v.renderFrame();
    });
}

}  // namespace

}  // namespace velmora
