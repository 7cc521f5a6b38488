#include "io/obj_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "io/model_file.h"
#include "io/number_parsing.h"
#include "io/text_encoding.h"
#include "mesh/model_geometry.h"

namespace velmora {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Splits on runs of blanks; leading and trailing blanks give no empty token.
void tokenize(std::string_view line, std::vector<std::string_view>& tokens) {
    tokens.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > start)
            tokens.push_back(line.substr(start, i - start));
    }
}

skipReason reasonFor(referenceOutcome outcome) {
    switch (outcome) {
        case referenceOutcome::notANumber:
            return skipReason::faceReferenceNotANumber;
        case referenceOutcome::zero:
            return skipReason::faceReferenceZero;
        case referenceOutcome::beforeFirst:
            return skipReason::faceReferenceBeforeFirst;
        case referenceOutcome::notYetRead:
        case referenceOutcome::valid:
            break;
    }
    return skipReason::faceReferenceNotYetRead;
}

class objReader {
public:
    objReader(meshModel& model, loadReport* report) : model_(model), report_(report) {}

    void readLine(std::string_view line, std::uint64_t lineNumber) {
        tokenize(line, tokens_);
        if (tokens_.empty()) {
            ignore();
            return;
        }
        const std::string_view keyword = tokens_[0];
        if (keyword != "f")
            flushFaces();
        if (keyword == "o") {
            startMesh();
        } else if (keyword == "v") {
            readVertex(lineNumber);
        } else if (keyword == "f") {
            readFace(lineNumber);
        } else {
            ignore();
        }
    }

    // Adds the faces read but not yet added; every line other than a face does it first, so
    // the mesh sees the same calls in the same order as if each face were added at once.
    void flushFaces() {
        if (current_ != nullptr && !pendingFaces_.empty()) {
            repeats_.clear();
            current_->addFaces(pendingFaces_, &repeats_);
            // One count per line, however many of its fan's triangles were repeats.
            for (const std::size_t k : repeats_) {
                if (pendingLines_[k] != lastRepeatLine_)
                    skip(skipReason::faceRepeatsEarlierFace, pendingLines_[k]);
                lastRepeatLine_ = pendingLines_[k];
            }
        }
        pendingFaces_.clear();
        pendingLines_.clear();
    }

private:
    // Faces are handed to the mesh in runs, which lets it fetch ahead what they will touch.
    static constexpr std::size_t kFaceRun = 256;

    void addFace(const meshObject::faceCorners& face, std::uint64_t lineNumber) {
        pendingFaces_.push_back(face);
        pendingLines_.push_back(lineNumber);
        if (pendingFaces_.size() == kFaceRun)
            flushFaces();
    }

    void ignore() {
        if (report_)
            ++report_->ignoredLines;
    }

    void startMesh() {
        model_.meshObjects.push_back(std::make_unique<meshObject>());
        current_ = model_.meshObjects.back().get();
        // Vertices read from here on belong to this mesh until the next "o".
        segments_.emplace_back(nextVertex_, current_);
    }

    meshObject& currentMesh() {
        if (!current_)
            startMesh();
        return *current_;
    }

    void readVertex(std::uint64_t lineNumber) {
        base_math::basevector<double, 3> position;
        bool finite = true;
        for (std::size_t k = 1; k <= 3; ++k) {
            position[k] = k < tokens_.size() ? parseReal(tokens_[k]) : 0.0;
            finite = finite && std::isfinite(position[k]);
        }
        // One infinite coordinate would make the model's box, its centre and with them every
        // vertex of every mesh infinite or NaN. The vertex keeps its number, so that later
        // references still name the vertices they meant.
        if (!finite) {
            skippedVertices_.push_back(nextVertex_);
            ++nextVertex_;
            skip(skipReason::vertexNotFinite, lineNumber);
            return;
        }
        meshObject& mesh = currentMesh();
        if (tokens_.size() < 4 && report_)
            ++report_->verticesPadded;
        mesh.addVertex(nextVertex_, position);
        ++nextVertex_;
    }

    void skip(skipReason reason, std::uint64_t lineNumber) {
        if (report_)
            report_->skip(reason, lineNumber);
    }

    bool usesSkippedVertex() const {
        if (skippedVertices_.empty())
            return false;
        return std::any_of(ids_.begin(), ids_.end(), [this](std::uint64_t id) {
            return std::binary_search(skippedVertices_.begin(), skippedVertices_.end(), id);
        });
    }

    // The mesh that was current when vertex `id` was read.
    meshObject* ownerOf(std::uint64_t id) const {
        auto it = std::upper_bound(
            segments_.begin(), segments_.end(), id,
            [](std::uint64_t value, const auto& segment) { return value < segment.first; });
        if (it == segments_.begin())
            return nullptr;
        return std::prev(it)->second;
    }

    // Ensures that vertex `id` is in the current mesh, copying it from its own mesh.
    void makeLocal(std::uint64_t id) {
        if (current_->vertices.count(id))
            return;
        meshObject* owner = ownerOf(id);
        if (!owner)
            return;
        auto found = owner->vertices.find(id);
        if (found == owner->vertices.end())
            return;
        current_->addVertex(id, found->second->position);
        if (report_)
            ++report_->verticesCopied;
    }

    // Whether corners [first, last) name one vertex twice.
    bool repeats(std::size_t first, std::size_t last) const {
        for (std::size_t i = first; i < last; ++i)
            for (std::size_t j = i + 1; j < last; ++j)
                if (ids_[i] == ids_[j])
                    return true;
        return false;
    }

    bool fanHasProperTriangle() const {
        for (std::size_t k = 1; k + 1 < ids_.size(); ++k)
            if (ids_[k] != ids_[0] && ids_[k + 1] != ids_[0] && ids_[k] != ids_[k + 1])
                return true;
        return false;
    }

    void readFace(std::uint64_t lineNumber) {
        const std::size_t corners = tokens_.size() - 1;
        if (corners < 3) {
            if (report_)
                report_->skip(skipReason::faceTooFewReferences, lineNumber);
            return;
        }
        ids_.clear();
        for (std::size_t k = 1; k < tokens_.size(); ++k) {
            std::string_view token = tokens_[k];
            token = token.substr(0, token.find('/'));
            referenceOutcome outcome = referenceOutcome::valid;
            const std::uint64_t id = parseVertexReference(token, nextVertex_, &outcome);
            if (outcome != referenceOutcome::valid) {
                if (report_)
                    report_->skip(reasonFor(outcome), lineNumber);
                return;
            }
            ids_.push_back(id);
        }
        if (usesSkippedVertex()) {
            skip(skipReason::faceUsesSkippedVertex, lineNumber);
            return;
        }
        // A triangle or quad that names a corner twice has no area and repeats half-edges,
        // which bends the curvature of every neighbour. A larger polygon may pass a vertex
        // twice on purpose (a hole joined to the outline by a bridge edge); of its fan only
        // the triangles that name a vertex twice are left out.
        if (corners <= 4 ? repeats(0, corners) : !fanHasProperTriangle()) {
            skip(skipReason::faceRepeatedVertex, lineNumber);
            return;
        }
        // A file of faces that name no vertex gets no mesh, as an empty file.
        currentMesh();
        for (std::uint64_t id : ids_)
            makeLocal(id);
        if (corners == 3) {
            addFace({{ids_[0], ids_[1], ids_[2], 0}, 3}, lineNumber);
        } else if (corners == 4) {
            addFace({{ids_[0], ids_[1], ids_[2], ids_[3]}, 4}, lineNumber);
        } else {
            for (std::size_t k = 1; k + 1 < corners; ++k)
                if (ids_[k] != ids_[0] && ids_[k + 1] != ids_[0] && ids_[k] != ids_[k + 1])
                    addFace({{ids_[0], ids_[k], ids_[k + 1], 0}, 3}, lineNumber);
            if (report_)
                ++report_->polygonsFanned;
        }
    }

    meshModel& model_;
    loadReport* report_;
    meshObject* current_ = nullptr;
    std::uint64_t nextVertex_ = 1;
    // (first vertex number, mesh) for every stretch of vertices read into one mesh.
    std::vector<std::pair<std::uint64_t, meshObject*>> segments_;
    std::vector<std::string_view> tokens_;
    std::vector<std::uint64_t> ids_;
    // Numbers of the vertices skipped, ascending as they are read.
    std::vector<std::uint64_t> skippedVertices_;
    std::vector<meshObject::faceCorners> pendingFaces_;
    std::vector<std::uint64_t> pendingLines_;
    // Faces of a run left out as repeats of earlier faces, and the line last counted so.
    std::vector<std::size_t> repeats_;
    std::uint64_t lastRepeatLine_ = 0;
};

}  // namespace

void readObjStream(std::istream& in, meshModel& model, loadReport* report) {
    objReader reader(model, report);
    modelLineReader lines(in);
    std::string line;
    std::uint64_t lineNumber = 0;
    while (lines.next(line)) {
        ++lineNumber;
        if (lines.tooLong()) {
            if (report)
                report->skip(skipReason::lineTooLong, lineNumber);
            continue;
        }
        reader.readLine(line, lineNumber);
    }
    reader.flushFaces();
    if (report) {
        report->lines = lineNumber;
        if (lines.utf16())
            report->formatError = kUtf16Text;
    }
    centerModel(model);
}

bool readObjFile(const std::string& path, meshModel& model) {
    return readObjFile(path, model, nullptr);
}

bool readObjFile(const std::string& path, meshModel& model, loadReport* report) {
    std::ifstream in;
    if (!openModelFile(path, in, report))
        return false;
    readObjStream(in, model, report);
    return true;
}

}  // namespace velmora
