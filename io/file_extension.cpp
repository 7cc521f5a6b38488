#include "io/file_extension.h"

namespace velmora {

std::string fileExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return {};
    return path.substr(dot + 1);
}

std::string lowerCaseExtension(const std::string& extension) {
    std::string lower = extension;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool isModelExtension(const std::string& extension) {
    if (extension == "obj" || extension == "nurbs")
        return true;
    const std::string lower = lowerCaseExtension(extension);
    return lower == "ply" || lower == "stl" || lower == "off";
}

}  // namespace velmora
