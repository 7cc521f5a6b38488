#include "io/stl_reader.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "io/binary_values.h"
#include "io/indexed_mesh_builder.h"
#include "io/mapped_file.h"
#include "io/number_parsing.h"
#include "io/text_lines.h"
#include "io/vertex_weld.h"
#include "mesh/model_geometry.h"

namespace velmora {

namespace {

constexpr std::size_t kHeaderSize = 80;
constexpr std::size_t kFacetSize = 50;
constexpr bool kSwap = kBigEndianHost;  // binary STL is little-endian

std::uint64_t declaredFacets(std::string_view bytes) {
    return loadScalar<std::uint32_t>(bytes.data() + kHeaderSize, kSwap);
}

bool startsWithSolid(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size() && (isFieldSpace(bytes[i]) || bytes[i] == '\n'))
        ++i;
    return bytes.substr(i, 5) == "solid";
}

// Binary STL headers are often text, but the facet count and the floats after them hold
// control bytes and NULs within the first few hundred bytes; ascii STL does not.
bool looksLikeText(std::string_view bytes) {
    const std::string_view probe = bytes.substr(0, 512);
    for (const char c : probe) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\n' && c != '\r' && c != '\t' && c != '\v' && c != '\f')
            return false;
    }
    return true;
}

class stlReader {
public:
    stlReader(indexedMeshBuilder& builder, loadReport* report)
        : builder_(builder), report_(report) {}

    void readBinary(std::string_view bytes) {
        const std::uint64_t declared = declaredFacets(bytes);
        const std::uint64_t present = (bytes.size() - kHeaderSize - 4) / kFacetSize;
        const std::uint64_t facets = declared < present ? declared : present;
        for (std::uint64_t f = 0; f < facets; ++f) {
            const std::size_t at = kHeaderSize + 4 + static_cast<std::size_t>(f) * kFacetSize;
            // Skip the normal (three floats) at the start of the facet.
            const char* corner = bytes.data() + at + 12;
            std::array<positionWelder::position, 3> corners{};
            for (std::size_t k = 0; k < 3; ++k)
                for (std::size_t a = 0; a < 3; ++a)
                    corners[k][a] = loadScalar<float>(corner + 12 * k + 4 * a, kSwap);
            addFacet(corners, at);
        }
        if (declared > present && report_)
            report_->skip(skipReason::elementsCutOff, bytes.size());
    }

    void readAscii(std::string_view bytes) {
        textLines lines(bytes);
        std::string_view line, field;
        std::array<positionWelder::position, 3> corners{};
        std::size_t count = 0;
        bool inFacet = false;
        std::uint64_t facetLine = 0;
        const auto endFacet = [&] {
            if (count == 3) {
                addFacet(corners, facetLine);
            } else if (report_) {
                ++report_->faceRecords;
                report_->skip(skipReason::facetNotThreeVertices, facetLine);
            }
            inFacet = false;
            count = 0;
        };
        while (lines.next(line)) {
            if (!nextField(line, field)) {
                ignore();
                continue;
            }
            if (field == "facet") {
                if (inFacet)
                    endFacet();
                inFacet = true;
                facetLine = lines.number();
            } else if (field == "vertex" && inFacet) {
                if (count < 3) {
                    for (std::size_t a = 0; a < 3; ++a)
                        corners[count][a] = nextField(line, field) ? parseReal(field) : NAN;
                }
                ++count;
            } else if (field == "endfacet" && inFacet) {
                endFacet();
            } else {
                ignore();
            }
        }
        if (inFacet)
            endFacet();
        if (report_)
            report_->lines = lines.number();
    }

    std::uint64_t cornersWelded() const { return cornersWelded_; }

private:
    void ignore() {
        if (report_)
            ++report_->ignoredLines;
    }

    void addFacet(const std::array<positionWelder::position, 3>& corners, std::uint64_t where) {
        if (report_)
            ++report_->faceRecords;
        for (const auto& corner : corners) {
            if (!std::isfinite(corner[0]) || !std::isfinite(corner[1]) ||
                !std::isfinite(corner[2])) {
                if (report_)
                    report_->skip(skipReason::vertexNotFinite, where);
                return;
            }
        }
        std::array<std::int64_t, 3> indices{};
        for (std::size_t k = 0; k < 3; ++k) {
            const auto [index, added] = welder_.insert(corners[k]);
            if (added)
                builder_.addVertex(corners[k][0], corners[k][1], corners[k][2], where);
            else
                ++cornersWelded_;
            indices[k] = static_cast<std::int64_t>(index);
        }
        builder_.addFace(indices, where);
    }

    indexedMeshBuilder& builder_;
    loadReport* report_;
    positionWelder welder_;
    std::uint64_t cornersWelded_ = 0;
};

}  // namespace

bool isBinaryStl(std::string_view bytes) {
    if (bytes.size() < kHeaderSize + 4)
        return false;
    if (bytes.size() == kHeaderSize + 4 + declaredFacets(bytes) * kFacetSize)
        return true;
    return !(startsWithSolid(bytes) && looksLikeText(bytes));
}

void readStlBuffer(std::string_view bytes, meshModel& model, loadReport* report) {
    const bool binary = isBinaryStl(bytes);
    if (!binary && !startsWithSolid(bytes)) {
        if (report)
            report->formatError =
                "not an STL file: no \"solid\" line and too short for a binary STL";
        return;
    }
    if (report) {
        report->format = binary ? "STL binary" : "STL ascii";
        if (binary)
            report->notePlace = "byte";
    }
    auto mesh = std::make_unique<meshObject>();
    indexedMeshBuilder builder(*mesh, report);
    stlReader reader(builder, report);
    if (binary)
        reader.readBinary(bytes);
    else
        reader.readAscii(bytes);
    builder.finish();
    if (report) {
        report->vertexRecords = builder.vertexCount() + reader.cornersWelded();
        report->verticesWelded = reader.cornersWelded();
    }
    if (!mesh->vertices.empty())
        model.meshObjects.push_back(std::move(mesh));
    centerModel(model);
}

bool readStlFile(const std::string& path, meshModel& model, loadReport* report) {
    mappedFile file;
    if (!file.open(path, report))
        return false;
    readStlBuffer(file.bytes(), model, report);
    return true;
}

}  // namespace velmora
