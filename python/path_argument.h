// File names between Python and the core, as open() takes them: a str (with the bytes of a
// name that is not UTF-8 surrogate-escaped, as os.listdir gives them), bytes or any
// os.PathLike become the bytes the system uses; those bytes (and messages holding them)
// become a str again the same way, so a name that is not UTF-8 survives the round trip.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace velmora_python {

// The bytes of `pathLike` (os.fsencode); raises TypeError for anything else, as open() does.
std::string fileSystemPath(const pybind11::handle& pathLike);
// `text` as a str (os.fsdecode): bytes that are not UTF-8 become surrogates.
pybind11::str fileSystemText(const std::string& text);

}  // namespace velmora_python
