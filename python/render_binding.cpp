#include "render_binding.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <climits>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cli/model_opening.h"
#include "cli/picture_renderer.h"
#include "cli/render_option_checks.h"
#include "load_error.h"
#include "model_handle.h"
#include "path_argument.h"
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

void refuse(const std::string& mistake) {
    if (!mistake.empty())
        throw py::value_error(mistake);
}

std::string shown(const py::handle& value) {
    return py::repr(value).cast<std::string>();
}

// `size` as (width, height) within the renderer's limits, any Python integers taken.
void checkSize(const py::object& size, renderOptions& options) {
    long long side[2] = {0, 0};
    if (PySequence_Check(size.ptr()) == 1 && PySequence_Size(size.ptr()) == 2) {
        for (Py_ssize_t k = 0; k < 2; ++k) {
            const py::object item =
                py::reinterpret_steal<py::object>(PySequence_GetItem(size.ptr(), k));
            PyObject* index = item ? PyNumber_Index(item.ptr()) : nullptr;
            if (index == nullptr) {
                PyErr_Clear();
                side[0] = 0;
                break;
            }
            int overflow = 0;
            side[k] = PyLong_AsLongLongAndOverflow(index, &overflow);
            Py_DECREF(index);
            if (overflow != 0)
                side[k] = overflow > 0 ? LLONG_MAX : LLONG_MIN;
        }
    } else if (PyErr_Occurred() != nullptr) {
        PyErr_Clear();
    }
    refuse(sizeMistake(side[0], side[1], "size", "(width, height)", "(800, 600)", shown(size)));
    options.width = static_cast<int>(side[0]);
    options.height = static_cast<int>(side[1]);
}

// Draws with the GIL released; the lock on a shared model is taken after the release so
// that a thread holding it while waiting for the GIL cannot deadlock with us.
std::vector<std::uint8_t> drawUnlocked(meshModel& model, const renderOptions& options,
                                       std::mutex* modelMutex) {
    std::string why;
    bool tooLarge = false;
    std::vector<std::uint8_t> rgb;
    {
        py::gil_scoped_release release;
        std::unique_lock<std::mutex> renderLock(renderMutex());
        std::unique_lock<std::mutex> modelLock;
        if (modelMutex != nullptr)
            modelLock = std::unique_lock<std::mutex>(*modelMutex);
        std::unique_ptr<pictureRenderer> renderer =
            pictureRenderer::create(options.width, options.height, &why, &tooLarge);
        if (renderer)
            rgb = renderer->draw(model, options);
        // The picture's fit replaced the records' curvatures: the next Mesh.curvature() must
        // compute the one-ring ones again.
        if (options.scale.fitted())
            model.curvaturesComputed = false;
    }
    if (rgb.empty() && tooLarge)
        throw py::value_error("size: " + why);
    if (rgb.empty())
        throw std::runtime_error("no OpenGL available for rendering: " + why);
    return rgb;
}

py::array_t<std::uint8_t> render(const py::object& modelOrPath, const py::object& size,
                                 const std::optional<std::string>& map, bool wireframe,
                                 std::tuple<double, double, double> rotate, double zoom, bool flip,
                                 bool curvatures, bool faceNormals, bool vertexNormals,
                                 bool directions, const py::object& radius) {
    // The checks of velmora-cli render, in its words with Python's names.
    renderOptions options;
    checkSize(size, options);
    const double angles[3] = {std::get<0>(rotate), std::get<1>(rotate), std::get<2>(rotate)};
    for (std::size_t k = 0; k < 3; ++k) {
        refuse(angleMistake(angles[k], "rotate", shown(py::float_(angles[k]))));
        options.rotationDegrees[k] = static_cast<float>(angles[k]);
    }
    refuse(zoomMistake(zoom, "zoom", shown(py::float_(zoom))));
    options.zoom = static_cast<float>(zoom);
    options.mapKind = mapKindOf(map);
    options.wireframe = wireframe;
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
        const std::string path = fileSystemPath(modelOrPath);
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
               py::arg("wireframe") = false, py::arg("rotate") = std::make_tuple(0.0, 0.0, 0.0),
               py::arg("zoom") = 1.0, py::arg("flip") = false, py::arg("curvatures") = false,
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
    (str, bytes or os.PathLike; loaded as velmora.load does, raising the same errors).
size: (width, height) in pixels, each 1..8192 (and no larger than the renderer draws).
map: None, "gauss", "mean" or "k1k2": the viewer's colour classes of K, H or (k1, k2).
rotate: (rx, ry, rz) in degrees, trackball turns about the world x, y and z axes, in
    that order; finite, each at most 1e9 in size.
zoom: distance factor from 0.01 to 100: the eye moves to 1/zoom of its distance from the
    model's centre (2 is twice as close).
radius: as for Mesh.curvature: the maps and directions show the curvature fitted at
    that radius (implies the curvatures; the shading keeps the mesh's normals).
Raises ValueError for the values velmora-cli render refuses, with its words, and
RuntimeError when no OpenGL is available. The GIL is released while drawing;
pictures are drawn one at a time.)doc");
}

}  // namespace velmora_python
