/*
 * Loads a model and pairs it with its report and an error text.
 */
#include "model_io/model_opening.h"

#include "io/load_failure.h"
#include "io/model_loader.h"

namespace velmora {

openedModel openModel(const std::string& path, bool needFaces, bool weld) {
    openedModel result;
    loadOptions options;
    options.weld = weld;
    result.model = loadModel(path, &result.report, options);
    // Must come before the reset below, because it takes the model as loaded, which may be null.
    result.error = loadFailure(path, result.model.get(), result.report, needFaces);
    if (result.model &&
        (!result.report.opened || result.report.outOfMemory || !result.report.formatError.empty()))
        result.model.reset();
    return result;
}

}  // namespace velmora
