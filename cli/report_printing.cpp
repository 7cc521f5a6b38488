/*
 * Prints a load report from the general to the particular: line counts, repairs, skipped totals,
 * totals per reason and single notes. Repair counts of zero are left out, and a report with
 * nothing skipped ends early.
 */
#include "cli/report_printing.h"

using namespace velmora;

void printReport(std::ostream& out, const loadReport& report) {
    out << "lines: " << report.lines << " read, " << report.ignoredLines
        << " blank or of other record types\n";
    if (report.surfacesRead)
        out << "surfaces: " << report.surfacesRead << " read, " << report.surfacesMeshed
            << " tessellated\n";
    if (report.verticesPadded)
        out << "vertex records with missing coordinates (set to 0): " << report.verticesPadded
            << "\n";
    if (report.verticesCopied)
        out << "vertices copied into the mesh of a face that uses them: " << report.verticesCopied
            << "\n";
    if (report.polygonsFanned)
        out << "polygons with five or more corners added as triangle fans: "
            << report.polygonsFanned << "\n";
    const std::uint64_t lines = report.skippedLines();
    const std::uint64_t surfaces = report.skippedSurfaces();
    if (lines == 0 && surfaces == 0) {
        out << "skipped: nothing\n";
        return;
    }
    out << "skipped: " << lines << (lines == 1 ? " line" : " lines") << ", " << surfaces
        << (surfaces == 1 ? " surface" : " surfaces") << "\n";
    // Casting the index to skipReason requires the enumerators to run from 0 to skipReasonCount -
    // 1 without gaps.
    for (std::size_t k = 0; k < skipReasonCount; ++k) {
        const auto reason = static_cast<skipReason>(k);
        if (report.count(reason))
            out << "  " << describe(reason) << ": " << report.count(reason) << "\n";
    }
    for (const skipNote& note : report.notes)
        out << "  " << (isSurfaceReason(note.reason) ? "surface " : "line ") << note.where << ": "
            << describe(note.reason) << "\n";
    // The dots show that there are more skipped items than notes: 25 lines and 1 surface with 20
    // notes give 26 > 20.
    if (lines + surfaces > report.notes.size())
        out << "  ...\n";
}
