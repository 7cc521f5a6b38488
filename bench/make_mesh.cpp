// make_mesh KIND LEVEL OUT.obj|OUT.ply [--quads]: writes a benchmark mesh (see
// generated_mesh.h) as OBJ, or as binary PLY when OUT ends in .ply, and prints its counts.
// KIND is icosphere or torus; --quads keeps the torus's quads whole.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "shapes/generated_mesh.h"

using namespace velmora;

int main(int argc, char** argv) {
    CLI::App app{"Writes a benchmark mesh as OBJ or binary PLY and prints its counts", "make_mesh"};
    std::string kind;
    int level = 0;
    std::string out;
    bool quads = false;
    app.add_option("KIND", kind, "Surface")
        ->required()
        ->check(CLI::IsMember({"icosphere", "torus"}));
    app.add_option("LEVEL", level, "Subdivision level (see generated_mesh.h)")->required();
    app.add_option("OUT", out, "OBJ file to write, or binary PLY for a name ending in .ply")
        ->required();
    app.add_flag("--quads", quads, "Keep the torus's quads whole");
    try {
        app.parse(argc, argv);
        if (quads && kind != "torus")
            throw CLI::ValidationError("--quads", "is for the torus only");
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    const generatedMesh mesh = quads ? makeTorus(level, true) : makeMesh(kind, level);
    if (mesh.corners.empty()) {
        std::fprintf(stderr, "make_mesh: level out of range: %s %d\n", kind.c_str(), level);
        return 2;
    }
    const std::string comment = kind + " level " + std::to_string(level) + ": " +
                                std::to_string(mesh.positions.size()) + " vertices, " +
                                std::to_string(mesh.faceCount()) + " faces";
    const bool ply = out.size() > 4 && out.substr(out.size() - 4) == ".ply";
    const std::string error =
        ply ? writeBinaryPly(mesh, out, comment) : writeObj(mesh, out, comment);
    if (!error.empty()) {
        std::fprintf(stderr, "make_mesh: %s: %s\n", out.c_str(), error.c_str());
        return 1;
    }
    std::printf("%s\n", comment.c_str());
    return 0;
}
