/*
 * Returns the first directory that qualifies: the one under the working directory, then those
 * below each base, in the order the bases were added. The lookups take an error code, so a path
 * that cannot be examined counts as no match instead of throwing.
 */
#include "render/shader_directory.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace velmora {

namespace fs = std::filesystem;

namespace {

// The static is made on first use, so the setter also works during another file's static
// initialisation.
std::string& extraShaderBase() {
    static std::string base;
    return base;
}

}  // namespace

void setExtraShaderBase(const std::string& dir) {
    extraShaderBase() = dir;
}

std::string shaderDirectory() {
    const std::string relative = "resources/shaders";
    std::error_code ec;
    if (fs::is_directory(relative, ec))
        return relative;

    std::vector<fs::path> bases;
    if (!extraShaderBase().empty())
        bases.emplace_back(extraShaderBase());
#ifdef VELMORA_DATA_DIR
    bases.emplace_back(VELMORA_DATA_DIR);
#endif
    // Linux's link to the running executable; if it cannot be read, the three bases derived from
    // it are left out.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path()) {
        // For /opt/v/bin/app the bases are /opt/v/share/velmora, /opt/v/bin and /opt/v.
        bases.push_back(exe.parent_path().parent_path() / "share" / "velmora");
        bases.push_back(exe.parent_path());
        bases.push_back(exe.parent_path().parent_path());
    }
    for (const fs::path& base : bases) {
        for (const char* below : {"resources/shaders", "shaders"}) {
            const fs::path dir = base / below;
            // One file stands for the whole set: a directory without it is passed over.
            if (fs::is_regular_file(dir / "mesh_tools_VertexShader.glsl", ec))
                return dir.string();
        }
    }
    return relative;
}

}  // namespace velmora
