#include "cli/model_opening.h"

#include "io/load_failure.h"
#include "io/model_loader.h"

using namespace velmora;

openedModel openModel(const std::string& path, bool needFaces) {
    openedModel result;
    result.model = loadModel(path, &result.report);
    result.error = velmora::loadFailure(path, result.model.get(), result.report, needFaces);
    if (result.model && (!result.report.opened || result.report.outOfMemory))
        result.model.reset();
    return result;
}
