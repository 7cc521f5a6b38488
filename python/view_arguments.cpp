/*
 * Checks the view arguments that come from Python and packs them into a pickView, and loads a
 * model from a path argument. The checks return a text that is empty when the value is fine, and
 * refuse turns any other text into a ValueError, so the first bad argument ends the call. All of
 * it needs the GIL, which is let go only while a model is read.
 */
#include "view_arguments.h"

#include <climits>

#include "camera/picture_view_checks.h"
#include "load_error.h"
#include "model_io/model_opening.h"
#include "path_argument.h"
#include "scaled_curvature.h"

namespace py = pybind11;
using namespace velmora;

namespace velmora_python {

void refuse(const std::string& mistake) {
    if (!mistake.empty())
        throw py::value_error(mistake);
}

std::string shown(const py::handle& value) {
    return py::repr(value).cast<std::string>();
}

namespace {

// `size` as (width, height) within the renderer's limits, any Python integers taken.
void checkSize(const py::object& size, pickView& view) {
    long long side[2] = {0, 0};
    if (PySequence_Check(size.ptr()) == 1 && PySequence_Size(size.ptr()) == 2) {
        for (Py_ssize_t k = 0; k < 2; ++k) {
            const py::object item =
                py::reinterpret_steal<py::object>(PySequence_GetItem(size.ptr(), k));
            PyObject* index = item ? PyNumber_Index(item.ptr()) : nullptr;
            if (index == nullptr) {
                // The Python error is dropped and a width of 0 left for sizeMistake to judge, so
                // (800, "x") gets its message instead of a TypeError.
                PyErr_Clear();
                side[0] = 0;
                break;
            }
            int overflow = 0;
            side[k] = PyLong_AsLongLongAndOverflow(index, &overflow);
            Py_DECREF(index);
            // An integer beyond 64 bits is clamped, so 2**70 reaches the limit check as a huge
            // side.
            if (overflow != 0)
                side[k] = overflow > 0 ? LLONG_MAX : LLONG_MIN;
        }
    } else if (PyErr_Occurred() != nullptr) {
        PyErr_Clear();
    }
    refuse(sizeMistake(side[0], side[1], "size", "(width, height)", "(800, 600)", shown(size)));
    view.width = static_cast<int>(side[0]);
    view.height = static_cast<int>(side[1]);
}

}  // namespace

pickView viewArguments(const py::object& size, std::tuple<double, double, double> rotate,
                       double zoom, bool flip, bool fit, const py::object& radius) {
    pickView view;
    checkSize(size, view);
    const double angles[3] = {std::get<0>(rotate), std::get<1>(rotate), std::get<2>(rotate)};
    for (std::size_t k = 0; k < 3; ++k) {
        // Checked as a double, before the narrowing to float.
        refuse(angleMistake(angles[k], "rotate", shown(py::float_(angles[k]))));
        view.rotationDegrees[k] = static_cast<float>(angles[k]);
    }
    refuse(zoomMistake(zoom, "zoom", shown(py::float_(zoom))));
    view.zoom = static_cast<float>(zoom);
    view.flip = flip;
    view.fit = fit;
    view.scale = scaleArgument(radius);
    return view;
}

std::unique_ptr<meshModel> loadModelArgument(const py::object& path) {
    const std::string file = fileSystemPath(path);
    openedModel opened;
    {
        py::gil_scoped_release release;
        opened = openModel(file);
    }
    if (!opened.error.empty())
        raiseLoadError(opened);
    // opened.model is a member, not a local variable, so without std::move the return would try to
    // copy a unique_ptr.
    return std::move(opened.model);
}

}  // namespace velmora_python
