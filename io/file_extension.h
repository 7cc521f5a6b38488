// The text after the last "." of the whole path; empty when there is no "." or the path
// ends in one. Directory separators are not special: a "." in a directory name counts when
// the file name has none.
#pragma once

#include <string>

namespace velmora {

std::string fileExtension(const std::string& path);

// The extension with ASCII letters in lower case, for the formats matched in any case.
std::string lowerCaseExtension(const std::string& extension);

// True for the extensions loadModel reads: "obj" and "nurbs" as written, "ply", "stl" and
// "off" in any letter case.
bool isModelExtension(const std::string& extension);

}  // namespace velmora
