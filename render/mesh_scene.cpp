/*
 * Gives a new scene its camera, trackball and axes; its other pointers stay null.
 */
#include "render/mesh_scene.h"

namespace velmora {

meshScene::meshScene() {
    axes = std::make_unique<axesView>();
    trackball = std::make_unique<gl_trackball>();
    camera = std::make_unique<gl_camera>();
}

}  // namespace velmora
