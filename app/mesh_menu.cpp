#include "app/mesh_menu.h"

#include "app/resource_ids.h"

using platform::MenuEntry;

namespace {

MenuEntry item(const char* text, int id) {
    return {MenuEntry::Kind::item, text, static_cast<platform::UINT>(id), {}};
}

MenuEntry separator() {
    return {MenuEntry::Kind::separator, "", 0, {}};
}

MenuEntry popup(const char* text, std::vector<MenuEntry> items) {
    return {MenuEntry::Kind::popup, text, 0, std::move(items)};
}

}  // namespace

std::vector<MenuEntry> meshMenuTable() {
    return {
        popup("&File", {item("&Load model", IDM_LOAD_MODEL), separator(), item("E&xit", IDM_EXIT)}),
        popup("&Edit", {item("&Flip Mesh", IDM_FLIP_MESH)}),
        popup("&Calculate", {item("Mesh &Curvatures", IDM_MESH_CURVATURES)}),
        popup("&View", {item("&Mesh", IDM_VIEW_MESH), item("Face &Normals", IDM_FACE_NORMALS),
                        item("&Vertex Normals", IDM_VERTEX_NORMALS),
                        item("&Principal Curvatures", IDM_PRINCIPAL_CURVATURES),
                        item("&Gauss Curvature", IDM_GAUSS_CURVATURE),
                        item("M&ean Curvature", IDM_MEAN_CURVATURE),
                        item("&k1_k2 combination", IDM_K1K2_COMBINATION)}),
        popup("&Tools",
              {item("&Weld Vertices", IDM_WELD_VERTICES), separator(),
               item("Analysis &Panel", IDM_ANALYSIS_PANEL), item("Continuous &K", IDM_SCALAR_K),
               item("Continuous &H", IDM_SCALAR_H), item("Continuous k&1", IDM_SCALAR_K1),
               item("Continuous k&2", IDM_SCALAR_K2), item("Continuous k&max", IDM_SCALAR_KMAX),
               item("Continuous kmi&n", IDM_SCALAR_KMIN),
               item("&Shape Index", IDM_SCALAR_SHAPE_INDEX),
               item("C&urvedness", IDM_SCALAR_CURVEDNESS), separator(),
               item("Colour &Bar", IDM_COLOR_BAR)}),
        popup("&Help", {item("&About ...", IDM_ABOUT)}),
    };
}

void registerMeshMenu() {
    platform::registerMenuResource(IDC_VELMORA, meshMenuTable());
}
