/*
 * Reads a line-based text format of NURBS surfaces into nurbsSurface objects. readNurbsStream()
 * works as a small state machine: START_OBJECT makes a new current surface, END_OBJECT clears it,
 * and known keyword lines between them are checked for length and passed to applyLine(). Bad lines
 * are counted or reported and then passed over, so one of them does not stop the rest. Values are
 * stored as read, without checking that degrees, knots and points agree.
 */
#include "io/nurbs_reader.h"

#include <cstddef>
#include <fstream>

#include "io/model_file.h"
#include "io/number_parsing.h"
#include "io/split.h"
#include "io/text_encoding.h"

namespace velmora {

namespace {

// Fields a keyword line needs, the keyword included; 0 for an unknown keyword.
std::size_t fieldsNeeded(const std::string& keyword) {
    // The keyword and the 16 entries of a 4 by 4 matrix.
    if (keyword == "matrix_world")
        return 17;
    if (keyword == "location" || keyword == "rotation" || keyword == "scale")
        return 4;
    if (keyword == "degree" || keyword == "num_ctrl_pts")
        return 3;
    // Only the keyword and direction are required, so a line without values is accepted and leaves
    // that knot list empty.
    if (keyword == "knots")
        return 2;
    // The keyword, two indices and four coordinates.
    if (keyword == "point")
        return 7;
    return 0;
}

// "-1" parses to 4294967295 and becomes -1 again here. A magnitude too large for 32 unsigned bits
// also ends as -1, and text without digits gives 0.
std::int32_t toInt32(const std::string& field) {
    // The unsigned 32-bit value is kept bit for bit in the signed field.
    return static_cast<std::int32_t>(parseUnsigned32(field.c_str()));
}

void readVector3(const std::vector<std::string>& fields, base_math::basevector<double, 3>& out) {
    for (std::size_t k = 1; k <= 3; ++k)
        out[k] = parseReal(fields[k].c_str());
}

// The caller must have checked the line against fieldsNeeded(), because the fields are indexed
// here without bounds checks.
void applyLine(const std::vector<std::string>& fields, nurbsSurface& surface, loadReport* report,
               std::uint64_t lineNumber) {
    const std::string& keyword = fields[0];
    if (keyword == "matrix_world") {
        // Values fill the matrix row by row with zero-based indices: field 7 goes to row 1, column
        // 2.
        for (std::size_t k = 1; k <= 16; ++k)
            surface.matrix_world((k - 1) / 4, (k - 1) % 4) = parseReal(fields[k].c_str());
    } else if (keyword == "location") {
        readVector3(fields, surface.location);
    } else if (keyword == "rotation") {
        readVector3(fields, surface.rotation);
    } else if (keyword == "scale") {
        readVector3(fields, surface.scale);
    } else if (keyword == "degree") {
        surface.degree_u = toInt32(fields[1]);
        surface.degree_v = toInt32(fields[2]);
    } else if (keyword == "num_ctrl_pts") {
        surface.num_ctrl_pts_u = toInt32(fields[1]);
        surface.num_ctrl_pts_v = toInt32(fields[2]);
    } else if (keyword == "knots") {
        // Only the first character counts; an empty field gives a NUL, which matches neither
        // direction.
        const char direction = fields[1].empty() ? '\0' : fields[1][0];
        std::vector<double>* knots = direction == 'u'   ? &surface.knots_u
                                     : direction == 'v' ? &surface.knots_v
                                                        : nullptr;
        if (!knots) {
            if (report)
                report->skip(skipReason::nurbsUnknownKnotDirection, lineNumber);
            return;
        }
        // A repeated knots line replaces the earlier list for its direction, whereas point lines
        // accumulate.
        knots->clear();
        for (std::size_t k = 2; k < fields.size(); ++k)
            knots->push_back(parseReal(fields[k].c_str()));
    } else if (keyword == "point") {
        // The two indices are read as the format defines them but do not place the point.
        base_math::basevector<double, 4> point;
        // The coordinates are fields 3 to 6, after the keyword and both indices.
        for (std::size_t k = 1; k <= 4; ++k)
            point[k] = parseReal(fields[k + 2].c_str());
        surface.control_points.push_back(point);
    }
}

}  // namespace

// Appends to surfaces and leaves what is already there. The report may be null.
void readNurbsStream(std::istream& in, std::vector<std::unique_ptr<nurbsSurface>>& surfaces,
                     loadReport* report) {
    nurbsSurface* current = nullptr;
    modelLineReader lines(in);
    std::string line;
    std::uint64_t lineNumber = 0;
    while (lines.next(line)) {
        // Counted before any check, so reported numbers are 1-based and include blank and skipped
        // lines.
        ++lineNumber;
        if (lines.tooLong()) {
            if (report)
                report->skip(skipReason::lineTooLong, lineNumber);
            continue;
        }
        const std::vector<std::string> fields =
            line.empty() ? std::vector<std::string>{} : split(line, ' ');
        if (fields.empty()) {
            if (report)
                ++report->ignoredLines;
            continue;
        }
        const std::string& keyword = fields[0];
        if (keyword == "START_OBJECT") {
            surfaces.push_back(std::make_unique<nurbsSurface>());
            // This pointer stays valid when the vector grows, since only the owning pointers move.
            // A START_OBJECT without a preceding END_OBJECT simply switches to the new surface.
            current = surfaces.back().get();
            if (report)
                ++report->surfacesRead;
            continue;
        }
        if (keyword == "END_OBJECT") {
            // The finished surface stays in the list; data lines before the next START_OBJECT are
            // skipped and reported.
            current = nullptr;
            continue;
        }
        const std::size_t needed = fieldsNeeded(keyword);
        // Tested before the current surface, so an unknown keyword outside an object counts as
        // ignored, not as an error.
        if (needed == 0) {
            if (report)
                ++report->ignoredLines;
            continue;
        }
        if (!current) {
            if (report)
                report->skip(skipReason::nurbsNoCurrentSurface, lineNumber);
            continue;
        }
        // Extra fields are tolerated; only a short line is dropped.
        if (fields.size() < needed) {
            if (report)
                report->skip(skipReason::nurbsTooFewFields, lineNumber);
            continue;
        }
        applyLine(fields, *current, report, lineNumber);
    }
    if (report) {
        report->lines = lineNumber;
        // UTF-16 text gives no lines, so without this message it would look like an empty file.
        if (lines.utf16())
            report->formatError = kUtf16Text;
    }
}

bool readNurbsFile(const std::string& path, std::vector<std::unique_ptr<nurbsSurface>>& surfaces) {
    return readNurbsFile(path, surfaces, nullptr);
}

bool readNurbsFile(const std::string& path, std::vector<std::unique_ptr<nurbsSurface>>& surfaces,
                   loadReport* report) {
    std::ifstream in;
    // False means only that the file did not open; a format error still returns true and is found
    // in the report.
    if (!openModelFile(path, in, report))
        return false;
    readNurbsStream(in, surfaces, report);
    return true;
}

}  // namespace velmora
