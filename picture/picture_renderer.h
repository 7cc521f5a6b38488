// The pictures of velmora-cli render, for any caller: one offscreen context and one scene of
// the options' size, on which models are drawn one after another as the viewer loads them.
// Each picture is Load model, the view commands, rotation and zoom (render_options.h), then
// one frame, read back as RGB rows from the top down.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mesh/fitted_model.h"
#include "picture/render_options.h"
#include "render/offscreen_context.h"
#include "view/mesh_view_state.h"

namespace velmora {

class pictureRenderer {
public:
    // Null, with one line in `why`, when there is no usable OpenGL or the scene cannot be set
    // up; `tooLarge` (if given) is then set when the size is beyond what the renderer can
    // draw. The context is current on the calling thread until the renderer is destroyed.
    static std::unique_ptr<pictureRenderer> create(int width, int height, std::string* why,
                                                   bool* tooLarge = nullptr);
    ~pictureRenderer();
    pictureRenderer(const pictureRenderer&) = delete;
    pictureRenderer& operator=(const pictureRenderer&) = delete;

    int width() const { return context_->width(); }
    int height() const { return context_->height(); }

    // Draws `model` (which the view commands may change: flip, curvatures) and returns
    // width x height x 3 bytes. `step` hears "computing curvatures of" and "rendering" before
    // those steps. Mesh Curvatures computes at the options' scale (view/curvature_scale_view.h),
    // so that the maps, directions and colour bar of the later commands show it; `fits` (if
    // given) receives what each mesh's fit used.
    std::vector<std::uint8_t> draw(velmora::meshModel& model, const renderOptions& options,
                                   const std::function<void(const char*)>& step = {},
                                   std::vector<velmora::fittedMeshReport>* fits = nullptr);

private:
    pictureRenderer() = default;

    // The scene's GL objects go before the context: members are destroyed in reverse order.
    std::unique_ptr<offscreenContext> context_;
    meshViewState view_;
};

}  // namespace velmora
