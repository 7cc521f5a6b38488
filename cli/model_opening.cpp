/*
 * Checks the extension, loads the model and turns each failure into one line in `error`, with the
 * path in front.
 */
#include "cli/model_opening.h"

#include "io/file_extension.h"
#include "io/model_loader.h"

using namespace velmora;

openedModel openModel(const std::string& path) {
    openedModel result;
    const std::string extension = fileExtension(path);
    if (extension != "obj" && extension != "nurbs") {
        result.error = path + ": unknown file type \"" + extension +
                       "\" (expected a name ending in .obj or .nurbs)";
        return result;
    }
    result.model = loadModel(path, &result.report);
    if (!result.report.opened) {
        // Whatever the loader returned is dropped, so a failed open gives a null model, unlike a
        // file without meshes.
        result.model.reset();
        result.error = path + ": cannot open: " + result.report.openError;
        return result;
    }
    if (result.model->meshObjects.empty())
        result.error = path + ": the file holds no mesh";
    return result;
}
