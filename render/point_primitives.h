// A point cloud (a model with vertices and no face in any mesh) is drawn as its vertices: one
// GL_POINTS primitive of every mesh's vertex positions, unlit, in the shaded meshes' light grey.
// A model with any face gets none: vertices that no face uses there stay undrawn, so a file of
// many stray objects costs no GL object. Needs the view's context current.
#pragma once

#include <memory>

#include "mesh/mesh_model.h"
#include "render/gl_prim.h"

namespace velmora {

// The model's vertices when it is a point cloud; null otherwise.
std::unique_ptr<base_opengl::gl_prim> buildPointPrimitive(const velmora::meshModel& model);

// Points are drawn this many pixels wide: a single pixel is lost on a screen of any size.
constexpr float kPointSize = 3.f;

}  // namespace velmora
