#include "io/model_loader.h"

#include "io/file_extension.h"
#include "io/nurbs_reader.h"
#include "io/nurbs_surface.h"
#include "io/nurbs_tessellation.h"
#include "io/obj_reader.h"
#include "mesh/model_geometry.h"

namespace velmora {

std::vector<std::unique_ptr<meshObject>> buildNurbsMeshes(const std::string& path) {
    return buildNurbsMeshes(path, nullptr);
}

std::vector<std::unique_ptr<meshObject>> buildNurbsMeshes(const std::string& path,
                                                          loadReport* report) {
    std::vector<std::unique_ptr<nurbsSurface>> surfaces;
    readNurbsFile(path, surfaces, report);
    std::vector<std::unique_ptr<meshObject>> meshes;
    for (std::size_t index = 0; index < surfaces.size(); ++index) {
        const nurbsSurface& surface = *surfaces[index];
        skipReason reason = skipReason::surfaceTooFewKnots;
        const std::unique_ptr<nurbsTessellation> grid = tessellate(surface, &reason);
        if (!grid) {
            if (report)
                report->skip(reason, index + 1);
            continue;
        }
        auto mesh = std::make_unique<meshObject>();
        for (std::size_t k = 0; k < grid->positions.size(); ++k)
            mesh->addVertex(k, grid->positions[k]);
        const std::vector<std::int32_t>& t = grid->triangles;
        for (std::size_t k = 0; k + 2 < t.size(); k += 3)
            mesh->addFace(static_cast<std::uint64_t>(t[k]), static_cast<std::uint64_t>(t[k + 1]),
                          static_cast<std::uint64_t>(t[k + 2]));
        base_math::basevector<double, 3> offset;
        for (std::size_t k = 1; k <= 3; ++k)
            offset[k] = 4.0 * surface.location[k];
        mesh->translate(offset);
        meshes.push_back(std::move(mesh));
    }
    if (report)
        report->surfacesMeshed = meshes.size();
    return meshes;
}

std::unique_ptr<meshModel> loadModel(const std::string& path) {
    return loadModel(path, nullptr);
}

std::unique_ptr<meshModel> loadModel(const std::string& path, loadReport* report) {
    const std::string extension = fileExtension(path);
    if (extension == "obj") {
        auto model = std::make_unique<meshModel>();
        if (readObjFile(path, *model, report))
            model->sourcePath = path;
        return model;
    }
    if (extension != "nurbs")
        return nullptr;
    auto model = std::make_unique<meshModel>();
    std::vector<std::unique_ptr<meshObject>> meshes = buildNurbsMeshes(path, report);
    if (meshes.empty())
        return model;
    for (auto& mesh : meshes)
        model->meshObjects.push_back(std::move(mesh));
    centerModel(*model);
    model->sourcePath = path;
    return model;
}

}  // namespace velmora
