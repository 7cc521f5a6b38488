/*
 * Runs the curvature command over a list of model files. The output paths are checked as a whole
 * first; then each file is read, optionally flipped, measured, rescaled and written as text, CSV
 * or PLY before the next one is opened. The text forms walk the meshes in blocks and pool the
 * vertices of a block. Failures become one line on the error stream and a false result, which the
 * batch turns into its exit status without stopping.
 */
#include "cli/curvature_command.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>

#include "export/atomic_output.h"
#include "export/number_format.h"
#include "export/output_stream.h"
#include "export/ply_export.h"
#include "mesh/curvature.h"
#include "mesh/model_geometry.h"
#include "mesh/vertex_quantity.h"
#include "model_io/batch_files.h"
#include "model_io/fit_report.h"
#include "model_io/model_opening.h"
#include "model_io/terminal_text.h"

namespace velmora {

namespace {

// Running minimum, maximum and sum over the finite values. NaN and infinities are only counted,
// since a single one would spoil the sum. While finite is 0, min and max are still the infinities
// they start with, so callers must test it before printing them or dividing.
struct statistic {
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    double sum = 0.0;
    std::size_t finite = 0;
    std::size_t notFinite = 0;

    void add(double value) {
        if (!std::isfinite(value)) {
            ++notFinite;
            return;
        }
        min = std::min(min, value);
        max = std::max(max, value);
        sum += value;
        ++finite;
    }
};

std::string column(const std::string& text, std::size_t width) {
    // Pads to the width in bytes; text that already fills it still gets one space, so neighbouring
    // columns never run together.
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

// The first meshes get a block each, the rest one block together (as info does), so that a
// file of a million "o" lines does not print millions of lines.
constexpr std::size_t kMeshBlocks = 100;

// A half-open range of mesh indices, from included and to excluded, printed as one block.
struct meshRange {
    std::string label;  // "mesh 3" or "meshes 100 to 299999"
    std::size_t from = 0, to = 0;
    std::string total;  // " in all" when the block sums up several meshes
};

std::vector<meshRange> meshBlocks(const meshModel& model) {
    const std::size_t n = model.meshObjects.size();
    std::vector<meshRange> blocks;
    for (std::size_t m = 0; m < std::min(n, kMeshBlocks); ++m)
        blocks.push_back({"mesh " + std::to_string(m), m, m + 1, ""});
    // A model of 250 meshes gives 100 single blocks and then "meshes 100 to 249"; one of exactly
    // 100 gets no summing block.
    if (n > kMeshBlocks)
        blocks.push_back({"meshes " + std::to_string(kMeshBlocks) + " to " + std::to_string(n - 1),
                          kMeshBlocks, n, " in all"});
    return blocks;
}

// Runs `each` on every vertex of the block's meshes.
template <typename Each>
void forEachVertex(const meshModel& model, const meshRange& block, const Each& each) {
    for (std::size_t m = block.from; m < block.to; ++m)
        for (const auto& [id, v] : model.meshObjects[m]->vertices)
            each(*v);
}

std::string blockCounts(const meshModel& model, const meshRange& block) {
    std::size_t vertices = 0, faces = 0;
    for (std::size_t m = block.from; m < block.to; ++m) {
        vertices += model.meshObjects[m]->vertices.size();
        faces += model.meshObjects[m]->faces.size();
    }
    return block.label + ": " + std::to_string(vertices) + " vertices, " + std::to_string(faces) +
           " faces";
}

}  // namespace

void writeCurvatureSummary(const meshModel& model, std::ostream& out) {
    out << "file: " << printable(model.sourcePath) << "\n";
    for (const meshRange& block : meshBlocks(model)) {
        // Fresh for each block. The order K, H, k1, k2 must match the names array below, which
        // labels the rows by index.
        statistic stats[4];
        forEachVertex(model, block, [&](const meshVertex& v) {
            stats[0].add(v.gaussCurvature);
            stats[1].add(v.meanCurvature);
            stats[2].add(v.k1);
            stats[3].add(v.k2);
        });
        out << blockCounts(model, block) << block.total << "\n";
        out << "  " << column("", 4) << column("min", 16) << column("max", 16) << column("mean", 16)
            << "not finite\n";
        const char* names[4] = {"K", "H", "k1", "k2"};
        for (int q = 0; q < 4; ++q) {
            const statistic& s = stats[q];
            // A block without finite values, for example an empty mesh, prints "-" and so avoids
            // dividing by zero.
            const bool any = s.finite > 0;
            out << "  " << column(names[q], 4) << column(any ? formatReal(s.min, 6) : "-", 16)
                << column(any ? formatReal(s.max, 6) : "-", 16)
                << column(any ? formatReal(s.sum / static_cast<double>(s.finite), 6) : "-", 16)
                << s.notFinite << "\n";
        }
    }
}

void writeCurvatureStats(const meshModel& model, bool includeBoundary, std::ostream& out) {
    out << "file: " << printable(model.sourcePath) << "\n";
    std::vector<double> values;
    for (const meshRange& block : meshBlocks(model)) {
        std::size_t leftOut = 0;
        forEachVertex(model, block, [&](const meshVertex& v) {
            // The exact opposite of the condition that collects values below; the two must change
            // together, or the printed count would not match the statistics. With 100 vertices, 20
            // of them boundary, 20 are left out and 80 are summarized.
            leftOut += v.boundary && !includeBoundary ? 1 : 0;
        });
        out << blockCounts(model, block) << ", " << leftOut << " boundary vertices left out"
            << block.total << "\n";
        out << "  " << column("", 12);
        for (const char* name : {"min", "p2", "median", "p98", "max"})
            out << column(name, 16);
        out << "not finite\n";
        for (const vertexQuantity q : kAllVertexQuantities) {
            // The buffer is shared by all quantities and blocks to reuse its memory, so it must be
            // emptied before each one.
            values.clear();
            forEachVertex(model, block, [&](const meshVertex& v) {
                if (!v.boundary || includeBoundary)
                    values.push_back(quantityValue(v, q));
            });
            // The percentiles come from the pooled values of the block, not from percentiles of
            // its single meshes.
            const valueSummary s = summarizeValues(values);
            out << "  " << column(std::string(quantityName(q)), 12);
            for (const double value : {s.min, s.p2, s.median, s.p98, s.max})
                out << column(s.finite > 0 ? formatReal(value, 6) : "-", 16);
            out << s.nonFinite << "\n";
        }
    }
}

namespace {

// Writes `path` with `write` through a temporary file; "" or the reason it failed.
std::string writeFile(const std::string& path, const std::function<void(std::ostream&)>& write) {
    // The path is prepared before the write starts, and a failure here means that the write
    // callback is never run.
    if (std::string failed = prepareOutputFile(path); !failed.empty())
        return failed;
    return writeStreamAtomically(path, write);
}

// One file of the batch; returns false after one line on `err`.
bool curvatureOfFile(const curvatureOptions& options, const std::string& path, std::ostream& out,
                     std::ostream& err, progressLine& progress) {
    progress.step("reading", path);
    const openedModel opened = openModel(path, true, options.weld);
    // The progress line is removed before an error is reported, so that the message does not end
    // up behind it.
    progress.clear();
    if (!opened.error.empty()) {
        err << "velmora-cli: " << printable(opened.error) << "\n";
        return false;
    }
    // Only dereferenced after the error test above; this command does not go on with a model that
    // came with an error.
    meshModel& model = *opened.model;
    // Flipping has to come before the estimators, so that they work on the orientation that is
    // written out.
    if (options.flip)
        flipModel(model);
    progress.step("computing curvatures of", path);
    computeModelCurvatures(model);
    // Runs after the estimators and before any output, so text, CSV and PLY all show the same
    // final values.
    const std::vector<fittedMeshReport> fits = applyCurvatureScale(model, options.scale, true);
    progress.clear();
    reportFits(path, fits, err);

    // Can turn false only in the text branch, which runs when neither CSV nor PLY was asked for.
    bool ok = true;
    if (options.csv.empty() && options.ply.empty()) {
        if (options.stats)
            writeCurvatureStats(model, options.includeBoundary, out);
        else
            writeCurvatureSummary(model, out);
        ok = finishOutput(out, err);
    }
    if (options.csv == "-") {
        writeCurvatureCsv(model, out);
        // A CSV failure, here or in a file, ends this model's work, and its PLY is not written.
        if (!finishOutput(out, err))
            return false;
    } else if (!options.csv.empty()) {
        const std::string csv = outputPathFor(options.csv, path);
        const std::string failed =
            writeFile(csv, [&](std::ostream& file) { writeCurvatureCsv(model, file); });
        if (!failed.empty()) {
            err << "velmora-cli: " << printable(csv + ": " + failed) << "\n";
            return false;
        }
    }
    if (!options.ply.empty()) {
        // The classes are needed only for PLY colours and are assigned once the curvature values
        // are final.
        assignColorClasses(model, options.colors.mode);
        // One writer serves both targets, so standard output and a file get the same PLY content.
        const auto write = [&](std::ostream& file) { writePly(model, options.colors, file); };
        if (options.ply == "-") {
            write(out);
            return finishOutput(out, err) && ok;
        }
        const std::string ply = outputPathFor(options.ply, path);
        const std::string failed = writeFile(ply, write);
        if (!failed.empty()) {
            err << "velmora-cli: " << printable(ply + ": " + failed) << "\n";
            return false;
        }
    }
    return ok;
}

}  // namespace

int runCurvature(const curvatureOptions& options, std::ostream& out, std::ostream& err) {
    // Mistakes from both checks are gathered and printed together, so the user sees them all in
    // one run; a single one stops the command before any model is read.
    std::vector<std::string> mistakes = checkStandardOutput(
        {{"--csv", options.csv, true}, {"--ply", options.ply, false}}, options.paths.size());
    for (std::string& mistake : checkOutputPaths({options.csv, options.ply}, options.paths))
        mistakes.push_back(std::move(mistake));
    for (const std::string& mistake : mistakes)
        err << "velmora-cli: " << printable(mistake) << "\n";
    if (!mistakes.empty())
        return 1;
    progressLine progress;
    int status = 0;
    for (const std::string& path : options.paths)
        if (!curvatureOfFile(options, path, out, err, progress))
            status = 1;
    return status;
}

}  // namespace velmora
