// What a reader skipped or repaired while loading one file, so that a caller can tell the
// user. The viewer ignores it; velmora-cli prints it.
//
// Counts cover the whole file; `notes` keeps the first few skipped lines and surfaces with
// their line number (surfaces: their 1-based index in the file) so that the report stays
// small for a file with millions of bad lines.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

enum class skipReason {
    // OBJ face records, each skipping one line.
    faceTooFewReferences,
    faceReferenceNotANumber,
    faceReferenceZero,
    faceReferenceNotYetRead,
    faceReferenceBeforeFirst,
    // .nurbs lines.
    nurbsNoCurrentSurface,
    nurbsTooFewFields,
    nurbsUnknownKnotDirection,
    // .nurbs surfaces that yield no mesh.
    surfaceDegreeBelowOne,
    surfaceNoControlPoints,
    surfaceTooFewKnots,
    surfaceTooFewControlPoints,
    surfaceTooLarge,
    surfaceWeightZeroOrNotFinite,
    // Records of any reader.
    vertexNotFinite,
    faceRepeatedVertex,
    lineTooLong,
    // A face that names a vertex skipped for one of the reasons above.
    faceUsesSkippedVertex,
    // A .nurbs surface with an infinite or not-a-number point (location or control point).
    surfacePointNotFinite,
    // PLY, STL and OFF records.
    faceIndexOutOfRange,
    rowTooShort,
    elementsCutOff,
    facetNotThreeVertices,
    // A face over the same corners as an earlier face of its mesh, in either winding.
    faceRepeatsEarlierFace,
    // PLY and OFF text: an element ended before its declared count, where a row of the next
    // element's shape came (its rows are read as that element's).
    rowsFewerThanDeclared,
};
inline constexpr std::size_t skipReasonCount = 25;

// A short lower-case phrase such as "face with fewer than three references".
const char* describe(skipReason reason);
// True for the reasons that drop a whole surface rather than one line.
bool isSurfaceReason(skipReason reason);

struct skipNote {
    // 1-based line number (a byte offset where the report's notePlace says so); for surface
    // reasons the 1-based surface index.
    std::uint64_t where = 0;
    skipReason reason = skipReason::faceTooFewReferences;
};

struct loadReport {
    static constexpr std::size_t maxNotes = 20;

    // False when the file could not be opened; `openError` then says why.
    bool opened = false;
    std::string openError;
    // True when memory ran out while reading; the model is then left empty.
    bool outOfMemory = false;
    // True when the load was stopped on request (mesh/work_progress.h); the model is then
    // left empty.
    bool cancelled = false;

    std::uint64_t lines = 0;
    // Lines of record types the reader does not handle (vn, vt, g, comments, ...) and
    // blank lines.
    std::uint64_t ignoredLines = 0;
    // OBJ vertex records with fewer than three coordinates (the missing ones became 0).
    std::uint64_t verticesPadded = 0;
    // Vertices of another object copied into the mesh of a face that uses them.
    std::uint64_t verticesCopied = 0;
    // OBJ faces with five or more corners, added as triangle fans.
    std::uint64_t polygonsFanned = 0;
    // .nurbs surfaces read, and those that yielded a mesh.
    std::uint64_t surfacesRead = 0;
    std::uint64_t surfacesMeshed = 0;

    // PLY, STL and OFF: the format read ("PLY binary little-endian"), empty for OBJ and
    // .nurbs; and why a file that opened could not be read at all (a broken header), empty
    // when it could.
    std::string format;
    std::string formatError;
    // What a note's `where` counts: "line" in text files, "byte" (0-based offset) in binary
    // ones.
    std::string notePlace = "line";
    // Vertex and face records the file holds (PLY, STL facets, OFF).
    std::uint64_t vertexRecords = 0;
    std::uint64_t faceRecords = 0;
    // Properties and elements read past without use, one entry each ("vertex: nx",
    // "element edge: 12").
    std::vector<std::string> readPast;
    // Vertices merged into an earlier vertex at the same position (STL corners, or any
    // format loaded with welding).
    std::uint64_t verticesWelded = 0;
    // What the faces that were kept make of their edges (io/edge_check.h): edges with more
    // than two faces, faces turned around to match the winding of a face before them, and
    // edges whose two faces still run along them the same way.
    std::uint64_t nonManifoldEdges = 0;
    std::uint64_t facesReversed = 0;
    std::uint64_t windingConflicts = 0;

    std::array<std::uint64_t, skipReasonCount> skipped{};
    std::vector<skipNote> notes;

    void skip(skipReason reason, std::uint64_t where);
    std::uint64_t count(skipReason reason) const {
        return skipped[static_cast<std::size_t>(reason)];
    }
    // Lines skipped (all line reasons) and surfaces dropped.
    std::uint64_t skippedLines() const;
    std::uint64_t skippedSurfaces() const;
};

}  // namespace velmora
