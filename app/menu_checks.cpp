/*
 * Copies the state of the view and the application into the check marks of the menu. Nothing is
 * remembered between calls: each mark is set or cleared anew, so repeated calls do no harm.
 */
#include "app/menu_checks.h"

#include "app/resource_ids.h"
#include "platform/menu_resource.h"

namespace velmora {

using namespace platform;

void showMenuChecks(HMENU menu, const meshDrawState& view, const menuToggles& toggles) {
    if (menu == nullptr) {
        return;
    }
    const auto mark = [menu](int id, bool on) {
        CheckMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    };
    mark(IDM_VIEW_MESH, view.showMesh);
    mark(IDM_FACE_NORMALS, view.showFaceNormals);
    mark(IDM_VERTEX_NORMALS, view.showVertexNormals);
    mark(IDM_PRINCIPAL_CURVATURES, view.showPrincipalDirections);
    mark(IDM_GAUSS_CURVATURE, view.showGaussMap());
    mark(IDM_MEAN_CURVATURE, view.showMeanMap());
    mark(IDM_K1K2_COMBINATION, view.showK1K2Map());
    for (int id = IDM_SCALAR_FIRST; id <= IDM_SCALAR_LAST; ++id) {
        // The offset of the command is the index of its quantity: the third command of the range
        // stands for kAllVertexQuantities[2]. The range and the array must therefore keep the same
        // order, and the array needs an entry for the last command. Without a scalar map the whole
        // range is unchecked.
        mark(id, view.showScalarMap() && view.scalarMap.quantity ==
                                             velmora::kAllVertexQuantities[id - IDM_SCALAR_FIRST]);
    }
    mark(IDM_COLOR_BAR, view.showColorBar);
    mark(IDM_ANALYSIS_PANEL, toggles.analysisPanel);
    mark(IDM_MOUSE_AND_KEYS, toggles.mouseAndKeys);
    mark(IDM_WELD_VERTICES, toggles.weld);
}

}  // namespace velmora
