#include "cli/model_opening.h"

#include "io/file_extension.h"
#include "io/model_loader.h"

using namespace velmora;

openedModel openModel(const std::string& path, bool weld) {
    openedModel result;
    const std::string extension = fileExtension(path);
    if (!velmora::isModelExtension(extension)) {
        result.error = path + ": unknown file type \"" + extension +
                       "\" (expected a name ending in .obj, .nurbs, .ply, .stl or .off)";
        return result;
    }
    velmora::loadOptions options;
    options.weld = weld;
    result.model = loadModel(path, &result.report, options);
    if (!result.report.opened) {
        result.model.reset();
        result.error = path + ": cannot open: " + result.report.openError;
        return result;
    }
    if (!result.report.formatError.empty()) {
        result.model.reset();
        result.error = path + ": " + result.report.formatError;
        return result;
    }
    if (result.model->meshObjects.empty())
        result.error = path + ": the file holds no mesh";
    return result;
}
