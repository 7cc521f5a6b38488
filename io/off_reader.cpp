#include "io/off_reader.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "io/indexed_mesh_builder.h"
#include "io/mapped_file.h"
#include "io/number_parsing.h"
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

struct offCounts {
    std::int64_t vertices = 0;
    std::int64_t faces = 0;
};

// Reads the header and the counts; an error message when they are not there.
std::string readHeader(textLines& lines, offCounts& counts) {
    std::string_view line, field;
    if (!nextDataLine(lines, line) || !nextField(line, field) || !isOffKeyword(field))
        return "not an OFF file: the first line is not \"OFF\"";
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
    std::string_view line, field;
    bool cut = false;
    for (std::int64_t v = 0; v < counts.vertices && !cut; ++v) {
        if (!nextDataLine(lines, line)) {
            cut = true;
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
    std::vector<std::int64_t> corners;
    for (std::int64_t f = 0; f < counts.faces && !cut; ++f) {
        if (!nextDataLine(lines, line)) {
            cut = true;
            break;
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
                report->skip(skipReason::rowTooShort, lines.number());
            continue;
        }
        builder.addFace(corners, lines.number());
    }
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
    mappedFile file;
    if (!file.open(path, report))
        return false;
    readOffBuffer(file.bytes(), model, report);
    return true;
}

}  // namespace velmora
