// A mesh without faces (a point cloud) is drawn as its vertices: one GL_POINTS primitive of
// the vertex positions, unlit, in the shaded meshes' light grey. A mesh without vertices gets
// none. Needs the view's context current (the primitive's GL objects are made at once).
#pragma once

#include <memory>

#include "mesh/mesh_object.h"
#include "render/gl_prim.h"

std::unique_ptr<base_opengl::gl_prim> buildPointPrimitive(const velmora::meshObject& mesh);

// Points are drawn this many pixels wide: a single pixel is lost on a screen of any size.
constexpr float kPointSize = 3.f;
