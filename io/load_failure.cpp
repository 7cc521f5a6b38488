/*
 * Turns the outcome of a load into one line of text by testing the causes in order, the first
 * match winning.
 */
#include "io/load_failure.h"

#include "io/file_extension.h"

namespace velmora {

std::string loadFailure(const std::string& path, const meshModel* model, const loadReport& report,
                        bool needFaces) {
    // This test comes first because the later ones use the model.
    if (model == nullptr)
        return path + ": unknown file type \"" + fileExtension(path) +
               "\" (expected a name ending in .obj, .nurbs, .ply, .stl or .off)";
    if (!report.opened)
        return path + ": cannot open: " + report.openError;
    // Running out of memory or cancelling leaves the model empty, so both must be tested before
    // the "holds no mesh" case, which would hide the real reason.
    if (report.outOfMemory)
        return "out of memory reading " + path;
    if (report.cancelled)
        return path + ": loading cancelled";
    if (!report.formatError.empty())
        return path + ": " + report.formatError;
    if (model->meshObjects.empty())
        return path + ": the file holds no mesh";
    if (needFaces) {
        // One mesh with a face is enough; others may be empty.
        for (const auto& mesh : model->meshObjects)
            if (!mesh->faces.empty())
                return "";
        return path + ": the file holds no face";
    }
    return "";
}

}  // namespace velmora
