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

#include "camera/picture_pick.h"
#include "camera/picture_view_checks.h"
#include "color_options.h"
#include "load_error.h"
#include "mesh/shape_quantities.h"
#include "model_handle.h"
#include "model_io/model_opening.h"
#include "path_argument.h"
#include "picture/picture_renderer.h"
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

// The options render and pick share, checked as velmora-cli checks them.
renderOptions viewArguments(const py::object& size, std::tuple<double, double, double> rotate,
                            double zoom, bool flip, bool fit, const py::object& radius) {
    renderOptions options;
    checkSize(size, options);
    const double angles[3] = {std::get<0>(rotate), std::get<1>(rotate), std::get<2>(rotate)};
    for (std::size_t k = 0; k < 3; ++k) {
        refuse(angleMistake(angles[k], "rotate", shown(py::float_(angles[k]))));
        options.rotationDegrees[k] = static_cast<float>(angles[k]);
    }
    refuse(zoomMistake(zoom, "zoom", shown(py::float_(zoom))));
    options.zoom = static_cast<float>(zoom);
    options.flip = flip;
    options.fit = fit;
    options.scale = scaleArgument(radius);
    return options;
}

// Runs use(model, mutex) on the Model given or on the file loaded from the path (mutex null).
template <typename Use>
auto withModel(const py::object& modelOrPath, const Use& use) {
    if (py::isinstance<modelHandle>(modelOrPath)) {
        auto handle = modelOrPath.cast<std::shared_ptr<modelHandle>>();
        return use(*handle->model, &handle->mutex);
    }
    const std::string path = fileSystemPath(modelOrPath);
    openedModel opened;
    {
        py::gil_scoped_release release;
        opened = openModel(path);
    }
    if (!opened.error.empty())
        raiseLoadError(opened);
    return use(*opened.model, static_cast<std::mutex*>(nullptr));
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
    renderOptions options = viewArguments(size, rotate, zoom, flip, fit, radius);
    options.colors = colorOptions(map, scalar, range, symmetric, includeBoundary);
    options.wireframe = wireframe;
    options.curvatures = curvatures;
    options.faceNormals = faceNormals;
    options.vertexNormals = vertexNormals;
    options.directions = directions;
    if (colorbar && options.colors.mode != colorMode::scalar)
        throw py::value_error("colorbar needs scalar");
    options.colorBar = colorbar;

    std::vector<std::uint8_t> rgb = withModel(modelOrPath, [&](meshModel& model, std::mutex* m) {
        return drawUnlocked(model, options, m);
    });
    // The picture's own buffer becomes the array's memory: no copy.
    auto* owned = new std::vector<std::uint8_t>(std::move(rgb));
    py::capsule release(owned, [](void* p) { delete static_cast<std::vector<std::uint8_t>*>(p); });
    const auto h = static_cast<py::ssize_t>(options.height);
    const auto w = static_cast<py::ssize_t>(options.width);
    return py::array_t<std::uint8_t>(
        {h, w, py::ssize_t{3}}, {w * 3, py::ssize_t{3}, py::ssize_t{1}}, owned->data(), release);
}

// What velmora-cli pick prints for one vertex, copied out while the model is locked.
struct pickedRow {
    std::size_t mesh = 0;
    meshVertex vertex{0, {}};
    shapeQuantities shape;
};

py::object pick(const py::object& modelOrPath, int x, int y, const py::object& size,
                std::tuple<double, double, double> rotate, double zoom, bool flip, bool fit,
                const py::object& radius) {
    const renderOptions options = viewArguments(size, rotate, zoom, flip, fit, radius);
    if (x < 0 || y < 0 || x >= options.width || y >= options.height)
        throw py::value_error("(x, y) = (" + std::to_string(x) + ", " + std::to_string(y) +
                              ") is outside the " + std::to_string(options.width) + "x" +
                              std::to_string(options.height) + " picture");
    const std::optional<pickedRow> row =
        withModel(modelOrPath, [&](meshModel& model, std::mutex* modelMutex) {
            std::optional<pickedRow> found;
            py::gil_scoped_release release;
            std::unique_lock<std::mutex> modelLock;
            if (modelMutex != nullptr)
                modelLock = std::unique_lock<std::mutex>(*modelMutex);
            pickedRow picked;
            if (const meshVertex* v = pickVertexOf(model, options, x, y, picked.mesh)) {
                picked.vertex.id = v->id;
                picked.vertex.position = v->position;
                picked.vertex.normal = v->normal;
                picked.vertex.gaussCurvature = v->gaussCurvature;
                picked.vertex.meanCurvature = v->meanCurvature;
                picked.vertex.k1 = v->k1;
                picked.vertex.k2 = v->k2;
                picked.vertex.gaussSign = v->gaussSign;
                picked.vertex.principalDir1 = v->principalDir1;
                picked.vertex.principalDir2 = v->principalDir2;
                picked.vertex.angleSum = v->angleSum;
                picked.vertex.mixedArea = v->mixedArea;
                picked.vertex.boundary = v->boundary;
                picked.shape = computeShapeQuantities(v->k1, v->k2);
                found = picked;
            }
            // The fit replaced the records' curvatures: the next Mesh.curvature() computes the
            // one-ring ones again.
            if (options.scale.fitted())
                model.curvaturesComputed = false;
            return found;
        });
    if (!row)
        return py::none();
    const meshVertex& v = row->vertex;
    py::dict d;
    d["mesh"] = row->mesh;
    d["id"] = v.id;
    const auto put3 = [&](const char* a, const char* b, const char* c,
                          const base_math::basevector<double, 3>& value) {
        d[a] = value[1];
        d[b] = value[2];
        d[c] = value[3];
    };
    put3("x", "y", "z", v.position);
    put3("nx", "ny", "nz", v.normal);
    d["K"] = v.gaussCurvature;
    d["H"] = v.meanCurvature;
    d["k1"] = v.k1;
    d["k2"] = v.k2;
    d["gauss_sign"] = v.gaussSign;
    put3("d1x", "d1y", "d1z", v.principalDir1);
    put3("d2x", "d2y", "d2z", v.principalDir2);
    d["angle_sum"] = v.angleSum;
    d["mixed_area"] = v.mixedArea;
    d["boundary"] = v.boundary;
    d["kmax"] = row->shape.kmax;
    d["kmin"] = row->shape.kmin;
    d["shape_index"] = row->shape.shapeIndex;
    d["curvedness"] = row->shape.curvedness;
    return d;
}

}  // namespace

void defineRender(py::module_& module) {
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

    module.def("pick", &pick, py::arg("model_or_path"), py::arg("x"), py::arg("y"),
               py::arg("size") = std::make_tuple(800, 600),
               py::arg("rotate") = std::make_tuple(0.0, 0.0, 0.0), py::arg("zoom") = 1.0,
               py::arg("flip") = false, py::arg("fit") = false, py::arg("radius") = py::none(),
               R"doc(The vertex under pixel (x, y), counted from the top-left corner, of the
picture render would draw with the same view options (size, rotate, zoom, flip, fit,
radius: as for render); velmora-cli pick's row as a dict, or None when the pixel shows
the background. Needs no OpenGL.

Keys and types, as the columns of `velmora-cli pick`: mesh (int, the mesh's index),
id (int, the vertex id), x, y, z (float, centred position), nx, ny, nz (unit vertex
normal), K, H, k1, k2 (float), gauss_sign (int: -1, 0, 1), d1x, d1y, d1z, d2x, d2y, d2z
(principal directions), angle_sum, mixed_area (float), boundary (bool), kmax, kmin,
shape_index, curvedness (float). With a radius the curvature columns are the fitted
ones.

model_or_path: a Model (flip changes it, as render's does) or a file path.
ValueError for the view values render refuses and for a pixel outside the picture. The
GIL is released while picking.)doc");
}

}  // namespace velmora_python
