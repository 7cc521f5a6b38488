// Where the viewer's GLSL files are: "resources/shaders" when that directory exists under
// the working directory (the usual case when run from the source tree); otherwise the first
// of <installed data directory>, the same below the executable's prefix (an installation moved
// or made with another prefix: <bin>/../share/velmora), <executable's directory> and its parent
// that holds the shaders in "resources/shaders" or "shaders" below it. When none does,
// "resources/shaders" again, so that the missing-file messages name the usual place.
#pragma once

#include <string>

namespace velmora {

std::string shaderDirectory();

// A directory searched like the installed data directory, before it: for a library loaded
// into a program that is not ours (the Python module), whose executable says nothing about
// where the shaders are. Empty: none (the default).
void setExtraShaderBase(const std::string& dir);

}  // namespace velmora
