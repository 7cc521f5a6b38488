#include "render_binding.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cli/model_opening.h"
#include "cli/picture_renderer.h"
#include "load_error.h"
#include "model_handle.h"
#include "scaled_curvature.h"

namespace py = pybind11;
using namespace velmora;

namespace velmora_python {

namespace {

// One picture at a time: the GL entry points GLEW loads are process-wide.
std::mutex& renderMutex() {
    static std::mutex mutex;
    return mutex;
}

int mapKindOf(const std::optional<std::string>& map) {
    if (!map)
        return 0;
    if (*map == "gauss")
        return 1;
    if (*map == "mean")
        return 2;
    if (*map == "k1k2")
        return 3;
    throw py::value_error("map must be None, \"gauss\", \"mean\" or \"k1k2\", not \"" + *map +
                          "\"");
}

// Draws with the GIL released; the lock on a shared model is taken after the release so
// that a thread holding it while waiting for the GIL cannot deadlock with us.
std::vector<std::uint8_t> drawUnlocked(meshModel& model, const renderOptions& options,
                                       std::mutex* modelMutex) {
    std::string why;
    std::vector<std::uint8_t> rgb;
    {
        py::gil_scoped_release release;
        std::unique_lock<std::mutex> renderLock(renderMutex());
        std::unique_lock<std::mutex> modelLock;
        if (modelMutex != nullptr)
            modelLock = std::unique_lock<std::mutex>(*modelMutex);
        std::unique_ptr<pictureRenderer> renderer =
            pictureRenderer::create(options.width, options.height, &why);
        if (renderer)
            rgb = renderer->draw(model, options);
        // The picture's fit replaced the records' curvatures: the next Mesh.curvature() must
        // compute the one-ring ones again.
        if (options.scale.fitted())
            model.curvaturesComputed = false;
    }
    if (rgb.empty())
        throw std::runtime_error("no OpenGL available for rendering: " + why);
    return rgb;
}

py::array_t<std::uint8_t> render(const py::object& modelOrPath, std::tuple<int, int> size,
                                 const std::optional<std::string>& map, bool wireframe,
                                 std::tuple<float, float, float> rotate, float zoom, bool flip,
                                 bool curvatures, bool faceNormals, bool vertexNormals,
                                 bool directions, const py::object& radius) {
    renderOptions options;
    options.width = std::get<0>(size);
    options.height = std::get<1>(size);
    if (options.width < 1 || options.height < 1 || options.width > 16384 || options.height > 16384)
        throw py::value_error("size must be (width, height) with both between 1 and 16384");
    if (!std::isfinite(zoom) || zoom <= 0.f)
        throw py::value_error("zoom must be a positive number");
    options.mapKind = mapKindOf(map);
    options.wireframe = wireframe;
    options.rotationDegrees = {std::get<0>(rotate), std::get<1>(rotate), std::get<2>(rotate)};
    options.zoom = zoom;
    options.flip = flip;
    options.curvatures = curvatures;
    options.faceNormals = faceNormals;
    options.vertexNormals = vertexNormals;
    options.directions = directions;
    options.scale = scaleArgument(radius);

    std::vector<std::uint8_t> rgb;
    if (py::isinstance<modelHandle>(modelOrPath)) {
        auto handle = modelOrPath.cast<std::shared_ptr<modelHandle>>();
        rgb = drawUnlocked(*handle->model, options, &handle->mutex);
    } else {
        const std::string path =
            py::str(py::module_::import("os").attr("fspath")(modelOrPath)).cast<std::string>();
        openedModel opened;
        {
            py::gil_scoped_release release;
            opened = openModel(path);
        }
        if (!opened.error.empty())
            raiseLoadError(opened);
        rgb = drawUnlocked(*opened.model, options, nullptr);
    }
    // The picture's own buffer becomes the array's memory: no copy.
    auto* owned = new std::vector<std::uint8_t>(std::move(rgb));
    py::capsule release(owned, [](void* p) { delete static_cast<std::vector<std::uint8_t>*>(p); });
    const auto h = static_cast<py::ssize_t>(options.height);
    const auto w = static_cast<py::ssize_t>(options.width);
    return py::array_t<std::uint8_t>(
        {h, w, py::ssize_t{3}}, {w * 3, py::ssize_t{3}, py::ssize_t{1}}, owned->data(), release);
}

}  // namespace

void defineRender(py::module_& module) {
    module.def("render", &render, py::arg("model_or_path"),
               py::arg("size") = std::make_tuple(800, 600), py::arg("map") = py::none(),
               py::arg("wireframe") = false, py::arg("rotate") = std::make_tuple(0.f, 0.f, 0.f),
               py::arg("zoom") = 1.f, py::arg("flip") = false, py::arg("curvatures") = false,
               py::arg("face_normals") = false, py::arg("vertex_normals") = false,
               py::arg("directions") = false, py::arg("radius") = py::none(),
               R"doc(Draw the viewer's frame offscreen; returns an H x W x 3 uint8 array (RGB,
rows from the top).

The pixels are those of `velmora-cli render` with the same options, and need no display
(EGL, surfaceless). The steps run as the viewer's menu commands after Load model, in
this order: flip (Flip Mesh), curvatures (Mesh Curvatures; implied by `map` and
`directions`), the colour map, wireframe (View > Mesh), face normals, vertex normals,
principal directions; then the rotation and the zoom.

model_or_path: a Model from velmora.load (drawn as it is: a flipped Model stays flipped;
    `flip` and the curvatures change it as the viewer's commands do), or a file path
    (loaded as velmora.load does, raising the same errors).
size: (width, height) in pixels, each 1..16384.
map: None, "gauss", "mean" or "k1k2": the viewer's colour classes of K, H or (k1, k2).
rotate: (rx, ry, rz) in degrees, trackball turns about the world x, y and z axes, in
    that order.
zoom: distance factor > 0: the eye moves to 1/zoom of its distance from the model's
    centre (2 is twice as close).
radius: as for Mesh.curvature: the maps and directions show the curvature fitted at
    that radius (implies the curvatures; the shading keeps the mesh's normals).
Raises RuntimeError when no OpenGL is available. The GIL is released while drawing;
pictures are drawn one at a time.)doc");
}

}  // namespace velmora_python
