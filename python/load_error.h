// The Python exception for a file velmora-cli would refuse, with the CLI's reason text.
#pragma once

#include "model_io/model_opening.h"

namespace velmora_python {

// Sets the Python error for `opened.error` and throws pybind11::error_already_set:
// FileNotFoundError, IsADirectoryError or PermissionError (errno set) when the OS refused
// the file, another OSError for other OS reasons, MemoryError when memory ran out while
// loading, ValueError for a file that is not a model file or holds no mesh.
[[noreturn]] void raiseLoadError(const velmora::openedModel& opened);

}  // namespace velmora_python
