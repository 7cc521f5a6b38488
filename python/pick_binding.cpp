/*
 * Finds the vertex shown at one pixel and returns its values as a Python dict. pick checks the
 * arguments first, then works in two phases: within withModel it picks without the GIL and copies
 * the values into a pickedRow, and afterwards, with the GIL back and any model lock released, it
 * builds the dict from that copy alone.
 */
#include "pick_binding.h"

#include <pybind11/stl.h>

#include <mutex>
#include <optional>
#include <string>
#include <tuple>

#include "mesh/shape_quantities.h"
#include "view_arguments.h"

namespace py = pybind11;
using namespace velmora;

namespace velmora_python {

namespace {

// What velmora-cli pick prints for one vertex, copied out while the model is locked.
struct pickedRow {
    std::size_t mesh = 0;
    // Starts as an empty record with id 0; pick fills it field by field, so a member not copied
    // there must not be read from it later.
    meshVertex vertex{0, {}};
    shapeQuantities shape;
};

py::object pick(const py::object& modelOrPath, int x, int y, const py::object& size,
                std::tuple<double, double, double> rotate, double zoom, bool flip, bool fit,
                const py::object& radius) {
    // render reads its view through the same function, which keeps both to the same rules for
    // these values.
    const pickView options = viewArguments(size, rotate, zoom, flip, fit, radius);
    // Pixels count from 0, so in an 800x600 picture (799, 599) is the last one and x = 800 is
    // refused. Checking before withModel spares opening the model for a bad pixel.
    if (x < 0 || y < 0 || x >= options.width || y >= options.height)
        throw py::value_error("(x, y) = (" + std::to_string(x) + ", " + std::to_string(y) +
                              ") is outside the " + std::to_string(options.width) + "x" +
                              std::to_string(options.height) + " picture");
    const std::optional<pickedRow> row =
        withModel(modelOrPath, [&](meshModel& model, std::mutex* modelMutex) {
            std::optional<pickedRow> found;
            py::gil_scoped_release release;
            // Stays empty when there is no mutex to take. Locking after the GIL release lets other
            // Python threads run during the wait, and the reverse order of destruction frees the
            // model before the GIL is taken back.
            std::unique_lock<std::mutex> modelLock;
            if (modelMutex != nullptr)
                modelLock = std::unique_lock<std::mutex>(*modelMutex);
            pickedRow picked;
            // The pointer leads into the model, where another thread may change the record once
            // the lock is gone, hence the copy made here. Null leaves found empty, which becomes
            // None.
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
                // Uses the same k1 and k2 as the copy, fitted ones if a radius was given, so the
                // derived columns match them.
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
    // Spreads one vector over three keys; its components count from 1.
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

void definePick(py::module_& module) {
    // The defaults of size, rotate, zoom, flip, fit and radius equal those of render. Change them
    // together, or a pick with default arguments no longer matches the default picture.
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
