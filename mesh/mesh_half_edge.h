// A directed edge of a face loop. All links are non-owning; the mesh owns every record.
#pragma once

#include "mesh/detail/record_pool.h"

namespace velmora {

struct meshVertex;
struct meshFace;

struct meshHalfEdge {
    VELMORA_POOLED_RECORD(meshHalfEdge)

    meshVertex* from = nullptr;
    meshVertex* to = nullptr;
    meshFace* face = nullptr;
    // The half-edge of the neighbouring face running the other way, or null on a boundary.
    meshHalfEdge* twin = nullptr;
    meshHalfEdge* next = nullptr;
    meshHalfEdge* prev = nullptr;
};

}  // namespace velmora
