// What a frame of the mesh view shows, as the renderer and the builders read and write it:
// whether the scene is set up, the shown model (not owned), the owned scene, the four display
// flags of the View menu and the one colour mode (a class map, the continuous map or none;
// the View menu's three map flags are read from it).
//
// Besides: the continuous map's settings and the mapping last computed from them, whether its
// colour bar is drawn, and the picked vertex with the face index picks use (made for the shown
// model, dropped with it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "color/color_mode.h"
#include "color/scalar_map.h"
#include "mesh/mesh_model.h"
#include "mesh/ray_pick.h"
#include "render/mesh_scene.h"

namespace velmora {

struct pickedVertex {
    bool valid = false;
    std::size_t mesh = 0;
    std::uint64_t id = 0;
};

struct meshDrawState {
    bool showGaussMap() const { return colors == velmora::colorMode::gauss; }
    bool showMeanMap() const { return colors == velmora::colorMode::mean; }
    bool showK1K2Map() const { return colors == velmora::colorMode::k1k2; }
    bool showScalarMap() const { return colors == velmora::colorMode::scalar; }
    bool anyColorMap() const { return colors != velmora::colorMode::none; }
    void clearViewFlags() {
        showMesh = showFaceNormals = showVertexNormals = showPrincipalDirections = false;
        colors = velmora::colorMode::none;
        picked = {};
    }

    bool sceneReady = false;
    velmora::meshModel* model = nullptr;
    std::unique_ptr<meshScene> scene = std::make_unique<meshScene>();
    bool showMesh = false;
    bool showFaceNormals = false;
    bool showVertexNormals = false;
    bool showPrincipalDirections = false;
    velmora::colorMode colors = velmora::colorMode::none;

    velmora::scalarMapSettings scalarMap;
    velmora::scalarMapping scalarMapping;
    bool showColorBar = true;
    // Above the colour bar's title when the curvatures are fitted ("fitted r = 0.031 (3.0e)").
    std::string colorBarScale;
    pickedVertex picked;
    std::shared_ptr<const velmora::facePickIndex> pickIndex;
};

}  // namespace velmora
