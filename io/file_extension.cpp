/*
 * Cuts the path after its last dot: "a.tar.gz" gives "gz".
 */
#include "io/file_extension.h"

namespace velmora {

std::string fileExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return {};
    return path.substr(dot + 1);
}

}  // namespace velmora
