// Menu 109, the frame's class menu, as one resource table: File, Edit, Calculate, View and
// Help with their items and access keys. No item is ever checked or greyed: the state of the
// View toggles shows only in the view.
#pragma once

#include <vector>

#include "platform/menu_resource.h"

std::vector<platform::MenuEntry> meshMenuTable();
// Makes the table loadable as menu 109; registering again replaces it.
void registerMeshMenu();
