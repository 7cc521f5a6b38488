/*
 * Tallies what a reader skipped, with one counter per reason and a short list of notes. skip() is
 * the entry point for readers; isSurfaceReason() later splits the same counters into skipped lines
 * and dropped surfaces, so the two sums together cover every counter once. Each reason's enum
 * value is its index in the array, so a new reason also needs a larger skipReasonCount, a phrase
 * in describe() and, if it drops a surface, a case in isSurfaceReason().
 */
#include "io/load_report.h"

namespace velmora {

const char* describe(skipReason reason) {
    // There is no default case, so a compiler that checks switches over enums can point out a
    // reason without a phrase. The return after the switch serves values outside the enum.
    switch (reason) {
        case skipReason::faceTooFewReferences:
            return "face with fewer than three references";
        case skipReason::faceReferenceNotANumber:
            return "face reference without digits";
        case skipReason::faceReferenceZero:
            return "face reference 0";
        case skipReason::faceReferenceNotYetRead:
            return "face reference to a vertex not read yet";
        case skipReason::faceReferenceBeforeFirst:
            return "relative face reference before the first vertex";
        case skipReason::nurbsNoCurrentSurface:
            return "line outside a START_OBJECT block";
        case skipReason::nurbsTooFewFields:
            return "line with fewer fields than its keyword needs";
        case skipReason::nurbsUnknownKnotDirection:
            return "knots direction is neither u nor v";
        case skipReason::surfaceDegreeBelowOne:
            return "surface degree below 1";
        case skipReason::surfaceNoControlPoints:
            return "surface without control points in a direction";
        case skipReason::surfaceTooFewKnots:
            return "surface with too few knots";
        case skipReason::surfaceTooFewControlPoints:
            return "surface with too few control points";
        case skipReason::surfaceTooLarge:
            return "surface degree value above 64";
        case skipReason::surfaceWeightZeroOrNotFinite:
            return "surface weight sum zero or not finite at a sample";
        case skipReason::vertexNotFinite:
            return "vertex with a non-finite coordinate";
        case skipReason::faceRepeatedVertex:
            return "face that names one vertex twice";
        case skipReason::lineTooLong:
            return "line longer than the limit";
        case skipReason::faceUsesSkippedVertex:
            return "face that uses a skipped vertex";
        case skipReason::surfacePointNotFinite:
            return "surface with a non-finite point";
        case skipReason::faceIndexOutOfRange:
            return "face index outside the vertex list";
        case skipReason::rowTooShort:
            return "row with fewer values than its element declares";
        case skipReason::elementsCutOff:
            return "element rows cut off by the end of the file";
        case skipReason::facetNotThreeVertices:
            return "facet without exactly three vertices";
        case skipReason::faceRepeatsEarlierFace:
            return "face over the corners of an earlier face";
        case skipReason::rowsFewerThanDeclared:
            return "element with fewer rows than declared (the next element's rows follow)";
    }
    return "unknown";
}

bool isSurfaceReason(skipReason reason) {
    // The surface reasons are listed one by one because they are not contiguous in the enum:
    // surfacePointNotFinite stands apart from the others, after several line reasons. A reason not
    // listed here counts as a line.
    switch (reason) {
        case skipReason::surfaceDegreeBelowOne:
        case skipReason::surfaceNoControlPoints:
        case skipReason::surfaceTooFewKnots:
        case skipReason::surfaceTooFewControlPoints:
        case skipReason::surfaceTooLarge:
        case skipReason::surfaceWeightZeroOrNotFinite:
        case skipReason::surfacePointNotFinite:
            return true;
        default:
            return false;
    }
}

void loadReport::skip(skipReason reason, std::uint64_t where) {
    // The counter rises even when the notes are full: after 25 skips the counters add up to 25,
    // but only the first 20 have a note. Lines and surfaces share those 20 places, in the order
    // they were reported.
    ++skipped[static_cast<std::size_t>(reason)];
    if (notes.size() < maxNotes)
        notes.push_back({where, reason});
}

std::uint64_t loadReport::skippedLines() const {
    std::uint64_t sum = 0;
    // The loop relies on the enumerators running from 0 to skipReasonCount - 1 without gaps, so
    // that each index converts back to its reason.
    for (std::size_t i = 0; i < skipReasonCount; ++i)
        if (!isSurfaceReason(static_cast<skipReason>(i)))
            sum += skipped[i];
    return sum;
}

// Complement of skippedLines(): it adds up exactly the counters left out there. With three bad
// lines and one dropped surface, that function gives 3 and this one 1.
std::uint64_t loadReport::skippedSurfaces() const {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < skipReasonCount; ++i)
        if (isSurfaceReason(static_cast<skipReason>(i)))
            sum += skipped[i];
    return sum;
}

}  // namespace velmora
