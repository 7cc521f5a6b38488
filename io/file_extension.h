// The text after the last "." of the whole path; empty when there is no "." or the path
// ends in one. Directory separators are not special: a "." in a directory name counts when
// the file name has none.
#pragma once

#include <string>

namespace velmora {

std::string fileExtension(const std::string& path);

}  // namespace velmora
