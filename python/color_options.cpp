/*
 * Turns the Python colour arguments into the settings used for drawing and export, with ValueError
 * for a value that does not fit. colorOptions is the outermost step: it resolves the class map
 * name, then lets scalarOptions read scalar, range and symmetric, which finds the quantity through
 * quantityArgument. No state is kept between calls.
 */
#include "color_options.h"

#include <cmath>
#include <string>

namespace py = pybind11;
using namespace velmora;

namespace velmora_python {

vertexQuantity quantityArgument(const py::object& name) {
    if (py::isinstance<py::str>(name)) {
        std::string text = name.cast<std::string>();
        // The dict key of Mesh.curvature() names it too.
        if (text == "shape_index")
            text = "shape-index";
        if (const auto q = quantityFromName(text))
            return *q;
    }
    // Reached by a non-string as well as by an unknown name; repr keeps the two apart in the
    // message, 3 against '3'.
    throw py::value_error(
        "quantity must be one of \"K\", \"H\", \"k1\", \"k2\", \"kmax\", "
        "\"kmin\", \"shape-index\", \"curvedness\", not " +
        py::repr(name).cast<std::string>());
}

std::optional<scalarMapSettings> scalarOptions(const py::object& scalar, const py::object& range,
                                               const py::object& symmetric, bool includeBoundary) {
    // Without a scalar the other two are refused rather than ignored, and range "auto" counts as
    // given here.
    if (scalar.is_none()) {
        if (!range.is_none())
            throw py::value_error("range needs scalar");
        if (!symmetric.is_none())
            throw py::value_error("symmetric needs scalar");
        return std::nullopt;
    }
    scalarMapSettings s = defaultScalarMapSettings(quantityArgument(scalar));
    // None keeps the quantity's default set above. Only a real bool passes, so 0 and 1 are
    // refused.
    if (!symmetric.is_none()) {
        if (!py::isinstance<py::bool_>(symmetric))
            throw py::value_error("symmetric must be None, True or False, not " +
                                  py::repr(symmetric).cast<std::string>());
        s.symmetric = symmetric.cast<bool>();
    }
    s.includeBoundary = includeBoundary;
    const bool automatic =
        range.is_none() || (py::isinstance<py::str>(range) && range.cast<std::string>() == "auto");
    if (!automatic) {
        // NaN marks a bound as unread, so every failure below ends in the one check after the
        // loop: (1, "a") leaves bounds[1] NaN and is refused.
        double bounds[2] = {NAN, NAN};
        if (!py::isinstance<py::str>(range) && PySequence_Check(range.ptr()) == 1 &&
            PySequence_Size(range.ptr()) == 2) {
            for (Py_ssize_t k = 0; k < 2; ++k) {
                const py::object item =
                    py::reinterpret_steal<py::object>(PySequence_GetItem(range.ptr(), k));
                const double value = item ? PyFloat_AsDouble(item.ptr()) : NAN;
                // The error flag decides, not the value, since PyFloat_AsDouble returns -1 on
                // failure and -1 is also a valid bound. Clearing it lets the ValueError below
                // replace Python's own error.
                if (PyErr_Occurred() != nullptr)
                    PyErr_Clear();
                else
                    bounds[k] = value;
            }
        } else if (PyErr_Occurred() != nullptr) {
            PyErr_Clear();
        }
        if (!std::isfinite(bounds[0]) || !std::isfinite(bounds[1]) || !(bounds[0] < bounds[1]))
            throw py::value_error("range needs (lo, hi) with finite lo < hi, or \"auto\", not " +
                                  py::repr(range).cast<std::string>());
        s.autoRange = false;
        s.manualRange = {bounds[0], bounds[1]};
    }
    return s;
}

colorChoice colorOptions(const std::optional<std::string>& map, const py::object& scalar,
                         const py::object& range, const py::object& symmetric,
                         bool includeBoundary) {
    colorChoice colors;
    if (map) {
        const auto mode = classMapNamed(*map);
        if (!mode)
            throw py::value_error("map must be None, \"gauss\", \"mean\" or \"k1k2\", not \"" +
                                  *map + "\"");
        colors.mode = *mode;
    }
    if (const auto settings = scalarOptions(scalar, range, symmetric, includeBoundary)) {
        // Tested after scalarOptions, so a bad scalar or range is reported before the clash with
        // map.
        if (map)
            throw py::value_error("scalar excludes map: one colour map at a time");
        colors = {colorMode::scalar, *settings};
    }
    return colors;
}

}  // namespace velmora_python
