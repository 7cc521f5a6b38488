#include "io/obj_reader.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "io/model_file.h"
#include "io/number_parsing.h"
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
            readVertex();
        } else if (keyword == "f") {
            readFace(lineNumber);
        } else {
            ignore();
        }
    }

    // Adds the faces read but not yet added; every line other than a face does it first, so
    // the mesh sees the same calls in the same order as if each face were added at once.
    void flushFaces() {
        if (current_ != nullptr && !pendingFaces_.empty())
            current_->addFaces(pendingFaces_);
        pendingFaces_.clear();
    }

private:
    // Faces are handed to the mesh in runs, which lets it fetch ahead what they will touch.
    static constexpr std::size_t kFaceRun = 256;

    void addFace(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
        pendingFaces_.push_back({{a, b, c, 0}, 3});
        if (pendingFaces_.size() == kFaceRun)
            flushFaces();
    }
    void addFace(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) {
        pendingFaces_.push_back({{a, b, c, d}, 4});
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

    void readVertex() {
        meshObject& mesh = currentMesh();
        base_math::basevector<double, 3> position;
        for (std::size_t k = 1; k <= 3; ++k)
            position[k] = k < tokens_.size() ? parseReal(tokens_[k]) : 0.0;
        if (tokens_.size() < 4 && report_)
            ++report_->verticesPadded;
        mesh.addVertex(nextVertex_, position);
        ++nextVertex_;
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

    void readFace(std::uint64_t lineNumber) {
        currentMesh();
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
        for (std::uint64_t id : ids_)
            makeLocal(id);
        if (corners == 3) {
            addFace(ids_[0], ids_[1], ids_[2]);
        } else if (corners == 4) {
            addFace(ids_[0], ids_[1], ids_[2], ids_[3]);
        } else {
            for (std::size_t k = 1; k + 1 < corners; ++k)
                addFace(ids_[0], ids_[k], ids_[k + 1]);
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
    std::vector<meshObject::faceCorners> pendingFaces_;
};

}  // namespace

void readObjStream(std::istream& in, meshModel& model, loadReport* report) {
    objReader reader(model, report);
    std::string line;
    std::uint64_t lineNumber = 0;
    while (readModelLine(in, line)) {
        ++lineNumber;
        reader.readLine(line, lineNumber);
    }
    reader.flushFaces();
    if (report)
        report->lines = lineNumber;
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
