/*
 * Converts file names between Python objects and system bytes with Python's own file system
 * encoding. Both directions need the GIL.
 */
#include "path_argument.h"

namespace py = pybind11;

namespace velmora_python {

std::string fileSystemPath(const py::handle& pathLike) {
    const py::bytes encoded = py::module_::import("os").attr("fsencode")(pathLike);
    return std::string(encoded);
}

py::str fileSystemText(const std::string& text) {
    PyObject* decoded =
        PyUnicode_DecodeFSDefaultAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
    if (decoded == nullptr)
        throw py::error_already_set();
    // Takes over the new reference the decoder returned.
    return py::reinterpret_steal<py::str>(decoded);
}

}  // namespace velmora_python
