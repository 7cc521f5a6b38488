#include "io/stl_reader.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "io/binary_values.h"
#include "io/file_contents.h"
#include "io/indexed_mesh_builder.h"
#include "io/number_parsing.h"
#include "io/text_encoding.h"
#include "io/text_lines.h"
#include "io/vertex_weld.h"
#include "mesh/model_geometry.h"

namespace velmora {

namespace {

constexpr std::size_t kHeaderSize = 80;
constexpr std::size_t kFacetSize = 50;
constexpr bool kSwap = kBigEndianHost;  // binary STL is little-endian
// Bytes that tell an ascii file from a binary one.
constexpr std::size_t kProbe = 512;

std::uint64_t declaredFacets(std::string_view bytes) {
    return loadScalar<std::uint32_t>(bytes.data() + kHeaderSize, kSwap);
}

bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size())
        return false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[k])
            return false;
    }
    return true;
}

// The first word of the file, after a UTF-8 byte-order mark and blanks.
std::string_view firstWord(std::string_view bytes) {
    std::size_t i = utf8BomLength(bytes);
    while (i < bytes.size() && (isFieldSpace(bytes[i]) || bytes[i] == '\n'))
        ++i;
    std::size_t j = i;
    while (j < bytes.size() && j - i < 8 && !isFieldSpace(bytes[j]) && bytes[j] != '\n' &&
           bytes[j] != '\0')
        ++j;
    return bytes.substr(i, j - i);
}

// Binary STL headers are often text, but the facet count and the floats after them hold
// control bytes and NULs within the first few hundred bytes; ascii STL does not, except for
// NULs that pad the name on its "solid" line.
bool looksLikeText(std::string_view bytes) {
    const std::string_view probe = bytes.substr(0, kProbe);
    bool firstLine = true;
    for (const char c : probe) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n' || c == '\r')
            firstLine = false;
        else if (u < 0x20 && c != '\t' && c != '\v' && c != '\f' && !(c == '\0' && firstLine))
            return false;
    }
    return true;
}

// An ascii STL starts with "solid" (in any letter case), or with its first facet when the
// solid line is left out.
bool isAsciiStl(std::string_view bytes) {
    const std::string_view word = firstWord(bytes);
    return (equalsIgnoringCase(word, "solid") || equalsIgnoringCase(word, "facet")) &&
           looksLikeText(bytes);
}

class stlReader {
public:
    stlReader(indexedMeshBuilder& builder, loadReport* report)
        : builder_(builder), report_(report) {}

    void readBinary(std::string_view bytes) {
        const std::uint64_t facets = declaredFacets(bytes);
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
            if (equalsIgnoringCase(field, "facet")) {
                if (inFacet)
                    endFacet();
                inFacet = true;
                facetLine = lines.number();
            } else if (equalsIgnoringCase(field, "vertex") && inFacet) {
                if (count < 3) {
                    for (std::size_t a = 0; a < 3; ++a)
                        corners[count][a] = nextField(line, field) ? parseReal(field) : NAN;
                }
                ++count;
            } else if (equalsIgnoringCase(field, "endfacet") && inFacet) {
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

namespace {

// `head` is the start of a file of `size` bytes, at least its first 512 bytes.
bool binaryBySize(std::string_view head, std::uint64_t size) {
    return head.size() >= kHeaderSize + 4 &&
           size == kHeaderSize + 4 + declaredFacets(head) * kFacetSize;
}

// Why a file is neither a binary STL (whose size is fixed by its facet count) nor an ascii
// one; empty when it is one of them.
std::string notStl(std::string_view head, std::uint64_t size) {
    if (binaryBySize(head, size) || isAsciiStl(head))
        return {};
    if (looksLikeUtf16(head))
        return kUtf16Text;
    if (head.size() < kHeaderSize + 4)
        return "not an STL file: no \"solid\" line and too short for a binary STL";
    const std::uint64_t facets = declaredFacets(head);
    return "not an STL file: no \"solid\" line, and a binary STL of " + std::to_string(facets) +
           (facets == 1 ? " facet" : " facets") + " has " +
           std::to_string(kHeaderSize + 4 + facets * kFacetSize) + " bytes, not " +
           std::to_string(size);
}

}  // namespace

bool isBinaryStl(std::string_view bytes) {
    return binaryBySize(bytes, bytes.size());
}

void readStlBuffer(std::string_view bytes, meshModel& model, loadReport* report) {
    if (std::string error = notStl(bytes, bytes.size()); !error.empty()) {
        if (report)
            report->formatError = std::move(error);
        return;
    }
    const bool binary = isBinaryStl(bytes);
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
    fileContents file;
    if (!file.open(path, report))
        return false;
    // The first bytes and the size tell binary from ascii, and refuse anything else without
    // reading the rest.
    if (std::string error = notStl(file.head(kProbe), file.size()); !error.empty()) {
        if (report && report->formatError.empty())
            report->formatError = std::move(error);
        return true;
    }
    if (file.readAll())
        readStlBuffer(file.bytes(), model, report);
    return true;
}

}  // namespace velmora
