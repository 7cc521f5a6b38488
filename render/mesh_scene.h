// Everything the mesh view draws: main camera and trackball, the mesh program and its light,
// the axes scene, one shaded primitive per mesh of the shown model (null for a mesh without
// faces), the points of a model without any face (render/point_primitives.h) and the line overlays
// of the meshes with faces, each overlay list with the flag saying it matches the shown model.
//
// Created with camera, axes and trackball only; setupScene fills program, light, font and
// the inside of `axes`, the builders fill the lists. Members are destroyed in reverse order
// of declaration; every GL object among them needs the view's context current then. The
// scene belongs to one context, and so does its font: made at the first set-up, kept by
// later ones, and its display lists released with the scene.
#pragma once

#include <memory>
#include <vector>

#include "camera/gl_camera.h"
#include "camera/gl_trackball.h"
#include "render/axes_view.h"
#include "render/gl_font.h"
#include "render/gl_light.h"
#include "render/gl_prim.h"
#include "render/gl_program.h"
#include "render/line_overlay.h"

namespace velmora {

struct meshScene {
    meshScene();
    meshScene(const meshScene&) = delete;
    meshScene& operator=(const meshScene&) = delete;

    std::unique_ptr<gl_camera> camera;
    std::unique_ptr<gl_program> program;
    std::unique_ptr<gl_light> light;
    std::unique_ptr<axesView> axes;
    std::vector<std::unique_ptr<base_opengl::gl_prim>> meshes;
    std::vector<std::unique_ptr<base_opengl::gl_prim>> points;
    bool faceNormalsBuilt = false;
    std::vector<std::unique_ptr<lineOverlay>> faceNormals;
    bool vertexNormalsBuilt = false;
    std::vector<std::unique_ptr<lineOverlay>> vertexNormals;
    bool directionsBuilt = false;
    std::vector<std::unique_ptr<lineOverlay>> k1Directions;
    std::vector<std::unique_ptr<lineOverlay>> k2Directions;
    std::unique_ptr<gl_trackball> trackball;
    std::unique_ptr<base_opengl::gl_font> font;
};

}  // namespace velmora
