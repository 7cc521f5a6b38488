/*
 * Turns a path into a meshModel by choosing a reader from the file extension, and builds meshes
 * from NURBS surfaces itself. Mesh formats go through one shared path of reading, optional welding
 * and edge checks; NURBS files are read, tessellated, shifted and centred before the same last
 * steps. loadModel() wraps it all, so that cancellation or lack of memory ends in an empty model
 * and a fresh report. A non-empty sourcePath marks success.
 */
#include "io/model_loader.h"

#include <cmath>
#include <filesystem>
#include <new>

#include "io/edge_check.h"
#include "io/file_extension.h"
#include "io/nurbs_reader.h"
#include "io/nurbs_surface.h"
#include "io/nurbs_tessellation.h"
#include "io/obj_reader.h"
#include "io/off_reader.h"
#include "io/ply_reader.h"
#include "io/stl_reader.h"
#include "io/vertex_weld.h"
#include "mesh/model_geometry.h"
#include "mesh/work_progress.h"

namespace velmora {

namespace {

// Tests the shifted sum, since two finite values can still overflow to infinity when added.
bool allFinite(const std::vector<base_math::basevector<double, 3>>& points,
               const base_math::basevector<double, 3>& offset) {
    for (const auto& point : points)
        for (std::size_t k = 1; k <= 3; ++k)
            if (!std::isfinite(point[k] + offset[k]))
                return false;
    return true;
}

// Gives null only for an unknown extension; a failed read still returns a model, with sourcePath
// left empty.
std::unique_ptr<meshModel> readModel(const std::string& path, loadReport* report,
                                     const loadOptions& options) {
    using readerFunction = bool (*)(const std::string&, meshModel&, loadReport*);
    readerFunction reader = nullptr;
    const std::string extension = fileExtension(path);
    const std::string lower = lowerCaseExtension(extension);
    // "obj" and "nurbs" must match exactly, while the other formats are compared in lower case.
    if (extension == "obj")
        reader = [](const std::string& file, meshModel& model, loadReport* r) {
            return readObjFile(file, model, r);
        };
    else if (lower == "ply")
        reader = readPlyFile;
    else if (lower == "stl")
        reader = readStlFile;
    else if (lower == "off")
        reader = readOffFile;
    if (reader) {
        auto model = std::make_unique<meshModel>();
        // A file that opened but could not be read still reports, through `report`; the
        // loader needs its own to tell that case from a successful load.
        loadReport own;
        loadReport* used = report ? report : &own;
        // A reader may return true and still leave a format error, which counts as a failed read
        // here: welding, edge checks and sourcePath are then skipped.
        const bool read = reader(path, *model, used) && used->formatError.empty();
        // Welding comes before the edge check, so the problems reported are those of the model the
        // caller receives.
        if (read && options.weld)
            weldModel(*model, used);
        if (read && report)
            reportEdgeProblems(*model, *report);
        // An OBJ file counts as loaded once it opens; the other formats need a mesh.
        if (read && (extension == "obj" || !model->meshObjects.empty()))
            model->sourcePath = path;
        return model;
    }
    if (extension != "nurbs")
        return nullptr;
    auto model = std::make_unique<meshModel>();
    // The order below matters: the model is centred as a whole, which keeps the surfaces' relative
    // places, then welded, then checked.
    std::vector<std::unique_ptr<meshObject>> meshes = buildNurbsMeshes(path, report);
    if (meshes.empty())
        return model;
    for (auto& mesh : meshes)
        model->meshObjects.push_back(std::move(mesh));
    centerModel(*model);
    if (options.weld)
        weldModel(*model, report);
    if (report)
        reportEdgeProblems(*model, *report);
    model->sourcePath = path;
    return model;
}

}  // namespace

std::vector<std::unique_ptr<meshObject>> buildNurbsMeshes(const std::string& path) {
    return buildNurbsMeshes(path, nullptr);
}

std::vector<std::unique_ptr<meshObject>> buildNurbsMeshes(const std::string& path,
                                                          loadReport* report) {
    std::vector<std::unique_ptr<nurbsSurface>> surfaces;
    // The result can be ignored: a file that fails to open adds no surfaces, and the reason is
    // already in the report.
    readNurbsFile(path, surfaces, report);
    std::vector<std::unique_ptr<meshObject>> meshes;
    for (std::size_t index = 0; index < surfaces.size(); ++index) {
        const nurbsSurface& surface = *surfaces[index];
        // Starting value, which stands if tessellate() fails without setting a reason.
        skipReason reason = skipReason::surfaceTooFewKnots;
        const std::unique_ptr<nurbsTessellation> grid = tessellate(surface, &reason);
        if (!grid) {
            // Surfaces are reported by their 1-based place in the file, counting skipped ones too.
            if (report)
                report->skip(reason, index + 1);
            continue;
        }
        // A location of (1, 0, -2) gives an offset of (4, 0, -8).
        base_math::basevector<double, 3> offset;
        for (std::size_t k = 1; k <= 3; ++k)
            offset[k] = 4.0 * surface.location[k];
        // An infinite point would spoil the box and the centring of the whole model.
        if (!allFinite(grid->positions, offset)) {
            if (report)
                report->skip(skipReason::surfacePointNotFinite, index + 1);
            continue;
        }
        // Vertex ids equal the positions' indices, so the triangle list can be used as face
        // references unchanged.
        auto mesh = std::make_unique<meshObject>();
        for (std::size_t k = 0; k < grid->positions.size(); ++k)
            mesh->addVertex(k, grid->positions[k]);
        const std::vector<std::int32_t>& t = grid->triangles;
        // Adding to k instead of subtracting from size() avoids unsigned wrap-around on an empty
        // list. An incomplete last triple is left out: 8 indices give two faces.
        for (std::size_t k = 0; k + 2 < t.size(); k += 3)
            mesh->addFace(static_cast<std::uint64_t>(t[k]), static_cast<std::uint64_t>(t[k + 1]),
                          static_cast<std::uint64_t>(t[k + 2]));
        mesh->translate(offset);
        meshes.push_back(std::move(mesh));
    }
    // Skipped surfaces are not counted, so this can be lower than the number read.
    if (report)
        report->surfacesMeshed = meshes.size();
    return meshes;
}

std::unique_ptr<meshModel> loadModel(const std::string& path) {
    return loadModel(path, nullptr);
}

std::unique_ptr<meshModel> loadModel(const std::string& path, loadReport* report) {
    return loadModel(path, report, {});
}

std::unique_ptr<meshModel> loadModel(const std::string& path, loadReport* report,
                                     const loadOptions& options) {
    try {
        // Progress is set up only when a watcher exists. The error_code form of file_size() does
        // not throw for a missing file, so the reader still gets to report the reason; the total
        // is then 0.
        if (workProgress* progress = currentWorkProgress()) {
            progress->setStep("reading");
            std::error_code error;
            const std::uintmax_t bytes = std::filesystem::file_size(path, error);
            progress->setTotal(error ? 0 : bytes);
        }
        return readModel(path, report, options);
    } catch (const workCancelled&) {
        // As a load that ran out of memory: nothing of the file stays.
        if (report) {
            *report = loadReport{};
            report->opened = true;
            report->cancelled = true;
        }
        return std::make_unique<meshModel>();
    } catch (const std::bad_alloc&) {
        // Everything read so far is gone with the unwinding, so an empty model can be made.
        if (report) {
            *report = loadReport{};
            report->opened = true;
            report->outOfMemory = true;
        }
        return std::make_unique<meshModel>();
    }
}

}  // namespace velmora
