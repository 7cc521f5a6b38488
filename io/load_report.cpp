#include "io/load_report.h"

namespace velmora {

const char* describe(skipReason reason) {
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
    }
    return "unknown";
}

bool isSurfaceReason(skipReason reason) {
    return static_cast<int>(reason) >= static_cast<int>(skipReason::surfaceDegreeBelowOne);
}

void loadReport::skip(skipReason reason, std::uint64_t where) {
    ++skipped[static_cast<std::size_t>(reason)];
    if (notes.size() < maxNotes)
        notes.push_back({where, reason});
}

std::uint64_t loadReport::skippedLines() const {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < skipReasonCount; ++i)
        if (!isSurfaceReason(static_cast<skipReason>(i)))
            sum += skipped[i];
    return sum;
}

std::uint64_t loadReport::skippedSurfaces() const {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < skipReasonCount; ++i)
        if (isSurfaceReason(static_cast<skipReason>(i)))
            sum += skipped[i];
    return sum;
}

}  // namespace velmora
