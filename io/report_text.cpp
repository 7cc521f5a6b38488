/*
 * Turns the counters of a loadReport into text for people: reportSummary joins the ones that are
 * not zero into a single line, and printReport writes a fuller account to a stream, ending with
 * the skips by reason and by place. Both take an empty format name to mean that the load is
 * described in lines, and any other to mean records. The report is only read, so either can be
 * called at any time and more than once.
 */
#include "io/report_text.h"

namespace velmora {

namespace {

// Adds nothing for a count of zero, so the separator depends on what `out` already holds and not
// on the position of the call. Counts of 3, 0 and 2 give "3 lines skipped, 2 vertices padded".
void addCount(std::string& out, std::uint64_t count, const char* one, const char* many) {
    if (count == 0)
        return;
    if (!out.empty())
        out += ", ";
    out += std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string reportSummary(const loadReport& report) {
    std::string out;
    const bool text = report.format.empty();
    addCount(out, report.skippedLines(), text ? "line skipped" : "record skipped",
             text ? "lines skipped" : "records skipped");
    addCount(out, report.skippedSurfaces(), "surface skipped", "surfaces skipped");
    addCount(out, report.verticesPadded, "vertex padded", "vertices padded");
    addCount(out, report.verticesCopied, "vertex copied", "vertices copied");
    return out;
}

void printReport(std::ostream& out, const loadReport& report) {
    if (report.format.empty()) {
        out << "lines: " << report.lines << " read, " << report.ignoredLines
            << " blank or of other record types\n";
    } else {
        out << "format: " << report.format << "\n";
        out << "records: " << report.vertexRecords << " vertices, " << report.faceRecords
            << " faces\n";
    }
    if (!report.readPast.empty()) {
        out << "read past:";
        // Comparing addresses finds the first entry even when the same name appears twice in the
        // list.
        for (const std::string& name : report.readPast)
            out << (&name == &report.readPast.front() ? " " : ", ") << name;
        out << "\n";
    }
    if (report.verticesWelded)
        out << "vertices welded into an earlier one at the same position: " << report.verticesWelded
            << "\n";
    if (report.surfacesRead)
        out << "surfaces: " << report.surfacesRead << " read, " << report.surfacesMeshed
            << " tessellated\n";
    if (report.verticesPadded)
        out << "vertex records with missing coordinates (set to 0): " << report.verticesPadded
            << "\n";
    if (report.verticesCopied)
        out << "vertices copied into the mesh of a face that uses them: " << report.verticesCopied
            << "\n";
    if (report.nonManifoldEdges)
        out << "edges shared by more than two faces: " << report.nonManifoldEdges << "\n";
    if (report.facesReversed)
        out << "faces turned around to match the winding of their neighbours: "
            << report.facesReversed << "\n";
    if (report.windingConflicts)
        out << "edges whose two faces run along them the same way: " << report.windingConflicts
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
    if (report.format.empty())
        out << "skipped: " << lines << (lines == 1 ? " line" : " lines") << ", " << surfaces
            << (surfaces == 1 ? " surface" : " surfaces") << "\n";
    else
        out << "skipped: " << lines << (lines == 1 ? " record" : " records") << "\n";
    // Goes through the reasons in the order of the enum, so the breakdown does not depend on the
    // order in which the skips happened. The cast relies on the reasons being numbered from 0
    // without gaps.
    for (std::size_t k = 0; k < skipReasonCount; ++k) {
        const auto reason = static_cast<skipReason>(k);
        if (report.count(reason))
            out << "  " << describe(reason) << ": " << report.count(reason) << "\n";
    }
    for (const skipNote& note : report.notes)
        out << "  " << (isSurfaceReason(note.reason) ? "surface" : report.notePlace) << " "
            << note.where << ": " << describe(note.reason) << "\n";
    // The notes can be fewer than the skips counted: with 25 skips and 20 notes the dots show that
    // the list of places is not complete.
    if (lines + surfaces > report.notes.size())
        out << "  ...\n";
}

}  // namespace velmora
