/*
 * Draws a model offscreen and returns the picture as a NumPy array. render checks the arguments
 * and collects them in renderOptions while it holds the GIL; withModel then supplies the model
 * with its mutex or a null pointer, and drawUnlocked draws it without the GIL, holding the render
 * lock first and the model's second. The pixels come back as a byte vector whose memory the array
 * takes over.
 */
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

#include "color_options.h"
#include "picture/picture_renderer.h"
#include "view_arguments.h"

namespace py = pybind11;
using namespace velmora;

namespace velmora_python {

namespace {

// One picture at a time: the GL entry points GLEW loads are process-wide.
std::mutex& renderMutex() {
    // Built on the first call, which C++ makes thread-safe, and shared by every later one.
    static std::mutex mutex;
    return mutex;
}

// Draws with the GIL released; the lock on a shared model is taken after the release so
// that a thread holding it while waiting for the GIL cannot deadlock with us.
std::vector<std::uint8_t> drawUnlocked(meshModel& model, const renderOptions& options,
                                       std::mutex* modelMutex) {
    // These outlive the block below, so the outcome is judged after the locks are released and the
    // GIL is back.
    std::string why;
    bool tooLarge = false;
    std::vector<std::uint8_t> rgb;
    {
        py::gil_scoped_release release;
        // Keep this order, render lock before model lock. pick and the save functions take only
        // the model's, so no cycle can form; code that waited for this lock while holding a model
        // could deadlock with a picture being drawn.
        std::unique_lock<std::mutex> renderLock(renderMutex());
        std::unique_lock<std::mutex> modelLock;
        if (modelMutex != nullptr)
            modelLock = std::unique_lock<std::mutex>(*modelMutex);
        // Declared after both locks and therefore destroyed before they are released, so the
        // renderer's teardown is also kept to one thread at a time.
        std::unique_ptr<pictureRenderer> renderer =
            pictureRenderer::create(options.width, options.height, &why, &tooLarge);
        // Without a renderer rgb stays empty, and that emptiness is the failure signal tested
        // below.
        if (renderer)
            rgb = renderer->draw(model, options);
        // The picture's fit replaced the records' curvatures: the next Mesh.curvature() must
        // compute the one-ring ones again.
        if (options.scale.fitted())
            model.curvaturesComputed = false;
    }
    // Tested first, since a size the renderer cannot draw is the caller's error and must not be
    // reported as missing OpenGL.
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
                                 bool directions, const py::object& radius,
                                 const py::object& scalar, const py::object& range,
                                 const py::object& symmetric, bool colorbar, bool includeBoundary,
                                 bool fit) {
    // The checks of velmora-cli render, in its words with Python's names.
    renderOptions options;
    // Assigns only the view part of the options, the part pick uses as well; the drawing switches
    // keep their defaults until they are set below.
    static_cast<pickView&>(options) = viewArguments(size, rotate, zoom, flip, fit, radius);
    options.colors = colorOptions(map, scalar, range, symmetric, includeBoundary);
    options.wireframe = wireframe;
    options.curvatures = curvatures;
    options.faceNormals = faceNormals;
    options.vertexNormals = vertexNormals;
    options.directions = directions;
    // The mode is scalar only if a scalar was given, so a colour bar with a class map is refused
    // as well as one with no map.
    if (colorbar && options.colors.mode != colorMode::scalar)
        throw py::value_error("colorbar needs scalar");
    options.colorBar = colorbar;

    std::vector<std::uint8_t> rgb = withModel(modelOrPath, [&](meshModel& model, std::mutex* m) {
        return drawUnlocked(model, options, m);
    });
    // The picture's own buffer becomes the array's memory: no copy.
    auto* owned = new std::vector<std::uint8_t>(std::move(rgb));
    // The array holds the capsule as its base, so the vector is deleted when the last array or
    // view using it goes. Without a base, pybind11 would copy the data instead.
    py::capsule release(owned, [](void* p) { delete static_cast<std::vector<std::uint8_t>*>(p); });
    const auto h = static_cast<py::ssize_t>(options.height);
    const auto w = static_cast<py::ssize_t>(options.width);
    // Strides are in bytes and assume rows without padding: at 800x600 a row takes 2400, a pixel 3
    // and a channel 1, so the pixel x = 10, y = 2 starts at 2 * 2400 + 10 * 3 = 4830.
    return py::array_t<std::uint8_t>(
        {h, w, py::ssize_t{3}}, {w * 3, py::ssize_t{3}, py::ssize_t{1}}, owned->data(), release);
}

}  // namespace

void defineRender(py::module_& module) {
    // pybind11 matches these names to render's parameters by position, not by name. Keep both
    // lists in the same order: swapping two neighbouring bools, such as face_normals and
    // vertex_normals, would still compile and silently exchange their meaning.
    module.def("render", &render, py::arg("model_or_path"),
               py::arg("size") = std::make_tuple(800, 600), py::arg("map") = py::none(),
               py::arg("wireframe") = false, py::arg("rotate") = std::make_tuple(0.0, 0.0, 0.0),
               py::arg("zoom") = 1.0, py::arg("flip") = false, py::arg("curvatures") = false,
               py::arg("face_normals") = false, py::arg("vertex_normals") = false,
               py::arg("directions") = false, py::arg("radius") = py::none(),
               py::arg("scalar") = py::none(), py::arg("range") = py::none(),
               py::arg("symmetric") = py::none(), py::arg("colorbar") = false,
               py::arg("include_boundary") = false, py::arg("fit") = false,
               R"doc(Draw the viewer's frame offscreen; returns an H x W x 3 uint8 array (RGB,
rows from the top).

The pixels are those of `velmora-cli render` with the same options, and need no display
(EGL, surfaceless). The steps run as the viewer's menu commands after Load model, in
this order: flip (Flip Mesh), curvatures (Mesh Curvatures; implied by `map` and
`directions`), the colour map, wireframe (View > Mesh), face normals, vertex normals,
principal directions; then the continuous map of `scalar`; with `fit`, Fit Model; then
the rotation and the zoom.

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
scalar: None or the quantity of a continuous colour map (implies the curvatures): "K",
    "H", "k1", "k2", "kmax", "kmin", "shape-index" (or "shape_index"), "curvedness";
    excludes `map`.
range: None or "auto" (2nd to 98th percentile of the values) or (lo, hi), finite lo < hi.
symmetric: None (the quantity's default: symmetric about 0 for the signed ones), True or
    False; with range "auto" only.
colorbar: draw the colour bar of `scalar`.
include_boundary: boundary vertices take part in the range and are coloured (otherwise
    grey).
fit: Fit Model before the rotation and the zoom (the bounding sphere fills 80 % of the
    picture's smaller side; the zoom then counts from there).
Raises ValueError for the values velmora-cli render refuses, with its words, and
RuntimeError when no OpenGL is available. The GIL is released while drawing;
pictures are drawn one at a time.)doc");
}

}  // namespace velmora_python
