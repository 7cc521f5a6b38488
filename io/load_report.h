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
};
inline constexpr std::size_t skipReasonCount = 14;

// A short lower-case phrase such as "face with fewer than three references".
const char* describe(skipReason reason);
// True for the reasons that drop a whole surface rather than one line.
bool isSurfaceReason(skipReason reason);

struct skipNote {
    // 1-based line number; for surface reasons the 1-based surface index.
    std::uint64_t where = 0;
    skipReason reason = skipReason::faceTooFewReferences;
};

struct loadReport {
    static constexpr std::size_t maxNotes = 20;

    // False when the file could not be opened; `openError` then says why.
    bool opened = false;
    std::string openError;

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
