// make_mesh KIND LEVEL OUT.obj|OUT.ply [--quads]: writes a benchmark mesh (see
// generated_mesh.h) as OBJ, or as binary PLY when OUT ends in .ply, and prints its counts.
// KIND is icosphere or torus; --quads keeps the torus's quads whole.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/generated_mesh.h"

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: make_mesh icosphere|torus LEVEL OUT.obj [--quads]\n");
        return 2;
    }
    const std::string kind = argv[1];
    char* end = nullptr;
    const long level = std::strtol(argv[2], &end, 10);
    const bool quads = argc == 5 && std::string(argv[4]) == "--quads";
    if (*end != '\0' || (argc == 5 && !quads) || (quads && kind != "torus")) {
        std::fprintf(stderr, "make_mesh: bad arguments (--quads is for the torus only)\n");
        return 2;
    }
    const generatedMesh mesh =
        quads ? makeTorus(static_cast<int>(level), true) : makeMesh(kind, static_cast<int>(level));
    if (mesh.corners.empty()) {
        std::fprintf(stderr, "make_mesh: unknown kind or level out of range: %s %s\n", argv[1],
                     argv[2]);
        return 2;
    }
    const std::string comment = kind + " level " + std::to_string(level) + ": " +
                                std::to_string(mesh.positions.size()) + " vertices, " +
                                std::to_string(mesh.faceCount()) + " faces";
    const std::string out = argv[3];
    const bool ply = out.size() > 4 && out.substr(out.size() - 4) == ".ply";
    const std::string error =
        ply ? writeBinaryPly(mesh, out, comment) : writeObj(mesh, out, comment);
    if (!error.empty()) {
        std::fprintf(stderr, "make_mesh: %s: %s\n", argv[3], error.c_str());
        return 1;
    }
    std::printf("%s\n", comment.c_str());
    return 0;
}
