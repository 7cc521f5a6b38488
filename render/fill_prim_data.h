// Flat-shaded triangle data of one mesh, appended to `data`: for every face in id order its
// first three corners (looked up by id) as three new vertices, each carrying the face normal
// and, when the mesh's curvatures are computed, the palette colour of the vertex's class.
// Indices continue from the vertices already in `data`. F faces give 3F vertices and the
// indices n, n + 1, ... in face order. The counts are set to the vector sizes; returns true.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "mesh/mesh_object.h"
#include "render/gl_prim_data.h"

namespace velmora {

bool fillPrimData(const velmora::meshObject& mesh, gl_prim_data& data);

// Replaces `colors` with the palette colours fillPrimData would give the same corners, so
// that a colour map can be switched without building positions and normals again.
void fillPrimColors(const velmora::meshObject& mesh, std::vector<float>& colors);

// The same, with the colour of each corner's vertex from `colorOf` (a continuous map).
void fillPrimColors(const velmora::meshObject& mesh,
                    const std::function<std::array<float, 3>(const velmora::meshVertex&)>& colorOf,
                    std::vector<float>& colors);

}  // namespace velmora
