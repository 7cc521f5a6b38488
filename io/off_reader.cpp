#include "io/off_reader.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "io/file_contents.h"
#include "io/indexed_mesh_builder.h"
#include "io/number_parsing.h"
#include "io/text_encoding.h"
#include "io/text_lines.h"
#include "mesh/model_geometry.h"

namespace velmora {

namespace {

// The next line with a field once its comment is cut off; false at the end of the file.
bool nextDataLine(textLines& lines, std::string_view& line) {
    while (lines.next(line)) {
        const std::size_t hash = line.find('#');
        if (hash != std::string_view::npos)
            line = line.substr(0, hash);
        std::string_view probe = line, field;
        if (nextField(probe, field))
            return true;
    }
    return false;
}

// "OFF" with any of the ST, C and N prefixes in that order.
bool isOffKeyword(std::string_view keyword) {
    if (keyword.substr(0, 2) == "ST")
        keyword.remove_prefix(2);
    if (keyword.substr(0, 1) == "C")
        keyword.remove_prefix(1);
    if (keyword.substr(0, 1) == "N")
        keyword.remove_prefix(1);
    return keyword == "OFF";
}

constexpr const char* kNotOff = "not an OFF file: the first line is not \"OFF\"";

// Values on a line.
std::size_t fieldCount(std::string_view line) {
    std::size_t count = 0;
    std::string_view field;
    while (nextField(line, field))
        ++count;
    return count;
}

// A face row: a corner count n of at least three, then at least n indices.
bool isFaceRow(std::string_view line) {
    std::string_view field;
    std::int64_t corners = 0;
    if (!nextField(line, field) || !parseWholeInteger(field, corners) || corners < 3)
        return false;
    for (std::int64_t k = 0; k < corners; ++k) {
        std::int64_t index = 0;
        if (!nextField(line, field) || !parseWholeInteger(field, index))
            return false;
    }
    return true;
}

struct offCounts {
    std::int64_t vertices = 0;
    std::int64_t faces = 0;
};

// Reads the header and the counts; an error message when they are not there.
std::string readHeader(textLines& lines, offCounts& counts) {
    std::string_view line, field;
    if (!nextDataLine(lines, line) || !nextField(line, field) || !isOffKeyword(field))
        return kNotOff;
    // The counts may follow the keyword on its line.
    std::string_view rest;
    if (nextField(line, field)) {
        if (field == "BINARY")
            return "binary OFF files are not read";
        rest = std::string_view(field.data(),
                                static_cast<std::size_t>(line.data() + line.size() - field.data()));
    } else if (!nextDataLine(lines, rest)) {
        return "OFF file has no vertex and face counts";
    }
    std::string_view v, f;
    if (!nextField(rest, v) || !nextField(rest, f) || !parseWholeInteger(v, counts.vertices) ||
        !parseWholeInteger(f, counts.faces) || counts.vertices < 0 || counts.faces < 0)
        return "OFF line " + std::to_string(lines.number()) +
               ": expected the vertex and face counts";
    return {};
}

// Where the vertex rows left the reading of the faces.
struct offVertexEnd {
    // The file ended before the declared rows.
    bool cut = false;
    // A vertex count larger than the rows written: the row read last is the first face.
    bool faceRowRead = false;
    std::uint64_t faceRowNumber = 0;
};

offVertexEnd readOffVertices(textLines& lines, const offCounts& counts, indexedMeshBuilder& builder,
                             loadReport* report, std::string_view& line) {
    offVertexEnd end;
    std::string_view field;
    // Once vertex rows of one value count have come, a longer row that reads as a face is the
    // first face, never a vertex of made-up coordinates.
    std::size_t usual = 0;
    for (std::int64_t v = 0; v < counts.vertices; ++v) {
        if (!nextDataLine(lines, line)) {
            end.cut = true;
            break;
        }
        const std::size_t fields = fieldCount(line);
        if (v == 0) {
            usual = fields;
        } else if (fields > usual && counts.faces > 0 && isFaceRow(line)) {
            end.faceRowRead = true;
            end.faceRowNumber = lines.number();
            if (report)
                report->skip(skipReason::rowsFewerThanDeclared, end.faceRowNumber);
            break;
        }
        if (report)
            ++report->vertexRecords;
        std::array<double, 3> xyz{};
        bool complete = true;
        for (std::size_t k = 0; k < 3 && complete; ++k) {
            complete = nextField(line, field);
            if (complete)
                xyz[k] = parseReal(field);
        }
        if (!complete) {
            if (report)
                report->skip(skipReason::rowTooShort, lines.number());
            builder.skipVertex();
            continue;
        }
        builder.addVertex(xyz[0], xyz[1], xyz[2], lines.number());
    }
    return end;
}

// Reads the face rows (the first may have been read already, `line`); false when the file
// ended before the declared rows.
bool readOffFaces(textLines& lines, const offCounts& counts, const offVertexEnd& start,
                  indexedMeshBuilder& builder, loadReport* report, std::string_view line) {
    std::string_view field;
    bool pending = start.faceRowRead;
    std::vector<std::int64_t> corners;
    for (std::int64_t f = 0; f < counts.faces; ++f) {
        std::uint64_t number = start.faceRowNumber;
        if (pending) {
            pending = false;
        } else if (nextDataLine(lines, line)) {
            number = lines.number();
        } else {
            return false;
        }
        if (report)
            ++report->faceRecords;
        std::int64_t count = 0;
        bool complete = nextField(line, field) && parseWholeInteger(field, count) && count >= 0;
        corners.clear();
        for (std::int64_t k = 0; k < count && complete; ++k) {
            complete = nextField(line, field);
            std::int64_t index = -1;
            if (complete && !parseWholeInteger(field, index))
                index = -1;
            corners.push_back(index);
        }
        if (!complete) {
            if (report)
                report->skip(skipReason::rowTooShort, number);
            continue;
        }
        builder.addFace(corners, number);
    }
    return true;
}

}  // namespace

void readOffBuffer(std::string_view bytes, meshModel& model, loadReport* report) {
    textLines lines(bytes);
    offCounts counts;
    const std::string error = readHeader(lines, counts);
    if (!error.empty()) {
        if (report)
            report->formatError = error;
        return;
    }
    if (report)
        report->format = "OFF";
    auto mesh = std::make_unique<meshObject>();
    indexedMeshBuilder builder(*mesh, report);
    std::string_view line;
    const offVertexEnd vertexEnd = readOffVertices(lines, counts, builder, report, line);
    bool cut = vertexEnd.cut;
    if (!cut)
        cut = !readOffFaces(lines, counts, vertexEnd, builder, report, line);
    if (cut && report)
        report->skip(skipReason::elementsCutOff, lines.number());
    builder.finish();
    if (report)
        report->lines = lines.number();
    if (!mesh->vertices.empty())
        model.meshObjects.push_back(std::move(mesh));
    centerModel(model);
}

bool readOffFile(const std::string& path, meshModel& model, loadReport* report) {
    fileContents file;
    if (!file.open(path, report))
        return false;
    // A file that is not OFF is refused by its first bytes, without reading the rest: its
    // first line that is not a comment must begin with the keyword.
    constexpr std::size_t kFirstBytes = 4096;
    const std::string_view head = file.head(kFirstBytes);
    std::string error;
    if (looksLikeUtf16(head)) {
        error = kUtf16Text;
    } else if (!head.empty()) {
        textLines lines(head);
        std::string_view line, field;
        if (nextDataLine(lines, line) && nextField(line, field)) {
            // Comments may fill the first bytes and leave the keyword cut short at their end.
            constexpr std::size_t kLongestKeyword = 7;  // "STCNOFF"
            const bool cutShort = head.size() == kFirstBytes &&
                                  field.data() + field.size() == head.data() + head.size() &&
                                  field.size() < kLongestKeyword;
            if (!cutShort && !isOffKeyword(field))
                error = kNotOff;
        }
    }
    if (!error.empty()) {
        if (report)
            report->formatError = error;
        return true;
    }
    if (file.readAll())
        readOffBuffer(file.bytes(), model, report);
    return true;
}

}  // namespace velmora
