// Builds one mesh from a vertex list and faces given as 0-based indices into it, the way
// the PLY, STL and OFF readers deliver them, with the OBJ reader's conventions: vertex
// number k of the file gets id k + 1, a triangle or quad is added as it is, a polygon of
// five or more corners as the fan (0, k, k + 1), and faces reach the mesh in runs in file
// order. Every face is checked here before the mesh sees it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "io/load_report.h"
#include "mesh/mesh_object.h"

namespace velmora {

class indexedMeshBuilder {
public:
    indexedMeshBuilder(meshObject& mesh, loadReport* report) : mesh_(mesh), report_(report) {}

    // The next vertex of the file. One with a non-finite coordinate is skipped and counted;
    // it keeps its number, and faces that use it are skipped.
    void addVertex(double x, double y, double z, std::uint64_t where);
    // The next vertex of the file could not be read; its reason is counted by the caller.
    void skipVertex();
    std::uint64_t vertexCount() const { return nextIndex_; }

    // A face over vertex indices. Skipped and counted when it has fewer than three
    // corners, an index is negative or not below vertexCount(), it uses a skipped vertex
    // or names one vertex twice, or repeats the corners of an earlier face.
    void addFace(std::span<const std::int64_t> corners, std::uint64_t where);

    // Hands the faces still waiting to the mesh; call once after the last face.
    void finish();

private:
    static constexpr std::size_t kFaceRun = 256;

    void queue(const meshObject::faceCorners& face, std::uint64_t where);
    void skip(skipReason reason, std::uint64_t where);
    bool hasRepeat(std::span<const std::int64_t> corners);

    meshObject& mesh_;
    loadReport* report_;
    std::uint64_t nextIndex_ = 0;
    // One flag per vertex, kept only once a vertex has been skipped.
    std::vector<bool> skipped_;
    std::vector<meshObject::faceCorners> pending_;
    std::vector<std::int64_t> sorted_;
    // Where each waiting face was read, for the report of one left out as a repeat.
    std::vector<std::uint64_t> pendingWhere_;
    std::vector<std::size_t> repeats_;
    bool repeatCounted_ = false;
    std::uint64_t lastRepeat_ = 0;
};

}  // namespace velmora
