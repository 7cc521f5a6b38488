// What a frame of the mesh view shows, as the renderer and the builders read and write it:
// whether the scene is set up, the shown model (not owned), the owned scene, and the seven
// display flags of the View menu. At most one colour-map flag is set.
#pragma once

#include <memory>

#include "mesh/mesh_model.h"
#include "render/mesh_scene.h"

struct meshDrawState {
    bool anyColorMap() const { return showGaussMap || showMeanMap || showK1K2Map; }
    void clearViewFlags() {
        showMesh = showFaceNormals = showVertexNormals = showPrincipalDirections = false;
        showGaussMap = showMeanMap = showK1K2Map = false;
    }

    bool sceneReady = false;
    velmora::meshModel* model = nullptr;
    std::unique_ptr<meshScene> scene = std::make_unique<meshScene>();
    bool showMesh = false;
    bool showFaceNormals = false;
    bool showVertexNormals = false;
    bool showPrincipalDirections = false;
    bool showGaussMap = false;
    bool showMeanMap = false;
    bool showK1K2Map = false;
};
