/*
 * Finds edges that break a surface by gathering, at each vertex, the face edges that lead to
 * vertices of larger id, then sorting them so that equal edges lie side by side. Each edge is thus
 * judged once, at its smaller end. The per-mesh result is summed into the load report together
 * with the meshes' own count of turned faces.
 */
#include "io/edge_check.h"

#include <algorithm>
#include <vector>

namespace velmora {

edgeProblems findEdgeProblems(const meshObject& mesh) {
    edgeProblems problems;
    // Per vertex u, one entry per face edge from u to a vertex of larger id: that id, and
    // whether the face runs u -> w (true) or w -> u.
    std::vector<std::pair<std::uint64_t, bool>> edges;
    for (const auto& [id, vertex] : mesh.vertices) {
        edges.clear();
        for (const meshFace* face : vertex->faces) {
            const std::size_t n = face->vertices.size();
            for (std::size_t k = 0; k < n; ++k) {
                if (face->vertices[k] != vertex.get())
                    continue;
                // The modulo wraps the last corner to the first; adding n before subtracting keeps
                // the unsigned index from wrapping below zero, so k = 0 in a triangle gives corner
                // 2.
                const meshVertex* next = face->vertices[(k + 1) % n];
                const meshVertex* prev = face->vertices[(k + n - 1) % n];
                if (next->id > id)
                    edges.emplace_back(next->id, true);
                if (prev->id > id)
                    edges.emplace_back(prev->id, false);
                break;
            }
        }
        std::sort(edges.begin(), edges.end());
        for (std::size_t first = 0; first < edges.size();) {
            std::size_t last = first + 1;
            while (last < edges.size() && edges[last].first == edges[first].first)
                ++last;
            const std::size_t faces = last - first;
            // Faces (1,2,3) and (1,2,4) both leave (2, true) at vertex 1, a winding conflict;
            // (1,2,3) and (2,1,4) leave one true and one false, which agree. A single entry is a
            // border edge and counts as neither.
            if (faces > 2)
                ++problems.nonManifold;
            else if (faces == 2 && edges[first].second == edges[first + 1].second)
                ++problems.windingConflicts;
            first = last;
        }
    }
    return problems;
}

void reportEdgeProblems(const meshModel& model, loadReport& report) {
    // Reset first, so that a second call on the same report does not add to the earlier sums.
    report.nonManifoldEdges = 0;
    report.windingConflicts = 0;
    report.facesReversed = 0;
    for (const auto& mesh : model.meshObjects) {
        const edgeProblems problems = findEdgeProblems(*mesh);
        report.nonManifoldEdges += problems.nonManifold;
        report.windingConflicts += problems.windingConflicts;
        report.facesReversed += mesh->facesReversed;
    }
}

}  // namespace velmora
