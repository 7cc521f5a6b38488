// The Python module `velmora`: models loaded by the core's loader, their meshes and
// curvature results as NumPy arrays, and the offscreen pictures of velmora-cli render.
#include <dlfcn.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "array_model.h"
#include "color/scalar_statistics.h"
#include "color_options.h"
#include "load_error.h"
#include "mesh/curvature.h"
#include "mesh/model_geometry.h"
#include "mesh/vertex_quantity.h"
#include "mesh_arrays.h"
#include "model_export.h"
#include "model_handle.h"
#include "model_io/model_opening.h"
#include "path_argument.h"
#include "pick_binding.h"
#include "scaled_curvature.h"
#ifdef VELMORA_PYTHON_RENDER
#include "render/shader_directory.h"
#include "render_binding.h"
#endif

namespace py = pybind11;
using namespace velmora;
using namespace velmora_python;

namespace {

// Opens a model file and wraps it in the shared handle behind a Python Model. The path is turned
// into a plain string first, because the reading runs without the GIL and may not touch Python
// objects. A failed open comes back as text in opened.error, not as an exception, so the error can
// be raised after the GIL is held again.
std::shared_ptr<modelHandle> load(const py::object& pathLike) {
    const std::string path = fileSystemPath(pathLike);
    openedModel opened;
    {
        py::gil_scoped_release release;
        // Like velmora-cli info: a model of vertices without faces is still a model.
        opened = openModel(path, false);
    }
    if (!opened.error.empty())
        raiseLoadError(opened);
    // The handle is held by shared_ptr because Mesh objects keep it too: the model lives until the
    // last Model or Mesh that refers to it is gone. The report is stored beside the model for
    // Model.report.
    auto handle = std::make_shared<modelHandle>();
    handle->model = std::move(opened.model);
    handle->report = opened.report;
    return handle;
}

// Copies the report into plain Python objects, so a caller who changes the dict leaves the stored
// report as it was. It creates Python objects throughout and so needs the GIL.
py::dict reportDict(const loadReport& report) {
    py::dict skipped;
    // Reasons that did not occur get no key, so a load without skips gives an empty dict. The cast
    // relies on skipReason values running from 0 to skipReasonCount - 1 without gaps.
    for (std::size_t k = 0; k < skipReasonCount; ++k) {
        const auto reason = static_cast<skipReason>(k);
        if (report.count(reason))
            skipped[describe(reason)] = report.count(reason);
    }
    py::list notes;
    for (const skipNote& note : report.notes)
        notes.append(py::make_tuple(isSurfaceReason(note.reason) ? "surface"
                                    : report.notePlace == "row"  ? "row"
                                                                 : "line",
                                    note.where, describe(note.reason)));
    py::dict d;
    d["lines"] = report.lines;
    d["ignored_lines"] = report.ignoredLines;
    d["vertices_padded"] = report.verticesPadded;
    d["vertices_copied"] = report.verticesCopied;
    d["polygons_fanned"] = report.polygonsFanned;
    d["surfaces_read"] = report.surfacesRead;
    d["surfaces_meshed"] = report.surfacesMeshed;
    d["skipped_lines"] = report.skippedLines();
    d["skipped_surfaces"] = report.skippedSurfaces();
    d["skipped"] = skipped;
    d["notes"] = notes;
    return d;
}

// Allocates a NumPy array whose contents are not initialised, so the caller must write every
// element. One column gives a flat array: rows<double>(5) has shape (5,), while rows<double>(5, 3)
// has shape (5, 3) with each row contiguous. Needs the GIL.
template <typename T>
py::array_t<T> rows(std::size_t n, std::size_t columns = 1) {
    if (columns == 1)
        return py::array_t<T>(static_cast<py::ssize_t>(n));
    return py::array_t<T>({static_cast<py::ssize_t>(n), static_cast<py::ssize_t>(columns)});
}

// Runs fill(mesh) without the GIL and with the model to itself. The mutex is taken after
// the GIL is released and let go before it is taken back, so the two cannot deadlock.
template <typename Fill>
void underModelLock(const meshHandle& handle, const Fill& fill) {
    py::gil_scoped_release release;
    std::lock_guard<std::mutex> lock(handle.owner->mutex);
    // fill runs without the GIL, so it may write through raw pointers taken beforehand but must
    // not create or touch Python objects. Callers size their arrays before the lock is taken,
    // which holds only while the mesh's vertex and face counts stay the same.
    fill(handle.mesh());
}

// Allocates every result array under the GIL, collects raw pointers into them, then computes and
// fills them without the GIL. The returned dict owns the arrays, so they do not depend on the
// model afterwards.
py::dict curvature(const meshHandle& handle, const py::object& radius) {
    const curvatureScale scale = scaleArgument(radius);
    const std::size_t n = handle.mesh().vertices.size();
    // These are the float64 columns with one value per vertex. Each name must also be the key that
    // column() asks for below; a key not put into result would raise KeyError.
    const char* scalarNames[] = {"K",    "H",           "k1",         "k2",        "kmax",
                                 "kmin", "shape_index", "curvedness", "angle_sum", "mixed_area"};
    py::dict result;
    for (const char* name : scalarNames)
        result[name] = rows<double>(n);
    for (const char* name : {"d1", "d2", "normal"})
        result[name] = rows<double>(n, 3);
    result["gauss_sign"] = rows<std::int32_t>(n);
    // Returns a pointer into the array already in result. The cast shares that array only because
    // its type is float64; on an int32 array it would convert into a temporary copy, and the
    // pointer would dangle. That is why gauss_sign is cast separately below.
    const auto column = [&](const char* name) {
        return result[name].cast<py::array_t<double>>().mutable_data();
    };
    // The values are matched to the fields of curvatureColumns by position. Nearly all are double
    // pointers, so two in the wrong order would compile and swap the columns silently.
    const curvatureColumns out{
        column("K"),
        column("H"),
        column("k1"),
        column("k2"),
        column("kmax"),
        column("kmin"),
        column("shape_index"),
        column("curvedness"),
        column("d1"),
        column("d2"),
        column("normal"),
        result["gauss_sign"].cast<py::array_t<std::int32_t>>().mutable_data(),
        column("angle_sum"),
        column("mixed_area")};
    {
        py::gil_scoped_release release;
        std::lock_guard<std::mutex> lock(handle.owner->mutex);
        meshModel& model = *handle.owner->model;
        // The flag belongs to the model, not the mesh, so a call on one mesh can spare the pass
        // for its siblings. It is tested under the lock, so a second thread waits for a running
        // pass instead of starting its own.
        if (!model.curvaturesComputed)
            computeModelCurvatures(model);
        // The one-ring pass above is needed for a fitted scale as well: the fit replaces normals,
        // directions and curvatures, while angle_sum and mixed_area still come from the one-ring
        // records.
        if (scale.fitted())
            gatherFittedCurvature(handle.mesh(), scale, out);
        else
            gatherCurvature(handle.mesh(), out);
    }
    return result;
}

// The order statistics of velmora-cli curvature --stats for one mesh and quantity.
py::dict stats(const meshHandle& handle, const py::object& quantity, bool includeBoundary) {
    const vertexQuantity q = quantityArgument(quantity);
    valueSummary s;
    std::size_t leftOut = 0;
    {
        py::gil_scoped_release release;
        std::lock_guard<std::mutex> lock(handle.owner->mutex);
        meshModel& model = *handle.owner->model;
        if (!model.curvaturesComputed)
            computeModelCurvatures(model);
        std::vector<double> values;
        values.reserve(handle.mesh().vertices.size());
        for (const auto& [id, v] : handle.mesh().vertices) {
            // The boundary test comes before the value is read, so a NaN at a left-out vertex is
            // not counted in not_finite. With 10 vertices, 4 on the boundary and 1 interior NaN,
            // the dict says finite 5, not_finite 1 and boundary_left_out 4.
            if (v->boundary && !includeBoundary)
                ++leftOut;
            else
                values.push_back(quantityValue(*v, q));
        }
        s = summarizeValues(std::move(values));
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Without a finite value the order statistics have no meaning and are reported as NaN. A lone
    // triangle shows this by default: its 3 vertices are all on the boundary, so no value takes
    // part, finite is 0 and boundary_left_out is 3.
    const bool any = s.finite > 0;
    py::dict d;
    d["min"] = any ? s.min : nan;
    d["p2"] = any ? s.p2 : nan;
    d["median"] = any ? s.median : nan;
    d["p98"] = any ? s.p98 : nan;
    d["max"] = any ? s.max : nan;
    d["finite"] = s.finite;
    d["not_finite"] = s.nonFinite;
    d["boundary_left_out"] = leftOut;
    return d;
}

// The directory of this module's shared object, where the build copies the shaders.
std::string moduleDirectory() {
    // dladdr tells which loaded object holds an address. The function passes its own address,
    // which surely lies in this module and not in the Python executable.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&moduleDirectory), &info) == 0 || info.dli_fname == nullptr)
        return "";
    // A module at lib/velmora.so gives "lib"; a bare file name has no parent and gives an empty
    // string.
    return std::filesystem::path(info.dli_fname).parent_path().string();
}

using modelClass = py::class_<modelHandle, std::shared_ptr<modelHandle>>;
using meshClass = py::class_<meshHandle>;

// Where a Model comes from: its meshes, the arrays it may be built from, its file and offset.
void defineModelSource(modelClass& model) {
    model
        .def_property_readonly(
            "meshes",
            [](const std::shared_ptr<modelHandle>& h) {
                // The getter takes the shared_ptr rather than a plain reference because every
                // meshHandle stores it. A Mesh thus stays usable after the Python name of its
                // Model is gone. The handle is built from that pointer and the position k, so no
                // mesh data is copied.
                py::list meshes;
                for (std::size_t k = 0; k < h->model->meshObjects.size(); ++k)
                    meshes.append(meshHandle{h, k});
                return meshes;
            },
            "The meshes, in file order (a new list of Mesh objects on each access).")
        .def_static("from_arrays", &modelFromArrays, py::arg("vertices"), py::arg("faces"),
                    R"doc(A Model of one mesh from arrays, built as a loaded file's: the same
half-edge build, skip rules, centring and report.

vertices: N x 3 float32 or float64 (N >= 1), any strides; a list or other sequence is
    converted to float64 first.
faces: F x 3 or F x 4 of any integer dtype (int8 to uint64), 0-based rows of
    `vertices`; quads are split along the shorter diagonal, as at load.
Vertex row k gets id k + 1 (Mesh.vertex_ids). A vertex with a non-finite coordinate is
skipped (faces using it too); a face with a negative or out-of-range index, a corner
named twice or the corners of an earlier face is skipped. Each skip is counted in
Model.report (its notes name the 0-based row, as ("row", row, reason)), never an error.
The mesh is centred as a loaded one is: Model.offset holds the shift, and the arrays
of an OBJ file give its curvatures bit for bit. Pictures show "<arrays>" where a loaded
model shows its file name; Model.path is None.
TypeError for another dtype (float faces, complex or integer vertex arrays); ValueError
for another shape or empty vertices, or when no vertex is finite. The GIL is released
while building; each array is read where it lies, without a copy.)doc")
        .def_property_readonly(
            "path",
            [](const modelHandle& h) -> py::object {
                // The return type is spelled out as py::object because the two branches return
                // different types, which a lambda cannot deduce.
                if (h.fromArrays)
                    return py::none();
                return fileSystemText(h.model->sourcePath);
            },
            "The file the model was loaded from (str), or None for a Model from arrays.")
        .def_property_readonly(
            "offset",
            [](const modelHandle& h) {
                auto offset = rows<double>(3);
                double* out = offset.mutable_data();
                for (std::size_t k = 0; k < 3; ++k)
                    out[k] = h.model->offset[k];
                return offset;
            },
            R"doc(3 float64: the centre of the bounding box that the load moved to the
origin, so that Mesh.vertices + offset are the file's (or the arrays') coordinates, up
to rounding of the last bit.)doc");
}

// The files a Model writes: the curvature CSV and the PLY of velmora-cli curvature.
void defineModelSaves(modelClass& model) {
    model
        .def(
            "save_csv",
            [](modelHandle& h, const py::object& path, const py::object& radius) {
                saveCsv(h, path, scaleArgument(radius));
            },
            py::arg("path"), py::arg("radius") = py::none(),
            R"doc(Write the file `velmora-cli curvature --csv PATH` writes: a header, then one
row per vertex (meshes in order, ascending id) with the columns mesh, id, x, y, z, nx,
ny, nz, K, H, k1, k2, gauss_sign, d1x, d1y, d1z, d2x, d2y, d2z, angle_sum, mixed_area,
boundary, reals as "%.17g". radius: as for Mesh.curvature. The file is replaced only
once written whole (missing folders are made); OSError with the reason otherwise.
Flipped models are written as they are. The GIL is released while writing.)doc")
        .def(
            "save_ply",
            [](modelHandle& h, const py::object& path, const std::optional<std::string>& map,
               const py::object& scalar, const py::object& range, const py::object& symmetric,
               bool includeBoundary, const py::object& radius) {
                // Both conversions are arguments and finish before savePly starts, so a wrong
                // option leaves the file untouched. C++ does not fix their order: with a bad
                // colour option and a bad radius together, either error may be the one raised.
                savePly(h, path, colorOptions(map, scalar, range, symmetric, includeBoundary),
                        scaleArgument(radius));
            },
            py::arg("path"), py::arg("map") = py::none(), py::arg("scalar") = py::none(),
            py::arg("range") = py::none(), py::arg("symmetric") = py::none(),
            py::arg("include_boundary") = false, py::arg("radius") = py::none(),
            R"doc(Write the binary PLY `velmora-cli curvature --ply PATH` writes: x, y, z, K,
H, k1, k2 (float64) per vertex, triangles as int32 index lists; with map ("gauss",
"mean", "k1k2") or scalar (with range, symmetric, include_boundary, as for render) the
vertex colours of that map as uchar red, green, blue. radius: as for Mesh.curvature.
Written atomically like save_csv; OSError with the reason when it cannot be.)doc");
}

// What the reader skipped, Flip Mesh and the repr.
void defineModelState(modelClass& model) {
    model
        .def_property_readonly(
            "report", [](const modelHandle& h) { return reportDict(h.report); },
            R"doc(What the reader skipped or repaired, as a dict: line counts (lines,
ignored_lines), vertices_padded (vertex records with missing coordinates set to 0),
vertices_copied (vertices of another object copied into a face's mesh), polygons_fanned,
surfaces_read and surfaces_meshed (.nurbs), skipped_lines, skipped_surfaces, skipped
({reason: count}) and notes (the first few skips as (kind, line or surface number,
reason)).)doc")
        .def(
            "flip",
            [](modelHandle& h) {
                // Same order as underModelLock: drop the GIL, then take the mutex. Waiting for the
                // mutex with the GIL held could deadlock with a thread that owns the mutex and
                // wants the GIL. The lock keeps a flip from running in the middle of a curvature
                // pass or a gather.
                py::gil_scoped_release release;
                std::lock_guard<std::mutex> lock(h.mutex);
                flipModel(*h.model);
            },
            R"doc(Reverse every face of every mesh (the viewer's Flip Mesh). Curvatures are
computed again on the next curvature(): K stays, H, k1, k2 and the normals change sign.)doc")
        .def("__repr__", [](const modelHandle& h) {
            const std::string from =
                h.fromArrays ? std::string("from arrays") : "'" + h.model->sourcePath + "'";
            // pybind11 decodes a returned std::string as UTF-8 and fails on other bytes, which a
            // path may hold, so the text goes through fileSystemText. For a model from arrays it
            // reads "velmora.Model from arrays with 1 meshes" in angle brackets.
            return fileSystemText("<velmora.Model " + from + " with " +
                                  std::to_string(h.model->meshObjects.size()) + " meshes>");
        });
}

void defineModel(py::module_& m) {
    modelClass model(m, "Model", R"doc(A loaded model file, or
one built from arrays: its meshes in file order, centred on the origin as a whole (quads
split into triangles, polygons fanned).)doc");
    defineModelSource(model);
    defineModelSaves(model);
    defineModelState(model);
}

// A Mesh's records gathered into arrays.
void defineMeshArrays(meshClass& mesh) {
    // The array properties share one pattern: allocate under the GIL, take the raw pointer, fill
    // it through underModelLock, return the array. The pointer must be taken before the filling,
    // because mutable_data works on a Python object and the filling runs without the GIL.
    mesh.def_property_readonly(
            "index", [](const meshHandle& h) { return h.index; },
            "Position of the mesh in the model (file order).")
        .def_property_readonly(
            "vertices",
            [](const meshHandle& h) {
                auto positions = rows<double>(h.mesh().vertices.size(), 3);
                double* out = positions.mutable_data();
                underModelLock(h, [&](const meshObject& mesh) { gatherPositions(mesh, out); });
                return positions;
            },
            R"doc(N x 3 float64: vertex positions in the file's units, after centring the
model (add Model.offset for the file's coordinates).)doc")
        .def_property_readonly(
            "vertex_ids",
            [](const meshHandle& h) {
                auto ids = rows<std::uint64_t>(h.mesh().vertices.size());
                std::uint64_t* out = ids.mutable_data();
                underModelLock(h, [&](const meshObject& mesh) { gatherIds(mesh, out); });
                return ids;
            },
            R"doc(N uint64: the file's vertex number of each row (OBJ: 1-based over the
whole file; .nurbs: 0..255 per surface).)doc")
        .def_property_readonly(
            "boundary",
            [](const meshHandle& h) {
                auto boundary = rows<bool>(h.mesh().vertices.size());
                bool* out = boundary.mutable_data();
                underModelLock(h, [&](const meshObject& mesh) { gatherBoundary(mesh, out); });
                return boundary;
            },
            "N bool: the vertex lies on an edge with only one face.")
        .def_property_readonly(
            "faces",
            [](const meshHandle& h) {
                auto corners = rows<std::int64_t>(h.mesh().faces.size(), 3);
                std::int64_t* out = corners.mutable_data();
                // gatherTriangles reports a face that is not a triangle through its result, and
                // this flag carries that out of the lambda. The throw waits until the mutex is
                // free and the GIL is back; pybind11 turns it into a RuntimeError, and the array
                // is dropped unseen.
                bool triangles = true;
                underModelLock(
                    h, [&](const meshObject& mesh) { triangles = gatherTriangles(mesh, out); });
                if (!triangles)
                    throw std::runtime_error("the mesh holds a face that is not a triangle");
                return corners;
            },
            R"doc(F x 3 int64: the corners of every triangle as rows of `vertices`, in
ascending face id. Quads were split along the shorter diagonal and polygons of five or
more corners fanned at load, so every face is a triangle.)doc")
        .def_property_readonly(
            "face_normals",
            [](const meshHandle& h) {
                auto normals = rows<double>(h.mesh().faces.size(), 3);
                double* out = normals.mutable_data();
                underModelLock(h, [&](const meshObject& mesh) { gatherFaceNormals(mesh, out); });
                return normals;
            },
            R"doc(F x 3 float64: the unit normal of every face, rows as in `faces`. Computed at
load on the file's coordinates and again by the curvature pass on the centred ones, so
they may change in the last bits once curvatures are computed.)doc")
        .def_property_readonly(
            "face_areas",
            [](const meshHandle& h) {
                auto areas = rows<double>(h.mesh().faces.size());
                double* out = areas.mutable_data();
                underModelLock(h, [&](const meshObject& mesh) { gatherFaceAreas(mesh, out); });
                return areas;
            },
            "F float64: the area of every face, rows as in `faces`, length^2 (see face_normals).");
}

// A Mesh's curvature, its order statistics and the repr.
void defineMeshCurvature(meshClass& mesh) {
    mesh.def("stats", &stats, py::arg("quantity"), py::arg("include_boundary") = false,
             R"doc(The numbers `velmora-cli curvature --stats` prints for this mesh and one
quantity ("K", "H", "k1", "k2", "kmax", "kmin", "shape-index" or "shape_index",
"curvedness"; ValueError for another), at full precision, as a dict: min, p2, median,
p98, max (float; NaN when no value is finite), finite and not_finite (int, counts of
the values that took part) and boundary_left_out (int). Boundary vertices are left out
unless include_boundary. The model's curvatures are computed first if they are not
yet; the GIL is released meanwhile.)doc")
        .def("curvature", &curvature, py::arg("radius") = py::none(),
             R"doc(The curvature of every vertex, as a dict of arrays with one row per
vertex; the model's curvatures are computed first if they are not yet (the viewer's
Mesh Curvatures, over every mesh of the model).

radius: None for the one-ring estimates below; otherwise every array holds the
    curvature of a quadric fitted to the vertices within that radius of each vertex
    (normal: the fitted surface's; angle_sum and mixed_area stay), as
    `velmora-cli curvature --radius R --csv` gives it: a number (model units), or a
    string "0.25", "3e" (mean edge lengths), "1%" (of the bounding-box diagonal),
    "auto" (chosen from the mesh's noise and curvature) or "one-ring". A vertex with
    too few neighbours within the radius gets NaN. ValueError for anything else. The
    model keeps its one-ring values for later calls.

K (float64): Gaussian curvature from the angle deficit, 1/length^2.
H: mean curvature from cotangent weights, 1/length; negative on a convex surface with
    outward normals.
k1, k2: principal curvatures from a least-squares fit of the shape operator, 1/length,
    |k1| <= |k2|; positive on a convex surface with outward normals.
kmax, kmin: max(k1, k2) and min(k1, k2).
shape_index: (2/pi) atan((kmax + kmin) / (kmax - kmin)) in [-1, 1]; +1 for a convex
    umbilic, -1 for a concave one, 0 at a flat point or a symmetric saddle.
curvedness: sqrt((k1^2 + k2^2) / 2), 1/length.
d1, d2 (N x 3): unit principal directions paired with k1 and k2.
normal (N x 3): unit vertex normal.
gauss_sign (int32): -1, 0, +1; 0 for |K| < 0.02 or NaN.
angle_sum: sum of the corner angles at the vertex, radians.
mixed_area: the vertex's mixed Voronoi area, length^2.
The values are bit for bit those of `velmora-cli curvature --csv`. Degenerate input
gives inf or NaN rather than an error. The GIL is released while computing.)doc")
        .def("__repr__", [](const meshHandle& h) {
            return "<velmora.Mesh " + std::to_string(h.index) + ": " +
                   std::to_string(h.mesh().vertices.size()) + " vertices, " +
                   std::to_string(h.mesh().faces.size()) + " faces>";
        });
}

void defineMesh(py::module_& m) {
    // A Python Mesh owns a small meshHandle, not the mesh itself. Two reads of Model.meshes give
    // separate Python objects that refer to the same records, so curvatures computed through one
    // serve the other too.
    meshClass mesh(m, "Mesh", R"doc(One triangle mesh of a Model. Vertex rows follow
ascending vertex id; every array is gathered from the mesh into new NumPy memory on each
access (the mesh keeps its records in a half-edge structure, not in arrays).)doc");
    defineMeshArrays(mesh);
    defineMeshCurvature(mesh);
}

// The module's functions: curvature from arrays in one call, and load.
void defineFunctions(py::module_& m) {
    m.def(
        "curvature",
        [](const py::object& vertices, const py::object& faces, const py::object& radius) {
            // The temporary handle keeps the new model alive for the length of the call, and the
            // model can go after it, since the result arrays have memory of their own. Index 0 is
            // the one mesh that from_arrays builds. The radius is read only inside curvature, so a
            // bad one raises after the model has been built.
            return curvature(meshHandle{modelFromArrays(vertices, faces), 0}, radius);
        },
        py::arg("vertices"), py::arg("faces"), py::arg("radius") = py::none(),
        R"doc(Model.from_arrays(vertices, faces).meshes[0].curvature(radius) in one call: the
same dict of arrays, one row per vertex left after the skips (rows follow vertex row
order; a skipped vertex has no row). Arguments and errors as for those two.)doc");

    m.def("load", &load, py::arg("path"),
          R"doc(Load an .obj, .nurbs, .ply, .stl or .off file into a Model (any file velmora-cli
reads). `path` is a str, bytes or os.PathLike, as for open().

The model is centred on the origin; quads are split into triangles, .nurbs surfaces
tessellated into one mesh each. Lines and surfaces that cannot be read are skipped and
listed in Model.report. Errors carry velmora-cli's text ("PATH: reason"):
FileNotFoundError, IsADirectoryError, PermissionError (or another OSError) when the
system refuses the file; ValueError for a name without a known extension and for a
file that holds no mesh; MemoryError when memory runs out. The GIL is released while
reading.)doc");
}

}  // namespace

// The name must be the one Python imports: the macro defines PyInit_velmora, which the interpreter
// looks up in a shared object called velmora.
PYBIND11_MODULE(velmora, m) {
    m.doc() = R"doc(Velmora: polygon meshes and their discrete curvatures as NumPy arrays.

    model = velmora.load("bunny.obj")
    mesh = model.meshes[0]
    c = mesh.curvature()          # dict of arrays, one row per vertex
    c["K"].mean(), mesh.vertices.shape

    model = velmora.Model.from_arrays(V, F)   # N x 3 floats, F x 3 or F x 4 integers
    c = velmora.curvature(V, F)               # the same dict in one call

Sign convention: on a convex surface with outward normals K, k1 and k2 are positive and
H is negative (H = -(k1 + k2) / 2 on a smooth surface); Model.flip() keeps K and negates
H, k1 and k2. Units: K in 1/length^2, H, k1, k2 in 1/length of the file's coordinates.
Heavy work (load, building from arrays, curvature, render, pick, saves) releases the GIL.)doc";

    // The classes are registered before the functions, because pybind11 writes each signature into
    // the docstring at definition time: load can then show Model as its result rather than a C++
    // type name.
    defineModel(m);
    defineMesh(m);
    defineFunctions(m);
    definePick(m);

#ifdef VELMORA_PYTHON_RENDER
    // The build puts the shaders next to the module; an installed module finds them in the
    // installed data directory.
    setExtraShaderBase(moduleDirectory());
    // Comes after the shader directory is set. Without VELMORA_PYTHON_RENDER this call and the two
    // render headers are left out, while the rest of the module is defined as usual.
    defineRender(m);
#endif
}
