// Menu 109, the frame's class menu, as one resource table: File, Edit, Calculate, View, Tools
// (Weld Vertices, Fit Model, Reset View, Save Image, Reload, the maps) and Help with their
// items and access keys. Check marks are set from the view's state (app/menu_checks.h). Tools
// ends with the recent files, most recent first ("&1 /path/model.obj").
#pragma once

#include <string>
#include <vector>

#include "platform/menu_resource.h"

namespace velmora {

std::vector<platform::MenuEntry> meshMenuTable(const std::vector<std::string>& recentFiles = {});
// Makes the table loadable as menu 109; registering again replaces it (check marks included).
void registerMeshMenu(const std::vector<std::string>& recentFiles = {});

}  // namespace velmora
