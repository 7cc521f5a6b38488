#include "load_error.h"

#include <pybind11/pybind11.h>

#include <cerrno>
#include <cstring>

#include "path_argument.h"

namespace py = pybind11;

namespace velmora_python {

namespace {

// The errno whose text the reader stored, or 0. The report keeps only strerror's text.
int errnoOf(const std::string& text) {
    for (const int code : {ENOENT, EISDIR, EACCES, EPERM, ENOTDIR, ENAMETOOLONG, ELOOP, EIO})
        if (text == std::strerror(code))
            return code;
    return 0;
}

}  // namespace

void raiseLoadError(const velmora::openedModel& opened) {
    const bool osRefused =
        opened.model == nullptr && !opened.report.opened && !opened.report.openError.empty();
    py::object builtins = py::module_::import("builtins");
    py::object type = builtins.attr("ValueError");
    int code = 0;
    if (osRefused) {
        code = errnoOf(opened.report.openError);
        const char* name = "OSError";
        if (code == ENOENT)
            name = "FileNotFoundError";
        else if (code == EISDIR)
            name = "IsADirectoryError";
        else if (code == EACCES || code == EPERM)
            name = "PermissionError";
        type = builtins.attr(name);
    }
    if (opened.report.outOfMemory)
        type = builtins.attr("MemoryError");
    // One argument keeps str(error) the CLI's text; errno is still there for code to test.
    py::object error = type(fileSystemText(opened.error));
    if (code != 0)
        error.attr("errno") = code;
    PyErr_SetObject(type.ptr(), error.ptr());
    throw py::error_already_set();
}

}  // namespace velmora_python
