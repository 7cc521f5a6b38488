// Menu 109, the frame's class menu, as one resource table: File, Edit, Calculate, View, Tools
// (the added commands) and Help with their items and access keys. The View toggles are never
// checked: their state shows only in the view; Tools > Weld Vertices shows its check mark.
#pragma once

#include <vector>

#include "platform/menu_resource.h"

std::vector<platform::MenuEntry> meshMenuTable();
// Makes the table loadable as menu 109; registering again replaces it.
void registerMeshMenu();
