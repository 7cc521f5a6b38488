// tinyobj_parse FILE: the time tinyobjloader takes to parse an OBJ file (LoadObj alone, with
// its default triangulation), on one line that compare_peers.sh reads:
//   parse_s=1.402 vertices=655362 faces=1310720
// Built by compare_peers.sh against Debian's libtinyobjloader-dev, never by the project's
// CMake.
#include <tiny_obj_loader.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tinyobj_parse FILE\n");
        return 2;
    }
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warning;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = tinyobj::LoadObj(&attrib, &shapes, &materials, &warning, &error, argv[1]);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
        std::fprintf(stderr, "tinyobj_parse: cannot parse %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::size_t faces = 0;
    for (const auto& shape : shapes)
        faces += shape.mesh.num_face_vertices.size();
    std::printf("parse_s=%.4f vertices=%zu faces=%zu\n", seconds, attrib.vertices.size() / 3,
                faces);
    return 0;
}
