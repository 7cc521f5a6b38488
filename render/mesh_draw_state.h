// What a frame of the mesh view shows, as the renderer and the builders read and write it:
// whether the scene is set up, the shown model (not owned), the owned scene, and the seven
// display flags of the View menu. At most one colour-map flag is set.
//
// Besides: the continuous map of one vertex quantity (scalarMap, its settings and
// the mapping last computed from them), whether its colour bar is drawn, and the picked
// vertex with the face index picks use (made for the shown model, dropped with it). The
// continuous map and the three class maps exclude each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "color/scalar_map.h"
#include "mesh/mesh_model.h"
#include "mesh/ray_pick.h"
#include "render/mesh_scene.h"

struct pickedVertex {
    bool valid = false;
    std::size_t mesh = 0;
    std::uint64_t id = 0;
};

struct meshDrawState {
    bool anyColorMap() const { return showGaussMap || showMeanMap || showK1K2Map || showScalarMap; }
    void clearViewFlags() {
        showMesh = showFaceNormals = showVertexNormals = showPrincipalDirections = false;
        showGaussMap = showMeanMap = showK1K2Map = false;
        showScalarMap = false;
        picked = {};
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

    bool showScalarMap = false;
    velmora::scalarMapSettings scalarMap;
    velmora::scalarMapping scalarMapping;
    bool showColorBar = true;
    // Above the colour bar's title when the curvatures are fitted ("fitted r = 0.031 (3.0e)").
    std::string colorBarScale;
    pickedVertex picked;
    std::shared_ptr<const velmora::facePickIndex> pickIndex;
};
