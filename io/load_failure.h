// Why a loaded model cannot be used, in the words both programs print: the command-line tool
// on stderr and the viewer on stderr when a file named on its command line or loaded from the
// menu fails.
#pragma once

#include <string>

#include "io/load_report.h"
#include "mesh/mesh_model.h"

namespace velmora {

// One line naming `path` and the reason, or "" when the model can be used. `model` is what
// loadModel returned for `path` with `report`. A model whose meshes hold no face is a failure
// only when `needFaces` (curvatures and pictures need faces; an inventory does not).
std::string loadFailure(const std::string& path, const meshModel* model, const loadReport& report,
                        bool needFaces);

}  // namespace velmora
