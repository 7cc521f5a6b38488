/*
 * Builds a model handle from a vertex array and a face array given by Python. Both values become
 * numpy arrays in the machine's byte order and pass checks of dtype and shape, which raise Python
 * errors. The rows then go through one mesh builder, vertices before faces, with the element type
 * picked from the dtype. The row readers rely on those checks and repeat none of them. Counts go
 * into the handle's report, which the builder also receives, and the model is put into the handle
 * only once it is complete.
 */
#include "array_model.h"

#include <pybind11/numpy.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <type_traits>

#include "io/edge_check.h"
#include "io/indexed_mesh_builder.h"
#include "mesh/model_geometry.h"

namespace py = pybind11;
using namespace velmora;

namespace velmora_python {

namespace {

// Written as Python prints a tuple: "(10, 3)" for two dimensions, "(3,)" for one.
std::string shapeText(const py::array& array) {
    std::string text = "(";
    for (py::ssize_t k = 0; k < array.ndim(); ++k)
        text += (k ? ", " : "") + std::to_string(array.shape(k));
    return text + (array.ndim() == 1 ? ",)" : ")");
}

std::string dtypeText(const py::array& array) {
    return py::str(array.dtype()).cast<std::string>();
}

// An ndarray as it is, anything else through numpy.asarray (with `dtype` if given). A
// byte order other than the machine's is swapped in one copy: the reads below take the
// machine's.
py::array asArray(const py::handle& value, const char* dtype) {
    // `dtype` applies only to values that are not yet arrays. A list of whole numbers becomes
    // float64 vertices, while an int64 ndarray keeps its dtype and is refused by the caller.
    py::module_ numpy = py::module_::import("numpy");
    py::object array = py::isinstance<py::array>(value) ? py::reinterpret_borrow<py::object>(value)
                       : dtype != nullptr ? numpy.attr("asarray")(value, py::arg("dtype") = dtype)
                                          : numpy.attr("asarray")(value);
    if (!array.attr("dtype").attr("isnative").cast<bool>())
        array = array.attr("astype")(array.attr("dtype").attr("newbyteorder")("="));
    return array.cast<py::array>();
}

// The value at row r, column c of a 2-D array of T, wherever its strides put it.
template <typename T>
T at(const py::array& array, py::ssize_t r, py::ssize_t c) {
    // Copying bytes works for elements that are not aligned and for sliced or reversed arrays. In
    // a packed N x 3 float64 array the strides are 24 and 8, so row 2, column 1 lies at byte 56. T
    // must have the array's item size, and the indices are not checked.
    T value;
    std::memcpy(
        &value,
        static_cast<const char*>(array.data()) + r * array.strides(0) + c * array.strides(1),
        sizeof(T));
    return value;
}

template <typename T>
void addVertices(const py::array& vertices, indexedMeshBuilder& builder) {
    // The row number goes along with each vertex as its record number, as it does for faces.
    for (py::ssize_t r = 0; r < vertices.shape(0); ++r)
        builder.addVertex(at<T>(vertices, r, 0), at<T>(vertices, r, 1), at<T>(vertices, r, 2),
                          static_cast<std::uint64_t>(r));
}

template <typename T>
void addFaces(const py::array& faces, indexedMeshBuilder& builder) {
    // Either 3 or 4, checked by the caller; `corners` has room for no more. With triangles the
    // fourth slot stays unused, as the span covers only `columns` entries. A uint64 index of 2^63
    // is passed on as -1, and negative signed indices go through unchanged.
    const py::ssize_t columns = faces.shape(1);
    std::array<std::int64_t, 4> corners{};
    for (py::ssize_t r = 0; r < faces.shape(0); ++r) {
        for (py::ssize_t c = 0; c < columns; ++c) {
            const T index = at<T>(faces, r, c);
            // An unsigned index beyond int64 is out of range like any other too large.
            if constexpr (std::is_unsigned_v<T> && sizeof(T) == 8)
                corners[static_cast<std::size_t>(c)] =
                    index > static_cast<T>(std::numeric_limits<std::int64_t>::max())
                        ? -1
                        : static_cast<std::int64_t>(index);
            else
                corners[static_cast<std::size_t>(c)] = static_cast<std::int64_t>(index);
        }
        builder.addFace(
            std::span<const std::int64_t>(corners.data(), static_cast<std::size_t>(columns)),
            static_cast<std::uint64_t>(r));
    }
}

// Expects an integer dtype: every kind other than 'u' is read as signed, and every size other than
// 1, 2 or 4 as 8 bytes.
void addAnyFaces(const py::array& faces, indexedMeshBuilder& builder) {
    const char kind = faces.dtype().kind();
    switch (faces.itemsize()) {
        case 1:
            return kind == 'u' ? addFaces<std::uint8_t>(faces, builder)
                               : addFaces<std::int8_t>(faces, builder);
        case 2:
            return kind == 'u' ? addFaces<std::uint16_t>(faces, builder)
                               : addFaces<std::int16_t>(faces, builder);
        case 4:
            return kind == 'u' ? addFaces<std::uint32_t>(faces, builder)
                               : addFaces<std::int32_t>(faces, builder);
        default:
            return kind == 'u' ? addFaces<std::uint64_t>(faces, builder)
                               : addFaces<std::int64_t>(faces, builder);
    }
}

}  // namespace

std::shared_ptr<modelHandle> modelFromArrays(const py::handle& vertexValue,
                                             const py::handle& faceValue) {
    const py::array vertices = asArray(vertexValue, "float64");
    // No dtype is forced, so a list of fractional indices arrives as floats and is refused below
    // instead of being cut to whole numbers.
    const py::array faces = asArray(faceValue, nullptr);
    const char vertexKind = vertices.dtype().kind();
    // The size test keeps out float16 and extended precision, for which addVertices is not
    // instantiated here.
    if (vertexKind != 'f' || (vertices.itemsize() != 4 && vertices.itemsize() != 8))
        throw py::type_error("vertices must be float32 or float64, not " + dtypeText(vertices));
    if (vertices.ndim() != 2 || vertices.shape(1) != 3)
        throw py::value_error("vertices must be N x 3, not of shape " + shapeText(vertices));
    if (vertices.shape(0) == 0)
        throw py::value_error("vertices is empty: a mesh needs at least one vertex");
    const char faceKind = faces.dtype().kind();
    if (faceKind != 'i' && faceKind != 'u')
        throw py::type_error("faces must be of an integer dtype, not " + dtypeText(faces));
    // No faces at all is allowed as shape (0, 3) or (0, 4). A plain empty list is not: numpy makes
    // it float64, so the dtype check above refuses it.
    if (faces.ndim() != 2 || (faces.shape(1) != 3 && faces.shape(1) != 4))
        throw py::value_error("faces must be F x 3 or F x 4, not of shape " + shapeText(faces));

    auto handle = std::make_shared<modelHandle>();
    handle->fromArrays = true;
    loadReport& report = handle->report;
    report.opened = true;
    report.notePlace = "row";
    // These count the rows given, before the builder has taken or left out any.
    report.vertexRecords = static_cast<std::uint64_t>(vertices.shape(0));
    report.faceRecords = static_cast<std::uint64_t>(faces.shape(0));
    {
        py::gil_scoped_release release;
        auto model = std::make_unique<meshModel>();
        auto mesh = std::make_unique<meshObject>();
        indexedMeshBuilder builder(*mesh, &report);
        if (vertices.itemsize() == 4)
            addVertices<float>(vertices, builder);
        else
            addVertices<double>(vertices, builder);
        addAnyFaces(faces, builder);
        // Must run before the mesh is tested and moved. The builder refers to the mesh object
        // itself, which stays at the same address when its unique_ptr moves into the model.
        builder.finish();
        // A mesh left without vertices is not added; the empty object list is what the check after
        // this block looks for.
        if (!mesh->vertices.empty())
            model->meshObjects.push_back(std::move(mesh));
        centerModel(*model);
        reportEdgeProblems(*model, report);
        // The pictures name the model where a loaded one shows its file.
        model->sourcePath = "<arrays>";
        handle->model = std::move(model);
    }
    // Thrown after the block has ended, so the GIL is held again. The input had at least one row,
    // so an empty result means that the builder kept none.
    if (handle->model->meshObjects.empty())
        throw py::value_error("the arrays hold no mesh: none of the " +
                              std::to_string(vertices.shape(0)) + " vertices is finite");
    return handle;
}

}  // namespace velmora_python
