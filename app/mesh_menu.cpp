/*
 * Builds the frame's menu as a tree of entries and registers it as a resource. Small helpers make
 * the entry kinds, toolsItems assembles the one pop-up whose length varies, and meshMenuTable
 * joins it with the fixed ones. Nothing is cached: the table reflects the recent files passed in,
 * so a changed list needs another registerMeshMenu call.
 */
#include "app/mesh_menu.h"

#include "app/resource_ids.h"

namespace velmora {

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

std::vector<MenuEntry> toolsItems(const std::vector<std::string>& recentFiles) {
    // The part after a tab is only the shortcut shown beside the label; the key itself arrives in
    // the frame's onKeyDown.
    std::vector<MenuEntry> items = {
        item("&Weld Vertices", IDM_WELD_VERTICES),
        separator(),
        item("&Fit Model\tF", IDM_FIT_MODEL),
        item("&Reset View\tR", IDM_RESET_VIEW),
        separator(),
        item("&Save Image...\tCtrl+S", IDM_SAVE_IMAGE),
        item("Re&load\tF5", IDM_RELOAD),
        separator(),
        item("&Analysis Panel", IDM_ANALYSIS_PANEL),
        item("Continuous &K", IDM_SCALAR_K),
        item("Continuous &H", IDM_SCALAR_H),
        item("&Principal k1", IDM_SCALAR_K1),
        item("Pri&ncipal k2", IDM_SCALAR_K2),
        item("Continuous kma&x", IDM_SCALAR_KMAX),
        item("Continuous k&min", IDM_SCALAR_KMIN),
        item("Shape &Index", IDM_SCALAR_SHAPE_INDEX),
        item("C&urvedness", IDM_SCALAR_CURVEDNESS),
        item("Colour &Bar", IDM_COLOR_BAR),
        separator(),
        item("Mouse an&d Keys", IDM_MOUSE_AND_KEYS),
    };
    // Added only with entries to follow, so that the menu does not end in a stray separator.
    if (!recentFiles.empty())
        items.push_back(separator());
    // The cap keeps the ids inside the recent-file range: a sixth entry would get 32795 + 5 =
    // 32800, which is IDM_ANALYSIS_PANEL.
    for (std::size_t k = 0;
         k < recentFiles.size() && k < static_cast<std::size_t>(kRecentFileCount); ++k) {
        // "&&" keeps an "&" of the name from becoming an access key.
        std::string text = "&" + std::to_string(k + 1) + " ";
        // A first entry /m/a&b.obj becomes "&1 /m/a&&b.obj", so the digit stays the access key.
        for (const char c : recentFiles[k])
            text += c == '&' ? std::string("&&") : std::string(1, c);
        // The id carries the position in the list, not the path, so menu and list must agree on
        // the order when the command arrives.
        items.push_back(item(text.c_str(), IDM_RECENT_FILE + static_cast<int>(k)));
    }
    return items;
}

}  // namespace

std::vector<MenuEntry> meshMenuTable(const std::vector<std::string>& recentFiles) {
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
        popup("&Tools", toolsItems(recentFiles)),
        popup("&Help", {item("&About ...", IDM_ABOUT)}),
    };
}

void registerMeshMenu(const std::vector<std::string>& recentFiles) {
    platform::registerMenuResource(IDC_VELMORA, meshMenuTable(recentFiles));
}

}  // namespace velmora
