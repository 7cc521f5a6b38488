// openmesh_read FILE: the time OpenMesh takes to read a mesh file (OBJ, or binary PLY) into its
// triangle half-edge mesh (IO::read_mesh alone, format by extension), on one line that
// compare_peers.sh reads:
//   read_s=2.512 vertices=655362 faces=1310720
// Built by compare_peers.sh against Debian's libopenmesh-dev, never by the project's CMake.
#include <OpenMesh/Core/IO/MeshIO.hh>
#include <OpenMesh/Core/Mesh/TriMesh_ArrayKernelT.hh>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: openmesh_read FILE\n");
        return 2;
    }
    OpenMesh::TriMesh_ArrayKernelT<> mesh;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = OpenMesh::IO::read_mesh(mesh, argv[1]);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
        std::fprintf(stderr, "openmesh_read: cannot read %s\n", argv[1]);
        return 1;
    }
    std::printf("read_s=%.4f vertices=%zu faces=%zu\n", seconds, mesh.n_vertices(), mesh.n_faces());
    return 0;
}
